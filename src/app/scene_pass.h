#pragma once
// The frame of a level in play: the 3-D scene as a fixed list of the managers' draw calls, then the
// head-up display over it, with the camera distance easing toward its zoom target on the way.
#include "platform/gfx/device.h"
#include "play/world/playfield_frame.h"

// The distance one step nearer the target at 100 units a second, the target itself once reached.
float EaseCameraDistance(float distance, float target, float dt);

// The models and textures of the frame and the background as the game has them loaded.
FrameArt GameFrameArt();

// The scene, drawn in its order. Inside a begun scene, after the lights and the camera are set.
void DrawScenePass(gfx::Device* device, float dt);
// Its last stretch, after the blocks and the splinters: the machine and its break-apart pieces, the
// shadows, the capsules, the safety net, the messages, then the point sprites.
void DrawSceneFromTheMachine(gfx::Device* device, float dt);
// The blob shadows on the back wall of what flies in front of it, gathered from the play.
void DrawSceneShadows(gfx::Device* device);

// The scene, then the head-up display (and the camera easing, unless a camera intro drives the camera).
void DrawPlayingFrame(gfx::Device* device, float dt, bool english, float sx, float sy);
