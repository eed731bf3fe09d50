#pragma once
// What the shots' drawing changes in a shot.
#include "play/gameplay/shot.h"

// The line is drawn with its pulse held to 0..1, and the shot keeps the held value. Returns it.
float ClampLinePulse(Shot& line);
