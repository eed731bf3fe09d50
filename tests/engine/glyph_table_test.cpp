// The bitmap font's glyph table: one case, Latin and Cyrillic, unique codes, cells inside the font
// picture that never overlap.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/glyph_table.h"

namespace {

using engine::BitmapGlyph;
using engine::BitmapGlyphTable;
using engine::FindBitmapGlyph;

// Adds up the cell widths; a character without a glyph adds nothing.
int Width(const std::string& text) {
    int w = 0;
    for (char c : text) {
        const BitmapGlyph* g = FindBitmapGlyph(c);
        w += g != nullptr ? g->width : 0;
    }
    return w;
}

TEST(GlyphTable, CodesAreUniqueAndTheTailIsZero) {
    std::set<int> codes;
    for (int i = 0; i < engine::kBitmapGlyphsUsed; ++i) {
        // insert reports false in `second` when the code is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(codes.insert(BitmapGlyphTable[i].code).second) << "entry " << i;
        EXPECT_EQ(BitmapGlyphTable[i].height, 36);
    }
    for (int i = engine::kBitmapGlyphsUsed; i < engine::kBitmapGlyphCount; ++i) {
        const BitmapGlyph& g = BitmapGlyphTable[i];
        // The OR of the five fields is 0 only when each of them is 0.
        EXPECT_EQ(g.code | g.x | g.y | g.width | g.height, 0) << "entry " << i;
    }
    // The unused tail has code 0, so a search that ran into it would wrongly find a glyph for the
    // terminator.
    EXPECT_EQ(FindBitmapGlyph('\0'), nullptr);
    EXPECT_EQ(BitmapGlyphTable[0].code, '0');
    EXPECT_EQ(BitmapGlyphTable[0].width, 14);
}

TEST(GlyphTable, OneCaseForLatinAndCyrillic) {
    const struct {
        char lower, upper;
    } pairs[] = {{'a', 'A'},       {'m', 'M'},       {'z', 'Z'},       {'\xE0', '\xC0'},
                 {'\xE1', '\xC1'}, {'\xB8', '\xA8'}, {'\xF9', '\xD9'}, {'\xFF', '\xDF'}};
    for (const auto& p : pairs) {
        const BitmapGlyph* lower = FindBitmapGlyph(p.lower);
        const BitmapGlyph* upper = FindBitmapGlyph(p.upper);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        // The cells are compared, not the pointers, because the two cases may be separate entries
        // that share one cell.
        EXPECT_EQ(lower->x, upper->x);
        EXPECT_EQ(lower->y, upper->y);
        EXPECT_EQ(lower->width, upper->width);
    }
    // Codes are stored as signed bytes: 0xE0 is 224, and 224 - 256 = -32.
    EXPECT_EQ(FindBitmapGlyph('\xE0')->code, -32);  // а
    EXPECT_EQ(FindBitmapGlyph('\xC0')->y, 112);     // А
    EXPECT_EQ(FindBitmapGlyph('\xE1')->y, 112);     // б
    EXPECT_EQ(FindBitmapGlyph('\xFC')->y, 148);     // ь
}

TEST(GlyphTable, MissingCharactersTakeNoRoom) {
    EXPECT_EQ(FindBitmapGlyph('\t'), nullptr);
    EXPECT_EQ(FindBitmapGlyph('\''), nullptr);  // the font has no apostrophe
    EXPECT_EQ(Width("a\tb"), Width("ab"));
    // '0' is 14 wide, which leaves 8 for '1'.
    EXPECT_EQ(Width("10"), 22);
}

TEST(GlyphTable, DistinctCellsDoNotOverlapAndFitThePicture) {
    std::set<std::pair<int, int>> seen;
    std::vector<const BitmapGlyph*> cells;
    for (int i = 0; i < engine::kBitmapGlyphsUsed; ++i) {
        const BitmapGlyph& g = BitmapGlyphTable[i];
        EXPECT_LE(g.x + g.width, 512);
        EXPECT_LE(g.y + g.height, 256);
        // Entries sharing a cell, such as the two cases of a letter, are kept once; otherwise they
        // would be reported as overlapping themselves.
        if (seen.insert({g.x, g.y}).second) {
            cells.push_back(&g);
        }
    }
    // The sum is 101 distinct cells, fewer than the entries in use wherever two codes share one.
    EXPECT_EQ(cells.size(), 10u + 1u + 26u + 31u + 33u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const BitmapGlyph& a = *cells[i];
            const BitmapGlyph& b = *cells[j];
            // The comparisons are strict, so cells that merely touch pass: one at x 0 with width
            // 14 and a neighbour at x 14 give 14 < 14, which is false.
            bool overlap =
                a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << "codes " << a.code << " and " << b.code;
        }
    }
}

}  // namespace
