#include "platform/gfx/gl_device.h"

#include <SDL.h>
#include <epoxy/egl.h>

#include <algorithm>

#include "platform/gfx/gl_window_blit.h"

namespace gfx {

int GlDevice::Present() {
    MakeRecorded();
    context_->MakeCurrent();
    IssueClear();
    residency_->Presented(state_.textures[0].Get());
    ScissorOff();
    if (context_->own_window) {
        glFlush();
        return S_OK;
    }
    if (presenter_) {
        HandToPresenter();
        return S_OK;
    }
    if (!on_window_)
        ShowBackBuffer();
    SDL_GL_SwapWindow(context_->window);
    if (on_window_ && !swap_keeps_) {
        drawn_.MarkAll();
        depth_drawn_.MarkAll();
    }
    ChooseTarget();
    return S_OK;
}

void GlDevice::ShowBackBuffer() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    cache_.color_mask = -1;
    gl_dirty_ |= DIRTY_RENDER_STATES;
    BlitToWindow(BlitNow());
}

WindowBlit GlDevice::BlitNow() {
    WindowBlit blit;
    SDL_GL_GetDrawableSize(context_->window, &blit.window_width, &blit.window_height);
    blit.width = params_.back_buffer_width;
    blit.height = params_.back_buffer_height;
    blit.black = back_buffer_black_;
    blit.window_alpha = WindowBits().alpha > 0;
    return blit;
}

void GlDevice::HandToPresenter() {
    GlPresenter::Frame frame;
    frame.colour = colour_;
    frame.blit = BlitNow();
    frame.swap_interval = params_.presentation_interval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
    // The copy of the frame before waits for everything the renderer holds, this frame too: it goes
    // first. A software renderer then finishes this frame while the next is set up and the frame before
    // goes to the window.
    if (GLsync copied = presenter_->WaitUntilCopied()) {
        // What is drawn next lands in the colour buffer just copied: after the copy, where the renderer
        // makes it apart from the presenter's call.
        glWaitSync(copied, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(copied);
    }
    frame.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The renderer starts on the frame now: the presenter's wait for it flushes only its own context.
    glFlush();
    presenter_->Show(frame);
    turn_due_ = true;
}

void GlDevice::TurnBackBuffers() {
    turn_due_ = false;
    std::swap(framebuffer_, other_.framebuffer);
    std::swap(colour_, other_.colour);
    std::swap(drawn_, other_.drawn);
    std::swap(base_, other_.base);
    std::swap(back_buffer_black_, other_.black);
    // The depth buffer is the one drawn with in the frame before.
    at_clear_ = false;
    BindTarget();
}

const GlDevice::WindowFormats& GlDevice::WindowBits() {
    if (window_asked_)
        return window_;
    window_asked_ = true;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A buffer the window does not have has no bits, and its sizes must not be asked.
    auto bits = [](GLenum buffer, GLenum size) {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, buffer,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, buffer, size, &value);
        return value;
    };
    window_.red = bits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    window_.green = bits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    window_.blue = bits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    window_.alpha = bits(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    window_.depth = bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    window_.stencil = bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(bound));
    return window_;
}

bool GlDevice::ChooseTarget() {
    bool window = false;
    if (!context_->own_window && clip_control_ && !presenter_) {
        int w = 0, h = 0;
        WindowFramebufferSize(w, h);
        // Colour as our own back buffer's without alpha (blending reads its alpha as 1) and the depth the
        // game asked for, so that the window's pixels and depth tests are our back buffer's; no stencil,
        // so that the kept copy's depth has the window's format.
        const WindowFormats& f = WindowBits();
        const GLint depth = params_.auto_depth_stencil_format == FMT_D16 ? 16 : 24;
        window = uint32_t(w) == params_.back_buffer_width && uint32_t(h) == params_.back_buffer_height &&
                 f.red == 8 && f.green == 8 && f.blue == 8 && f.alpha == 0 && f.depth == depth &&
                 f.stencil == 0;
    }
    if (window == on_window_ && (window || framebuffer_)) {
        BindTarget();
        return true;
    }
    // The kept copy was taken from the other target: it is taken again rather than trusted across a
    // change of the window's size.
    DeleteBufferSet(kept_framebuffer_, kept_colour_, kept_depth_);
    bool ok = true;
    if (window) {
        DeleteBufferSet(framebuffer_, colour_, depth_);
    } else if (!framebuffer_) {
        ok = MakeBufferSet(framebuffer_, colour_, depth_);
        if (!ok)
            DeleteBufferSet(framebuffer_, colour_, depth_);
        // Without memory for a second back buffer, frames are shown on this thread.
        if (ok && presenter_ && !MakeBufferOver(depth_, other_.framebuffer, other_.colour)) {
            DeleteOtherBuffer();
            presenter_.reset();
        }
    }
    on_window_ = window;
    drawn_.Resize(params_.back_buffer_width, params_.back_buffer_height);
    depth_drawn_.Resize(params_.back_buffer_width, params_.back_buffer_height);
    other_.drawn.Resize(params_.back_buffer_width, params_.back_buffer_height);
    ApplyTarget();
    return ok;
}

void GlDevice::WindowFramebufferSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(context_->window, &w, &h);
    if (!epoxy_has_egl())
        return;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint surface_w = 0, surface_h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
        eglQuerySurface(display, surface, EGL_WIDTH, &surface_w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &surface_h)) {
        w = surface_w, h = surface_h;
    }
}

void GlDevice::ApplyTarget() {
    BindTarget();
    if (clip_control_)
        glClipControl(on_window_ ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // Sprite texture rows follow the screen's.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, on_window_ ? GL_UPPER_LEFT : GL_LOWER_LEFT);
    // Viewports and scissor rectangles are given in the target's rows.
    gl_dirty_ = DIRTY_ALL;
    cache_.scissor_test = -1;
}

bool GlDevice::ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels) {
    if (!width || !height)
        return false;
    *width = params_.back_buffer_width;
    *height = params_.back_buffer_height;
    if (!pixels)
        return true;
    // What is drawn after a look at the screen may depend on it: a record taken is not told.
    MakeRecorded();
    context_->MakeCurrent();
    IssueClear();
    BindTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GLsizei(*width), GLsizei(*height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    // Our own back buffer's rows already run from the top; the window's run from the bottom.
    const size_t w = *width, h = *height;
    if (on_window_) {
        for (size_t top = 0; top < h / 2; ++top)
            std::swap_ranges(pixels + top * w, pixels + (top + 1) * w, pixels + (h - 1 - top) * w);
    }
    for (size_t i = 0, n = w * h; i < n; ++i)
        pixels[i] |= 0xFF000000u;
    return true;
}

int GlDevice::CopyToBackBuffer(Texture* picture, const Rect& rect) {
    const auto bw = int32_t(params_.back_buffer_width), bh = int32_t(params_.back_buffer_height);
    if (!picture || static_cast<GlTexture*>(picture)->context() != context_.get() || rect.left < 0 ||
        rect.top < 0 || rect.right > bw || rect.bottom > bh || rect.right > int32_t(picture->Width()) ||
        rect.bottom > int32_t(picture->Height()))
        return ERR_INVALIDCALL;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return S_OK;
    const bool records = recording_ != Recording::kOff && Records();
    context_->MakeCurrent();
    const CopyCall copy{static_cast<GlTexture*>(picture)->NameForCopy(), rect, picture, picture->Content()};
    if (records) {
        // A copy that would not be made is not recorded either: the caller draws the texels instead.
        const bool copies = AttachPicture(copy.picture);
        DetachPicture();
        if (!copies)
            return ERR_NOTAVAILABLE;
        if (record_.Hold(picture, this)) {
            fingerprint_.MixValue(kFingerprintCopy);
            fingerprint_.MixResource(picture);
            fingerprint_.MixValue(rect);
            RecordedCall& call = record_.calls.emplace_back();
            call.kind = RecordedCall::kCopy;
            call.copy = copy;
            return S_OK;
        }
        MakeRecorded();
    }
    return MakeCopy(copy);
}

bool GlDevice::AttachPicture(GLuint picture) {
    if (!copy_framebuffer_)
        glGenFramebuffers(1, &copy_framebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    return glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlDevice::DetachPicture() {
    // Let go of the picture, so that releasing it frees it.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    BindTarget();
}

int GlDevice::MakeCopy(const CopyCall& copy) {
    const Rect& rect = copy.rect;
    context_->MakeCurrent();
    TakeTurn();
    at_clear_ = false;
    // The renderer finishes all it holds before a copy, and our thread waits for that. A clear that
    // the copy covers therefore follows it, without its colour; any other goes first.
    const Viewport& area = pending_clear_.area;
    const bool covers = int32_t(area.x) >= rect.left && int32_t(area.y) >= rect.top &&
                        int64_t(area.x) + area.width <= rect.right &&
                        int64_t(area.y) + area.height <= rect.bottom;
    if (!covers)
        IssueClear();
    const bool complete = AttachPicture(copy.picture);
    if (complete) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Target());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        cache_.color_mask = -1;
        gl_dirty_ |= DIRTY_RENDER_STATES;
        ScissorOff();
        const bool whole = rect.left == 0 && rect.top == 0 &&
                           rect.right == int32_t(params_.back_buffer_width) &&
                           rect.bottom == int32_t(params_.back_buffer_height);
        if (whole && base_.IsPicture(copy) && !drawn_.All()) {
            // The same picture over all of the back buffer again: outside what was drawn since the last
            // such copy, the back buffer still holds it.
            for (const Rect& r : drawn_.Rects())
                BlitPicture(r);
        } else {
            BlitPicture(rect);
        }
        if (whole) {
            drawn_.Forget();
            base_ = BackBufferBase{BackBufferBase::kPicture, copy.source, copy.content};
        } else {
            drawn_.Mark(rect.left, rect.top, rect.right, rect.bottom);
        }
        ++draw_count_;
        back_buffer_black_ = false;
        pending_clear_.mask &= ~GLbitfield(GL_COLOR_BUFFER_BIT);
    }
    DetachPicture();
    IssueClear();
    return complete ? S_OK : ERR_NOTAVAILABLE;
}

void GlDevice::BlitPicture(const Rect& r) {
    // The picture's rows run from the top, as our own back buffer's do; the window's run from the bottom,
    // and the copy turns them over, which is a copy of rows as they are stored.
    const GLint y0 = TargetRow(r.top, 0), y1 = TargetRow(r.bottom, 0);
    glBlitFramebuffer(r.left, r.top, r.right, r.bottom, r.left, y0, r.right, y1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

bool GlDevice::CreateBackBuffer() {
    DeleteBackBuffer();
    on_window_ = false;
    const bool ok = ChooseTarget();
    back_buffer_black_ = false;
    at_clear_ = false;
    pending_clear_.mask = 0;
    return ok;
}

bool GlDevice::MakeBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // The depth the game asked for: a 16-bit request gets 16 bits, as the game's depth range expects.
    GLenum format =
        params_.auto_depth_stencil_format == FMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    glRenderbufferStorage(GL_RENDERBUFFER, format, GLsizei(params_.back_buffer_width),
                          GLsizei(params_.back_buffer_height));
    return MakeBufferOver(depth, framebuffer, colour);
}

bool GlDevice::MakeBufferOver(GLuint depth, GLuint& framebuffer, GLuint& colour) {
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &colour);
    GLsizei w = GLsizei(params_.back_buffer_width), h = GLsizei(params_.back_buffer_height);
    // Four bytes a pixel in the window's own order (B, G, R, A), which the renderer writes faster than
    // a layout with no alpha and copies to the window row by row. An unsized format lets the driver
    // keep the order it is given. The game's back buffer has no alpha: blending reads its destination
    // alpha as 1 (BlendFactor), and reading back gives opaque pixels.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlDevice::DeleteBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth) {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (colour)
        glDeleteTextures(1, &colour);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
}

void GlDevice::DeleteOtherBuffer() {
    GLuint no_depth = 0;
    DeleteBufferSet(other_.framebuffer, other_.colour, no_depth);
}

void GlDevice::DeleteBackBuffer() {
    // Neither is read by the presenter's thread any more.
    WaitUntilShown();
    turn_due_ = false;
    DeleteOtherBuffer();
    DeleteBufferSet(kept_framebuffer_, kept_colour_, kept_depth_);
    DeleteBufferSet(framebuffer_, colour_, depth_);
}

}  // namespace gfx
