#include "platform/gfx/gl_device.h"

namespace gfx {

int GlDevice::BeginFingerprint(bool draw) {
    if (fingerprint_)
        return ERR_INVALIDCALL;
    fingerprint_.emplace();
    fingerprint_draws_ = draw;
    fingerprint_valid_ = at_clear_;
    // The clear it begins on, and the back buffer's size.
    fingerprint_->MixValue(pending_clear_.colour);
    fingerprint_->MixValue(pending_clear_.depth);
    fingerprint_->MixValue(params_.back_buffer_width);
    fingerprint_->MixValue(params_.back_buffer_height);
    return S_OK;
}

int GlDevice::EndFingerprint(uint64_t* fingerprint) {
    if (!fingerprint_ || !fingerprint)
        return ERR_INVALIDCALL;
    *fingerprint = fingerprint_valid_ ? fingerprint_->Value() : 0;
    fingerprint_.reset();
    return S_OK;
}

int GlDevice::KeepBackBuffer() {
    if (fingerprint_)
        return ERR_INVALIDCALL;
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
    CopyWholeBackBuffer(framebuffer_, kept_framebuffer_);
    return S_OK;
}

int GlDevice::RestoreBackBuffer() {
    if (fingerprint_ || !kept_framebuffer_)
        return ERR_INVALIDCALL;
    context_->MakeCurrent();
    // Colour and depth are put back everywhere: a clear not made yet is not needed.
    pending_clear_.mask = 0;
    CopyWholeBackBuffer(kept_framebuffer_, framebuffer_);
    ++draw_count_;
    back_buffer_black_ = false;
    at_clear_ = false;
    return S_OK;
}

void GlDevice::MixDraw(FingerprintCall call, PrimitiveType type, uint32_t first, uint32_t count) {
    fingerprint_->MixValue(call);
    fingerprint_->MixValue(type);
    fingerprint_->MixValue(first);
    fingerprint_->MixValue(count);
    fingerprint_->MixState(state_, software_vertex_processing());
}

void GlDevice::CopyWholeBackBuffer(GLuint from, GLuint to) {
    const GLint w = GLint(params_.back_buffer_width), h = GLint(params_.back_buffer_height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    cache_.color_mask = -1;
    cache_.depth_mask = -1;
    dirty_ |= DIRTY_RENDER_STATES;
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    BindTarget();
}

}  // namespace gfx
