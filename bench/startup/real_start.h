#pragma once
// The game binary itself started as a player starts it, from exec to its first frame on screen.
#include <string>

// Seconds from just before exec to the end of the first present; negative (with the reason printed)
// when the game did not present within `timeout` seconds. The game runs in `game_dir` with a fresh save
// folder, so it starts as on a first run.
double MeasureRealStart(const std::string& game_dir, double timeout);
