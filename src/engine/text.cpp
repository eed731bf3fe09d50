// Bitmap-font text: glyph cells cut out of font_texture, one sprite draw per glyph, all glyphs of a text
// in one sprite batch. Characters the font does not have draw nothing and take no room.
#include <array>
#include <cstdint>

#include "engine/glyph_table.h"
#include "engine/graphics2d.h"
#include "state/app_state.h"

namespace {

// The glyph of every byte, looked up once rather than by a walk of the table per character drawn.
constexpr std::array<const engine::BitmapGlyph*, 256> kGlyphOfByte = [] {
    std::array<const engine::BitmapGlyph*, 256> glyphs{};
    // The counter is an int because a byte would wrap to 0 after 255 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        glyphs[b] = engine::FindBitmapGlyph(static_cast<char>(b));
    }
    return glyphs;
}();

const engine::BitmapGlyph* GlyphOf(char c) {
    // Where char is signed, bytes from 128 up are negative: 0xE9 is -23 and would index before the
    // table. The cast makes it 233.
    return kGlyphOfByte[static_cast<unsigned char>(c)];
}

}  // namespace

// A sprite batch of glyphs (the shared one between BeginDrawing and EndDrawing); draws nothing without
// a font texture or a sprite object.
class Graphics2D::GlyphBatch {
public:
    // Without a font texture OpenBatch is not called at all, so open_ is true only when there is a
    // batch for the destructor to close.
    explicit GlyphBatch(Graphics2D& g) : g_(g), open_(g.font_texture != nullptr && g.OpenBatch()) {}
    ~GlyphBatch() {
        if (open_) {
            g_.CloseBatch();
        }
    }
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

    void Draw(const engine::BitmapGlyph& g, float x, float y, float scale_x, float scale_y,
              gfx::Color colour) {
        if (!open_) {
            return;
        }
        // The right and bottom edges lie one past the last texel. Every glyph has the same height,
        // so only the width comes from the table.
        const gfx::Rect source{g.x, g.y, g.x + g.width, g.y + engine::kBitmapGlyphHeight};
        const gfx::Vec2 scaling{scale_x, scale_y};
        const gfx::Vec2 at{x, y};
        g_.sprite_object->Draw(g_.font_texture, &source, &scaling, nullptr, 0.0f, &at, colour);
    }

private:
    Graphics2D& g_;
    bool open_;
};

// Turns blending off and makes stage 0 pass the texture's alpha alone. The blend factors have no
// effect while blending is off; they are what a later draw gets if it enables blending without
// choosing its own.
void Graphics2D::RestoreTextState() {
    gfx::Device* d = g_app.device;
    if (d == nullptr) {
        return;
    }
    d->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    d->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    d->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
    d->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
    d->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    d->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    d->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_SELECTARG1);
    d->SetTextureStageState(0, gfx::TSS_ALPHAARG1, gfx::TA_TEXTURE);
    d->SetTextureStageState(0, gfx::TSS_ALPHAARG2, gfx::TA_DIFFUSE);
    d->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    d->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
}

// Sums the glyph widths in unscaled texels, so callers multiply by their own scale. Null or empty
// text gives 0, and characters without a glyph add nothing, just as they do not move the pen when
// drawn.
float Graphics2D::GetTextWidth(const char* text) const {
    float width = 0.0f;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (const engine::BitmapGlyph* g = GlyphOf(*c)) {
            width += static_cast<float>(g->width);
        }
    }
    return width;
}

void Graphics2D::GetTextRect(const char* text, float x, float y, bool centre, gfx::Rect& rect) const {
    const float w = GetTextWidth(text);
    if (centre) {
        // Each edge is cut to a whole number by itself: x 100 and width 31 give 84.5 and 115.5, so
        // 84 and 115.
        rect.left = static_cast<std::int32_t>(x - w / 2.0f);
        rect.right = static_cast<std::int32_t>(x + w / 2.0f);
    } else {
        rect.left = static_cast<std::int32_t>(x);
        // The right edge is counted from the already cut left edge, which keeps the exact text
        // width: x 10.7 and width 31 give 10 and 41. Text scaling is not taken into account in
        // either case.
        rect.right = static_cast<std::int32_t>(static_cast<float>(rect.left) + w);
    }
    rect.top = static_cast<std::int32_t>(y);
    rect.bottom = rect.top + engine::kBitmapGlyphHeight;
}

bool Graphics2D::DrawText(const char* text, float x, float y, bool centre, float scale_x, float scale_y,
                          gfx::Color colour) {
    if (text == nullptr) {
        return true;
    }
    // The width is scaled before it is halved: at x 320, a text of 100 texels at scale 2 starts at
    // 220.
    float pen = centre ? x - GetTextWidth(text) * scale_x * 0.5f : x;
    {
        // The inner block makes the batch close before LeaveTextState runs.
        GlyphBatch batch(*this);
        for (const char* c = text; *c != '\0'; ++c) {
            const engine::BitmapGlyph* g = GlyphOf(*c);
            if (g == nullptr) {
                continue;
            }
            batch.Draw(*g, pen, y, scale_x, scale_y, colour);
            pen += static_cast<float>(g->width) * scale_x;
        }
    }
    LeaveTextState();
    return true;
}

void Graphics2D::DrawMenuText(bool pulse_alpha, bool animate, const char* text, float x, float y, bool centre,
                              float scale_x, float scale_y, gfx::Color colour) {
    if (text == nullptr) {
        return;
    }
    if (pulse_alpha) {
        // The pulse starts at 256, one above what an alpha byte holds: it shows as fully opaque.
        auto alpha = static_cast<std::int32_t>(text_alpha);
        alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
        // Replaces the alpha byte and keeps the colour: a text_alpha of 128 turns 0xFFFFFFFF into
        // 0x80FFFFFF. The clamp above keeps a value past 255 from spilling out of the byte, where
        // 256 would show as 0.
        colour = (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
    }
    const float s = animate ? text_scale : 1.0f;
    const float w = centre ? GetTextWidth(text) : 0.0f;
    // Uses 0.55 of the width rather than half, so centred text sits slightly left: 100 texels at
    // scale 1 start 55 before x. Without centring the width is 0 and the pen starts at x.
    float pen = x - w * scale_x * s * 0.55f;
    float top = y;
    if (animate) {
        // The horizontal offset grows with the animated scale, the vertical one does not.
        pen += s * text_offset_x;
        top += text_offset_y;
    }
    {
        GlyphBatch batch(*this);
        for (const char* c = text; *c != '\0'; ++c) {
            const engine::BitmapGlyph* g = GlyphOf(*c);
            if (g == nullptr) {
                continue;
            }
            batch.Draw(*g, pen, top, scale_x * s, scale_y * s, colour);
            pen += static_cast<float>(g->width) * s * scale_x;
        }
    }
    LeaveTextState();
}

bool Graphics2D::DrawWobblyText(const char* text, float x, float y, bool centre, float scale_x, float scale_y,
                                gfx::Color colour) {
    if (text == nullptr) {
        return true;
    }
    const float w = centre ? GetTextWidth(text) : 0.0f;
    float pen = x - w * scale_x * 0.68f;
    // The first glyph is spaced as if the digit 0 stood before it.
    float previous_width = static_cast<float>(engine::BitmapGlyphTable[0].width);
    {
        GlyphBatch batch(*this);
        for (int i = 0; text[i] != '\0'; ++i) {
            // Even and odd positions take opposite wobble values, so neighbours swell and shrink
            // separately. The position counts characters without a glyph too, so a skipped one
            // still shifts the alternation.
            const float k = i % 2 == 0 ? wobble_a : wobble_b;
            const float d = wobble_max - k;
            const engine::BitmapGlyph* g = GlyphOf(text[i]);
            if (g == nullptr) {
                continue;
            }
            const auto width = static_cast<float>(g->width);
            // The pen moves before the glyph is drawn, by the width of the one before plus extra
            // room when this one is small. With widths 20 and 16, d 0.1 and scale 1 it moves 20 +
            // 0.1 * (5 + 16) = 22.1, and the glyph is drawn 2 pixels lower.
            pen += scale_x * (previous_width + d * (0.25f * previous_width + width));
            batch.Draw(*g, pen, y + scale_y * d * 20.0f, scale_x * k, scale_y * k, colour);
            previous_width = width;
        }
    }
    LeaveTextState();
    return true;
}
