/*
 * Defines the shared level size, 10 cells each way until it is written.
 */
#include "state/level_size.h"

LevelSize g_levelSize;
