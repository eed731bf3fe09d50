#include "platform/gfx/gl_device.h"

namespace gfx {

int GlDevice::BeginRecord() {
    if (recording_ == Recording::kTaken || recording_ == Recording::kUntold)
        return ERR_INVALIDCALL;
    MakeRecorded();
    context_->MakeCurrent();
    TakeTurn();
    // Drawing over anything but a whole clear is not told by its calls alone: it is made as it comes.
    recording_ = at_clear_ ? Recording::kTaken : Recording::kUntold;
    fingerprint_ = DrawFingerprint{};
    // The clear it begins on, and the back buffer's size.
    fingerprint_.MixValue(pending_clear_.colour);
    fingerprint_.MixValue(pending_clear_.depth);
    fingerprint_.MixValue(params_.back_buffer_width);
    fingerprint_.MixValue(params_.back_buffer_height);
    return S_OK;
}

int GlDevice::EndRecord(uint64_t* fingerprint) {
    if (!fingerprint || (recording_ != Recording::kTaken && recording_ != Recording::kUntold))
        return ERR_INVALIDCALL;
    const bool told = recording_ == Recording::kTaken;
    *fingerprint = told ? fingerprint_.Value() : 0;
    recording_ = told ? Recording::kWaiting : Recording::kOff;
    return S_OK;
}

int GlDevice::PlayRecord() {
    if (recording_ == Recording::kTaken || recording_ == Recording::kUntold)
        return ERR_INVALIDCALL;
    MakeRecorded();
    return S_OK;
}

void GlDevice::MakeRecorded() {
    if (recording_ == Recording::kTaken)
        recording_ = Recording::kUntold;
    else if (recording_ == Recording::kWaiting)
        recording_ = Recording::kOff;
    else
        return;
    for (const RecordedCall& call : record_.calls) {
        if (call.kind == RecordedCall::kClear) {
            MakeClear(call.clear);
            continue;
        }
        if (call.kind == RecordedCall::kCopy) {
            MakeCopy(call.copy);
            continue;
        }
        record_.LoadStates(call, played_, played_texture_);
        const DrawStates states{played_, call.dirty, true, played_texture_};
        if (call.kind == RecordedCall::kDraw)
            MakeDraw(states, call.draw);
        else if (call.kind == RecordedCall::kIndexedDraw)
            MakeIndexedDraw(states, call.draw);
        else
            MakeUserDraw(states, call.draw, record_.Bytes(call.draw.at));
    }
    record_.Clear();
    played_.textures[0].Reset();
    played_.stream.Reset();
    played_.indices.Reset();
}

void GlDevice::ContentChanging(Resource* resource) {
    MakeRecorded();
}

bool GlDevice::RecordDraw(RecordedCall::Kind kind, const DrawCall& draw, const void* data) {
    const DeviceState& s = state_;
    auto* texture = static_cast<GlTexture*>(s.textures[0].Get());
    // What the draw reads stays as it is until the record is made or dropped.
    if ((texture && !record_.Hold(texture, this)) ||
        (kind != RecordedCall::kUserDraw && !record_.Hold(s.stream.Get(), this)) ||
        (kind == RecordedCall::kIndexedDraw && !record_.Hold(s.indices.Get(), this))) {
        MakeRecorded();
        return false;
    }
    RecordedCall& call = record_.calls.emplace_back();
    call.kind = kind;
    call.draw = draw;
    call.dirty = TakeDirty();
    // Pixels that are not in GL yet go there now, as the draw would send them.
    if (texture && texture->NeedsUpload())
        call.dirty |= DIRTY_TEXTURES;
    FingerprintCall mixed = kFingerprintDraw;
    uint32_t first = draw.first;
    if (kind == RecordedCall::kIndexedDraw)
        mixed = kFingerprintIndexedDraw;
    else if (kind == RecordedCall::kUserDraw)
        mixed = kFingerprintUserDraw, first = draw.stride;
    fingerprint_.MixValue(mixed);
    fingerprint_.MixValue(draw.type);
    fingerprint_.MixValue(first);
    fingerprint_.MixValue(draw.count);
    const uint32_t groups = record_.HasStates() ? call.dirty : DIRTY_ALL;
    const GLuint name = texture && (groups & DIRTY_TEXTURES) ? texture->NameForCopy() : 0;
    record_.SaveStates(call, groups, s, name, fingerprint_);
    // What the resources it reads hold.
    fingerprint_.MixResource(texture);
    if (kind != RecordedCall::kUserDraw)
        fingerprint_.MixResource(s.stream.Get());
    if (kind == RecordedCall::kIndexedDraw) {
        fingerprint_.MixResource(s.indices.Get());
        fingerprint_.MixValue(draw.base_vertex);
        fingerprint_.MixValue(draw.min_index);
        fingerprint_.MixValue(draw.vertices);
    } else if (kind == RecordedCall::kUserDraw) {
        fingerprint_.Mix(data, draw.bytes);
        call.draw.at = record_.SaveBytes(data, draw.bytes);
    }
    return true;
}

int GlDevice::KeepBackBuffer() {
    if (recording_ == Recording::kTaken || recording_ == Recording::kUntold)
        return ERR_INVALIDCALL;
    MakeRecorded();
    context_->MakeCurrent();
    IssueClear();
    if (!kept_framebuffer_) {
        const bool made = MakeBufferSet(kept_framebuffer_, kept_colour_, kept_depth_);
        BindTarget();
        if (!made) {
            DeleteBufferSet(kept_framebuffer_, kept_colour_, kept_depth_);
            return E_FAIL;
        }
    }
    CopyWholeBackBuffer(Target(), kept_framebuffer_);
    ++kept_version_;
    HoldKeptCopy();
    return S_OK;
}

int GlDevice::RestoreBackBuffer() {
    if (recording_ == Recording::kTaken || recording_ == Recording::kUntold || !kept_framebuffer_)
        return ERR_INVALIDCALL;
    if (recording_ == Recording::kWaiting) {
        // The record is dropped: the states its draws sent nowhere go with the next draw made.
        dirty_ |= record_.Dirty();
        record_.Clear();
        recording_ = Recording::kOff;
    }
    context_->MakeCurrent();
    TakeTurn();
    // The back buffer differs from the copy only where something was drawn since it last held it: colour
    // and depth are put back there, and a clear not made yet is not needed. A picture copied over all of
    // it since, or a copy kept since while the other colour buffer was drawn into, leaves nothing of the
    // colour to count on; the depth buffer is one for both.
    pending_clear_.mask = 0;
    const bool whole_colour =
        drawn_.All() || base_.kind != BackBufferBase::kKeptCopy || base_.kept != kept_version_;
    const bool whole_depth = depth_drawn_.All() || depth_kept_ != kept_version_;
    if (whole_colour && whole_depth) {
        CopyWholeBackBuffer(kept_framebuffer_, Target());
    } else {
        // One buffer, whole or by the tiles of its map; whether anything was copied.
        const Rect screen{0, 0, int32_t(params_.back_buffer_width), int32_t(params_.back_buffer_height)};
        auto put_back = [&](bool whole, DrawnArea& area, GLbitfield mask) {
            if (whole) {
                CopyBackBufferRect(kept_framebuffer_, Target(), screen, mask);
                return true;
            }
            const std::vector<Rect>& rects = area.Rects();
            for (const Rect& r : rects)
                CopyBackBufferRect(kept_framebuffer_, Target(), r, mask);
            return !rects.empty();
        };
        const bool colour = put_back(whole_colour, drawn_, GL_COLOR_BUFFER_BIT);
        const bool depth = put_back(whole_depth, depth_drawn_, GL_DEPTH_BUFFER_BIT);
        if (colour || depth)
            BindTarget();
    }
    HoldKeptCopy();
    ++draw_count_;
    back_buffer_black_ = false;
    at_clear_ = false;
    return S_OK;
}

void GlDevice::HoldKeptCopy() {
    drawn_.Forget();
    depth_drawn_.Forget();
    base_ = BackBufferBase{BackBufferBase::kKeptCopy, nullptr, 0, kept_version_};
    depth_kept_ = kept_version_;
}

void GlDevice::CopyWholeBackBuffer(GLuint from, GLuint to) {
    const int32_t w = int32_t(params_.back_buffer_width), h = int32_t(params_.back_buffer_height);
    CopyBackBufferRect(from, to, Rect{0, 0, w, h});
    BindTarget();
}

void GlDevice::CopyBackBufferRect(GLuint from, GLuint to, const Rect& r, GLbitfield mask) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    cache_.color_mask = -1;
    cache_.depth_mask = -1;
    gl_dirty_ |= DIRTY_RENDER_STATES;
    ScissorOff();
    // The kept copy's rows run from the top, as our own back buffer's; the window's run from the bottom.
    // Between the two the copy turns them over, which is a copy of rows as they are stored.
    const GLint h = GLint(params_.back_buffer_height);
    auto row = [h](GLuint framebuffer, int32_t y) { return framebuffer == 0 ? h - y : y; };
    glBlitFramebuffer(r.left, row(from, r.top), r.right, row(from, r.bottom), r.left, row(to, r.top), r.right,
                      row(to, r.bottom), mask, GL_NEAREST);
}

}  // namespace gfx
