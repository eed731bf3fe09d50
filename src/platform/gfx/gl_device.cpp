// The OpenGL 3.3 core device. The game draws into an offscreen back buffer (a framebuffer object of the
// back-buffer size) which Present scales onto the window, so that windowed and full-screen modes of any
// size, and headless runs, share one path. Fixed-function state becomes two uniform blocks and GL state,
// updated at draw time only where the state changed.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gfx/block_compression.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/draw_fingerprint.h"
#include "platform/gfx/gl_buffer.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_programs.h"
#include "platform/gfx/gl_shaders.h"
#include "platform/gfx/gl_texture.h"
#include "platform/gfx/present_rect.h"
#include "platform/gfx/state_device.h"
#include "platform/window/window.h"

namespace gfx {

namespace {

// Per-object uniforms as they are sent.
struct ObjectUniforms {
    Matrix matrices[3];  // world x view x projection, world x view, normal matrix
};
struct FixedBlock {
    float light_diffuse[4], light_specular[4], light_ambient[4], light_pos[4], light_atten[4];
    float ambient[4], point[4], point_scale[4], tfactor[4];
    int32_t alpha[4];
};

void Put(float* dst, const ColorValue& c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}
void Put(float* dst, Color c) {
    dst[0] = ((c >> 16) & 0xFF) / 255.0f, dst[1] = ((c >> 8) & 0xFF) / 255.0f, dst[2] = (c & 0xFF) / 255.0f;
    dst[3] = (c >> 24) / 255.0f;
}

GLenum BlendFactor(uint32_t b) {
    switch (b) {
        case BLEND_ZERO:
            return GL_ZERO;
        case BLEND_ONE:
            return GL_ONE;
        case BLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case BLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        // The back buffer has no alpha of its own: its alpha is 1.
        case BLEND_DESTALPHA:
            return GL_ONE;
        case BLEND_INVDESTALPHA:
            return GL_ZERO;
        case BLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case BLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case BLEND_SRCALPHASAT:
            return GL_ZERO;  // min(source alpha, 1 - destination alpha) with a destination alpha of 1
        default:
            return GL_ONE;
    }
}
GLenum BlendEquation(uint32_t op) {
    switch (op) {
        case BLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case BLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case BLENDOP_MIN:
            return GL_MIN;
        case BLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}
GLenum CompareFunction(uint32_t f) {
    switch (f) {
        case CMP_NEVER:
            return GL_NEVER;
        case CMP_LESS:
            return GL_LESS;
        case CMP_EQUAL:
            return GL_EQUAL;
        case CMP_LESSEQUAL:
            return GL_LEQUAL;
        case CMP_GREATER:
            return GL_GREATER;
        case CMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case CMP_GREATEREQUAL:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}
GLenum Wrap(uint32_t a) {
    switch (a) {
        case TADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case TADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case TADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}
GLenum PrimitiveMode(PrimitiveType t) {
    switch (t) {
        case PT_POINTLIST:
            return GL_POINTS;
        case PT_LINELIST:
            return GL_LINES;
        case PT_LINESTRIP:
            return GL_LINE_STRIP;
        case PT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case PT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}
// The GL state last set, so that a draw changes only what differs.
struct GlCache {
    int depth_test = -1, depth_mask = -1, depth_func = -1, cull = -1, cull_face = -1, blend = -1;
    int src = -1, dst = -1, equation = -1, color_mask = -1, polygon = -1;
    GLuint program = 0;
    GLuint vao = ~0u, sampler = ~0u;
    GLuint* element_slot = nullptr;  // the bound vertex array's element binding, as last set
};

class GlDevice : public StateDevice {
public:
    static GlDevice* Make(Direct3D* owner, const ContextRef& context, const PresentParameters& params,
                          Caps caps) {
        auto* device = new GlDevice(owner, context, params, caps);
        if (!device->Init()) {
            device->Release();
            return nullptr;
        }
        return device;
    }

    int TestCooperativeLevel() override { return S_OK; }  // a GL context is not lost under us

    int Reset(PresentParameters* params) override {
        if (!params)
            return ERR_INVALIDCALL;
        context_->MakeCurrent();
        PresentParameters p = *params;
        if (p.back_buffer_width == 0 || p.back_buffer_height == 0) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(context_->window, &w, &h);
            p.back_buffer_width = uint32_t(std::max(w, 1)), p.back_buffer_height = uint32_t(std::max(h, 1));
        }
        if (!context_->own_window) {
            // Full screen covers the desktop without switching the monitor's mode; the picture is scaled.
            window::SetDesktopFullscreen(context_->window, !p.windowed);
        }
        AdoptPresentParameters(p);
        *params = params_;
        if (!CreateBackBuffer())
            return ERR_OUTOFVIDEOMEMORY;
        SDL_GL_SetSwapInterval(params_.presentation_interval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
        return S_OK;
    }

    int Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
              uint32_t stencil) override {
        if (fingerprint_) {
            fingerprint_->MixValue(kFingerprintClear);
            fingerprint_->MixValue(count);
            fingerprint_->MixValue(flags);
            fingerprint_->MixValue(color);
            fingerprint_->MixValue(z);
            fingerprint_->MixValue(state_.viewport);
            if (!fingerprint_draws_)
                return S_OK;
        }
        context_->MakeCurrent();
        IssueClear();
        PendingClear clear;
        if (flags & CLEAR_TARGET) {
            Put(clear.colour, color);
            clear.mask |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & CLEAR_ZBUFFER) {
            clear.depth = z;
            clear.mask |= GL_DEPTH_BUFFER_BIT;
        }
        clear.area = state_.viewport;
        const Viewport& vp = clear.area;
        const bool whole = (count == 0 || !rects) && vp.x == 0 && vp.y == 0 &&
                           vp.width >= params_.back_buffer_width && vp.height >= params_.back_buffer_height;
        if (flags & CLEAR_TARGET)
            back_buffer_black_ = whole && (color & 0xFFFFFF) == 0;
        at_clear_ = whole && (flags & CLEAR_TARGET) && (flags & CLEAR_ZBUFFER);
        pending_clear_ = clear;
        return S_OK;
    }

    // A clear is made when something next uses the back buffer. A copy of a picture over all it covers
    // goes first: the renderer then has nothing in hand to finish before the copy, and the clear's colour
    // is not needed.
    void IssueClear() {
        const PendingClear& c = pending_clear_;
        if (!c.mask)
            return;
        BindTarget();
        if (c.mask & GL_COLOR_BUFFER_BIT) {
            glClearColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            cache_.color_mask = -1;
            dirty_ |= DIRTY_RENDER_STATES;  // the next draw sets the mask the state says
        }
        if (c.mask & GL_DEPTH_BUFFER_BIT) {
            glClearDepth(c.depth);
            glDepthMask(GL_TRUE);
            cache_.depth_mask = -1;
            dirty_ |= DIRTY_RENDER_STATES;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(c.area.x), GLint(c.area.y), GLsizei(c.area.width), GLsizei(c.area.height));
        glClear(c.mask);
        glDisable(GL_SCISSOR_TEST);
        pending_clear_.mask = 0;
    }

    int BeginScene() override {
        if (in_scene_)
            return ERR_INVALIDCALL;
        in_scene_ = true;
        return S_OK;
    }
    int EndScene() override {
        if (!in_scene_)
            return ERR_INVALIDCALL;
        in_scene_ = false;
        return S_OK;
    }

    int Present() override {
        fingerprint_valid_ = false;
        context_->MakeCurrent();
        IssueClear();
        residency_->Presented(state_.textures[0].Get());
        if (context_->own_window) {
            glFlush();
            return S_OK;
        }
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(context_->window, &w, &h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        cache_.color_mask = -1;
        dirty_ |= DIRTY_RENDER_STATES;
        // A back buffer of another aspect than the screen's keeps its shape, between black bars. Where it
        // covers the whole window there are no bars to clear, and at its own size the copy is one texel per
        // pixel, which filtering would only slow down (a software renderer samples every pixel). One that
        // is all black (the start's first frame) is the clear alone: a software renderer would build its
        // blit code for it.
        const GLint bw = GLint(params_.back_buffer_width), bh = GLint(params_.back_buffer_height);
        const PresentRect to = FitBackBuffer(params_.back_buffer_width, params_.back_buffer_height, w, h);
        if (back_buffer_black_ || to.x0 > 0 || to.y0 > 0 || to.x1 < w || to.y1 < h) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (!back_buffer_black_) {
            // The back buffer's rows run from the top, as the window stores its own, so at its own size
            // the copy is a plain copy of rows.
            const bool same_size = to.x1 - to.x0 == bw && to.y1 - to.y0 == bh;
            glBlitFramebuffer(0, 0, bw, bh, to.x0, to.y1, to.x1, to.y0, GL_COLOR_BUFFER_BIT,
                              same_size ? GL_NEAREST : GL_LINEAR);
        }
        // The back buffer's alpha is whatever blending left there; a window that has alpha of its own
        // (one a compositor would see through) gets 1 all over.
        if (WindowHasAlpha()) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        SDL_GL_SwapWindow(context_->window);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return S_OK;
    }

    bool WindowHasAlpha() {
        if (window_alpha_bits_ < 0) {
            window_alpha_bits_ = 0;
            glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT,
                                                  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &window_alpha_bits_);
        }
        return window_alpha_bits_ > 0;
    }

    int CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                           VertexBuffer** out) override {
        if (!out || length == 0)
            return ERR_INVALIDCALL;
        context_->MakeCurrent();
        *out = new VertexBuffer(length, fvf,
                                std::make_unique<GlBuffer>(context_, length, (usage & USAGE_DYNAMIC) != 0));
        return S_OK;
    }

    int CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                          IndexBuffer** out) override {
        if (!out || length == 0 || (format != FMT_INDEX16 && format != FMT_INDEX32))
            return ERR_INVALIDCALL;
        context_->MakeCurrent();
        *out = new IndexBuffer(length, format,
                               std::make_unique<GlBuffer>(context_, length, (usage & USAGE_DYNAMIC) != 0));
        return S_OK;
    }

    int CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                      Pool pool, Texture** out) override {
        if (!out || width == 0 || height == 0 || levels > 1)
            return ERR_INVALIDCALL;
        if (format != FMT_A8R8G8B8 && format != FMT_A4R4G4B4)
            return ERR_INVALIDCALL;
        if (width > caps_.max_texture_width || height > caps_.max_texture_height)
            return ERR_INVALIDCALL;
        *out = new GlTexture(context_, residency_, width, height, format, pool, usage, block_compression_);
        return S_OK;
    }

    // A resource of another device is never bound: its GL names mean nothing, or something else, in this
    // device's context. The call fails and leaves the slot empty.
    int SetTexture(uint32_t stage, Texture* texture) override {
        if (texture && static_cast<GlTexture*>(texture)->context() != context_.get()) {
            StateDevice::SetTexture(stage, nullptr);
            return ERR_INVALIDCALL;
        }
        return StateDevice::SetTexture(stage, texture);
    }
    int SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override {
        if (buffer && !GlBuffer::Of(buffer, context_.get())) {
            StateDevice::SetStreamSource(stream, nullptr, 0, 0);
            return ERR_INVALIDCALL;
        }
        return StateDevice::SetStreamSource(stream, buffer, offset, stride);
    }
    int SetIndices(IndexBuffer* buffer) override {
        if (buffer && !GlBuffer::Of(buffer, context_.get())) {
            StateDevice::SetIndices(nullptr);
            return ERR_INVALIDCALL;
        }
        return StateDevice::SetIndices(buffer);
    }

    int DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) override {
        const VertexBuffer* vb = state_.stream.Get();
        if (!vb || state_.stream_stride == 0 || state_.fvf == 0)
            return ERR_INVALIDCALL;
        if (primitive_count == 0)
            return S_OK;
        uint64_t end =
            state_.stream_offset +
            (uint64_t(start_vertex) + PrimitiveVertexCount(type, primitive_count)) * state_.stream_stride;
        if (end > vb->Length())
            return ERR_INVALIDCALL;
        if (fingerprint_) {
            MixDraw(kFingerprintDraw, type, start_vertex, primitive_count);
            if (!fingerprint_draws_)
                return S_OK;
        }
        if (!Prepare(type))
            return E_FAIL;
        ++draw_count_;
        glDrawArrays(PrimitiveMode(type), GLint(start_vertex),
                     GLsizei(PrimitiveVertexCount(type, primitive_count)));
        return S_OK;
    }

    int DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                             uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count) override {
        const IndexBuffer* ib = state_.indices.Get();
        if (!state_.stream || !ib || state_.fvf == 0)
            return ERR_INVALIDCALL;
        if (primitive_count == 0)
            return S_OK;
        uint32_t index_size = ib->IndexFormat() == FMT_INDEX32 ? 4 : 2;
        uint32_t count = PrimitiveVertexCount(type, primitive_count);
        if ((uint64_t(start_index) + count) * index_size > ib->Length())
            return ERR_INVALIDCALL;
        if (fingerprint_) {
            MixDraw(kFingerprintIndexedDraw, type, start_index, primitive_count);
            fingerprint_->MixValue(base_vertex);
            fingerprint_->MixValue(min_index);
            fingerprint_->MixValue(num_vertices);
            if (!fingerprint_draws_)
                return S_OK;
        }
        if (!Prepare(type))
            return E_FAIL;
        const GLuint elements = static_cast<GlBuffer*>(ib->Copy())->name();
        if (!cache_.element_slot || *cache_.element_slot != elements) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
            if (cache_.element_slot)
                *cache_.element_slot = elements;
        }
        ++draw_count_;
        GLenum index_type = index_size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        const void* at = reinterpret_cast<void*>(uintptr_t(start_index) * index_size);
        if (num_vertices > 0) {
            // The caller's vertex range, as the fixed-function call promises it: the driver need not scan
            // the indices for it, and transforms only those vertices.
            glDrawRangeElementsBaseVertex(PrimitiveMode(type), min_index, min_index + num_vertices - 1,
                                          GLsizei(count), index_type, at, base_vertex);
        } else {
            glDrawElementsBaseVertex(PrimitiveMode(type), GLsizei(count), index_type, at, base_vertex);
        }
        return S_OK;
    }

    int DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                        uint32_t stride) override {
        if (!data || stride == 0 || state_.fvf == 0)
            return ERR_INVALIDCALL;
        SetStreamSource(0, nullptr, 0, 0);
        if (primitive_count == 0)
            return S_OK;
        uint32_t bytes = PrimitiveVertexCount(type, primitive_count) * stride;
        if (fingerprint_) {
            MixDraw(kFingerprintUserDraw, type, stride, primitive_count);
            fingerprint_->Mix(data, bytes);
            if (!fingerprint_draws_)
                return S_OK;
        }
        context_->MakeCurrent();
        glBindBuffer(GL_ARRAY_BUFFER, up_buffer_);
        glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STREAM_DRAW);
        up_layout_ = {state_.fvf, stride};
        if (!Prepare(type, true))
            return E_FAIL;
        ++draw_count_;
        glDrawArrays(PrimitiveMode(type), 0, GLsizei(PrimitiveVertexCount(type, primitive_count)));
        return S_OK;
    }

    bool ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels) override {
        if (!width || !height)
            return false;
        *width = params_.back_buffer_width;
        *height = params_.back_buffer_height;
        if (!pixels)
            return true;
        if (fingerprint_) {
            // What is drawn after a look at the screen may depend on it.
            fingerprint_valid_ = false;
            if (!fingerprint_draws_)
                return false;
        }
        context_->MakeCurrent();
        IssueClear();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, GLsizei(*width), GLsizei(*height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        // The back buffer's rows already run from the top.
        for (size_t i = 0, n = size_t(*width) * *height; i < n; ++i)
            pixels[i] |= 0xFF000000u;
        return true;
    }

    int CopyToBackBuffer(Texture* picture, const Rect& rect) override {
        const auto bw = int32_t(params_.back_buffer_width), bh = int32_t(params_.back_buffer_height);
        if (!picture || static_cast<GlTexture*>(picture)->context() != context_.get() || rect.left < 0 ||
            rect.top < 0 || rect.right > bw || rect.bottom > bh || rect.right > int32_t(picture->Width()) ||
            rect.bottom > int32_t(picture->Height()))
            return ERR_INVALIDCALL;
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return S_OK;
        if (fingerprint_) {
            fingerprint_->MixValue(kFingerprintCopy);
            fingerprint_->MixResource(picture);
            fingerprint_->MixValue(rect);
            if (!fingerprint_draws_)
                return S_OK;
        }
        at_clear_ = false;
        context_->MakeCurrent();
        // The renderer finishes all it holds before a copy, and our thread waits for that. A clear that
        // the copy covers therefore follows it, without its colour; any other goes first.
        const Viewport& area = pending_clear_.area;
        const bool covers = int32_t(area.x) >= rect.left && int32_t(area.y) >= rect.top &&
                            int64_t(area.x) + area.width <= rect.right &&
                            int64_t(area.y) + area.height <= rect.bottom;
        if (!covers)
            IssueClear();
        const GLuint name = static_cast<GlTexture*>(picture)->NameForCopy();
        if (!copy_framebuffer_)
            glGenFramebuffers(1, &copy_framebuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_framebuffer_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            cache_.color_mask = -1;
            dirty_ |= DIRTY_RENDER_STATES;
            // The picture's rows run from the top, as the back buffer's do.
            glBlitFramebuffer(rect.left, rect.top, rect.right, rect.bottom, rect.left, rect.top, rect.right,
                              rect.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ++draw_count_;
            back_buffer_black_ = false;
            pending_clear_.mask &= ~GLbitfield(GL_COLOR_BUFFER_BIT);
        }
        // Let go of the picture, so that releasing it frees it.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        IssueClear();
        return complete ? S_OK : ERR_NOTAVAILABLE;
    }

    int BeginFingerprint(bool draw) override {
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

    int EndFingerprint(uint64_t* fingerprint) override {
        if (!fingerprint_ || !fingerprint)
            return ERR_INVALIDCALL;
        *fingerprint = fingerprint_valid_ ? fingerprint_->Value() : 0;
        fingerprint_.reset();
        return S_OK;
    }

    int KeepBackBuffer() override {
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

    int RestoreBackBuffer() override {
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

    uint32_t ShaderVariantCount() const override { return programs_ ? programs_->Count() : 0; }

protected:
    ~GlDevice() override {
        context_->MakeCurrent();
        state_ = DeviceState{};  // release bindings while the context is current
        for (auto& [key, sampler] : samplers_)
            glDeleteSamplers(1, &sampler);
        if (up_vao_)
            glDeleteVertexArrays(1, &up_vao_);
        if (up_buffer_)
            glDeleteBuffers(1, &up_buffer_);
        if (fixed_buffer_)
            glDeleteBuffers(1, &fixed_buffer_);
        programs_.reset();
        if (copy_framebuffer_)
            glDeleteFramebuffers(1, &copy_framebuffer_);
        DeleteBackBuffer();
    }

    enum FingerprintCall : uint32_t {
        kFingerprintClear = 1,
        kFingerprintDraw,
        kFingerprintIndexedDraw,
        kFingerprintUserDraw,
        kFingerprintCopy
    };

    // A draw's call, its states and what it reads.
    void MixDraw(FingerprintCall call, PrimitiveType type, uint32_t first, uint32_t count) {
        fingerprint_->MixValue(call);
        fingerprint_->MixValue(type);
        fingerprint_->MixValue(first);
        fingerprint_->MixValue(count);
        fingerprint_->MixState(state_, software_vertex_processing());
    }

    // Colour and depth, the whole back buffer, between two framebuffers of its size and formats: the
    // renderer copies rows.
    void CopyWholeBackBuffer(GLuint from, GLuint to) {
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

private:
    GlDevice(Direct3D* owner, const ContextRef& context, const PresentParameters& params, Caps caps)
        : StateDevice(owner, params, caps), context_(context) {}

    bool Init() {
        context_->MakeCurrent();
        programs_ = std::make_unique<GlPrograms>();
        // The power-on state's variant: a driver that can't build the programs fails here, not at a draw.
        if (!programs_->Get(MakeShaderKey(state_, false)))
            return false;
        glGenBuffers(1, &fixed_buffer_);
        glBindBuffer(GL_UNIFORM_BUFFER, fixed_buffer_);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FixedBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, 1, fixed_buffer_);
        glGenBuffers(1, &up_buffer_);
        glGenVertexArrays(1, &up_vao_);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glFrontFace(GL_CW);  // clockwise on the screen, whose rows the programs turn over (ApplyViewport)
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex's colour
        glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);  // texture rows follow the screen
        anisotropy_ = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
        block_compression_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") &&
                             !RasterisesInSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        if (!CreateBackBuffer())
            return false;
        SDL_GL_SetSwapInterval(params_.presentation_interval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
        return true;
    }

    bool CreateBackBuffer() {
        DeleteBackBuffer();
        const bool ok = MakeBufferSet(framebuffer_, colour_, depth_);
        dirty_ = DIRTY_ALL;
        back_buffer_black_ = false;
        at_clear_ = false;
        pending_clear_.mask = 0;
        return ok;
    }

    // A framebuffer of the back buffer's size and formats, left bound: the back buffer, or its kept copy.
    bool MakeBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &colour);
        glGenRenderbuffers(1, &depth);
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
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // The depth the game asked for: a 16-bit request gets 16 bits, as the game's depth range expects.
        GLenum format =
            params_.auto_depth_stencil_format == FMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    static void DeleteBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth) {
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        if (colour)
            glDeleteTextures(1, &colour);
        if (depth)
            glDeleteRenderbuffers(1, &depth);
        framebuffer = colour = depth = 0;
    }

    void DeleteBackBuffer() {
        DeleteBufferSet(kept_framebuffer_, kept_colour_, kept_depth_);
        DeleteBufferSet(framebuffer_, colour_, depth_);
    }

    void BindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

    // The back buffer keeps its rows from the top of the screen, as the window stores its own: the
    // programs turn the screen's y over, so that GL's row y is the screen's row y. Presenting is then a
    // copy of rows, where turning the picture over would be a pass that a software renderer shades pixel
    // by pixel.
    void ApplyViewport() {
        const Viewport& vp = state_.viewport;
        glViewport(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
        glDepthRange(vp.min_z, vp.max_z);
    }

    // Brings GL up to date with the device state for a draw of `type`.
    bool Prepare(PrimitiveType type, bool user_pointer = false) {
        context_->MakeCurrent();
        IssueClear();
        back_buffer_black_ = false;
        at_clear_ = false;
        bool points = type == PT_POINTLIST;
        if (points != drawing_points_) {
            drawing_points_ = points;
            dirty_ |= DIRTY_RENDER_STATES;
        }
        uint32_t dirty = TakeDirty();
        if (dirty & DIRTY_VIEWPORT) {
            BindTarget();
            ApplyViewport();
        }
        if (dirty & DIRTY_RENDER_STATES)
            ApplyRenderStates();
        const uint32_t key_dirty =
            DIRTY_RENDER_STATES | DIRTY_STAGE_STATES | DIRTY_TEXTURES | DIRTY_STREAM | DIRTY_LIGHTS;
        if (!program_ || (dirty & key_dirty)) {
            key_ = MakeShaderKey(state_, points);
            program_ = programs_->Get(key_);
            if (!program_)
                return false;
        }
        if (dirty & (key_dirty | DIRTY_MATERIAL))
            ApplyBlendEnable();
        if (cache_.program != program_->program) {
            glUseProgram(program_->program);
            cache_.program = program_->program;
        }
        if (dirty & (DIRTY_WORLD | DIRTY_VIEW_PROJECTION))
            ComputeObject();
        if (dirty & DIRTY_TEXTURE_MATRIX)
            ++tex_version_;
        if (dirty & DIRTY_VIEWPORT)
            ComputeScreen();
        if (dirty & DIRTY_MATERIAL)
            ComputeMaterial();
        UploadUniforms(*program_);
        if (dirty & (DIRTY_LIGHTS | DIRTY_RENDER_STATES | DIRTY_VIEW_PROJECTION))
            UploadFixed();
        if (dirty & (DIRTY_TEXTURES | DIRTY_SAMPLERS))
            BindTextureAndSampler();
        else if (auto* t = static_cast<GlTexture*>(state_.textures[0].Get()); t && t->NeedsUpload())
            t->Bind();  // new pixels since the last draw
        if (user_pointer) {
            if (cache_.vao != up_vao_ || up_specified_ != up_layout_) {
                glBindVertexArray(up_vao_);
                glBindBuffer(GL_ARRAY_BUFFER, up_buffer_);
                SpecifyAttributes(up_layout_.first, 0, up_layout_.second);
                up_specified_ = up_layout_;
                cache_.vao = up_vao_;
                cache_.element_slot = nullptr;
            }
        } else if (dirty & DIRTY_STREAM || cache_.vao == up_vao_) {
            auto* vb = static_cast<GlBuffer*>(state_.stream->Copy());
            GlBuffer::Array& array = vb->VertexArray(state_.fvf, state_.stream_offset, state_.stream_stride);
            // Bound again on every change of stream: GL reuses the names of deleted arrays and buffers, so
            // an equal name proves nothing. The element binding belongs to the vertex array.
            glBindVertexArray(array.vao);
            cache_.vao = array.vao;
            array.element = 0;
            cache_.element_slot = &array.element;
        }
        return true;
    }

    void ApplyRenderStates() {
        const uint32_t* rs = state_.render_states;
        auto set = [](int& cached, int value, auto&& apply) {
            if (cached != value) {
                cached = value;
                apply(value);
            }
        };
        set(cache_.depth_test, rs[RS_ZENABLE] != 0,
            [](int v) { v ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); });
        set(cache_.depth_mask, rs[RS_ZWRITEENABLE] != 0, [](int v) { glDepthMask(v ? GL_TRUE : GL_FALSE); });
        set(cache_.depth_func, int(rs[RS_ZFUNC]), [](int v) { glDepthFunc(CompareFunction(uint32_t(v))); });
        // The picture is the same in both conventions, so screen-clockwise is GL-clockwise; GL's front faces
        // are counter-clockwise, so culling counter-clockwise faces culls GL's front faces.
        int cull = rs[RS_CULLMODE] == CULL_CCW ? 1 : rs[RS_CULLMODE] == CULL_CW ? 2 : 0;
        set(cache_.cull, cull != 0, [](int v) { v ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); });
        if (cull)
            set(cache_.cull_face, cull, [](int v) { glCullFace(v == 1 ? GL_FRONT : GL_BACK); });
        if (rs[RS_ALPHABLENDENABLE]) {
            if (cache_.src != int(rs[RS_SRCBLEND]) || cache_.dst != int(rs[RS_DESTBLEND])) {
                cache_.src = int(rs[RS_SRCBLEND]), cache_.dst = int(rs[RS_DESTBLEND]);
                glBlendFunc(BlendFactor(rs[RS_SRCBLEND]), BlendFactor(rs[RS_DESTBLEND]));
            }
            set(cache_.equation, int(rs[RS_BLENDOP]),
                [](int v) { glBlendEquation(BlendEquation(uint32_t(v))); });
        }
        set(cache_.color_mask, int(rs[RS_COLORWRITEENABLE] & 0xF), [](int v) {
            glColorMask(v & 1 ? GL_TRUE : GL_FALSE, v & 2 ? GL_TRUE : GL_FALSE, v & 4 ? GL_TRUE : GL_FALSE,
                        v & 8 ? GL_TRUE : GL_FALSE);
        });
        set(cache_.polygon, int(rs[RS_FILLMODE]), [](int v) {
            glPolygonMode(GL_FRONT_AND_BACK, v == FILL_POINT       ? GL_POINT
                                             : v == FILL_WIREFRAME ? GL_LINE
                                                                   : GL_FILL);
        });
    }

    // Blending an opaque colour over the target with its own alpha, or with one and zero, writes the colour
    // as it is: such a draw goes unblended, which spares a software rasteriser a read and a blend per pixel.
    void ApplyBlendEnable() {
        const uint32_t* rs = state_.render_states;
        bool blend = rs[RS_ALPHABLENDENABLE] != 0;
        if (blend && rs[RS_BLENDOP] == BLENDOP_ADD) {
            bool opaque = key_.AlphaIsDiffuse() && (!key_.lighting || state_.material.diffuse.a >= 1.0f);
            bool own_alpha = rs[RS_SRCBLEND] == BLEND_SRCALPHA && rs[RS_DESTBLEND] == BLEND_INVSRCALPHA;
            bool replace = rs[RS_SRCBLEND] == BLEND_ONE && rs[RS_DESTBLEND] == BLEND_ZERO;
            blend = !((opaque && own_alpha) || replace);
        }
        if (cache_.blend != int(blend)) {
            cache_.blend = blend;
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
    }

    void ComputeObject() {
        const DeviceState& s = state_;
        ObjectUniforms& o = object_;
        o.matrices[1] = s.world * s.view;
        o.matrices[0] = o.matrices[1] * s.projection;
        // Normals take the inverse transpose of the upper 3 x 3: its cofactors over the determinant.
        const auto& a = o.matrices[1].m;
        Matrix& n = o.matrices[2];
        n = Matrix::Identity();
        n.m[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
        n.m[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
        n.m[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
        n.m[1][0] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
        n.m[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
        n.m[1][2] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
        n.m[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
        n.m[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
        n.m[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
        float det = a[0][0] * n.m[0][0] + a[0][1] * n.m[0][1] + a[0][2] * n.m[0][2];
        float inv = det != 0.0f ? 1.0f / det : 1.0f;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                n.m[r][c] *= inv;
        }
        ++object_version_;
    }

    void ComputeScreen() {
        const Viewport& vp = state_.viewport;
        float w = float(std::max<uint32_t>(vp.width, 1)), h = float(std::max<uint32_t>(vp.height, 1));
        float screen[8] = {1.0f / w, 1.0f / h, float(vp.x), float(vp.y), w, h, 0, 0};
        std::memcpy(screen_, screen, sizeof screen);
        ++screen_version_;
    }

    void ComputeMaterial() {
        const Material& m = state_.material;
        Put(material_[0], m.diffuse);
        Put(material_[1], m.ambient);
        Put(material_[2], m.specular);
        Put(material_[3], m.emissive);
        material_[3][3] = m.power;
        ++material_version_;
    }

    // Sends the program what changed since it last drew.
    void UploadUniforms(ProgramSlots& p) {
        if (p.object_version != object_version_) {
            glUniformMatrix4fv(p.object, 3, GL_FALSE, &object_.matrices[0].m[0][0]);
            p.object_version = object_version_;
        }
        if (p.material_version != material_version_) {
            glUniform4fv(p.material, 4, &material_[0][0]);
            p.material_version = material_version_;
        }
        if (p.tex_version != tex_version_) {
            glUniformMatrix4fv(p.tex, 1, GL_FALSE, &state_.texture[0].m[0][0]);
            p.tex_version = tex_version_;
        }
        if (p.screen_version != screen_version_) {
            glUniform4fv(p.screen, 2, screen_);
            p.screen_version = screen_version_;
        }
    }

    void UploadFixed() {
        const DeviceState& s = state_;
        const uint32_t* rs = s.render_states;
        FixedBlock b{};
        if (const Light* light = s.FirstEnabledLight()) {
            const Light& l = *light;
            Put(b.light_diffuse, l.diffuse);
            Put(b.light_specular, l.specular);
            Put(b.light_ambient, l.ambient);
            if (l.type == LIGHT_DIRECTIONAL) {
                Vec3 d = -l.direction, v;
                Vec3TransformNormal(&v, &d, &s.view);
                Vec3Normalize(&v, &v);
                b.light_pos[0] = v.x, b.light_pos[1] = v.y, b.light_pos[2] = v.z, b.light_pos[3] = 0;
            } else {
                Vec3 v;
                Vec3TransformCoord(&v, &l.position, &s.view);
                b.light_pos[0] = v.x, b.light_pos[1] = v.y, b.light_pos[2] = v.z, b.light_pos[3] = 1;
            }
            b.light_atten[0] = l.attenuation0, b.light_atten[1] = l.attenuation1,
            b.light_atten[2] = l.attenuation2;
            b.light_atten[3] = l.range > 0 ? l.range : 3.4e38f;
        }
        Put(b.ambient, Color(rs[RS_AMBIENT]));
        Put(b.tfactor, Color(rs[RS_TEXTUREFACTOR]));
        float max_size = std::min(BitsFloat(rs[RS_POINTSIZE_MAX]), caps_.max_point_size);
        b.point[0] = BitsFloat(rs[RS_POINTSIZE]);
        b.point[1] = BitsFloat(rs[RS_POINTSIZE_MIN]);
        b.point[2] = max_size;
        b.point_scale[0] = BitsFloat(rs[RS_POINTSCALE_A]);
        b.point_scale[1] = BitsFloat(rs[RS_POINTSCALE_B]);
        b.point_scale[2] = BitsFloat(rs[RS_POINTSCALE_C]);
        b.alpha[0] = int(rs[RS_ALPHAREF] & 0xFF);
        if (std::memcmp(&b, &fixed_, sizeof b) == 0)
            return;
        fixed_ = b;
        glBindBuffer(GL_UNIFORM_BUFFER, fixed_buffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
    }

    void BindTextureAndSampler() {
        auto* texture = static_cast<GlTexture*>(state_.textures[0].Get());
        if (!texture)
            return;
        glActiveTexture(GL_TEXTURE0);
        texture->Bind();
        const uint32_t* ss = state_.sampler_states[0];
        uint32_t aniso =
            ss[SAMP_MINFILTER] == TEXF_ANISOTROPIC ? std::max<uint32_t>(ss[SAMP_MAXANISOTROPY], 1) : 1;
        auto key =
            std::make_tuple(ss[SAMP_MINFILTER], ss[SAMP_MAGFILTER], ss[SAMP_ADDRESSU], ss[SAMP_ADDRESSV],
                            std::min(aniso, caps_.max_anisotropy), ss[SAMP_BORDERCOLOR]);
        auto it = samplers_.find(key);
        GLuint sampler;
        if (it != samplers_.end()) {
            sampler = it->second;
        } else {
            glGenSamplers(1, &sampler);
            auto filter = [](uint32_t f) {
                return f == TEXF_POINT || f == TEXF_NONE ? GL_NEAREST : GL_LINEAR;
            };
            // Single-level textures: the mip filter has nothing to choose between.
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter(ss[SAMP_MINFILTER]));
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter(ss[SAMP_MAGFILTER]));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(Wrap(ss[SAMP_ADDRESSU])));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(Wrap(ss[SAMP_ADDRESSV])));
            float border[4];
            Put(border, Color(ss[SAMP_BORDERCOLOR]));
            glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
            if (anisotropy_ && std::get<4>(key) > 1) {
                glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::get<4>(key)));
            }
            samplers_[key] = sampler;
        }
        if (cache_.sampler != sampler) {
            glBindSampler(0, sampler);
            cache_.sampler = sampler;
        }
    }

    ContextRef context_;
    ResidencyRef residency_ = std::make_shared<GlResidency>();
    std::unique_ptr<GlPrograms> programs_;
    ShaderKey key_;                    // of the state last drawn
    ProgramSlots* program_ = nullptr;  // its variant
    GLuint fixed_buffer_ = 0;
    ObjectUniforms object_;
    float material_[4][4] = {};
    float screen_[8] = {};
    uint64_t object_version_ = 1, material_version_ = 1, tex_version_ = 1, screen_version_ = 1;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint copy_framebuffer_ = 0;                                     // reads a picture for CopyToBackBuffer
    GLuint kept_framebuffer_ = 0, kept_colour_ = 0, kept_depth_ = 0;  // KeepBackBuffer's copy
    std::optional<DrawFingerprint> fingerprint_;                      // while one is taken
    bool fingerprint_draws_ = true, fingerprint_valid_ = false;
    bool at_clear_ = false;  // the back buffer holds a whole clear of colour and depth, nothing since
    struct PendingClear {
        GLbitfield mask = 0;
        float colour[4] = {};
        float depth = 1.0f;
        Viewport area;  // the viewport at the clear
    };
    PendingClear pending_clear_;  // one not made yet (see IssueClear)
    GLuint up_buffer_ = 0, up_vao_ = 0;
    std::pair<uint32_t, uint32_t> up_layout_{0, 0}, up_specified_{0, 0};
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>, GLuint> samplers_;
    FixedBlock fixed_{};
    GlCache cache_;
    bool drawing_points_ = false, in_scene_ = false, anisotropy_ = false, block_compression_ = false;
    bool back_buffer_black_ = false;  // nothing drawn since a clear of all of it to black
    GLint window_alpha_bits_ = -1;    // of the window's own framebuffer; -1 until asked
};

// ---- Adapter -----------------------------------------------------------------------------------------

class GlDirect3D : public Direct3D {
public:
    GlDirect3D() {
        // Both colour depths list the same resolutions; rendering itself is always 32-bit.
        int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w < 1 || m.h < 1)
                continue;
            modes_.push_back(
                DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FMT_X8R8G8B8});
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        bool offscreen =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        bool usable = std::any_of(modes_.begin(), modes_.end(),
                                  [](const DisplayMode& m) { return m.width >= 640 && m.height >= 480; });
        if (offscreen || !usable)
            modes_ = BuiltInDisplayModes(FMT_X8R8G8B8);
        std::sort(modes_.begin(), modes_.end(), [](const DisplayMode& a, const DisplayMode& b) {
            return std::tie(a.width, a.height, a.refresh_rate) < std::tie(b.width, b.height, b.refresh_rate);
        });
        modes_.erase(std::unique(modes_.begin(), modes_.end(),
                                 [](const DisplayMode& a, const DisplayMode& b) {
                                     return a.width == b.width && a.height == b.height &&
                                            a.refresh_rate == b.refresh_rate;
                                 }),
                     modes_.end());
    }

    uint32_t GetAdapterCount() override { return SDL_GetNumVideoDisplays() > 0 ? 1 : 0; }

    int GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* out) override {
        if (!out || adapter != 0)
            return ERR_INVALIDCALL;
        *out = AdapterIdentifier{};
        std::snprintf(out->driver, sizeof out->driver, "%s", SDL_GetCurrentVideoDriver());
        std::snprintf(out->description, sizeof out->description, "OpenGL 3.3");
        return S_OK;
    }

    uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override {
        if (adapter != 0 || (format != FMT_R5G6B5 && format != FMT_X8R8G8B8))
            return 0;
        return uint32_t(modes_.size());
    }

    int EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) override {
        if (!out || index >= GetAdapterModeCount(adapter, format))
            return ERR_INVALIDCALL;
        *out = modes_[index];
        out->format = format;
        return S_OK;
    }

    int GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override {
        if (!out || adapter != 0)
            return ERR_INVALIDCALL;
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
            *out = DisplayMode{1024, 768, 60, FMT_X8R8G8B8};
        } else {
            *out = DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), FMT_X8R8G8B8};
        }
        return S_OK;
    }

    int CheckDeviceType(uint32_t adapter, DeviceType type, Format adapter_format, Format back_buffer_format,
                        bool windowed) override {
        if (adapter != 0)
            return ERR_INVALIDCALL;
        return adapter_format == FMT_X8R8G8B8 || adapter_format == FMT_R5G6B5 ? S_OK : ERR_NOTAVAILABLE;
    }

    int CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapter_format, uint32_t usage,
                          ResourceType resource_type, Format check_format) override {
        return adapter == 0 ? S_OK : ERR_INVALIDCALL;
    }

    int CreateDevice(uint32_t adapter, DeviceType type, SDL_Window* focus_window, uint32_t behaviour_flags,
                     PresentParameters* params, Device** out) override {
        if (!params || !out || adapter != 0)
            return ERR_INVALIDCALL;
        *out = nullptr;
        auto context = std::make_shared<GlContext>();
        context->window = params->device_window ? params->device_window : focus_window;
        if (context->window) {
            context->context = SDL_GL_GetCurrentContext();
            if (!context->context || SDL_GL_GetCurrentWindow() != context->window) {
                context->context = SDL_GL_CreateContext(context->window);
                context->own_context = true;
            }
        } else {
            // Headless: a hidden window of our own carries the context.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            context->window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            context->own_window = true;
            if (context->window) {
                context->context = SDL_GL_CreateContext(context->window);
                context->own_context = true;
            }
        }
        if (!context->window || !context->context) {
            std::fprintf(stderr, "gfx: no OpenGL 3.3 context: %s\n", SDL_GetError());
            return ERR_NOTAVAILABLE;
        }
        context->MakeCurrent();
        if (epoxy_gl_version() < 33) {
            std::fprintf(stderr, "gfx: OpenGL 3.3 is needed, the context offers %d.%d\n",
                         epoxy_gl_version() / 10, epoxy_gl_version() % 10);
            return ERR_NOTAVAILABLE;
        }
        if (params->back_buffer_width == 0 || params->back_buffer_height == 0) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(context->window, &w, &h);
            params->back_buffer_width = uint32_t(std::max(w, 1));
            params->back_buffer_height = uint32_t(std::max(h, 1));
        }
        if (!context->own_window) {
            window::SetDesktopFullscreen(context->window, !params->windowed);
        }
        Caps caps;
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        caps.max_texture_width = caps.max_texture_height = uint32_t(std::max(size, 64));
        GLfloat range[2] = {1, 64};
        glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
        caps.max_point_size = std::min(64.0f, range[1]);
        GLfloat aniso = 1;
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
        }
        caps.max_anisotropy = uint32_t(std::max(1.0f, aniso));
        GlDevice* device = GlDevice::Make(this, context, *params, caps);
        if (!device)
            return ERR_NOTAVAILABLE;
        *out = device;
        return S_OK;
    }

protected:
    ~GlDirect3D() override = default;

private:
    std::vector<DisplayMode> modes_;
};

}  // namespace

Direct3D* CreateDirect3D() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gfx: video system: %s\n", SDL_GetError());
        return nullptr;
    }
    // Keep the GL library loaded while the video system runs, so that making the device again does not
    // reload the driver (and what the driver keeps stays attributable to it).
    if (!window::KeepGlDriverLoaded())
        std::fprintf(stderr, "gfx: OpenGL library: %s\n", SDL_GetError());
    return new GlDirect3D;
}

}  // namespace gfx
