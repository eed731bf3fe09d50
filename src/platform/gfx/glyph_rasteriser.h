#pragma once
// Paints single-byte Windows-1251 characters with FreeType in a face found through fontconfig (a named
// Windows face is matched by its metric-compatible counterpart). Extents follow the usual text-extent
// rule: the advance width and the font's full line height.
#include <cstdint>
#include <memory>

namespace gfx {

class GlyphRasteriser {
public:
    // `pixel_height` is the em height in pixels. Null when no face can be found or opened.
    static std::unique_ptr<GlyphRasteriser> Create(const char* face_name, int pixel_height, bool bold,
                                                   bool italic);
    ~GlyphRasteriser();

    // Advance width and line height of the character in pixels.
    void Measure(uint8_t ch, int* cx, int* cy);
    // Paints the character's coverage (0..255, the brighter value kept where glyphs overlap) with its
    // cell's top-left corner at (x, y) into an 8-bit buffer of width x height; clipped to the buffer.
    void Paint(uint8_t ch, int x, int y, uint8_t* coverage, int width, int height);

    // The Unicode code point of a Windows-1251 byte (0 for the one unassigned byte).
    static uint32_t ToUnicode(uint8_t ch);

private:
    GlyphRasteriser() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
