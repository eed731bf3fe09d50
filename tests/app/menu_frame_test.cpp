// The menu inside the frame: a pause shows the root page with Continue, and an action that starts play
// ends the menu's frame without presenting it.
#include "app_fixture.h"
#include "frontend/menu.h"
#include "platform/gfx/null_device.h"
#include "platform/input/key_codes.h"

namespace {

// Runs whole frames of the app on a null device, with a small menu: Continue has no parent and so
// sits on the root page, while Start lies inside Page and carries StartPlay as its action.
class MenuFrameTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        d3d = new gfx::NullDirect3D;
        gfx::PresentParameters params;
        params.back_buffer_width = 1024;
        params.back_buffer_height = 768;
        gfx::Device* made = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING, &params,
                                    &made),
                  0);
        // Kept under its concrete type so that the tests can read the present and scene counters.
        device = d3d->last_device;
        g_gameApp.direct3d = d3d;
        g_gameApp.device = made;
        Menu& m = *g_menu;
        page = m.AddElement("Page", nullptr, nullptr, ElementType::Button, 0, 0, 40, 1, true, nullptr);
        m.handles.continue_button =
            m.AddElement("Continue", nullptr, nullptr, ElementType::Button, 0, 0.1f, 35, 1, true, nullptr);
        // Hidden beforehand, so a visible Continue in the pause test can only come from the frame
        // that paused.
        m.ShowContinue(false);
        start = m.AddElement("Start", page, &StartPlay, ElementType::Button, 0, 0, 40, 1, true, nullptr);
    }
    void TearDown() override {
        // The fixture deletes neither pointer itself, since g_gameApp holds both; the device goes
        // before the base fixture is taken down.
        g_gameApp.ReleaseDevice();
        AppTest::TearDown();
    }
    static void StartPlay() { g_gameApp.state = GameState::Playing; }

    gfx::NullDirect3D* d3d = nullptr;
    gfx::NullDevice* device = nullptr;
    MenuElement* page = nullptr;
    MenuElement* start = nullptr;
};

TEST_F(MenuFrameTest, PausingShowsTheRootPageWithContinue) {
    // Begins on an inner page, so that the null page checked below is a change made by pausing.
    g_menu->current_page = page;
    g_gameApp.state = GameState::Playing;
    keyboard->Press(DIK_ESCAPE);
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::Paused);
    EXPECT_EQ(g_menu->current_page, nullptr);
    EXPECT_TRUE(g_menu->handles.continue_button->visible);
    EXPECT_EQ(device->present_count, 1u);
}

TEST_F(MenuFrameTest, StartingPlayFromTheMenuEndsTheFrameUnpresented) {
    g_gameApp.state = GameState::Menu;
    g_menu->current_page = page;
    g_menu->keyboard_mode = true;
    // Highlighted by hand, as no pointer moves here and Return needs an element to act on.
    start->highlighted = true;
    keyboard->Press(DIK_RETURN);
    FrameAt(10.0);
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    // One scene with no present shows that the frame did begin drawing and was then dropped, not
    // skipped from the start.
    EXPECT_EQ(device->scene_count, 1u);
    EXPECT_EQ(device->present_count, 0u);
}

}  // namespace
