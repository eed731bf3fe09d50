#pragma once
// The flying objects as the game itself draws them for the title scene and help pages: the mill, the
// airplane, the bomb, the builder plane and a block under its parachute, through the machine's own
// models, materials and textures.
#include <string>

#include "platform/gfx/device.h"

// Writes the sheet to `out`; false (with a message) when the game's models do not load.
bool RenderFlyingSheet(gfx::Device* device, const std::string& root, const std::string& out);
