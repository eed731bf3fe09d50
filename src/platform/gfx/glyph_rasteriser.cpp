/*
 * Turns a face name into a FreeType face through fontconfig, then measures and paints single
 * characters with it. Create does all the work that can fail for good and hands out an object just
 * when the face is open and sized. Measure and Paint both go through Impl::Load, which leaves the
 * glyph in the face's one slot, so each call overwrites the glyph of the call before and one
 * object must not be used from two threads at once.
 */
#include "platform/gfx/glyph_rasteriser.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>
#include <string>

namespace gfx {

uint32_t GlyphRasteriser::ToUnicode(uint8_t ch) {
    static const uint16_t kUpper[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
        0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
        0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
        0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
        0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    if (ch < 0x80)
        return ch;
    // The last 64 bytes map in one run, 0xC1 to 0x0411 for example; the table covers just 0x80 to
    // 0xBF, so 0x88 reads entry 8.
    if (ch >= 0xC0)
        return 0x0410 + (ch - 0xC0);  // А..я in order
    return kUpper[ch - 0x80];
}

struct GlyphRasteriser::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int ascent = 0, line_height = 0;
    bool embolden = false, slant = false;
    // The face belongs to the library, so it has to go first. Either may be null when Create gave
    // up halfway.
    ~Impl() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    // Leaves the glyph in face->glyph, unrendered if it is an outline, with the missing slant and
    // weight added. A glyph that comes as a bitmap has no outline to change and is used as it is.
    bool Load(uint8_t ch) {
        FT_UInt index = FT_Get_Char_Index(face, ToUnicode(ch));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0)
            return false;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return true;
        if (slant) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees, where the face has no italic
            FT_Outline_Transform(&face->glyph->outline, &shear);
        }
        // The strength is in 1/64 pixel: at 32 pixels per em it is 64, one pixel. It changes the
        // outline and not the slot's advance, so Measure gives the same width as without it.
        if (embolden)
            FT_Outline_Embolden(&face->glyph->outline, face->size->metrics.y_ppem * 2);
        return true;
    }
};

std::unique_ptr<GlyphRasteriser> GlyphRasteriser::Create(const char* face_name, int pixel_height, bool bold,
                                                         bool italic) {
    if (!face_name || pixel_height <= 0)
        return nullptr;
    if (!FcInit())
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face_name));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    // The file name fontconfig returns belongs to the match, so it is copied before the match is
    // destroyed.
    std::string path;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternDestroy(match);
    if (path.empty())
        return nullptr;

    std::unique_ptr<GlyphRasteriser> r(new GlyphRasteriser);
    r->impl_ = std::make_unique<Impl>();
    Impl& impl = *r->impl_;
    if (FT_Init_FreeType(&impl.library) != 0)
        return nullptr;
    if (FT_New_Face(impl.library, path.c_str(), index, &impl.face) != 0) {
        std::fprintf(stderr, "gfx: cannot open font file %s\n", path.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(impl.face, 0, FT_UInt(pixel_height)) != 0)
        return nullptr;
    // Weight and slant are imitated just where the matched face lacks them; a real bold or italic
    // face would otherwise be thickened or slanted twice.
    impl.embolden = bold && weight < FC_WEIGHT_BOLD;
    impl.slant = italic && slant == FC_SLANT_ROMAN;
    const FT_Size_Metrics& m = impl.face->size->metrics;
    // Metrics are in 1/64 pixel and both parts round up, so that no row is cut: an ascender of
    // 18.25 pixels (1168) gives 19, a descender of -4.5 (-288) gives 5, and the line is 24 high.
    impl.ascent = int((m.ascender + 63) >> 6);
    impl.line_height = impl.ascent + int((-m.descender + 63) >> 6);
    return r;
}

GlyphRasteriser::~GlyphRasteriser() = default;

void GlyphRasteriser::Measure(uint8_t ch, int* cx, int* cy) {
    *cy = impl_->line_height;
    *cx = impl_->Load(ch) ? int((impl_->face->glyph->advance.x + 32) >> 6) : 0;
}

void GlyphRasteriser::Paint(uint8_t ch, int x, int y, uint8_t* coverage, int width, int height) {
    if (!impl_->Load(ch))
        return;
    FT_GlyphSlot slot = impl_->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& b = slot->bitmap;
    // bitmap_top counts upward from the baseline, which lies ascent rows below y: with y = 10,
    // ascent 19 and bitmap_top 14 the first row is 15.
    int left = x + slot->bitmap_left, top = y + impl_->ascent - slot->bitmap_top;
    for (int row = 0; row < int(b.rows); ++row) {
        int py = top + row;
        if (py < 0 || py >= height)
            continue;
        const uint8_t* src = b.buffer + row * b.pitch;
        for (int col = 0; col < int(b.width); ++col) {
            int px = left + col;
            if (px < 0 || px >= width)
                continue;
            uint8_t& dst = coverage[size_t(py) * width + px];
            dst = std::max(dst, src[col]);
        }
    }
}

}  // namespace gfx
