#pragma once
// 2-D text in an installed font: every glyph of the Windows-1251 upper half (from 0xA1) and of the lower
// 127 codes is painted once into a texture atlas; text is drawn as textured quads in screen pixels, 50
// glyphs per draw call.
#include <cstdint>
#include <memory>

#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"

namespace gfx {
class GlyphRasteriser;
}

class TextureFont {
public:
    static constexpr uint32_t kBold = 1, kItalic = 2, kDepthTest = 4;   // font flags
    static constexpr uint32_t kCentreX = 1, kCentreY = 2, kFilter = 8;  // DrawText flags
    static constexpr int kGlyphCount = 222;

    TextureFont(const char* face_name, int32_t height_points, uint32_t flags);
    ~TextureFont();
    TextureFont(const TextureFont&) = delete;
    TextureFont& operator=(const TextureFont&) = delete;

    int InitDeviceObjects(gfx::Device* device);
    int RestoreDeviceObjects();
    int InvalidateDeviceObjects();
    int DeleteDeviceObjects();
    int Destroy();

    // size[0] width, size[1] height in pixels.
    int GetTextExtent(const char* text, int32_t* size);
    int DrawText(float x, float y, gfx::Color color, const char* text, uint32_t flags = 0);

    // The entry of a character in glyph_coords: its signed byte value plus 95 (0xA1 -> 0, 0x00 -> 95).
    static int GlyphIndex(char ch) { return static_cast<signed char>(ch) + 95; }

    char face_name[80] = {};
    int32_t height_points = 0;
    uint32_t font_flags = 0;
    gfx::Device* device = nullptr;
    gfx::Texture* atlas = nullptr;
    gfx::VertexBuffer* vertex_buffer = nullptr;
    uint32_t atlas_width = 0, atlas_height = 0;
    float glyph_scale = 1.0f;
    float glyph_coords[kGlyphCount][4] = {};
    int32_t spacing = 0;
    gfx::StateBlock* saved_state = nullptr;
    gfx::StateBlock* draw_state = nullptr;

private:
    // Opens the face at the size `glyph_scale` gives; E_FAIL when no face is found.
    int CreateGdiFont(std::unique_ptr<gfx::GlyphRasteriser>* out);
    // Lays out (and unless measuring, paints) the alphabet in an atlas of the current size; ERR_MOREDATA
    // when it does not fit.
    int PaintAlphabet(gfx::GlyphRasteriser& font, uint8_t* coverage, bool measure_only);
    // Skips characters without a glyph entry (0x7F..0xA0), which the atlas does not hold.
    static bool HasGlyph(char ch) { return GlyphIndex(ch) >= 0 && GlyphIndex(ch) < kGlyphCount; }
};

// The text font ("Times New Roman", 14 points), made by the game's initialisation; null before.
extern TextureFont* g_textFont;
