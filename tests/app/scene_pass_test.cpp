#include "app/scene_pass.h"

#include "app_fixture.h"
#include "platform/gfx/null_device.h"

namespace {

TEST(ScenePass, CameraEasesAtItsRateAndStopsOnTheTarget) {
    struct Case {
        float distance, target, dt, expected;
    } cases[] = {
        {-168.0f, -190.0f, 0.1f, -178.0f}, {-168.0f, -190.0f, 0.5f, -190.0f},
        {-300.0f, -190.0f, 0.5f, -250.0f}, {-195.0f, -190.0f, 0.1f, -190.0f},
        {-190.0f, -190.0f, 0.1f, -190.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EaseCameraDistance(c.distance, c.target, c.dt), c.expected)
            << c.distance << " " << c.target;
    }
}

TEST(ScenePass, LeavesSoftwareVertexProcessingOff) {
    gfx::NullDevice* device = gfx::NullDevice::Create();
    DrawScenePass(device, 0.02f);
    EXPECT_FALSE(device->software_vertex_processing());
    device->Release();
}

using PlayingFrameTest = AppTest;

TEST_F(PlayingFrameTest, CameraIsEasedUnlessAnIntroDrivesIt) {
    g_cameraDistance = -168.0f;
    g_cameraTargetDistance = -250.0f;
    DrawPlayingFrame(nullptr, 0.1f, true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(g_cameraDistance, -178.0f);
    g_currentGame.camera_intro = 2;
    DrawPlayingFrame(nullptr, 0.1f, true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(g_cameraDistance, -178.0f);
}

}  // namespace
