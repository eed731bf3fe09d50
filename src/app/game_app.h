#pragma once
// The game's application object, with the frame driver and the window handler. The game state, the
// player profiles, the pack folders, the save folder and the language are its AppState.
#include <cstdint>

#include "app/application.h"

class GameApp : public Application {
public:
    GameApp();
    ~GameApp() override = default;

    void FinalCleanup() override;
    std::intptr_t MsgProc(window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                          std::intptr_t lparam) override;
    int Frame() override;
    void PollInput() override;

    bool InitGame();
    // The loading fade of the first frames: the finished loading picture darkens, and after 0.75 s the
    // state becomes Menu.
    void RunLoadingFade();
    // The scene light and the view and projection every frame sets before it draws.
    void SetupLights();
    void SetupCamera();
    void UpdateMouseLook();
    void RecreateDevice();
    // Every mesh owner lets go of its device copies before the device is reset or rebuilt.
    void InvalidateMeshes();
    // The menu frame: title scene, menu page and page extras. False when a menu action started play or
    // rebuilt the device during it: the frame then ends its scene without presenting.
    bool DrawMenuScene();
    // Clears the depth buffer unless the frame has cleared it already. The menu's frames draw in 2-D and
    // clear it only before the first model they draw: a software renderer fills every depth texel of a
    // clear.
    void ClearDepthOnce();
    // Applies one typed character to the current player's name: backspace removes the last
    // character, a leading space is refused, names stop at 12 characters.
    void TypeNameCharacter(unsigned char c);
    // The pause keys' toggle between play (or the editor) and the pause menu.
    void TogglePause();
    // The window went down to the task bar: no frames, no sound, the mouse let go, and a game in play
    // pauses (the editor keeps its state).
    void Minimise();

    float sky_brightness = 240.0f;
    bool depth_cleared = false;  // in this frame
};

extern GameApp g_gameApp;

// Cuts a frame of `frame_time` seconds into steps of at most 0.02 s, running `step` once per step with
// `frame_time` holding the step's length, and restores the frame's length afterwards.
template <typename Step>
void RunFixedSteps(float& frame_time, Step&& step) {
    const float frame = frame_time;
    float remainder = frame;
    for (;;) {
        frame_time = remainder > 0.02f ? 0.02f : remainder;
        step();
        if (remainder > 0.02f) {
            remainder -= 0.02f;
        } else {
            break;
        }
    }
    frame_time = frame;
}
