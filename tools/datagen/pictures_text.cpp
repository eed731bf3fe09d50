/*
 * Finds a font through fontconfig, renders its characters with FreeType and blends them into
 * canvases. A Typeface holds the open font, and Render turns one character into a coverage bitmap
 * with its offsets and advance, on which measuring and drawing are both built. TextLayer puts
 * white text on a clear canvas of its own, and Outline and Shadow derive their shapes from the
 * alpha of such a layer. Rendering sets the size and transform on the shared FreeType face even
 * though it is const, so one Typeface must not be used from two threads at once.
 */
#include "pictures_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::paint {

// The face belongs to the library, so the library has to outlive it.
struct Typeface::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string file;
};

namespace {

// fontconfig's best match for the pattern: the file and the face index inside it.
std::string FindFontFile(const std::string& pattern, int* index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        throw std::runtime_error("fontconfig cannot load its configuration");
    }
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    // fontconfig expects both substitutions before a match; they fill in what the pattern leaves
    // open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // A best match, not an exact one: an unknown family usually yields a substitute font instead
    // of an error.
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The path belongs to `match`, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        int i = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &i) == FcResultMatch) {
            *index = i;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    // Thrown only after the fontconfig objects are released, so a failed search leaks nothing.
    if (file.empty()) {
        throw std::runtime_error("no font matches \"" + pattern + "\"");
    }
    return file;
}

}  // namespace

Typeface::Typeface(const std::string& pattern) : impl_(std::make_unique<Impl>()) {
    int index = 0;
    impl_->file = FindFontFile(pattern, &index);
    if (FT_Init_FreeType(&impl_->library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    if (FT_New_Face(impl_->library, impl_->file.c_str(), index, &impl_->face) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here
        // by hand.
        FT_Done_FreeType(impl_->library);
        throw std::runtime_error("cannot open font " + impl_->file);
    }
}

Typeface::~Typeface() {
    // Face first: closing the library frees its faces too, and the face pointer would then be
    // dead.
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

const std::string& Typeface::File() const {
    return impl_->file;
}

bool Typeface::HasGlyph(char32_t code) const {
    // Index 0 is FreeType's answer for a character the font does not have.
    return FT_Get_Char_Index(impl_->face, code) != 0;
}

GlyphImage Typeface::Render(char32_t code, float size, float x_scale) const {
    FT_Face face = impl_->face;
    // The size is in 1/64 points, and at 72 dpi a point is a pixel, so 20.5 becomes 1312.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
    // The matrix is in 16.16 fixed point: an x_scale of 1.5 becomes 98304. It stays on the face,
    // so it is set on every call, even for a scale of 1.
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(x_scale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    GlyphImage g;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return g;
    }
    // This bitmap is the face's own and the next load overwrites it, hence the copy. Rows are
    // `pitch` bytes apart, which can be more than the width.
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            g.coverage[static_cast<std::size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
        }
    }
    return g;
}

float Typeface::Advance(const std::u32string& text, float size, float tracking) const {
    float pen = 0;
    for (char32_t c : text) {
        pen += Render(c, size).advance + tracking;
    }
    // Tracking goes between characters, not after the last: three advances of 10 with tracking 2
    // give 34.
    return text.empty() ? 0 : pen - tracking;
}

void DrawText(Canvas& canvas, const Typeface& face, const std::u32string& text, float x, float baseline,
              float size, Color color, bool centred, float tracking) {
    float pen = centred ? x - face.Advance(text, size, tracking) * 0.5f : x;
    for (char32_t c : text) {
        GlyphImage g = face.Render(c, size);
        // The pen stays fractional and only the drawn position is rounded, so errors do not add
        // up: advances of 10.4 land at 0, 10 and 21.
        int ox = static_cast<int>(std::lround(pen)) + g.left;
        int oy = static_cast<int>(std::lround(baseline)) - g.top;
        for (int y = 0; y < g.height; ++y) {
            for (int gx = 0; gx < g.width; ++gx) {
                float k = g.coverage[static_cast<std::size_t>(y) * g.width + gx];
                if (k > 0) {
                    canvas.Blend(ox + gx, oy + y, color, k);
                }
            }
        }
        pen += g.advance + tracking;
    }
}

Canvas TextLayer(const Typeface& face, const std::u32string& text, float size, int pad, int* baseline,
                 float tracking) {
    int ascent = static_cast<int>(std::ceil(size * 1.05f));
    int descent = static_cast<int>(std::ceil(size * 0.3f));
    // The extra 4 leaves two pixels on each side, matching the pad + 2 start below. At size 48 and
    // pad 8 the height is 51 + 15 + 16 = 82 and the baseline is at 59.
    int width = static_cast<int>(std::ceil(face.Advance(text, size, tracking))) + 2 * pad + 4;
    Canvas layer(width, ascent + descent + 2 * pad, Color{1, 1, 1, 0});
    *baseline = pad + ascent;
    DrawText(layer, face, text, static_cast<float>(pad + 2), static_cast<float>(*baseline), size,
             Color{1, 1, 1, 1}, false, tracking);
    return layer;
}

Canvas Outline(const Canvas& layer, float radius, Color color) {
    Canvas out(layer.Width(), layer.Height(), WithAlpha(color, 0));
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    float d = Length(static_cast<float>(dx), static_cast<float>(dy));
                    // Full weight up to half a pixel inside the radius, then a one-pixel ramp: for
                    // radius 2, a distance of 1 gives 1 and a distance of 2 gives 0.5.
                    float w = Clamp01(radius + 0.5f - d);
                    if (w <= 0) {
                        continue;
                    }
                    best = std::max(best, layer.Sample(x + dx, y + dy).a * w);
                }
            }
            // The result covers the letters as well as their rim, so it belongs beneath the text.
            // It has the layer's size, so the padding must leave room for the radius.
            out.At(x, y).a = best * color.a;
        }
    }
    return out;
}

Canvas Shadow(const Canvas& layer, int blur, Color color) {
    Canvas out = layer;
    for (Color& p : out.Pixels()) {
        p = {color.r, color.g, color.b, p.a};
    }
    out.Blur(blur);
    // The flat colour is written again so that only the blurred alpha remains, and the colour's
    // own alpha is applied once, here.
    for (Color& p : out.Pixels()) {
        p = {color.r, color.g, color.b, p.a * color.a};
    }
    return out;
}

}  // namespace datagen::paint
