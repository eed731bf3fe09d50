/*
 * Defines the one game record that the rest of the program shares.
 */
#include "state/current_game.h"

CurrentGame g_currentGame;
