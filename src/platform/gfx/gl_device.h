#pragma once
// The OpenGL 3.3 core device. On a GLX window the game draws into back buffers of its own (framebuffer
// objects of the back-buffer size), and a thread of the device's shows each frame on the window, scaled
// to fit, while the next is drawn (GlPresenter). Elsewhere it draws into the window's own framebuffer
// where the window is the back buffer's size and of its formats, and otherwise into a back buffer of its
// own which Present scales onto the window. Windowed and full-screen modes of any size, and headless
// runs, show the same picture. Fixed-function state becomes two uniform
// blocks and GL state, updated at draw time only where the state changed. Its work is split by job:
// gl_device.cpp holds the calls and the resources, gl_draw_state.cpp what a draw sends to GL, gl_present.cpp
// presenting and the back buffer's copies, gl_kept.cpp the record, its fingerprint and the kept copy,
// gl_adapter.cpp the adapter.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/gfx/draw_fingerprint.h"
#include "platform/gfx/drawn_area.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_presenter.h"
#include "platform/gfx/gl_programs.h"
#include "platform/gfx/gl_record.h"
#include "platform/gfx/gl_texture.h"
#include "platform/gfx/state_device.h"

namespace gfx {

// Per-object uniforms as they are sent.
struct ObjectUniforms {
    Matrix matrices[3];  // world x view x projection, world x view, normal matrix
};
struct FixedBlock {
    float light_diffuse[4], light_specular[4], light_ambient[4], light_pos[4], light_atten[4];
    float ambient[4], point[4], point_scale[4], tfactor[4];
    int32_t alpha[4];
};

// 0xAARRGGBB as red, green, blue and alpha from 0 to 1.
inline void PutColour(float* dst, Color c) {
    dst[0] = ((c >> 16) & 0xFF) / 255.0f, dst[1] = ((c >> 8) & 0xFF) / 255.0f, dst[2] = (c & 0xFF) / 255.0f;
    dst[3] = (c >> 24) / 255.0f;
}

// The GL state last set, so that a draw changes only what differs.
struct GlCache {
    int depth_test = -1, depth_mask = -1, depth_func = -1, cull = -1, cull_face = -1, blend = -1;
    int src = -1, dst = -1, equation = -1, color_mask = -1, polygon = -1;
    // GL's scissor test: on for draws whose state asks for it, off for clears and copies (a copy
    // between frame buffers is cut by it too).
    int scissor_test = -1;
    GLuint program = 0;
    GLuint vao = ~0u, sampler = ~0u;
    GLuint* element_slot = nullptr;  // the bound vertex array's element binding, as last set
};

// What a draw is made with: the device's states as they are, or those a recorded draw was called with.
struct DrawStates {
    const DeviceState& state;
    uint32_t dirty;  // the groups (DirtyBits) changed since the draw before
    bool played;     // a recorded draw: its texture's pixels are in GL under `texture`
    GLuint texture;
};

class GlDevice : public StateDevice, private ContentWatcher {
public:
    static GlDevice* Make(Direct3D* owner, const ContextRef& context, const PresentParameters& params,
                          Caps caps);
    int TestCooperativeLevel() override { return S_OK; }  // a GL context is not lost under us
    int Reset(PresentParameters* params) override;
    int Clear(uint32_t count, const Rect* rects, uint32_t flags, Color color, float z,
              uint32_t stencil) override;
    int BeginScene() override;
    int EndScene() override;
    int Present() override;
    int CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                           VertexBuffer** out) override;
    int CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                          IndexBuffer** out) override;
    int CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                      Pool pool, Texture** out) override;
    // A resource of another device is never bound: its GL names mean nothing, or something else, in this
    // device's context. The call fails and leaves the slot empty.
    int SetTexture(uint32_t stage, Texture* texture) override;
    int SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    int SetIndices(IndexBuffer* buffer) override;
    int DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) override;
    int DrawIndexedPrimitive(PrimitiveType type, int32_t base_vertex, uint32_t min_index,
                             uint32_t num_vertices, uint32_t start_index, uint32_t primitive_count) override;
    int DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* data,
                        uint32_t stride) override;
    bool ReadBackBuffer(uint32_t* width, uint32_t* height, uint32_t* pixels) override;
    int CopyToBackBuffer(Texture* picture, const Rect& rect) override;
    int BeginRecord() override;
    int EndRecord(uint64_t* fingerprint) override;
    int PlayRecord() override;
    int KeepBackBuffer() override;
    int RestoreBackBuffer() override;
    uint32_t ShaderVariantCount() const override { return programs_ ? programs_->Count() : 0; }
    // Waits until every frame presented is on the window: where the window allows it, frames are shown
    // from a thread of their own, after Present has returned.
    void WaitUntilShown() {
        if (presenter_)
            presenter_->WaitUntilShown();
    }

protected:
    ~GlDevice() override;

private:
    GlDevice(Direct3D* owner, const ContextRef& context, const PresentParameters& params, Caps caps)
        : StateDevice(owner, params, caps), context_(context) {}
    bool Init();

    // The calls' work, made as they are called or when a record is played.
    void MakeClear(const ClearCall& clear);
    // A clear is made when something next uses the back buffer. A copy of a picture over all it covers
    // goes first: the renderer then has nothing in hand to finish before the copy, and the clear's colour
    // is not needed.
    void IssueClear();
    int MakeDraw(const DrawStates& states, const DrawCall& draw);
    int MakeIndexedDraw(const DrawStates& states, const DrawCall& draw);
    int MakeUserDraw(const DrawStates& states, const DrawCall& draw, const void* data);
    int MakeCopy(const CopyCall& copy);
    // The rectangle of the picture attached for a copy onto the same pixels of the back buffer.
    void BlitPicture(const Rect& r);
    // The picture as the copy's read framebuffer, left bound; false where it cannot be read so.
    bool AttachPicture(GLuint picture);
    void DetachPicture();
    // The device's states for a draw made now.
    DrawStates Current() { return DrawStates{state_, TakeDirty(), false, 0}; }

    // Recording (gl_kept.cpp). A call asks Records() first while recording_ is not kOff: true while a
    // record is taken, and the call is recorded; false, and the call is made now, a waiting record first.
    enum class Recording : uint8_t {
        kOff,
        kTaken,    // calls are recorded
        kUntold,   // between BeginRecord and EndRecord, calls are made as they come
        kWaiting,  // recorded, neither made nor dropped yet
    };
    bool Records() {
        if (recording_ == Recording::kTaken)
            return true;
        if (recording_ == Recording::kWaiting)
            PlayRecord();
        return false;
    }
    enum FingerprintCall : uint32_t {
        kFingerprintClear = 1,
        kFingerprintDraw,
        kFingerprintIndexedDraw,
        kFingerprintUserDraw,
        kFingerprintCopy
    };
    // Records a draw (or, where the record cannot hold what it reads, makes what was recorded and gives
    // false: the draw is then made as it comes).
    bool RecordDraw(RecordedCall::Kind kind, const DrawCall& draw, const void* data);
    // Makes what was recorded: a waiting record, or what a record taken holds so far (the rest of its
    // stretch is then made as it comes, and not told).
    void MakeRecorded();
    void ContentChanging(Resource* resource) override;
    // The back buffer holds the kept copy, colour and depth, as it was just copied: both tile maps start
    // again from it.
    void HoldKeptCopy();
    // Colour and depth, the whole back buffer, between two framebuffers of its size and formats (one of
    // them may be the window's): the renderer copies rows.
    void CopyWholeBackBuffer(GLuint from, GLuint to);
    // The buffers in `mask` (colour, depth or both) for the rectangle `r` of the screen alone, the
    // framebuffers bound for reading and drawing.
    void CopyBackBufferRect(GLuint from, GLuint to, const Rect& r,
                            GLbitfield mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Whether a draw with these states writes depth, and whether marking where it lands can tell
    // anything more: not once both maps are whole.
    static bool WritesDepth(const DeviceState& s);
    bool MarksSomething(const DeviceState& s) const {
        return !drawn_.All() || (!depth_drawn_.All() && WritesDepth(s));
    }
    // What a draw just prepared (Prepare) may write (DrawnArea), over positions in `box`.
    void MarkDrawn(const DrawStates& states, PrimitiveType type, const PositionBox& box);
    // The same over the `count` vertices from `first` that a draw reads from the stream, or all of the
    // stream's buffer where `count` is 0.
    void MarkDrawnFromStream(const DrawStates& states, PrimitiveType type, int64_t first, uint32_t count);

    // The back buffer (gl_present.cpp).
    bool CreateBackBuffer();
    // Where the frames from now on are drawn: with a presenter, two colour buffers of our own over one
    // depth buffer; else the window's own framebuffer when it is the back buffer's size and of its
    // formats, so that presenting copies nothing, and otherwise a framebuffer object of our own. Asked
    // again at every present without a presenter, since the window can change size. False where a
    // framebuffer object is needed and cannot be made.
    bool ChooseTarget();
    // Our own back buffer onto the window, scaled to fit.
    void ShowBackBuffer();
    // How the back buffer goes onto the window now.
    WindowBlit BlitNow();
    // The frame drawn, to the presenter's thread; the next thing drawn takes the other back buffer.
    void HandToPresenter();
    // Where frames are shown from a thread of their own, the back buffer drawn into from now on is the
    // other one, once a frame has been handed over. Called by whatever writes the back buffer; what only
    // reads it before that reads the frame just presented.
    void TakeTurn() {
        if (turn_due_)
            TurnBackBuffers();
    }
    void TurnBackBuffers();
    // GL's state for drawing into the target chosen: the window keeps its rows from the bottom, so clip
    // space is turned over with it, and a draw lands on the same pixels, under the same rules for edges
    // and sprites, as in our own back buffer.
    void ApplyTarget();
    // The size of the window's framebuffer: SDL's size of the window, but an EGL surface's own size,
    // since SDL's offscreen windows keep the surface they were made with when they change size.
    void WindowFramebufferSize(int& w, int& h) const;
    struct WindowFormats {
        GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    };
    // The window framebuffer's bits, asked once.
    const WindowFormats& WindowBits();
    GLuint Target() const { return on_window_ ? 0 : framebuffer_; }
    // GL's first row of a rectangle `height` rows high from screen row `top`, in the target.
    GLint TargetRow(int64_t top, int64_t height) const {
        return GLint(on_window_ ? int64_t(params_.back_buffer_height) - top - height : top);
    }
    // A framebuffer of the back buffer's size and formats, left bound: the back buffer, or its kept copy.
    bool MakeBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth);
    // The same over a depth buffer made already.
    bool MakeBufferOver(GLuint depth, GLuint& framebuffer, GLuint& colour);
    static void DeleteBufferSet(GLuint& framebuffer, GLuint& colour, GLuint& depth);
    // The second colour buffer and its framebuffer; the depth buffer is the back buffer's.
    void DeleteOtherBuffer();
    void DeleteBackBuffer();
    void BindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, Target()); }

    // The state a draw sends to GL (gl_draw_state.cpp).
    // Our own back buffer keeps its rows from the top of the screen, as the window stores its own: the
    // programs turn the screen's y over, so that GL's row y is the screen's row y. Presenting is then a
    // copy of rows, where turning the picture over would be a pass that a software renderer shades pixel
    // by pixel. Drawn into the window, clip space is turned back (ApplyTarget) and rows are counted from
    // the bottom (TargetRow).
    void ApplyViewport(const DeviceState& s);
    void ApplyScissor(const DeviceState& s);
    // Before a clear or a copy: the next draw sets the test again.
    void ScissorOff();
    // Brings GL up to date with the states for a draw of `type`.
    bool Prepare(const DrawStates& states, PrimitiveType type, bool user_pointer);
    void ApplyRenderStates(const DeviceState& s);
    // Blending an opaque colour over the target with its own alpha, or with one and zero, writes the colour
    // as it is: such a draw goes unblended, which spares a software rasteriser a read and a blend per pixel.
    void ApplyBlendEnable(const DeviceState& s);
    void ComputeObject(const DeviceState& s);
    void ComputeScreen(const DeviceState& s);
    void ComputeMaterial(const DeviceState& s);
    // Sends the program what changed since it last drew.
    void UploadUniforms(const DeviceState& s, ProgramSlots& p);
    void UploadFixed(const DeviceState& s);
    void BindTextureAndSampler(const DrawStates& states);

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
    uint32_t gl_dirty_ = DIRTY_ALL;  // groups the next draw sends again: GL work since changed them
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;  // our own back buffer, when it is not the window's
    bool on_window_ = false;                           // the back buffer is the window's framebuffer
    GLuint copy_framebuffer_ = 0;                      // reads a picture for CopyToBackBuffer
    GLuint kept_framebuffer_ = 0, kept_colour_ = 0, kept_depth_ = 0;  // KeepBackBuffer's copy
    // What the back buffer holds outside the tiles drawn over: the kept copy (colour outside drawn_'s
    // tiles and depth outside depth_drawn_'s, since KeepBackBuffer or RestoreBackBuffer), or a picture
    // copied over all of it (colour outside drawn_'s tiles, since that copy).
    struct BackBufferBase {
        enum Kind : uint8_t { kNothingKnown, kKeptCopy, kPicture };
        Kind kind = kNothingKnown;
        const Resource* picture = nullptr;
        uint64_t content = 0;
        uint64_t kept = 0;  // which copy KeepBackBuffer took (kept_version_)
        bool IsPicture(const CopyCall& copy) const {
            return kind == kPicture && picture == copy.source && content == copy.content;
        }
    };
    DrawnArea drawn_;  // of the back buffer's colour since it last held base_
    // Of the depth buffer since it last held the kept copy's: draws that write no depth (the head-up
    // display, sparks, trails) leave the depth to put back as it was.
    DrawnArea depth_drawn_;
    BackBufferBase base_;
    uint64_t kept_version_ = 0;  // counts the copies KeepBackBuffer took
    uint64_t depth_kept_ = 0;    // the kept copy the depth buffer held (kept_version_), or 0
    // With a presenter, two colour buffers of our own take turns over one depth buffer: a frame is drawn
    // into one while the one before is shown from the other, and the depth stays from frame to frame as
    // in a single back buffer. What the device knows of the colour buffer not drawn into waits here.
    struct OtherBackBuffer {
        GLuint framebuffer = 0, colour = 0;
        DrawnArea drawn;
        BackBufferBase base;
        bool black = false;
    };
    std::unique_ptr<GlPresenter> presenter_;
    OtherBackBuffer other_;
    bool turn_due_ = false;    // a frame was handed to the presenter since the back buffers last turned
    bool swap_keeps_ = false;  // the window's back buffer still holds a frame after it is shown
    Recording recording_ = Recording::kOff;
    GlRecord record_;
    DrawFingerprint fingerprint_;  // of the record taken
    DeviceState played_;           // the states of the recorded draw being made
    GLuint played_texture_ = 0;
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
    bool clip_control_ = false;       // the driver can turn clip space over (GL 4.5's clip control)
    bool window_asked_ = false;       // window_ holds the window framebuffer's formats
    WindowFormats window_;
};

}  // namespace gfx
