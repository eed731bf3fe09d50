#pragma once
// The frame of a level in play: the 3-D scene as a fixed list of the managers' draw calls, then the
// head-up display over it, with the camera distance easing toward its zoom target on the way.
#include <functional>

#include "platform/gfx/device.h"
#include "play/world/playfield_frame.h"

// The distance one step nearer the target at 100 units a second, the target itself once reached.
float EaseCameraDistance(float distance, float target, float dt);

// The models and textures of the frame and the background as the game has them loaded.
FrameArt GameFrameArt();

// The scene, drawn in its order. Inside a begun scene, after the lights and the camera are set.
void DrawScenePass(gfx::Device* device, float dt);
// What stands on the floor and frame (`standing`: the towers' stands and the still blocks) as drawn after
// them, and the floor and frame as drawn first, but in the other order: the floor covers half the screen,
// and a software renderer then shades none of it that they hide. Each finds the states it would have
// found, what comes next the states `standing` leaves, and the depth test, which keeps the nearest
// surface, gives each pixel to the same surface (PlayfieldFrame::DrawAfter). In the first order without
// that depth test, without room for the states, or where the floor would be drawn with its back faces
// too (as in a level's first frame, after the menu's sprites): a back face meets a front face at the same
// depth along their shared edge, where their order decides.
void DrawFloorLast(gfx::Device* device, const FrameArt& art, const std::function<void()>& standing);
// Its last stretch, after the blocks and the splinters: the machine and its break-apart pieces, the
// shadows, the capsules, the safety net, the messages, then the point sprites.
void DrawSceneFromTheMachine(gfx::Device* device, float dt);
// The blob shadows on the back wall of what flies in front of it, gathered from the play.
void DrawSceneShadows(gfx::Device* device);

// The scene, then the head-up display (and the camera easing, unless a camera intro drives the camera).
void DrawPlayingFrame(gfx::Device* device, float dt, bool english, float sx, float sy);
