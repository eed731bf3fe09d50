#pragma once
// The game binary itself started as a player starts it, from exec to its first frame on screen.
#include <string>

// Seconds from just before exec of `binary` to the end of its first buffer swap; negative (with the
// reason printed) when it did not present within `timeout` seconds. It runs in `game_dir` with a fresh
// save folder, so it starts as on a first run, on the SDL video driver `video_driver` (null: the one
// this process has).
double MeasureRealStart(const std::string& binary, const std::string& game_dir, const char* video_driver,
                        double timeout);
