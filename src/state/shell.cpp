/*
 * Defines the shared shell pointer, null until the application installs its object.
 */
#include "state/shell.h"

Shell* g_shell = nullptr;
