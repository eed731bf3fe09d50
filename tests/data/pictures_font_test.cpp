// The bitmap font picture against the glyph table: every cell holds its glyph, in white, and nothing
// is painted outside the cells (the text routines cut the cells out with no gap).
#include <gtest/gtest.h>

#include <vector>

#include "data/pictures_image.h"
#include "engine/glyph_table.h"

namespace {

using engine::BitmapGlyphTable;
using engine::kBitmapGlyphsUsed;

TEST(FontPicture, EveryCellHoldsAWhiteGlyphAndNothingLeaksOutside) {
    picture_test::Image font;
    ASSERT_TRUE(picture_test::LoadPicture("graphics/textures/font.png", &font));
    std::vector<bool> in_cell(static_cast<std::size_t>(font.width) * font.height, false);
    for (int i = 0; i < kBitmapGlyphsUsed; ++i) {
        const engine::BitmapGlyph& g = BitmapGlyphTable[i];
        ASSERT_LE(g.x + g.width, font.width);
        ASSERT_LE(g.y + g.height, font.height);
        int ink = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                in_cell[static_cast<std::size_t>(y) * font.width + x] = true;
                const std::uint8_t* p = font.At(x, y);
                if (p[3] >= 250) {
                    ++ink;
                    EXPECT_GE(p[0] + p[1] + p[2], 3 * 245) << "glyph " << i << " at " << x << "," << y;
                }
            }
        }
        if (g.code == ' ') {
            EXPECT_EQ(ink, 0);
        } else {
            EXPECT_GT(ink, 3) << "glyph " << i << " (code " << g.code << ") is empty";
        }
    }
    int stray = 0;
    for (int y = 0; y < font.height; ++y) {
        for (int x = 0; x < font.width; ++x) {
            stray += !in_cell[static_cast<std::size_t>(y) * font.width + x] && font.At(x, y)[3] != 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

}  // namespace
