// graphics\textures\font.png: the bitmap font. Every glyph cell of the game's glyph table gets its
// character painted in capitals (the font has one case), white on transparent with a faint shadow
// for legibility over bright skies, fitted inside its cell so that neighbours never bleed together.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "datagen.h"
#include "engine/glyph_table.h"
#include "pictures_canvas.h"
#include "pictures_text.h"

namespace datagen {

namespace {

using paint::Canvas;
using paint::Color;

constexpr int kFontWidth = 512;
constexpr int kFontHeight = 256;
constexpr int kBaseline = 28;     // rows below the top of a cell
constexpr float kEmSize = 29.0f;  // capitals about 21 pixels tall
constexpr int kShadowOffset = 1;  // the shadow falls one pixel right and down

// The Unicode character a table code stands for, in capitals.
char32_t CapitalOf(std::int32_t code) {
    auto byte = static_cast<std::uint8_t>(static_cast<std::int8_t>(code));
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char32_t>(byte - 'a' + 'A');
    }
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {  // Windows-1251 А..я, in the order of Unicode А..я
        return static_cast<char32_t>(0x0410 + ((byte - 0xC0) & 31));
    }
    if (byte == 0xA8 || byte == 0xB8) {
        return U'\u0401';  // Ё
    }
    if (byte == 0xA9) {
        return U'\u00A9';
    }
    return U'?';
}

// Paints one glyph into its cell: squeezed to fit the cell width less a pixel each side and the shadow,
// centred, baseline at a fixed row, everything outside the cell cut off.
void PaintCell(Canvas& atlas, const paint::Typeface& face, const engine::BitmapGlyph& cell, char32_t ch) {
    const int room = std::max(1, cell.width - 2 - kShadowOffset);
    paint::GlyphImage g = face.Render(ch, kEmSize);
    if (g.width > room) {
        g = face.Render(ch, kEmSize, static_cast<float>(room) / g.width);
        // Rendering with a transform can round one pixel wider; squeeze once more if so.
        if (g.width > room) {
            g = face.Render(ch, kEmSize, static_cast<float>(room) * room / (g.width * g.width));
        }
    }
    Canvas glyph(cell.width, cell.height, Color{1, 1, 1, 0});
    const int ox = 1 + (room - g.width) / 2;
    const int oy = kBaseline - g.top;
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? kShadowOffset : 0;
        const Color color = pass == 0 ? paint::Rgb(16, 16, 24, 0.55f) : Color{1, 1, 1, 1};
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                float k = g.coverage[static_cast<std::size_t>(y) * g.width + x];
                int px = ox + x + shift, py = oy + y + shift;
                if (k > 0 && px >= 0 && py >= 0 && px < cell.width && py < cell.height) {
                    glyph.Blend(px, py, color, k);
                }
            }
        }
    }
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            int ax = cell.x + x, ay = cell.y + y;
            if (ax < kFontWidth && ay < kFontHeight) {
                atlas.At(ax, ay) = glyph.At(x, y);
            }
        }
    }
}

}  // namespace

void WriteFontTexture(const std::string& root) {
    paint::Typeface face("DejaVu Sans:style=Condensed Bold");
    Canvas atlas(kFontWidth, kFontHeight, Color{1, 1, 1, 0});
    std::set<std::pair<int, int>> painted;
    for (int i = 0; i < engine::kBitmapGlyphsUsed; ++i) {
        const engine::BitmapGlyph& cell = engine::BitmapGlyphTable[i];
        if (!painted.insert({cell.x, cell.y}).second) {
            continue;  // the capital shares the small letter's cell
        }
        char32_t ch = CapitalOf(cell.code);
        if (ch != U' ') {
            PaintCell(atlas, face, cell, ch);
        }
    }
    paint::SavePng(root, "graphics/textures/font.png", atlas);
}

}  // namespace datagen
