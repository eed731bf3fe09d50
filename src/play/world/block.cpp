/*
 * Turns ARGB colours into a block's materials, which are snapshots: writing colour or active
 * directly leaves them stale until the matching setter runs.
 */
#include "play/world/block.h"

#include "play/world/material.h"

Block::Block() {
    // The member default has already made colour opaque white here.
    SetMaterialFromColour(colour);
    MakeMaterial(multi_materials[0], 0xFFFFFFFF);
    MakeMaterial(multi_materials[1], 0xFF0000FF);
    MakeMaterial(multi_materials[2], 0xFFFF0000);
    MakeMaterial(multi_materials[3], 0xFF111111);
}

void Block::SetColour(std::uint32_t new_colour) {
    colour = new_colour;
    SetMaterialFromColour(new_colour);
}

void Block::SetMaterialFromColour(std::uint32_t argb) {
    // Blocks shine less than the machine's parts.
    MakeMaterialSpecular(material, argb, 0.15f);
}

// The constructor skips switch_material, so it stays zeroed until this first runs.
void Block::SetSwitchMaterial() {
    MakeMaterial(switch_material, active ? 0xFF00FF00 : 0xFFFF0000);
}
