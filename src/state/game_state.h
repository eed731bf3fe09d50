#pragma once
// The game's states; the frame driver draws and updates by them.
#include <cstdint>

enum class GameState : std::int32_t {
    Starting = 0,     // until the first frame
    Playing = 1,      // a level is played: the only state in which the game update runs
    Menu = 2,         // the front-end menu over the title scene
    Editor = 3,       // the level editor
    Paused = 4,       // the menu over a game or an editor visit in progress
    LoadingFade = 5,  // the loading picture fades out after start-up
};
