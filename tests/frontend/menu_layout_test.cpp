// The design space on the back buffer, where the mouse hits each kind, and the slider drag.
#include "app/hud.h"
#include "menu_fixture.h"

namespace {

class MenuLayoutTest : public MenuTest {
public:
    void Resize(std::uint32_t w, std::uint32_t h) {
        g_gameApp.current_mode = gfx::DisplayMode{w, h, 0, gfx::FMT_R5G6B5};
        ApplyDisplaySettingsToMenu();
    }
    // The hit test of `page` with the pointer at (x, y), the left button held or not.
    MenuElement* HitAt(const MenuElement* page, float x, float y, bool held = false) {
        if (held) {
            mouse->Press(0);
        }
        g_input.SetCursor(x, y);
        PassAt(t += 0.05);
        MenuElement* hit = g_menu->HitTest(page);
        mouse->Release(0);
        PassAt(t += 0.05);
        return hit;
    }
};

TEST_F(MenuLayoutTest, TheMenuAndTheInterfaceFollowTheBackBuffer) {
    Build();
    const Menu& m = *g_menu;
    const struct {
        std::uint32_t w, h;
        float scale_x, scale_y, top, play_top;
    } cases[] = {{1024, 768, 1.0f, 1.0f, 301.18f, 380.78f},
                 {800, 600, 0.78125f, 0.78125f, 235.29f, 297.48f},
                 {1280, 1024, 1.25f, 1.3333333f, 401.57f, 507.71f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Resize(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale_x, c.scale_x);
        EXPECT_FLOAT_EQ(m.scale_y, c.scale_y);
        EXPECT_FLOAT_EQ(m.centre_x, c.w * 0.5f);
        EXPECT_NEAR(m.top_y, c.top, 0.01f);
        // Play stands on line 1 of the root page, below the title.
        EXPECT_NEAR(menu_geometry::ElementY(m, *m.handles.pack_page_opener, 1), c.play_top, 0.01f);
        EXPECT_FLOAT_EQ(g_gameApp.ui_scale_x, c.scale_x);
        EXPECT_FLOAT_EQ(g_gameApp.ui_scale_y, c.scale_y);
        EXPECT_FLOAT_EQ(g_gameApp.sky_scale_x, c.scale_x);
        EXPECT_FLOAT_EQ(g_gameApp.sky_scale_y, c.scale_y);
        // Every knob stands at its value on the new scale.
        const MenuElement& music = *m.handles.music_slider;
        EXPECT_FLOAT_EQ(music.knob_x, (50.0f * 0.01f * 310.0f * 0.6f + 110.0f) * c.scale_x + c.w * 0.5f);
        // The head-up panels' texts sit 36.5 design units above the bottom edge.
        const auto panels = LayOutPanels("L", "V", "S", true, g_gameApp.ui_scale_x, g_gameApp.ui_scale_y);
        EXPECT_NEAR(panels[3].y, c.h - 36.5f * c.scale_y, 0.01f);
    }
}

TEST_F(MenuLayoutTest, EachKindIsHitInsideItsBox) {
    AddPlayers({"Anna"}, 1);
    Build();
    MenuHandles& h = g_menu->handles;
    const float name_width = g_graphics2D.GetTextWidth(h.players_opener->text) * 0.65f;
    MenuElement* tile_1 = On(h.level_pages[0][0], "1");
    const struct {
        const char* what;
        MenuElement* page;
        float x, y;
        MenuElement* hit;
    } cases[] = {
        // Play: centred, 440 x 0.46 / 2 units to the left, 415 x 0.46 / 2 to the right, 36 down.
        {"button inside", nullptr, 412.0f, 381.0f, h.pack_page_opener},
        {"button, right edge", nullptr, 607.0f, 416.0f, h.pack_page_opener},
        {"button, left of it", nullptr, 410.0f, 390.0f, nullptr},
        {"button, above it", nullptr, 512.0f, 380.0f, nullptr},
        // The players button: its text's width at scale 0.65, centred on x 0.1.
        {"name inside", nullptr, 512.1f + 0.49f * name_width, 310.0f, h.players_opener},
        {"name, right of it", nullptr, 512.1f + 0.52f * name_width, 310.0f, nullptr},
        // The window choice: not centred, from its x over the value area and 150 more.
        {"choice, value end", h.graphics_opener, 741.0f, 390.0f, h.window_choice},
        {"choice, right of it", h.graphics_opener, 743.0f, 390.0f, nullptr},
        {"choice, left of it", h.graphics_opener, 291.0f, 390.0f, nullptr},
        // The music slider's label and its track.
        {"slider label", h.audio_opener, 440.0f, 410.0f, h.music_slider},
        {"between label and track", h.audio_opener, 500.0f, 410.0f, nullptr},
        {"slider track", h.audio_opener, 700.0f, 410.0f, h.music_slider},
        {"right of the track", h.audio_opener, 809.0f, 410.0f, nullptr},
        // Tiles: the picture cell; a locked tile hides everything behind it.
        {"playable tile", h.level_pages[0][0], 204.0f, 291.0f, tile_1},
        {"locked tile", h.level_pages[0][0], 330.0f, 300.0f, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitAt(c.page, c.x, c.y), c.hit) << c.what;
    }
    // A disabled element and a hidden one are never hit.
    g_menu->SetDisabled(h.pack_page_opener, true);
    EXPECT_EQ(HitAt(nullptr, 512.0f, 390.0f), nullptr);
    h.continue_button->visible = false;
    EXPECT_EQ(HitAt(nullptr, 512.1f, 301.18f + 40.0f), nullptr);
}

TEST_F(MenuLayoutTest, SlidersSetWhatTheyStandFor) {
    Build();
    MenuHandles& h = g_menu->handles;
    const float left = 622.0f;
    const float right = 808.0f;
    const struct {
        MenuElement* page;
        MenuElement* slider;
        float y, x, value;
    } cases[] = {{h.audio_opener, h.music_slider, 410.0f, left, 0.0f},
                 {h.audio_opener, h.music_slider, 410.0f, right, 100.0f},
                 {h.audio_opener, h.sound_slider, 450.0f, left + 93.0f, 50.0f},
                 {h.controls_opener, h.key_speed_slider, 410.0f, right, 100.0f},
                 {h.controls_opener, h.mouse_slider, 450.0f, right, 100.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(HitAt(c.page, c.x, c.y, true), c.slider);
        EXPECT_FLOAT_EQ(c.slider->slider_value, c.value) << c.slider->text;
        EXPECT_EQ(c.slider->knob_x, c.x);
    }
    EXPECT_EQ(g_audio.music_volume, 100);
    EXPECT_EQ(g_audio.sound_volume, 50);
    EXPECT_FLOAT_EQ(g_machine.key_speed, 300.0f);
    EXPECT_EQ(g_machine.key_speed_setting, 100);
    EXPECT_FLOAT_EQ(g_machine.mouse_factor, 1.0f);
    EXPECT_EQ(g_machine.mouse_setting, 100);

    // A press on the label takes the slider without moving its knob.
    const float knob = h.music_slider->knob_x;
    EXPECT_EQ(HitAt(h.audio_opener, 300.0f, 410.0f, true), h.music_slider);
    EXPECT_EQ(h.music_slider->knob_x, knob);
    // Without a track picture there is nothing to drag along: no value from a division by zero.
    g_graphics2D.scrollbar_length = 0;
    EXPECT_EQ(HitAt(h.audio_opener, 622.0f, 410.0f, true), h.music_slider);
    EXPECT_EQ(h.music_slider->slider_value, 100.0f);
    EXPECT_EQ(g_audio.music_volume, 100);
}

}  // namespace
