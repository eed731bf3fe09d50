/*
 * Paints a font once into a texture atlas and draws strings as textured quads in screen space.
 * InitDeviceObjects sizes the atlas, fills it and records each glyph's cell in glyph_coords;
 * RestoreDeviceObjects needs that atlas and adds the vertex buffer and two state blocks, without
 * which DrawText refuses to draw. InvalidateDeviceObjects undoes the restore step and
 * DeleteDeviceObjects the first one. Measuring and drawing both rely on glyph_coords, spacing and
 * glyph_scale from the last painting, so these have to change together.
 */
#include "engine/texture_font.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/glyph_rasteriser.h"

using namespace gfx;

TextureFont* g_textFont = nullptr;

namespace {
constexpr int kLogPixelsY = 96;
constexpr uint32_t kVertexBufferBytes = 9600;  // 342 glyph vertices of 28 bytes
constexpr uint32_t kBatchVertices = 294;       // 49 glyphs: the 50th triggers the draw

// Rounded a x b / c, as the system's MulDiv.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is taken in 64 bits, since two large ints would overflow 32.
    long long p = static_cast<long long>(a) * b;
    long long half = (c < 0 ? -c : c) / 2;
    // Half the divisor is added away from zero before the division cuts: -7 / 2 becomes -8 / 2 =
    // -4, and 7 / 2 becomes 4.
    long long q = (p >= 0 ? p + half : p - half) / c;
    return static_cast<int>(q);
}
}  // namespace

TextureFont::TextureFont(const char* name, int32_t height, uint32_t flags)
    : height_points(height), font_flags(flags) {
    if (name)
        std::strncpy(face_name, name, sizeof face_name - 1);
}

TextureFont::~TextureFont() {
    Destroy();
}

int TextureFont::CreateGdiFont(std::unique_ptr<GlyphRasteriser>* out) {
    // Turns points into pixels at 96 per inch: 12 points give 16 pixels, or 8 when glyph_scale is
    // 0.5.
    int height = -MulDiv(height_points, static_cast<int>(kLogPixelsY * glyph_scale), 72);
    *out = GlyphRasteriser::Create(face_name, height < 0 ? -height : height, (font_flags & kBold) != 0,
                                   (font_flags & kItalic) != 0);
    return *out ? S_OK : E_FAIL;
}

// Lays the glyphs out in rows, and paints them unless only measuring. Both passes take the same
// walk, so a size that passed the measuring also holds the painting. Measuring sets spacing but
// leaves glyph_coords alone and does not touch coverage, which may then be null.
int TextureFont::PaintAlphabet(GlyphRasteriser& font, uint8_t* coverage, bool measure_only) {
    int cx = 0, cy = 0;
    font.Measure('x', &cx, &cy);
    // Room on both sides of a glyph for strokes that reach past its advance width: a height of 16
    // gives 4.8, rounded up to 5.
    spacing = static_cast<int32_t>(std::ceil(cy * 0.3f));
    int x = spacing, y = 0;
    // The codes are signed characters: -95 to -1 are the bytes 161 to 255, and 0 to 126 follow.
    // Adding 95 gives the cell index, so byte 161 has cell 0 and 'A' (65) has cell 160.
    for (int code = -95; code <= 126; ++code) {
        uint8_t ch = static_cast<uint8_t>(static_cast<signed char>(code));
        font.Measure(ch, &cx, &cy);
        if (x + cx + spacing > static_cast<int>(atlas_width)) {
            x = spacing;
            // One blank line between the rows keeps linear filtering from picking up the glyphs
            // below.
            y += cy + 1;
        }
        if (y + cy > static_cast<int>(atlas_height))
            return ERR_MOREDATA;
        if (!measure_only) {
            font.Paint(ch, x, y, coverage, static_cast<int>(atlas_width), static_cast<int>(atlas_height));
            float* g = glyph_coords[code + 95];
            // The recorded cell includes the spacing on both sides: a glyph 10 wide with spacing 5
            // has a cell 20 wide. The drawing code takes the 10 off again when it advances.
            g[0] = static_cast<float>(x - spacing) / atlas_width;
            g[1] = static_cast<float>(y) / atlas_height;
            g[2] = static_cast<float>(x + cx + spacing) / atlas_width;
            g[3] = static_cast<float>(y + cy) / atlas_height;
        }
        x += cx + 2 * spacing;
    }
    return S_OK;
}

int TextureFont::InitDeviceObjects(Device* d) {
    if (!d)
        return E_INVALIDARG;
    device = d;
    glyph_scale = 1.0f;
    std::unique_ptr<GlyphRasteriser> font;
    if (int r = CreateGdiFont(&font); r < 0)
        return r;

    atlas_width = atlas_height = 128;
    int r;
    // Tries squares of 128, 256, 512 and so on until the whole alphabet fits.
    while ((r = PaintAlphabet(*font, nullptr, true)) == ERR_MOREDATA) {
        atlas_width *= 2;
        atlas_height *= 2;
    }
    if (r < 0)
        return r;
    Caps caps;
    device->GetDeviceCaps(&caps);
    if (atlas_width > caps.max_texture_width) {
        // Too big for the device: cap the atlas and shrink the font in 10 % steps until it fits.
        glyph_scale = static_cast<float>(caps.max_texture_width) / atlas_width;
        atlas_width = atlas_height = caps.max_texture_width;
        for (;;) {
            // The font has to be made again at each new scale, because the measuring reads the
            // glyph sizes from it.
            if ((r = CreateGdiFont(&font)) < 0)
                return r;
            r = PaintAlphabet(*font, nullptr, true);
            if (r != ERR_MOREDATA)
                break;
            glyph_scale *= 0.9f;
        }
        if (r < 0)
            return r;
    }

    if ((r = device->CreateTexture(atlas_width, atlas_height, 1, 0, FMT_A4R4G4B4, POOL_MANAGED, &atlas)) <
        0) {
        return r;
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(atlas_width) * atlas_height, 0);
    // The painting pass comes after the atlas size is final, since the coordinates it records are
    // fractions of that size.
    if ((r = PaintAlphabet(*font, coverage.data(), false)) < 0)
        return r;
    LockedRect locked;
    if ((r = atlas->LockRect(0, &locked, nullptr, 0)) < 0)
        return r;
    for (uint32_t y = 0; y < atlas_height; ++y) {
        // Rows are found by the pitch, which can be larger than the width in texels.
        auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
        for (uint32_t x = 0; x < atlas_width; ++x) {
            // White text on black: the upper four bits of the coverage become the alpha nibble.
            uint16_t a = coverage[static_cast<size_t>(y) * atlas_width + x] >> 4;
            // A coverage of 0xC8 gives the nibble 0xC and the texel 0xCFFF; anything below 16
            // becomes fully transparent.
            row[x] = a == 0 ? 0 : static_cast<uint16_t>((a << 12) | 0x0FFF);
        }
    }
    atlas->UnlockRect(0);
    return S_OK;
}

int TextureFont::RestoreDeviceObjects() {
    // No atlas (nothing could paint the glyphs): no buffer and no states either, so text draws nothing.
    if (!device || !atlas)
        return E_FAIL;
    int r = device->CreateVertexBuffer(kVertexBufferBytes, USAGE_WRITEONLY | USAGE_DYNAMIC, FVF_SCREEN,
                                       POOL_DEFAULT, &vertex_buffer);
    if (r < 0)
        return r;
    // Blending only where the render target can blend.
    bool blend = false;
    // Both start as null so that the releases below also hold when one of the two calls fails.
    Direct3D* d3d = nullptr;
    Surface* target = nullptr;
    if (device->GetDirect3D(&d3d) >= 0 && device->GetRenderTarget(0, &target) >= 0) {
        SurfaceDesc desc;
        DisplayMode mode;
        target->GetDesc(&desc);
        device->GetDisplayMode(0, &mode);
        blend = d3d->CheckDeviceFormat(0, DEVTYPE_HAL, mode.format,
                                       USAGE_RENDERTARGET | USAGE_QUERY_POSTPIXELSHADER_BLENDING,
                                       RTYPE_SURFACE, desc.format) >= 0;
    }
    SafeRelease(target);
    SafeRelease(d3d);
    // Both blocks record the same list of states. For draw_state the values matter; saved_state
    // only needs to know which states to remember, as DrawText captures their current values each
    // time. A state added here is therefore both set and put back.
    for (StateBlock** block : {&saved_state, &draw_state}) {
        device->BeginStateBlock();
        device->SetTexture(0, atlas);
        device->SetRenderState(RS_ZENABLE, (font_flags & kDepthTest) ? ZB_TRUE : ZB_FALSE);
        if (blend) {
            device->SetRenderState(RS_ALPHABLENDENABLE, 1);
            device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
            device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        } else {
            device->SetRenderState(RS_ALPHABLENDENABLE, 0);
        }
        device->SetRenderState(RS_ALPHATESTENABLE, 1);
        // Drops the empty texels of a cell. The faintest nonzero alpha, 1 of 15, is 17 of 255 and
        // passes with an opaque colour.
        device->SetRenderState(RS_ALPHAREF, 0x08);
        device->SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
        device->SetRenderState(RS_FILLMODE, FILL_SOLID);
        device->SetRenderState(RS_CULLMODE, CULL_CCW);
        device->SetRenderState(RS_STENCILENABLE, 0);
        device->SetRenderState(RS_CLIPPING, 1);
        device->SetRenderState(RS_CLIPPLANEENABLE, 0);
        device->SetRenderState(RS_VERTEXBLEND, 0);
        device->SetRenderState(RS_INDEXEDVERTEXBLENDENABLE, 0);
        device->SetRenderState(RS_FOGENABLE, 0);
        device->SetRenderState(RS_COLORWRITEENABLE, COLORWRITE_ALL);
        device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
        device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
        device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
        device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
        device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
        device->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
        device->SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
        device->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE);
        device->SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
        device->SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
        device->SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
        device->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
        device->SetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
        if ((r = device->EndStateBlock(block)) < 0)
            return r;
    }
    return S_OK;
}

// Has to run before a device reset, which does not succeed while default-pool buffers or state
// blocks exist. The atlas is in the managed pool and stays, so RestoreDeviceObjects is enough
// afterwards.
int TextureFont::InvalidateDeviceObjects() {
    SafeRelease(vertex_buffer);
    SafeRelease(saved_state);
    SafeRelease(draw_state);
    return S_OK;
}

int TextureFont::DeleteDeviceObjects() {
    SafeRelease(atlas);
    device = nullptr;
    return S_OK;
}

int TextureFont::Destroy() {
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
    return S_OK;
}

int TextureFont::GetTextExtent(const char* text, int32_t* size) {
    if (!text || !size)
        return E_FAIL;
    // Measured at the drawn size: a capped atlas holds the glyphs smaller by glyph_scale.
    float row_height = (glyph_coords[0][3] - glyph_coords[0][1]) * atlas_height / glyph_scale;
    // Cells overlap by this much on screen. With spacing 5 and a scale of 0.5, an atlas cell of 20
    // counts as 40, less a gap of 20, so the glyph advances 20.
    float gap = 2 * spacing / glyph_scale;
    float row_width = 0, width = 0, height = row_height;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            row_width = 0;
            height += row_height;
        }
        if (!HasGlyph(*p))
            continue;
        const float* g = glyph_coords[GlyphIndex(*p)];
        row_width += (g[2] - g[0]) * atlas_width / glyph_scale - gap;
        // Keeps the widest row so far, as a line break sets row_width back to 0. Empty text
        // measures 0 wide and one row high.
        if (row_width > width)
            width = row_width;
    }
    size[0] = static_cast<int32_t>(width);
    size[1] = static_cast<int32_t>(height);
    return S_OK;
}

int TextureFont::DrawText(float x, float y, Color color, const char* text, uint32_t flags) {
    if (!device || !text || !vertex_buffer || !saved_state || !draw_state)
        return E_FAIL;
    // The capture has to come before draw_state is applied, or the text's own states would be what
    // is put back.
    saved_state->Capture();
    draw_state->Apply();
    // The vertex format, pixel shader and stream set here are not part of the recorded states, so
    // they stay set after the call.
    device->SetFVF(FVF_SCREEN);
    device->SetPixelShader(nullptr);
    device->SetStreamSource(0, vertex_buffer, 0, sizeof(ScreenVertex));
    // These filters are among the recorded states, so the smoothing ends with this call.
    if (flags & kFilter) {
        device->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
        device->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
    }
    // Glyph cells, their spacing and the rows are all enlarged by 1 / glyph_scale when the atlas was capped,
    // so that capped text keeps its layout.
    float row_height = (glyph_coords[0][3] - glyph_coords[0][1]) * atlas_height / glyph_scale;
    float pad = spacing / glyph_scale;
    Viewport vp;
    device->GetViewport(&vp);
    // Only the first line is measured, and the x passed in is replaced. Later lines start at the
    // same left edge rather than being centred on their own.
    if (flags & kCentreX) {
        float w = 0;
        for (const char* p = text; *p && *p != '\n'; ++p) {
            if (!HasGlyph(*p))
                continue;
            const float* g = glyph_coords[GlyphIndex(*p)];
            w += (g[2] - g[0]) / glyph_scale * atlas_width - 2 * pad;
        }
        x = (vp.width - w) / 2;
    }
    // Centres a single row; further rows run downwards from there.
    if (flags & kCentreY)
        y = (vp.height - row_height) / 2;
    // A cell begins with its padding, so it starts that much further left for the glyph itself to
    // begin at x.
    x -= pad;
    float line_start = x;

    void* locked = nullptr;
    // Discarding gives fresh memory, so a batch the device is still drawing is not overwritten.
    if (vertex_buffer->Lock(0, 0, &locked, LOCK_DISCARD) < 0) {
        saved_state->Apply();
        return E_FAIL;
    }
    auto* v = static_cast<ScreenVertex*>(locked);
    uint32_t triangles = 0;
    int result = S_OK;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            x = line_start;
            y += row_height;
        }
        if (!HasGlyph(*p))
            continue;
        const float* g = glyph_coords[GlyphIndex(*p)];
        float w = (g[2] - g[0]) * atlas_width / glyph_scale;
        float h = (g[3] - g[1]) * atlas_height / glyph_scale;
        // A space moves the pen but uses no vertices.
        if (*p != ' ') {
            // The half pixel lines texel centres up with pixel centres under Direct3D 9's rules;
            // without it, text drawn at whole coordinates would sample on texel edges. Both
            // triangles below run clockwise, as the culling state requires.
            float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
            *v++ = ScreenVertex{l, b, 0.9f, 1.0f, color, g[0], g[3]};
            *v++ = ScreenVertex{l, t, 0.9f, 1.0f, color, g[0], g[1]};
            *v++ = ScreenVertex{r, b, 0.9f, 1.0f, color, g[2], g[3]};
            *v++ = ScreenVertex{r, t, 0.9f, 1.0f, color, g[2], g[1]};
            *v++ = ScreenVertex{r, b, 0.9f, 1.0f, color, g[2], g[3]};
            *v++ = ScreenVertex{l, t, 0.9f, 1.0f, color, g[0], g[1]};
            triangles += 2;
            // Tested after the glyph is written, which the buffer allows for: 50 glyphs are 300
            // vertices, or 8400 of its 9600 bytes.
            if (triangles * 3 > kBatchVertices) {
                vertex_buffer->Unlock();
                // A failed draw is remembered for the return value, and the rest of the text is
                // still tried.
                if (int r2 = device->DrawPrimitive(PT_TRIANGLELIST, 0, triangles); r2 < 0)
                    result = r2;
                triangles = 0;
                if (vertex_buffer->Lock(0, 0, &locked, LOCK_DISCARD) < 0) {
                    saved_state->Apply();
                    return E_FAIL;
                }
                v = static_cast<ScreenVertex*>(locked);
            }
        }
        x += w - 2 * pad;
    }
    vertex_buffer->Unlock();
    // Nothing is left over when the last visible glyph has just filled a batch, or when the text
    // is empty or all spaces.
    if (triangles > 0) {
        if (int r2 = device->DrawPrimitive(PT_TRIANGLELIST, 0, triangles); r2 < 0)
            result = r2;
    }
    saved_state->Apply();
    return result;
}
