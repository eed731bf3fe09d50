#include "platform/gfx/sprite.h"

#include <algorithm>
#include <cmath>

namespace gfx {

int CreateSprite(Device* device, Sprite** out) {
    if (!device || !out)
        return ERR_INVALIDCALL;
    *out = new Sprite(device);
    return S_OK;
}

Sprite::Sprite(Device* device) : device_(device) {
    device_->AddRef();
}

Sprite::~Sprite() {
    SafeRelease(saved_);
    device_->Release();
}

namespace {

// A batch's quads blend and filter, and tint their texels with their colour; those copied from a picture
// of the screen do none of that: they take the texels as they are, which a software renderer turns into a
// plain copy of rows.
void SetBlendAndFilter(Device* d, bool blended) {
    d->SetRenderState(RS_ALPHABLENDENABLE, blended ? 1 : 0);
    const uint32_t filter = blended ? TEXF_LINEAR : TEXF_POINT;
    d->SetSamplerState(0, SAMP_MINFILTER, filter);
    d->SetSamplerState(0, SAMP_MAGFILTER, filter);
    const uint32_t op = blended ? TOP_MODULATE : TOP_SELECTARG1;
    d->SetTextureStageState(0, TSS_COLOROP, op);
    d->SetTextureStageState(0, TSS_ALPHAOP, op);
}

// Every state a batch draws with; the device's own values of them are saved at Begin and put back at End.
void SetBatchStates(Device* d) {
    SetBlendAndFilter(d, true);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    d->SetRenderState(RS_BLENDOP, BLENDOP_ADD);
    d->SetRenderState(RS_ALPHATESTENABLE, 0);
    d->SetRenderState(RS_ZENABLE, ZB_FALSE);
    d->SetRenderState(RS_ZWRITEENABLE, 0);
    d->SetRenderState(RS_LIGHTING, 0);
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_FILLMODE, FILL_SOLID);
    d->SetRenderState(RS_SPECULARENABLE, 0);
    d->SetRenderState(RS_FOGENABLE, 0);
    d->SetRenderState(RS_COLORWRITEENABLE, COLORWRITE_ALL);
    d->SetRenderState(RS_POINTSPRITEENABLE, 0);
    d->SetRenderState(RS_SHADEMODE, SHADE_GOURAUD);
    d->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    d->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    d->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    d->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    d->SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_DISABLE);
    d->SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
    d->SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
    d->SetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
    d->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_CLAMP);
    d->SetSamplerState(0, SAMP_ADDRESSV, TADDRESS_CLAMP);
    d->SetPixelShader(nullptr);
    d->SetFVF(FVF_SCREEN);
}

}  // namespace

int Sprite::Begin() {
    if (begun_)
        return ERR_INVALIDCALL;
    if (!saved_) {
        // A block of just the states the batch changes: the texture, the vertex format and the stream
        // (which a user-pointer draw unbinds) besides the batch states, so that saving and restoring them
        // costs little per batch.
        if (int r = device_->BeginStateBlock(); r < 0)
            return r;
        SetBatchStates(device_);
        device_->SetTexture(0, nullptr);
        device_->SetStreamSource(0, nullptr, 0, 0);
        if (int r = device_->EndStateBlock(&saved_); r < 0)
            return r;
    }
    saved_->Capture();
    begun_ = true;
    quad_count_ = 0;
    batch_texture_ = nullptr;
    batch_from_screen_ = false;
    SetBatchStates(device_);
    return S_OK;
}

void Sprite::PlaceQuad(float w, float h, const Vec2* scaling, const Vec2* rotation_center, float rotation,
                       const Vec2* translation, float out[4][2]) {
    float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
    float cx = rotation_center ? rotation_center->x : 0.0f, cy = rotation_center ? rotation_center->y : 0.0f;
    float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
    // Unturned quads, most of them, skip the trigonometry; cos 0 and sin 0 are exactly 1 and 0 anyway.
    float c = 1.0f, s = 0.0f;
    if (rotation != 0.0f)
        c = std::cos(rotation), s = std::sin(rotation);
    const float corner[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        // Scale, rotate about the centre (in scaled pixels, as a row vector times the z rotation), move.
        float x = corner[i][0] * sx - cx, y = corner[i][1] * sy - cy;
        out[i][0] = x * c - y * s + cx + tx;
        out[i][1] = x * s + y * c + cy + ty;
    }
}

// An unturned quad drawn over only the texels of `r` that can show, with the texel beyond on each side
// that filtering reads: a texel without alpha blends to nothing, and a software renderer shades every
// pixel a quad covers. Each texel stays where it was (`at` moves with the quad's corner). False when
// none shows.
bool Sprite::VisiblePart(const Texture& texture, const Vec2* scaling, Rect& r, Vec2& at) {
    Rect bounds;
    if (!texture.VisibleBounds(&bounds))
        return true;
    if (bounds.left >= bounds.right)
        return false;
    const Rect part{std::max(r.left, bounds.left - 1), std::max(r.top, bounds.top - 1),
                    std::min(r.right, bounds.right + 1), std::min(r.bottom, bounds.bottom + 1)};
    if (part.left >= part.right || part.top >= part.bottom)
        return false;
    const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
    at.x += float(part.left - r.left) * sx;
    at.y += float(part.top - r.top) * sy;
    r = part;
    return true;
}

void Sprite::Prepare(Texture* texture, bool from_screen) {
    if (texture != batch_texture_ || from_screen != batch_from_screen_ || quad_count_ == kMaxQuads) {
        Flush();
        batch_texture_ = texture;
        batch_from_screen_ = from_screen;
    }
}

void Sprite::Add(const float corners[4][2], const float uv[4][2], Color color) {
    ScreenVertex q[4];
    for (int i = 0; i < 4; ++i) {
        // Texel centres onto pixel centres.
        q[i] =
            ScreenVertex{corners[i][0] - 0.5f, corners[i][1] - 0.5f, 0.0f, 1.0f, color, uv[i][0], uv[i][1]};
    }
    ScreenVertex* v = &vertices_[quad_count_ * 6];
    v[0] = q[0], v[1] = q[1], v[2] = q[2], v[3] = q[0], v[4] = q[2], v[5] = q[3];
    ++quad_count_;
}

int Sprite::Draw(Texture* texture, const Rect* source, const Vec2* scaling, const Vec2* rotation_center,
                 float rotation, const Vec2* translation, Color color) {
    if (!begun_ || !texture)
        return ERR_INVALIDCALL;
    Prepare(texture, false);
    float tw = float(texture->Width()), th = float(texture->Height());
    Rect r = source ? *source : Rect{0, 0, int32_t(texture->Width()), int32_t(texture->Height())};
    Vec2 moved = translation ? *translation : Vec2{0.0f, 0.0f};
    if (rotation == 0.0f && !VisiblePart(*texture, scaling, r, moved))
        return S_OK;  // nothing of it shows
    float corners[4][2];
    PlaceQuad(float(r.right - r.left), float(r.bottom - r.top), scaling, rotation_center, rotation, &moved,
              corners);
    const float uv[4][2] = {{r.left / tw, r.top / th},
                            {r.right / tw, r.top / th},
                            {r.right / tw, r.bottom / th},
                            {r.left / tw, r.bottom / th}};
    Add(corners, uv, color);
    return S_OK;
}

Rect Sprite::CoveredPixels(const float corners[4][2], float w, float h) {
    // As Add places the quad (half a pixel up and left), left and top edges included.
    float x0 = corners[0][0], y0 = corners[0][1], x1 = x0, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i][0]), x1 = std::max(x1, corners[i][0]);
        y0 = std::min(y0, corners[i][1]), y1 = std::max(y1, corners[i][1]);
    }
    x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
    return Rect{int32_t(std::ceil(std::clamp(x0, 0.0f, w))), int32_t(std::ceil(std::clamp(y0, 0.0f, h))),
                int32_t(std::ceil(std::clamp(x1, 0.0f, w))), int32_t(std::ceil(std::clamp(y1, 0.0f, h)))};
}

Rect Sprite::ScreenPixels(const Texture* screen, const Texture* texture, const Rect* source,
                          const Vec2* scaling, const Vec2* translation) {
    if (!screen || !texture)
        return Rect{};
    const Rect r = source ? *source : Rect{0, 0, int32_t(texture->Width()), int32_t(texture->Height())};
    float corners[4][2];
    PlaceQuad(float(r.right - r.left), float(r.bottom - r.top), scaling, nullptr, 0.0f, translation, corners);
    return CoveredPixels(corners, float(screen->Width()), float(screen->Height()));
}

bool Sprite::CopyFromScreen(Texture* screen, const float corners[4][2]) {
    const Rect rect = CoveredPixels(corners, float(screen->Width()), float(screen->Height()));
    // What the batch holds goes first, as it lies under the copy.
    return Flush() >= 0 && device_->CopyToBackBuffer(screen, rect) >= 0;
}

int Sprite::DrawFromScreen(Texture* screen, const Texture* texture, const Rect* source, const Vec2* scaling,
                           const Vec2* translation) {
    if (!begun_ || !screen || !texture)
        return ERR_INVALIDCALL;
    Rect r = source ? *source : Rect{0, 0, int32_t(texture->Width()), int32_t(texture->Height())};
    float corners[4][2];
    PlaceQuad(float(r.right - r.left), float(r.bottom - r.top), scaling, nullptr, 0.0f, translation, corners);
    if (CopyFromScreen(screen, corners))
        return S_OK;
    Prepare(screen, true);
    // A corner drawn at x - 0.5 takes texel coordinate x + 0.25: a renderer that samples at pixel centres
    // then meets each pixel's own texel three quarters in, one that samples at pixel corners a quarter in,
    // either way clear of the texel's edges.
    const float sw = float(screen->Width()), sh = float(screen->Height());
    float uv[4][2];
    for (int i = 0; i < 4; ++i) {
        uv[i][0] = (corners[i][0] + 0.25f) / sw;
        uv[i][1] = (corners[i][1] + 0.25f) / sh;
    }
    Add(corners, uv, 0xFFFFFFFF);
    return S_OK;
}

int Sprite::Flush() {
    if (quad_count_ == 0)
        return S_OK;
    device_->SetTexture(0, batch_texture_);
    if (batch_from_screen_)
        SetBlendAndFilter(device_, false);
    int r = device_->DrawPrimitiveUP(PT_TRIANGLELIST, quad_count_ * 2, vertices_, sizeof(ScreenVertex));
    if (batch_from_screen_)
        SetBlendAndFilter(device_, true);
    quad_count_ = 0;
    return r;
}

int Sprite::End() {
    if (!begun_)
        return ERR_INVALIDCALL;
    int r = Flush();
    begun_ = false;
    batch_texture_ = nullptr;
    batch_from_screen_ = false;
    saved_->Apply();
    return r;
}

int Sprite::OnLostDevice() {
    if (begun_)
        End();
    SafeRelease(saved_);
    return S_OK;
}

int Sprite::OnResetDevice() {
    return S_OK;
}

}  // namespace gfx
