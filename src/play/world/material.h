#pragma once
// The one way an ARGB colour becomes a material: diffuse = ambient = the colour's channels / 255, no
// emission, power 100. Blocks, the machine, capsules, mixers and debris all build theirs here.
#include <cstdint>

#include "platform/gfx/device.h"

// Specular white with alpha 0.
void MakeMaterial(gfx::Material& material, std::uint32_t argb);
// Specular `level` in red, green and blue.
void MakeMaterialSpecular(gfx::Material& material, std::uint32_t argb, float level);
