/*
 * Turns a packed ARGB value into a complete material, with MakeMaterial passing a specular level
 * of 1 to MakeMaterialSpecular.
 */
#include "play/world/material.h"

namespace {

gfx::ColorValue ColourChannels(std::uint32_t argb) {
    gfx::ColorValue c;
    // Shifting and masking isolate one byte, so 0x80FF4000 gives red 1.0, green about 0.25, blue 0
    // and alpha about 0.5.
    c.r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    c.g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    c.b = static_cast<float>(argb & 0xFF) / 255.0f;
    c.a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    return c;
}

}  // namespace

void MakeMaterialSpecular(gfx::Material& material, std::uint32_t argb, float level) {
    material.diffuse = ColourChannels(argb);
    material.ambient = material.diffuse;
    material.specular = {level, level, level, 0.0f};
    material.emissive = {0.0f, 0.0f, 0.0f, 0.0f};
    material.power = 100.0f;
}

void MakeMaterial(gfx::Material& material, std::uint32_t argb) {
    MakeMaterialSpecular(material, argb, 1.0f);
}
