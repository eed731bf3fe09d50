#pragma once
// The level flow around the current game: a level's start, a lost life, the game-over blow-up, the
// end-of-level countdown and the camera intro, and the way from the menu into the editor.
#include "state/current_game.h"

// Once per fixed step while playing: the game-over blow-up, the end-of-level countdown and the camera
// intro of `kind` (0 when none flies).
void UpdateLevelFlow(CurrentGame& game, float step, int kind);
// Places the camera at the start pose of intro 2 or 3.
void StartCameraIntro(CurrentGame& game, int kind);

// A new game (from the menu) or the next level of the current pack. A level the pack has no file for
// ends the pack (the end-of-pack page); one whose file does not load says so and returns to the level
// page; a pack whose folder holds no level file says so, changes nothing in the player's record and
// returns to the packs. What the start changed in the record is saved at once.
void StartLevel();
// Decodes the pictures of the current level's frame and background that are kept as files, so that
// the first frame of play after a level start or a long pause does not wait for them.
void PreloadLevelPictures();
// The last ball is lost: serve the next or end the game.
void LoseLife();
// The level editor on a new level of the first pack, the camera over the empty field; the game in
// progress is given up.
void OpenEditor();
