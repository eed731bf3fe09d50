#pragma once
// The 29 capsules drawn by the game's own capsule drawing: once falling (as they drop, at rest: spin,
// wobble, swing and hop 0, full size) and once placed (as the help pages and the HUD show them).
#include <string>

#include "platform/gfx/device.h"

// Writes capsules.png and capsules_placed.png into `out`; false when a picture cannot be written.
bool RenderCapsuleSheets(gfx::Device* device, const std::string& root, const std::string& out);
