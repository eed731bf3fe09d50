/*
 * Carries out the fixed-function device's calls in OpenGL. Public draws and clears check or
 * combine the current state, then either add the call to the record or pass it to a Make...
 * method; the draw ones take their states as a parameter rather than reading the live ones. Clears
 * are held back as one pending clear and reach GL in IssueClear. Every draw goes through Prepare
 * before GL is told to draw, and marks the screen area it may change. cache_ remembers GL's
 * settings, and gl_dirty_ names those the next draw has to set again.
 */
#include "platform/gfx/gl_device.h"

#include <SDL.h>

#include <algorithm>

#include "platform/gfx/block_compression.h"
#include "platform/gfx/draw_reach.h"
#include "platform/gfx/gl_buffer.h"
#include "platform/gfx/gl_swap_keeps.h"
#include "platform/window/window.h"

namespace gfx {

namespace {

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
}  // namespace

// Init can fail where a constructor could not report it. The destructor tests its GL names for
// zero because Init may have stopped before making them.
GlDevice* GlDevice::Make(Direct3D* owner, const ContextRef& context, const PresentParameters& params,
                         Caps caps) {
    auto* device = new GlDevice(owner, context, params, caps);
    if (!device->Init()) {
        device->Release();
        return nullptr;
    }
    return device;
}

int GlDevice::Reset(PresentParameters* params) {
    if (!params)
        return ERR_INVALIDCALL;
    // Comes first: recorded clears carry areas worked out for the old back buffer, which is about
    // to be replaced.
    MakeRecorded();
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
    // Only the immediate interval turns off waiting for the display; each other value waits for
    // one refresh.
    SDL_GL_SetSwapInterval(params_.presentation_interval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return S_OK;
}

int GlDevice::Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
                    uint32_t stencil) {
    // A clear changes what the viewport holds, and with the scissor test only what the rectangle does.
    Viewport area = state_.viewport;
    if (state_.render_states[RS_SCISSORTESTENABLE]) {
        const Rect& r = state_.scissor;
        // Signed 64-bit, so a scissor edge left of zero compares correctly and an empty overlap
        // shows as a negative size. A viewport 640 wide with a scissor from 700 to 800 gives 640 -
        // 700 = -60, kept at 0.
        const int64_t x0 = std::max<int64_t>(area.x, r.left), y0 = std::max<int64_t>(area.y, r.top);
        const int64_t x1 = std::min<int64_t>(int64_t(area.x) + area.width, r.right);
        const int64_t y1 = std::min<int64_t>(int64_t(area.y) + area.height, r.bottom);
        area.x = uint32_t(x0), area.y = uint32_t(y0);
        area.width = uint32_t(std::max<int64_t>(x1 - x0, 0)),
        area.height = uint32_t(std::max<int64_t>(y1 - y0, 0));
    }
    const ClearCall clear{flags, color, z, count == 0 || !rects, area};
    // Recorded instead of made. The area already combines viewport and scissor, so mixing it in
    // covers both states.
    if (recording_ != Recording::kOff && Records()) {
        fingerprint_.MixValue(kFingerprintClear);
        fingerprint_.MixValue(count);
        fingerprint_.MixValue(flags);
        fingerprint_.MixValue(color);
        fingerprint_.MixValue(z);
        fingerprint_.MixValue(area);
        RecordedCall& call = record_.calls.emplace_back();
        call.kind = RecordedCall::kClear;
        call.clear = clear;
        return S_OK;
    }
    MakeClear(clear);
    return S_OK;
}

// Leaves this clear pending and issues the one before it, so at most one waits at a time. The
// notes on the back buffer's content are updated now, though GL clears later.
void GlDevice::MakeClear(const ClearCall& c) {
    context_->MakeCurrent();
    TakeTurn();
    IssueClear();
    PendingClear clear;
    if (c.flags & CLEAR_TARGET) {
        PutColour(clear.colour, c.colour);
        clear.mask |= GL_COLOR_BUFFER_BIT;
    }
    if (c.flags & CLEAR_ZBUFFER) {
        clear.depth = c.z;
        clear.mask |= GL_DEPTH_BUFFER_BIT;
    }
    clear.area = c.area;
    const Viewport& vp = clear.area;
    const bool whole = c.whole && vp.x == 0 && vp.y == 0 && vp.width >= params_.back_buffer_width &&
                       vp.height >= params_.back_buffer_height;
    // The top byte is alpha and is ignored: 0xFF000000 counts as black. A depth-only clear leaves
    // the note alone, a partial colour clear unsets it.
    if (c.flags & CLEAR_TARGET)
        back_buffer_black_ = whole && (c.colour & 0xFFFFFF) == 0;
    at_clear_ = whole && (c.flags & CLEAR_TARGET) && (c.flags & CLEAR_ZBUFFER);
    pending_clear_ = clear;
}

// Does nothing unless a clear is pending, and zeroes the mask at the end so that it is issued
// once.
void GlDevice::IssueClear() {
    const PendingClear& c = pending_clear_;
    if (!c.mask)
        return;
    BindTarget();
    if (c.mask & GL_COLOR_BUFFER_BIT) {
        glClearColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        // glClear obeys the write masks, so a mask left by an earlier draw would hold back
        // channels. The cached -1 marks the old value as no longer known.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        cache_.color_mask = -1;
        gl_dirty_ |= DIRTY_RENDER_STATES;  // the next draw sets the mask the state says
    }
    if (c.mask & GL_DEPTH_BUFFER_BIT) {
        glClearDepth(c.depth);
        glDepthMask(GL_TRUE);
        cache_.depth_mask = -1;
        gl_dirty_ |= DIRTY_RENDER_STATES;
    }
    // glClear ignores the viewport; the scissor rectangle is what keeps it inside the area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(c.area.x), TargetRow(c.area.y, c.area.height), GLsizei(c.area.width),
              GLsizei(c.area.height));
    glClear(c.mask);
    const int64_t right = int64_t(c.area.x) + c.area.width, bottom = int64_t(c.area.y) + c.area.height;
    drawn_.Mark(c.area.x, c.area.y, right, bottom);
    if (c.mask & GL_DEPTH_BUFFER_BIT)
        depth_drawn_.Mark(c.area.x, c.area.y, right, bottom);
    glDisable(GL_SCISSOR_TEST);
    // The clear's own rectangle replaced a cut draw's, which the next cut draw sets again.
    if (cache_.scissor_test == 1)
        gl_dirty_ |= DIRTY_VIEWPORT;
    cache_.scissor_test = 0;
    pending_clear_.mask = 0;
}

// A second BeginScene without an EndScene between is refused, as is an EndScene on its own; the
// draw methods here do not test the flag.
int GlDevice::BeginScene() {
    if (in_scene_)
        return ERR_INVALIDCALL;
    in_scene_ = true;
    return S_OK;
}

int GlDevice::EndScene() {
    if (!in_scene_)
        return ERR_INVALIDCALL;
    in_scene_ = false;
    return S_OK;
}

int GlDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                 VertexBuffer** out) {
    if (!out || length == 0)
        return ERR_INVALIDCALL;
    // The GlBuffer constructor calls GL at once and does not select a context itself.
    context_->MakeCurrent();
    *out = new VertexBuffer(length, fvf,
                            std::make_unique<GlBuffer>(context_, length, (usage & USAGE_DYNAMIC) != 0));
    return S_OK;
}

int GlDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                IndexBuffer** out) {
    if (!out || length == 0 || (format != FMT_INDEX16 && format != FMT_INDEX32))
        return ERR_INVALIDCALL;
    context_->MakeCurrent();
    *out = new IndexBuffer(length, format,
                           std::make_unique<GlBuffer>(context_, length, (usage & USAGE_DYNAMIC) != 0));
    return S_OK;
}

int GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                            Pool pool, Texture** out) {
    if (!out || width == 0 || height == 0 || levels > 1)
        return ERR_INVALIDCALL;
    if (format != FMT_A8R8G8B8 && format != FMT_A4R4G4B4)
        return ERR_INVALIDCALL;
    if (width > caps_.max_texture_width || height > caps_.max_texture_height)
        return ERR_INVALIDCALL;
    *out = new GlTexture(context_, residency_, width, height, format, pool, usage, block_compression_);
    return S_OK;
}

int GlDevice::SetTexture(uint32_t stage, Texture* texture) {
    // GL names mean something only in their own context. A foreign texture also clears the stage,
    // so that a later draw does not pick up the texture bound before.
    if (texture && static_cast<GlTexture*>(texture)->context() != context_.get()) {
        StateDevice::SetTexture(stage, nullptr);
        return ERR_INVALIDCALL;
    }
    return StateDevice::SetTexture(stage, texture);
}

int GlDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    // GlBuffer::Of gives null for another device's buffer; the stream is then left empty, and a
    // draw from it is refused.
    if (buffer && !GlBuffer::Of(buffer, context_.get())) {
        StateDevice::SetStreamSource(stream, nullptr, 0, 0);
        return ERR_INVALIDCALL;
    }
    return StateDevice::SetStreamSource(stream, buffer, offset, stride);
}

int GlDevice::SetIndices(IndexBuffer* buffer) {
    // MakeIndexedDraw casts the bound buffer's copy without a test and relies on this one.
    if (buffer && !GlBuffer::Of(buffer, context_.get())) {
        StateDevice::SetIndices(nullptr);
        return ERR_INVALIDCALL;
    }
    return StateDevice::SetIndices(buffer);
}

void GlDevice::MarkDrawn(const DrawStates& states, PrimitiveType type, const PositionBox& box) {
    // A point's size is clamped between the states' minimum and the maximum the states and the device
    // allow; a minimum above that maximum may win.
    const uint32_t* rs = states.state.render_states;
    // With a device limit of 64, states of minimum 1 and maximum 256 give 64, and a minimum of 100
    // gives 100.
    const float largest = std::max(BitsFloat(rs[RS_POINTSIZE_MIN]),
                                   std::min(BitsFloat(rs[RS_POINTSIZE_MAX]), caps_.max_point_size));
    // Prepare has made the draw's world x view x projection.
    const Rect r = DrawReach(states.state, object_.matrices[0], type, box, largest);
    drawn_.Mark(r.left, r.top, r.right, r.bottom);
    if (WritesDepth(states.state))
        depth_drawn_.Mark(r.left, r.top, r.right, r.bottom);
}

bool GlDevice::WritesDepth(const DeviceState& s) {
    return s.render_states[RS_ZENABLE] != 0 && s.render_states[RS_ZWRITEENABLE] != 0;
}

void GlDevice::MarkDrawnFromStream(const DrawStates& states, PrimitiveType type, int64_t first,
                                   uint32_t count) {
    // After a whole clear (a frame drawn from scratch) there is nothing more to tell.
    if (!MarksSomething(states.state))
        return;
    const DeviceState& s = states.state;
    const VertexBuffer* vb = s.stream.Get();
    const uint32_t position = FVF_XYZ | FVF_XYZRHW;
    const uint32_t stride = vb ? VertexSize(vb->Fvf()) : 0;
    // Counted in whole vertices from the start of the buffer: offset 64, stride 32 and first 3
    // give vertex 5. Without a buffer the stride is 0 and the test below stops there, before vb is
    // used. When the range cannot be told, an empty box marks the whole viewport.
    const int64_t from = stride ? int64_t(s.stream_offset / stride) + first : -1;
    // Read in another layout than the buffer was written in, the draw may land anywhere.
    if (stride == 0 || (vb->Fvf() & position) != (s.fvf & position) || s.stream_stride != stride ||
        s.stream_offset % stride != 0 || from < 0 ||
        !vb->ForPositions(uint64_t(from), count ? count : vb->Length() / stride - uint64_t(from),
                          [&](const PositionBox& box) { MarkDrawn(states, type, box); }))
        MarkDrawn(states, type, PositionBox{});
}

int GlDevice::DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) {
    const VertexBuffer* vb = state_.stream.Get();
    if (!vb || state_.stream_stride == 0 || state_.fvf == 0)
        return ERR_INVALIDCALL;
    if (primitive_count == 0)
        return S_OK;
    // In 64 bits so that a huge start_vertex cannot wrap past the check. Two listed triangles from
    // vertex 6 at stride 32 and offset 0 end at (6 + 6) * 32 = 384 bytes.
    uint64_t end =
        state_.stream_offset +
        (uint64_t(start_vertex) + PrimitiveVertexCount(type, primitive_count)) * state_.stream_stride;
    if (end > vb->Length())
        return ERR_INVALIDCALL;
    DrawCall draw;
    draw.type = type, draw.first = start_vertex, draw.count = primitive_count;
    // RecordDraw may decline, and the draw is then made at once. A recorded one returns S_OK
    // before Prepare has run, so a later failure there cannot reach this caller.
    if (recording_ != Recording::kOff && Records() && RecordDraw(RecordedCall::kDraw, draw, nullptr))
        return S_OK;
    return MakeDraw(Current(), draw);
}

int GlDevice::MakeDraw(const DrawStates& states, const DrawCall& draw) {
    // Must precede the marking, which reads the matrix Prepare has made for this draw.
    if (!Prepare(states, draw.type, false))
        return E_FAIL;
    ++draw_count_;
    MarkDrawnFromStream(states, draw.type, draw.first, PrimitiveVertexCount(draw.type, draw.count));
    glDrawArrays(PrimitiveMode(draw.type), GLint(draw.first),
                 GLsizei(PrimitiveVertexCount(draw.type, draw.count)));
    return S_OK;
}

int GlDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                                   uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count) {
    const IndexBuffer* ib = state_.indices.Get();
    if (!state_.stream || !ib || state_.fvf == 0)
        return ERR_INVALIDCALL;
    if (primitive_count == 0)
        return S_OK;
    uint32_t index_size = ib->IndexFormat() == FMT_INDEX32 ? 4 : 2;
    uint32_t count = PrimitiveVertexCount(type, primitive_count);
    // Start 100 and one triangle of 16-bit indices need (100 + 3) * 2 = 206 bytes.
    if ((uint64_t(start_index) + count) * index_size > ib->Length())
        return ERR_INVALIDCALL;
    DrawCall draw;
    draw.type = type, draw.first = start_index, draw.count = primitive_count;
    draw.base_vertex = base_vertex, draw.min_index = min_index, draw.vertices = num_vertices;
    if (recording_ != Recording::kOff && Records() && RecordDraw(RecordedCall::kIndexedDraw, draw, nullptr))
        return S_OK;
    return MakeIndexedDraw(Current(), draw);
}

int GlDevice::MakeIndexedDraw(const DrawStates& states, const DrawCall& draw) {
    if (!Prepare(states, draw.type, false))
        return E_FAIL;
    const IndexBuffer* ib = states.state.indices.Get();
    const GLuint elements = static_cast<GlBuffer*>(ib->Copy())->name();
    // The element buffer binding belongs to the bound vertex array, so this follows Prepare, and
    // the slot holds what that array last had. An unchanged buffer is not bound again; without a
    // slot it is bound each time.
    if (!cache_.element_slot || *cache_.element_slot != elements) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        if (cache_.element_slot)
            *cache_.element_slot = elements;
    }
    ++draw_count_;
    // The vertex range the call promises, or the whole buffer.
    MarkDrawnFromStream(states, draw.type, draw.vertices ? int64_t(draw.base_vertex) + draw.min_index : 0,
                        draw.vertices);
    const uint32_t index_size = ib->IndexFormat() == FMT_INDEX32 ? 4 : 2;
    const GLenum index_type = index_size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const GLsizei count = GLsizei(PrimitiveVertexCount(draw.type, draw.count));
    // With an element buffer bound, GL takes the pointer as a byte offset: 16-bit index 100 lies
    // at 200.
    const void* at = reinterpret_cast<void*>(uintptr_t(draw.first) * index_size);
    // Both ends of the range are inclusive and count before base_vertex is added: min_index 4 with
    // 10 vertices is 4 to 13.
    if (draw.vertices > 0) {
        // The caller's vertex range, as the fixed-function call promises it: the driver need not scan
        // the indices for it, and transforms only those vertices.
        glDrawRangeElementsBaseVertex(PrimitiveMode(draw.type), draw.min_index,
                                      draw.min_index + draw.vertices - 1, count, index_type, at,
                                      draw.base_vertex);
    } else {
        glDrawElementsBaseVertex(PrimitiveMode(draw.type), count, index_type, at, draw.base_vertex);
    }
    return S_OK;
}

int GlDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                              uint32_t stride) {
    if (!data || stride == 0 || state_.fvf == 0)
        return ERR_INVALIDCALL;
    // The call leaves stream 0 unset, even when it draws nothing; a buffer draw afterwards has to
    // set it again.
    SetStreamSource(0, nullptr, 0, 0);
    if (primitive_count == 0)
        return S_OK;
    DrawCall draw;
    draw.type = type, draw.count = primitive_count, draw.stride = stride;
    draw.bytes = PrimitiveVertexCount(type, primitive_count) * stride;
    if (recording_ != Recording::kOff && Records() && RecordDraw(RecordedCall::kUserDraw, draw, data))
        return S_OK;
    return MakeUserDraw(Current(), draw, data);
}

int GlDevice::MakeUserDraw(const DrawStates& states, const DrawCall& draw, const void* data) {
    // Needed here because the upload comes before Prepare. up_layout_ is set first too, so Prepare
    // finds this draw's layout and bytes.
    context_->MakeCurrent();
    glBindBuffer(GL_ARRAY_BUFFER, up_buffer_);
    glBufferData(GL_ARRAY_BUFFER, draw.bytes, data, GL_STREAM_DRAW);
    up_layout_ = {states.state.fvf, draw.stride};
    if (!Prepare(states, draw.type, true))
        return E_FAIL;
    ++draw_count_;
    // In runs of vertices, as a buffer's are told.
    const uint32_t vertices = PrimitiveVertexCount(draw.type, draw.count);
    // Several small boxes fit spread-out geometry more closely than one large one. The loop stops
    // early once MarksSomething says there is nothing left to mark.
    for (uint32_t v = 0; v < vertices && MarksSomething(states.state); v += VertexBuffer::kChunk) {
        PositionBox box;
        box.AddVertices(static_cast<const uint8_t*>(data) + size_t(v) * draw.stride,
                        std::min(VertexBuffer::kChunk, vertices - v), draw.stride);
        MarkDrawn(states, draw.type, box);
    }
    glDrawArrays(PrimitiveMode(draw.type), 0, GLsizei(PrimitiveVertexCount(draw.type, draw.count)));
    return S_OK;
}

// The device's own GL names go here while context_ still holds its reference; the context itself
// goes with the last holder, which may be a buffer that outlives the device.
GlDevice::~GlDevice() {
    context_->MakeCurrent();
    presenter_.reset();
    // Release bindings and what a record holds while the context is current.
    record_.Clear();
    played_ = DeviceState{};
    state_ = DeviceState{};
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

bool GlDevice::Init() {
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
    // A core profile draws only with a vertex array bound, so draws from the caller's memory have
    // one of their own.
    glGenVertexArrays(1, &up_vao_);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glFrontFace(GL_CW);  // clockwise on the screen, whose rows the programs turn over (ApplyViewport)
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex's colour
    anisotropy_ = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                  epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    clip_control_ = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    swap_keeps_ = !context_->own_window && SwapKeepsBackBuffer();
    // Where a second context can share the window, frames are shown from a thread of their own.
    if (!context_->own_window)
        presenter_ = GlPresenter::Start(context_->window);
    // The extension alone is not enough: a renderer that works in software is left out even if it
    // offers it.
    block_compression_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") &&
                         !RasterisesInSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!CreateBackBuffer())
        return false;
    SDL_GL_SetSwapInterval(params_.presentation_interval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    return true;
}

}  // namespace gfx
