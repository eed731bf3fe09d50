/*
 * Defines the one level size object that the program shares.
 */
#include "play/world/level_size.h"

LevelSize g_levelSize;
