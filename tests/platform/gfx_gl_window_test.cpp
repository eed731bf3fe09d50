// The GL device on a window shows the pixels its own back buffer gives, puts back what moved over a kept
// scene, or over a picture copied over the whole back buffer, from frame to frame, and fits its picture
// to a window of another size: headless (SDL's offscreen windows, over EGL, where it draws straight into a
// window of its back buffer's size and formats, and into its own back buffer otherwise) and on an X
// server of the test's own (over GLX, where frames are shown from a thread of their own and two colour
// buffers of its own take turns).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/direct3d.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/texture.h"
#include "platform/window/gl_window_context.h"
#include "x_server.h"

// Last: X's macros would take names used above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace gfx {
namespace {

constexpr uint32_t kWidth = 256, kHeight = 192;

PresentParameters Parameters(SDL_Window* window) {
    PresentParameters pp;
    pp.back_buffer_width = kWidth;
    pp.back_buffer_height = kHeight;
    pp.back_buffer_format = FMT_X8R8G8B8;
    pp.enable_auto_depth_stencil = true;
    pp.auto_depth_stencil_format = FMT_D16;
    pp.presentation_interval = PRESENT_INTERVAL_IMMEDIATE;
    pp.windowed = true;
    pp.device_window = window;
    return pp;
}

std::vector<uint32_t> Read(Device* device) {
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(device->ReadBackBuffer(&w, &h, nullptr));
    std::vector<uint32_t> pixels(size_t(w) * h);
    EXPECT_TRUE(device->ReadBackBuffer(&w, &h, pixels.data()));
    return pixels;
}

// A texture whose texels all differ, so that a row or a column turned over shows.
Texture* Pattern(Device* device, uint32_t w, uint32_t h) {
    Texture* t = nullptr;
    EXPECT_EQ(device->CreateTexture(w, h, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), S_OK);
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            static_cast<uint32_t*>(lr.bits)[y * (lr.pitch / 4) + x] =
                0xC0000000u | ((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x + y) * 11 & 0xFF);
    }
    t->UnlockRect(0);
    return t;
}

// What the rows of the screen and the rules of the rasteriser decide: edges on pixel centres, both
// windings under culling, a viewport and a scissor rectangle off the middle, depth, blending, a point
// sprite's texture rows and a copied picture.
void DrawScene(Device* device) {
    Texture* pattern = Pattern(device, 16, 16);
    Texture* picture = Pattern(device, kWidth, kHeight);
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetFVF(FVF_SCREEN);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
    device->CopyToBackBuffer(picture, Rect{150, 100, 250, 190});
    device->SetTexture(0, pattern);
    device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device->SetRenderState(RS_CULLMODE, CULL_CCW);
    // Clockwise (drawn) and counter-clockwise (culled) triangles with corners on whole pixels.
    const ScreenVertex drawn[3] = {{10, 10, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                   {90, 10, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                   {10, 70, 0.5f, 1, 0xFFFFFFFF, 0, 1}};
    const ScreenVertex culled[3] = {drawn[0], drawn[2], drawn[1]};
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, drawn, sizeof(ScreenVertex));
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, culled, sizeof(ScreenVertex));
    // A blended quad behind a nearer one drawn first, cut by a scissor rectangle.
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    auto quad = [&](float x0, float y0, float x1, float y1, float z, Color c) {
        const ScreenVertex v[6] = {{x0, y0, z, 1, c, 0, 0}, {x1, y0, z, 1, c, 1, 0}, {x1, y1, z, 1, c, 1, 1},
                                   {x0, y0, z, 1, c, 0, 0}, {x1, y1, z, 1, c, 1, 1}, {x0, y1, z, 1, c, 0, 1}};
        device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
    };
    quad(60, 60, 120, 120, 0.2f, 0xFF00FF00);
    device->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    const Rect cut{30, 40, 140, 130};
    device->SetScissorRect(&cut);
    device->SetRenderState(RS_SCISSORTESTENABLE, 1);
    quad(20, 30, 200, 150, 0.5f, 0x80FF0000);
    device->SetRenderState(RS_SCISSORTESTENABLE, 0);
    // A viewport off the middle, cleared, with a point sprite in it.
    Viewport corner{170, 12, 70, 50, 0.0f, 1.0f};
    device->SetViewport(&corner);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF808000, 1.0f, 0);
    Matrix identity = Matrix::Identity();
    device->SetTransform(TS_WORLD, &identity);
    device->SetTransform(TS_VIEW, &identity);
    device->SetTransform(TS_PROJECTION, &identity);
    device->SetFVF(FVF_POINT);
    device->SetRenderState(RS_POINTSPRITEENABLE, 1);
    device->SetRenderState(RS_POINTSCALEENABLE, 0);
    const PointVertex point{0.1f, 0.2f, 0.5f, 20.0f, 0xFFFFFFFF};
    device->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point);
    device->SetRenderState(RS_POINTSPRITEENABLE, 0);
    device->SetTexture(0, nullptr);
    Viewport whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    device->SetViewport(&whole);
    // A scene drawn again begins in the same states.
    device->SetRenderState(RS_ALPHABLENDENABLE, 0);
    SafeRelease(pattern);
    SafeRelease(picture);
}

// What moves in frame `frame` over a kept scene, each frame somewhere else, small beside the tiles the
// device puts back: a near quad in screen pixels, a see-through pane that writes no depth, a point sprite
// from the second part of a buffer whose first part lies elsewhere, its centre a few pixels into a tile so
// that it reaches into the next one, a triangle in front of a perspective camera, and in frame 1 one that
// reaches behind the eye and shows along the top of the screen.
void DrawMoving(Device* device, VertexBuffer* points, int frame) {
    const float shift = 40.0f * float(frame);
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
    device->SetRenderState(RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    device->SetFVF(FVF_SCREEN);
    const Color c = 0xFF10E0A0;
    const ScreenVertex quad[6] = {{100 + shift, 170, 0.1f, 1, c, 0, 0}, {112 + shift, 170, 0.1f, 1, c, 0, 0},
                                  {112 + shift, 180, 0.1f, 1, c, 0, 0}, {100 + shift, 170, 0.1f, 1, c, 0, 0},
                                  {112 + shift, 180, 0.1f, 1, c, 0, 0}, {100 + shift, 180, 0.1f, 1, c, 0, 0}};
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad, sizeof(ScreenVertex));
    // Blended and writing no depth, as the head-up display's panels are: only its colour is put back.
    device->SetRenderState(RS_ZWRITEENABLE, 0);
    device->SetRenderState(RS_ALPHABLENDENABLE, 1);
    const Color glass = 0x80FFFFFF;
    const ScreenVertex pane[6] = {
        {4, 140 - shift, 0.05f, 1, glass, 0, 0},  {40, 140 - shift, 0.05f, 1, glass, 0, 0},
        {40, 160 - shift, 0.05f, 1, glass, 0, 0}, {4, 140 - shift, 0.05f, 1, glass, 0, 0},
        {40, 160 - shift, 0.05f, 1, glass, 0, 0}, {4, 160 - shift, 0.05f, 1, glass, 0, 0}};
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, pane, sizeof(ScreenVertex));
    device->SetRenderState(RS_ALPHABLENDENABLE, 0);
    device->SetRenderState(RS_ZWRITEENABLE, 1);

    // One unit across at the origin is 35.1 pixels on the screen; the point's centre lands on pixel x
    // 68, 164 and 132, y 57.
    const float across[3] = {-1.7072f, 1.0242f, 0.1138f};
    Matrix view, projection, world;
    const Vec3 eye{0, 0, -5}, at{0, 0, 0}, up{0, 1, 0};
    MatrixLookAtLH(&view, &eye, &at, &up);
    MatrixPerspectiveFovLH(&projection, 1.0f, float(kWidth) / float(kHeight), 0.5f, 50.0f);
    MatrixTranslation(&world, across[frame], 1.1f, 0);
    device->SetTransform(TS_VIEW, &view);
    device->SetTransform(TS_PROJECTION, &projection);
    device->SetTransform(TS_WORLD, &world);
    device->SetFVF(FVF_POINT);
    device->SetStreamSource(0, points, 0, sizeof(PointVertex));
    device->DrawPrimitive(PT_POINTLIST, 33, 1);
    const Matrix identity = Matrix::Identity();
    device->SetTransform(TS_WORLD, &identity);
    device->SetFVF(FVF_COLORED);
    struct Vertex {
        float x, y, z;
        Color c;
    };
    const Vertex near[3] = {
        {-0.5f, -1.5f, 0, 0xFFE02020}, {0.5f, -1.5f, 0, 0xFFE02020}, {0, -0.8f, 1, 0xFFE02020}};
    device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, near, sizeof(Vertex));
    if (frame == 1) {
        const Vertex behind[3] = {
            {-3, 1.5f, -8, 0xFF2020E0}, {3, 1.5f, -8, 0xFF2020E0}, {0, 1.2f, 2, 0xFF2020E0}};
        device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, behind, sizeof(Vertex));
    }
    device->SetTransform(TS_VIEW, &identity);
    device->SetTransform(TS_PROJECTION, &identity);
    device->SetStreamSource(0, nullptr, 0, 0);
}

// Forty point sprites 24 pixels across in a buffer whose bytes go to the device alone: the first 32 far
// to the left, the rest at the origin.
VertexBuffer* Points(Device* device) {
    VertexBuffer* vb = nullptr;
    EXPECT_EQ(
        device->CreateVertexBuffer(40 * sizeof(PointVertex), USAGE_WRITEONLY, FVF_POINT, POOL_MANAGED, &vb),
        S_OK);
    void* bytes = nullptr;
    EXPECT_EQ(vb->Lock(0, 0, &bytes, 0), S_OK);
    auto* p = static_cast<PointVertex*>(bytes);
    for (int i = 0; i < 40; ++i)
        p[i] = i < 32 ? PointVertex{-6.0f, -2.0f, 0, 24, 0xFFFFFF00} : PointVertex{0, 0, 0, 24, 0xFFFFFF00};
    vb->Unlock();
    return vb;
}

// The parameter: on an X server of the test's own, rather than headless.
class GlWindowTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            if (!OwnXServer::Installed())
                GTEST_SKIP() << "no Xvfb here";
            ASSERT_FALSE(server_.Start().empty()) << "Xvfb did not start";
        }
        d3d_ = CreateDirect3D();
        ASSERT_NE(d3d_, nullptr);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = SDL_CreateWindow("", 0, 0, int(kWidth), int(kHeight),
                                   SDL_WINDOW_OPENGL | (GetParam() ? 0 : SDL_WINDOW_HIDDEN));
        ASSERT_NE(window_, nullptr);
        context_ = window::CreateGlContext(window_);
        if (context_ == nullptr)
            GTEST_SKIP() << "no OpenGL 3.3 context here";
        int depth = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        if (depth != 16)
            GTEST_SKIP() << "the window has " << depth << " bits of depth, not the back buffer's 16";
        PresentParameters pp = Parameters(window_);
        ASSERT_EQ(d3d_->CreateDevice(0, DEVTYPE_HAL, window_, CREATE_MIXED_VERTEXPROCESSING, &pp, &windowed_),
                  S_OK);
        // The same device with a back buffer of its own (no window of its own: headless).
        pp = Parameters(nullptr);
        ASSERT_EQ(d3d_->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_MIXED_VERTEXPROCESSING, &pp, &own_),
                  S_OK);
    }
    void TearDown() override {
        SafeRelease(windowed_);
        SafeRelease(own_);
        if (context_ != nullptr)
            SDL_GL_DeleteContext(context_);
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        SafeRelease(d3d_);
        server_.Stop();
    }
    // What the window shows, rows from the top: on X as the server holds it, headless its framebuffer as
    // the test's own context reads it.
    std::vector<uint32_t> ReadWindow(int width, int height) {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        if (GetParam()) {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            EXPECT_TRUE(SDL_GetWindowWMInfo(window_, &info));
            XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(width),
                                      unsigned(height), AllPlanes, ZPixmap);
            EXPECT_NE(image, nullptr);
            if (image == nullptr)
                return pixels;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    pixels[size_t(y) * size_t(width) + size_t(x)] =
                        uint32_t(XGetPixel(image, x, y)) | 0xFF000000u;
            }
            XDestroyImage(image);
            return pixels;
        }
        using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
        auto bind =
            reinterpret_cast<void (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        auto read_pixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
        EXPECT_TRUE(bind && read_pixels);
        if (!bind || !read_pixels)
            return pixels;
        std::vector<uint32_t> rows(pixels.size());
        SDL_GL_MakeCurrent(window_, context_);
        bind(0x8CA8 /* GL_READ_FRAMEBUFFER */, 0);
        read_pixels(0, 0, width, height, 0x80E1 /* GL_BGRA */, 0x8367 /* GL_UNSIGNED_INT_8_8_8_8_REV */,
                    rows.data());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] =
                    rows[size_t(height - 1 - y) * size_t(width) + size_t(x)] | 0xFF000000u;
        }
        return pixels;
    }
    // Presents the windowed device's frame and waits until it is on the window.
    void PresentAndWait() {
        EXPECT_EQ(windowed_->Present(), S_OK);
        auto* device = dynamic_cast<GlDevice*>(windowed_);
        ASSERT_NE(device, nullptr);
        device->WaitUntilShown();
    }
    // Both devices' pictures of the scene are the same, and so is the window's once the windowed device
    // presents it.
    void ExpectSamePictures() {
        // The window's own pixels are painted magenta first, so that a frame that never reaches it shows.
        using ClearColor = void (*)(float, float, float, float);
        auto bind =
            reinterpret_cast<void (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        auto clear_color = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
        auto clear = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glClear"));
        ASSERT_TRUE(bind && clear_color && clear);
        SDL_GL_MakeCurrent(window_, context_);
        bind(0x8D40 /* GL_FRAMEBUFFER */, 0);
        clear_color(1, 0, 1, 1);
        clear(0x4000 /* GL_COLOR_BUFFER_BIT */);
        DrawScene(own_);
        DrawScene(windowed_);
        const std::vector<uint32_t> own = Read(own_), windowed = Read(windowed_);
        ASSERT_EQ(own.size(), windowed.size());
        size_t differ = 0;
        for (size_t i = 0; i < own.size(); ++i)
            differ += own[i] != windowed[i];
        EXPECT_EQ(differ, 0u);
        // Not a blank picture: the copied picture, the triangle and the cut quad show.
        EXPECT_NE(own[size_t(120) * kWidth + 200], 0xFF203040u);
        EXPECT_NE(own[size_t(20) * kWidth + 20], 0xFF203040u);
        EXPECT_NE(own[size_t(100) * kWidth + 130], own[size_t(100) * kWidth + 150]);
        PresentAndWait();
        EXPECT_EQ(ReadWindow(int(kWidth), int(kHeight)), own);
        // After the present the back buffer reads as the frame presented, until something is drawn.
        EXPECT_EQ(Read(windowed_), own);
    }

    Direct3D* d3d_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Device* windowed_ = nullptr;
    Device* own_ = nullptr;
    OwnXServer server_;
};

TEST_P(GlWindowTest, TheWindowShowsThePixelsOfTheDevicesOwnBackBuffer) {
    ExpectSamePictures();
    // The kept copy goes between the window and a framebuffer of the device's own, and comes back as
    // it was taken.
    const std::vector<uint32_t> kept = Read(windowed_);
    ASSERT_EQ(windowed_->KeepBackBuffer(), S_OK);
    windowed_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(windowed_->RestoreBackBuffer(), S_OK);
    EXPECT_EQ(Read(windowed_), kept);
    EXPECT_EQ(windowed_->Present(), S_OK);
}

TEST_P(GlWindowTest, WhatMovedOverTheKeptSceneIsPutBackFrameAfterFrame) {
    // The scene drawn from scratch with a quad over it that shows where the depth is nearer.
    auto depth_probe = [](Device* device) {
        device->SetFVF(FVF_SCREEN);
        device->SetTexture(0, nullptr);
        device->SetRenderState(RS_ALPHABLENDENABLE, 0);
        const Color c = 0xFF808080;
        const ScreenVertex v[6] = {{0, 0, 0.3f, 1, c, 0, 0},     {256, 0, 0.3f, 1, c, 0, 0},
                                   {256, 192, 0.3f, 1, c, 0, 0}, {0, 0, 0.3f, 1, c, 0, 0},
                                   {256, 192, 0.3f, 1, c, 0, 0}, {0, 192, 0.3f, 1, c, 0, 0}};
        device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
    };
    DrawScene(own_);
    depth_probe(own_);
    const std::vector<uint32_t> probed = Read(own_);
    for (Device* device : {own_, windowed_}) {
        SCOPED_TRACE(device == own_ ? "the device's own back buffer" : "the window");
        VertexBuffer* points = Points(device);
        DrawScene(device);
        const std::vector<uint32_t> kept = Read(device);
        ASSERT_EQ(device->KeepBackBuffer(), S_OK);
        for (int frame = 0; frame < 4; ++frame) {
            device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            ASSERT_EQ(device->RestoreBackBuffer(), S_OK);
            EXPECT_EQ(Read(device), kept) << "frame " << frame;
            if (frame == 3)
                break;
            DrawMoving(device, points, frame);
            EXPECT_NE(Read(device), kept) << "frame " << frame << " drew nothing";
            EXPECT_EQ(device->Present(), S_OK);
        }
        depth_probe(device);
        EXPECT_EQ(Read(device), probed) << "the depth came back with the colour";
        EXPECT_EQ(device->Present(), S_OK);
        SafeRelease(points);
    }
}

TEST_P(GlWindowTest, TheDepthOfTheFrameBeforeHoldsAfterItIsShown) {
    // The depth stays from frame to frame, as in a single back buffer, whichever colour buffer is drawn
    // into. Frame A leaves a near quad's depth on the left, frame B clears it and leaves one on the right;
    // frame C begins as the case says and draws a far quad over everything, which the depth of B alone
    // hides.
    auto quad = [](Device* device, float x0, float x1, float z, Color c) {
        const ScreenVertex v[6] = {{x0, 0, z, 1, c, 0, 0},   {x1, 0, z, 1, c, 0, 0},
                                   {x1, 192, z, 1, c, 0, 0}, {x0, 0, z, 1, c, 0, 0},
                                   {x1, 192, z, 1, c, 0, 0}, {x0, 192, z, 1, c, 0, 0}};
        device->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
    };
    struct Case {
        const char* name;
        uint32_t clear;  // what frame C clears first, over the bottom rows alone when `part`
        bool part;
    };
    const Case cases[] = {
        {"nothing cleared", 0, false},
        {"the colour cleared", CLEAR_TARGET, false},
        {"the depth cleared in part", CLEAR_ZBUFFER, true},
    };
    const Color far = 0xFF0000FF;
    for (Device* device : {own_, windowed_}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(device == own_ ? "own back buffer, " : "window, ") + c.name);
            device->SetRenderState(RS_LIGHTING, 0);
            device->SetRenderState(RS_ZENABLE, 1);
            device->SetRenderState(RS_ZWRITEENABLE, 1);
            device->SetRenderState(RS_ZFUNC, CMP_LESSEQUAL);
            device->SetRenderState(RS_ALPHABLENDENABLE, 0);
            device->SetRenderState(RS_CULLMODE, CULL_NONE);
            device->SetTexture(0, nullptr);
            device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
            device->SetTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
            device->SetFVF(FVF_SCREEN);
            for (float left : {0.0f, 128.0f}) {
                device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
                quad(device, left, left + 128, 0.2f, 0xFF00FF00);
                EXPECT_EQ(device->Present(), S_OK);
            }
            if (c.clear != 0) {
                Viewport bottom{0, 160, kWidth, 32, 0.0f, 1.0f};
                if (c.part)
                    device->SetViewport(&bottom);
                device->Clear(0, nullptr, c.clear, 0xFF404040, 1.0f, 0);
                Viewport whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
                device->SetViewport(&whole);
            }
            quad(device, 0, 256, 0.6f, far);
            const std::vector<uint32_t> drawn = Read(device);
            EXPECT_EQ(drawn[size_t(50) * kWidth + 60], far) << "left, where frame B cleared the depth";
            EXPECT_NE(drawn[size_t(50) * kWidth + 200], far) << "right, behind frame B's quad";
            EXPECT_EQ(drawn[size_t(180) * kWidth + 200], c.part ? far : drawn[size_t(50) * kWidth + 200])
                << "right, in the rows cleared";
            EXPECT_EQ(device->Present(), S_OK);
        }
    }
}

TEST_P(GlWindowTest, APictureCopiedOverTheWholeBackBufferEachFrameComesBackWhole) {
    const Rect whole{0, 0, int32_t(kWidth), int32_t(kHeight)};
    for (Device* device : {own_, windowed_}) {
        SCOPED_TRACE(device == own_ ? "the device's own back buffer" : "the window");
        VertexBuffer* points = Points(device);
        Texture* picture = Pattern(device, kWidth, kHeight);
        DrawScene(device);
        const std::vector<uint32_t> kept = Read(device);
        ASSERT_EQ(device->KeepBackBuffer(), S_OK);
        std::vector<uint32_t> shown;
        for (int frame = 0; frame < 4; ++frame) {
            device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
            ASSERT_EQ(device->CopyToBackBuffer(picture, whole), S_OK);
            if (frame == 0)
                shown = Read(device);
            EXPECT_EQ(Read(device), shown) << "frame " << frame;
            DrawMoving(device, points, frame % 3);
            EXPECT_NE(Read(device), shown) << "frame " << frame << " drew nothing";
            EXPECT_EQ(device->Present(), S_OK);
            if (frame == 2) {
                // New texels in a part of the picture that the frame did not draw over.
                LockedRect lr;
                ASSERT_EQ(picture->LockRect(0, &lr, nullptr, 0), S_OK);
                for (uint32_t y = 100; y < 110; ++y) {
                    for (uint32_t x = 0; x < 16; ++x) {
                        static_cast<uint32_t*>(lr.bits)[y * (lr.pitch / 4) + x] = 0xC0123456u;
                        shown[y * kWidth + x] = 0xFF123456u;
                    }
                }
                picture->UnlockRect(0);
            }
        }
        // After frames of the picture the kept scene comes back whole, colour and depth.
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(device->RestoreBackBuffer(), S_OK);
        EXPECT_EQ(Read(device), kept);
        EXPECT_EQ(device->Present(), S_OK);
        SafeRelease(picture);
        SafeRelease(points);
    }
}

TEST_P(GlWindowTest, ASceneKeptWhileOneColourBufferIsDrawnComesBackInTheOther) {
    // Two scenes that differ: the second with the picture over its middle.
    DrawScene(windowed_);
    const std::vector<uint32_t> first = Read(windowed_);
    ASSERT_EQ(windowed_->KeepBackBuffer(), S_OK);
    PresentAndWait();
    auto frame = [&](bool keep_another) {
        windowed_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(windowed_->RestoreBackBuffer(), S_OK);
        if (keep_another) {
            Texture* picture = Pattern(windowed_, kWidth, kHeight);
            ASSERT_EQ(windowed_->CopyToBackBuffer(picture, Rect{40, 40, 200, 150}), S_OK);
            SafeRelease(picture);
            ASSERT_EQ(windowed_->KeepBackBuffer(), S_OK);
        }
        PresentAndWait();
    };
    frame(false);
    EXPECT_EQ(Read(windowed_), first);
    frame(true);
    const std::vector<uint32_t> second = Read(windowed_);
    ASSERT_NE(second, first);
    // The next frame is drawn into the colour buffer that last held the first scene, nothing drawn over it
    // since: the second scene must replace it whole.
    frame(false);
    EXPECT_EQ(Read(windowed_), second);
    frame(false);
    EXPECT_EQ(Read(windowed_), second);
}

TEST_P(GlWindowTest, AWindowOfAnotherSizeShowsTheBackBufferFittedBetweenBlackBars) {
    // An offscreen window's drawing surface keeps the size it was made with, whatever the window's size.
    if (!GetParam())
        GTEST_SKIP() << "only X resizes a window's drawing surface";
    DrawScene(windowed_);
    const std::vector<uint32_t> kept = Read(windowed_);
    ASSERT_EQ(windowed_->KeepBackBuffer(), S_OK);
    const int wide = int(kWidth) + 40, high = int(kHeight) + 10;
    SDL_SetWindowSize(window_, wide, high);
    PresentAndWait();
    // Fitted to the height, 269 pixels wide, between bars of 13 and 14 pixels.
    const std::vector<uint32_t> window = ReadWindow(wide, high);
    for (int y : {0, high / 2, high - 1}) {
        EXPECT_EQ(window[size_t(y) * size_t(wide) + 5], 0xFF000000u) << "row " << y;
        EXPECT_EQ(window[size_t(y) * size_t(wide) + size_t(wide) - 5], 0xFF000000u) << "row " << y;
    }
    EXPECT_NE(window[size_t(high / 2) * size_t(wide) + size_t(wide / 2)], 0xFF000000u);
    EXPECT_NE(window[size_t(high / 2) * size_t(wide) + size_t(wide / 2)], 0xFFFF00FFu);
    // The back buffer kept its size, and the copy kept of it still holds.
    windowed_->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(windowed_->RestoreBackBuffer(), S_OK);
    EXPECT_EQ(Read(windowed_), kept);
    PresentAndWait();
    // And one for one again once the window has the back buffer's size.
    SDL_SetWindowSize(window_, int(kWidth), int(kHeight));
    ExpectSamePictures();
}

INSTANTIATE_TEST_SUITE_P(Headless, GlWindowTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(OnXServer, GlWindowTest, ::testing::Values(true));

}  // namespace
}  // namespace gfx
