// Point sprites on GL devices made one after another in one process: each device draws with buffers of
// its own, whatever the managers made on the device before it (which may have stood at the same address).
#include <cstdint>
#include <string>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "explosion_fixture.h"
#include "platform/gfx/image.h"
#include "play/gameplay/laser_manager.h"

namespace {

constexpr std::uint32_t kWidth = 256;
constexpr std::uint32_t kHeight = 192;

class PointSpritesOnNewDevices : public EffectTest {
public:
    void TearDown() override {
        g_lasers.Clear();
        g_gameApp.device = nullptr;
        gfx::SafeRelease(gl_device);
        EffectTest::TearDown();
    }

    bool MakeDevice() {
        g_gameApp.device = nullptr;
        gfx::SafeRelease(gl_device);
        gl_device = CreateOffscreenDevice(kWidth, kHeight, "explosion_gl_test");
        g_gameApp.device = gl_device;
        return gl_device != nullptr;
    }

    // One frame of the point-sprite pass, looking at the origin from close by.
    std::vector<std::uint32_t> DrawFrame() {
        gfx::Device* d = gl_device;
        d->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        d->BeginScene();
        gfx::Matrix view, projection;
        gfx::Vec3 eye{0.0f, 0.0f, -80.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
        gfx::MatrixLookAtLH(&view, &eye, &at, &up);
        gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, static_cast<float>(kWidth) / kHeight,
                                    50.0f, 5000.0f);
        d->SetTransform(gfx::TS_VIEW, &view);
        d->SetTransform(gfx::TS_PROJECTION, &projection);
        EXPECT_TRUE(manager.Draw(d));
        EXPECT_TRUE(g_lasers.Draw(d));
        d->EndScene();
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        std::uint32_t w = kWidth, h = kHeight;
        EXPECT_TRUE(d->ReadBackBuffer(&w, &h, pixels.data()));
        d->Present();
        return pixels;
    }

    gfx::Device* gl_device = nullptr;
};

int LitPixels(const std::vector<std::uint32_t>& pixels) {
    int lit = 0;
    for (std::uint32_t p : pixels) {
        lit += (p & 0xFFFFFF) != 0;
    }
    return lit;
}

// A burst made anew on each device after the manager was cleared (which keeps the manager's buffer), a
// beam that outlives the first device: the second device's frames are the first one's, the second of
// them included.
TEST_F(PointSpritesOnNewDevices, ASecondDeviceDrawsWhatTheFirstDrew) {
    if (!MakeDevice()) {
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    ASSERT_TRUE(manager.CreateBuffer(gl_device));
    const gfx::Vec3 origin(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(manager.Add(gl_device, origin, 0xFFFF8000u, kExplosionBurst, 0));
    ASSERT_TRUE(g_lasers.Add(gl_device, {-30.0f, -20.0f, 0.0f}, {-15.0f, 20.0f, 0.0f}, nullptr));
    // A burst's particles have no alpha before its first step.
    clock.seconds += 0.05;
    manager.Update(0.05f);
    const std::vector<std::uint32_t> first = DrawFrame();
    // Left beside the game folder for looking at.
    gfx::SavePng((std::string(KORVALINTH_GAME_DIR) + "/../points_on_new_devices.png").c_str(),
                 gfx::Image{kWidth, kHeight, true, first});
    ASSERT_GT(LitPixels(first), 300);
    EXPECT_TRUE(DrawFrame() == first);

    for (int device = 2; device <= 3; ++device) {
        ASSERT_TRUE(MakeDevice());
        manager.Clear();
        // Made at the first one's time, the burst has the first one's particles.
        clock.seconds -= 0.05;
        ASSERT_TRUE(manager.Add(gl_device, origin, 0xFFFF8000u, kExplosionBurst, 0));
        clock.seconds += 0.05;
        manager.Update(0.05f);
        for (int frame = 1; frame <= 2; ++frame) {
            EXPECT_TRUE(DrawFrame() == first) << "device " << device << ", frame " << frame;
        }
    }
}

}  // namespace
