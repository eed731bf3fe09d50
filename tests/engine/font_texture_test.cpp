// The texture font on the null device: atlas growth and capping, glyph layout, extents, batches of 50
// glyphs, line breaks and spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/texture_font.h"
#include "platform/gfx/null_device.h"

namespace {

using namespace gfx;

NullDevice* MakeDevice(uint32_t max_texture) {
    auto* d3d = new NullDirect3D;
    d3d->caps.max_texture_width = d3d->caps.max_texture_height = max_texture;
    PresentParameters pp;
    pp.back_buffer_width = 800;
    pp.back_buffer_height = 600;
    pp.enable_auto_depth_stencil = true;
    Device* device = nullptr;
    d3d->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &device);
    d3d->Release();
    return static_cast<NullDevice*>(device);
}

// Left x of each quad drawn (6 vertices per glyph), in drawing order.
std::vector<ScreenVertex> Vertices(const NullDevice& d) {
    std::vector<ScreenVertex> out;
    for (const DrawRecord& r : d.draws) {
        const auto* v = reinterpret_cast<const ScreenVertex*>(r.vertices.data());
        out.insert(out.end(), v, v + r.vertices.size() / sizeof(ScreenVertex));
    }
    return out;
}

class FontTest : public ::testing::Test {
protected:
    void Make(uint32_t max_texture, int points) {
        device_ = MakeDevice(max_texture);
        font_ = std::make_unique<TextureFont>("Times New Roman", points, 0);
        ASSERT_EQ(font_->InitDeviceObjects(device_), S_OK);
        ASSERT_EQ(font_->RestoreDeviceObjects(), S_OK);
    }
    void TearDown() override {
        if (font_)
            font_->Destroy();
        font_.reset();
        SafeRelease(device_);
    }
    NullDevice* device_ = nullptr;
    std::unique_ptr<TextureFont> font_;
};

TEST_F(FontTest, AtlasDoublesUntilTheAlphabetFits) {
    Make(4096, 14);
    uint32_t w = font_->atlas_width;
    EXPECT_EQ(w, font_->atlas_height);
    EXPECT_GT(w, 128u);  // 222 glyphs of a 19-pixel face do not fit 128 x 128
    EXPECT_EQ(w & (w - 1), 0u);
    EXPECT_FLOAT_EQ(font_->glyph_scale, 1.0f);
    // Every cell lies inside the atlas, and painting left coverage in the cell of 'A'.
    for (const auto& g : font_->glyph_coords) {
        EXPECT_GE(g[0], 0.0f);
        EXPECT_LE(g[2], 1.0f);
        EXPECT_LT(g[1], g[3]);
        EXPECT_LE(g[3], 1.0f);
    }
    const float* a = font_->glyph_coords[TextureFont::GlyphIndex('A')];
    const auto* texels = reinterpret_cast<const uint16_t*>(font_->atlas->Pixels().data());
    int lit = 0;
    for (uint32_t y = uint32_t(a[1] * w); y < uint32_t(a[3] * w); ++y) {
        for (uint32_t x = uint32_t(a[0] * w); x < uint32_t(a[2] * w); ++x) {
            uint16_t t = texels[y * w + x];
            if (t) {
                EXPECT_EQ(t & 0x0FFF, 0x0FFF);  // white, coverage in alpha
                ++lit;
            }
        }
    }
    EXPECT_GT(lit, 20);
    // Cyrillic comes from the upper half: the cell of 0xC0 (А) is painted too.
    EXPECT_LT(font_->glyph_coords[TextureFont::GlyphIndex(char(0xC0))][0],
              font_->glyph_coords[TextureFont::GlyphIndex(char(0xC0))][2]);
}

TEST_F(FontTest, CappedAtlasShrinksTheFontAndEnlargesTheQuads) {
    Make(128, 14);
    EXPECT_EQ(font_->atlas_width, 128u);
    EXPECT_LT(font_->glyph_scale, 1.0f);
    ASSERT_EQ(font_->DrawText(0, 0, 0xFFFFFFFF, "WW"), S_OK);
    std::vector<ScreenVertex> v = Vertices(*device_);
    ASSERT_EQ(v.size(), 12u);
    const float* g = font_->glyph_coords[TextureFont::GlyphIndex('W')];
    float cell = (g[2] - g[0]) * 128 / font_->glyph_scale;
    EXPECT_NEAR(v[2].x - v[0].x, cell, 1e-3f);
    // The spacing is enlarged with the cells, so the glyphs keep their advance and the extent matches.
    float advance = cell - 2 * font_->spacing / font_->glyph_scale;
    EXPECT_NEAR(v[6].x - v[0].x, advance, 1e-3f);
    int32_t size[2];
    ASSERT_EQ(font_->GetTextExtent("WW", size), S_OK);
    EXPECT_EQ(size[0], int32_t(2 * advance));
    EXPECT_EQ(size[1], int32_t((g[3] - g[1]) * 128 / font_->glyph_scale));
}

TEST_F(FontTest, GlyphsGoOutInBatchesOfFifty) {
    Make(4096, 14);
    std::string text(120, 'a');
    text[60] = ' ';  // a space advances without drawing
    text += " b";
    ASSERT_EQ(font_->DrawText(10, 20, 0xFF00FF00, text.c_str()), S_OK);
    // 120 drawn glyphs: 50, 50 and 20.
    ASSERT_EQ(device_->draws.size(), 3u);
    EXPECT_EQ(device_->draws[0].primitive_count, 100u);
    EXPECT_EQ(device_->draws[1].primitive_count, 100u);
    EXPECT_EQ(device_->draws[2].primitive_count, 40u);
    const DrawRecord& r = device_->draws[0];
    EXPECT_EQ(r.fvf, FVF_SCREEN);
    EXPECT_EQ(r.State(RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(r.State(RS_ALPHAREF), 8u);
    EXPECT_EQ(r.State(RS_ALPHAFUNC), CMP_GREATEREQUAL);
    EXPECT_EQ(r.State(RS_ZENABLE), 0u);
    EXPECT_EQ(r.texture, font_->atlas);
    EXPECT_EQ(reinterpret_cast<const ScreenVertex*>(r.vertices.data())[0].color, 0xFF00FF00u);
    // The device state is what it was before the text.
    uint32_t z = 0;
    device_->GetRenderState(RS_ZENABLE, &z);
    EXPECT_EQ(z, 1u);
    Texture* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
}

TEST_F(FontTest, LineBreakReturnsToTheLineStartAndIsDrawnItself) {
    Make(4096, 14);
    ASSERT_EQ(font_->DrawText(100, 50, 0xFFFFFFFF, "A\nA"), S_OK);
    std::vector<ScreenVertex> v = Vertices(*device_);
    ASSERT_EQ(v.size(), 18u);  // A, the break's cell, A
    float row = (font_->glyph_coords[0][3] - font_->glyph_coords[0][1]) * font_->atlas_height;
    EXPECT_FLOAT_EQ(v[6].x, v[0].x);  // the break's cell at the line start
    EXPECT_FLOAT_EQ(v[1].y + row, v[7].y);
    const float* nl = font_->glyph_coords[TextureFont::GlyphIndex('\n')];
    float after_break = (nl[2] - nl[0]) * font_->atlas_width - 2 * font_->spacing;
    EXPECT_NEAR(v[12].x, v[0].x + after_break, 1e-3f);

    int32_t one[2], two[2];
    ASSERT_EQ(font_->GetTextExtent("A", one), S_OK);
    ASSERT_EQ(font_->GetTextExtent("A\nAA", two), S_OK);
    EXPECT_EQ(one[1], int32_t(row));
    EXPECT_EQ(two[1], int32_t(2 * row));
    EXPECT_GT(two[0], one[0]);
    EXPECT_EQ(font_->GetTextExtent(nullptr, one), E_FAIL);
}

TEST_F(FontTest, CharactersWithoutACellAreSkippedAndNoDeviceFails) {
    Make(4096, 14);
    ASSERT_EQ(font_->DrawText(0, 0, 0xFFFFFFFF, "\x7F\x80\x98\xA0"), S_OK);
    EXPECT_TRUE(device_->draws.empty());
    int32_t size[2];
    ASSERT_EQ(font_->GetTextExtent("\x7F\xA0", size), S_OK);
    EXPECT_EQ(size[0], 0);
    TextureFont empty("Times New Roman", 14, 0);
    EXPECT_EQ(empty.DrawText(0, 0, 0, "x"), E_FAIL);
}

}  // namespace
