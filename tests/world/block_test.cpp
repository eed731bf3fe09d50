/*
 * Checks the materials a new block starts with, then how SetColour and SetSwitchMaterial rewrite
 * them from the packed colour and from the active flag.
 */
#include "play/world/block.h"

#include <gtest/gtest.h>

namespace {

TEST(Block, Materials) {
    Block block;
    EXPECT_EQ(block.material.diffuse.r, 1.0f);
    EXPECT_EQ(block.material.ambient.a, 1.0f);
    EXPECT_FLOAT_EQ(block.material.specular.g, 0.15f);
    EXPECT_EQ(block.material.specular.a, 0.0f);
    EXPECT_EQ(block.material.power, 100.0f);
    // The builder-plane block's white, blue, red and dark grey.
    EXPECT_EQ(block.multi_materials[1].diffuse.b, 1.0f);
    EXPECT_EQ(block.multi_materials[1].diffuse.r, 0.0f);
    EXPECT_EQ(block.multi_materials[2].diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(block.multi_materials[3].diffuse.g, 17.0f / 255.0f);
    EXPECT_EQ(block.multi_materials[0].specular.r, 1.0f);

    // The packed colour runs alpha, red, green, blue from the top byte down, so 0x80 gives alpha
    // 128/255, the green byte 0x80 gives the same, and blue is 0.
    block.SetColour(0x80FF8000);
    EXPECT_EQ(block.colour, 0x80FF8000u);
    EXPECT_FLOAT_EQ(block.material.diffuse.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(block.material.diffuse.a, 128.0f / 255.0f);
    EXPECT_EQ(block.material.diffuse.b, 0.0f);

    // Nothing has set active yet, so this step relies on a new block starting switched off.
    block.SetSwitchMaterial();  // off: red
    EXPECT_EQ(block.switch_material.diffuse.r, 1.0f);
    EXPECT_EQ(block.switch_material.diffuse.g, 0.0f);
    block.active = 1;
    block.SetSwitchMaterial();  // on: green
    EXPECT_EQ(block.switch_material.diffuse.r, 0.0f);
    EXPECT_EQ(block.switch_material.diffuse.g, 1.0f);
    EXPECT_EQ(block.switch_material.specular.b, 1.0f);
}

}  // namespace
