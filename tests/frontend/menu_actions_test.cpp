// The menu's button actions: where Play leads, the saved game, continuing after a pack, level tiles,
// continuing a pause, the display settings and the exit.
#include "frontend/menu_actions.h"
#include "app/frame_cache.h"

#include <functional>

#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "frontend/settings_file.h"
#include "platform/window/window.h"
#include "play/world/machine.h"
#include "saved_menu_fixture.h"
#include "state/camera.h"

namespace {

class ActionsTest : public SavedMenuTest {};

PlayerRecord& Player() {
    return g_gameApp.players[0];
}

struct ActionCase {
    const char* what;
    std::function<void()> setup;  // after the build
    std::function<void()> action;
    std::function<void(const MenuHandles&)> check;
    bool packs_2_to_4 = true;
};

TEST_F(ActionsTest, ActionsByCase) {
    const ActionCase cases[] = {
        {"Play with a saved game", [] { Player().saved_level = 4; }, OnPlay,
         [](const MenuHandles& h) { EXPECT_EQ(g_menu->current_page, h.saved_game_opener); }},
        {"Play with a saved game while paused",
         [] {
             Player().saved_level = 4;
             g_gameApp.state = GameState::Paused;
         },
         OnPlay, [](const MenuHandles& h) { EXPECT_EQ(g_menu->current_page, h.pack_page_opener); }},
        {"Play with only pack 1",
         [] {
             Player().highest_level[0] = 25;  // on the second level page
         },
         OnPlay,
         [](const MenuHandles& h) {
             EXPECT_EQ(g_gameApp.current_pack, 0);
             EXPECT_EQ(g_menu->current_page, h.level_pages[0][1]);
             EXPECT_EQ(g_currentGame.level, 25);
         },
         false},
        {"resume level 7 of pack 3 with 2 lives and 900",
         [] {
             PlayerRecord& p = Player();
             p.saved_level = 7;
             p.saved_pack = 2;
             p.saved_lives = 2;
             p.saved_score = 900;
             p.saved_charge_pieces = 3;
         },
         OnResumeSavedGame,
         [](const MenuHandles&) {
             EXPECT_EQ(g_gameApp.state, GameState::Playing);
             EXPECT_EQ(g_gameApp.current_pack, 2);
             EXPECT_EQ(g_currentGame.level, 7);
             EXPECT_EQ(g_currentGame.lives, 2);
             EXPECT_EQ(g_currentGame.score, 900);
             EXPECT_EQ(g_currentGame.level_start_score, 900);
             EXPECT_EQ(g_currentGame.shown_score, 900.0f);
             EXPECT_EQ(g_machine.charge_pieces, 3);
             EXPECT_EQ(Player().last_level[2], 7);
         }},
        {"continue from packs 1 and 2 into pack 3",
         [] {
             Player().pack_completed[0] = Player().pack_completed[1] = 1;
             g_currentGame.score = 5000;
             g_currentGame.lives = 4;
         },
         OnContinueGame,
         [](const MenuHandles&) {
             EXPECT_EQ(g_gameApp.state, GameState::Playing);
             EXPECT_EQ(g_gameApp.current_pack, 2);
             EXPECT_EQ(Player().saved_pack, 2);
             EXPECT_EQ(g_currentGame.level, 1);
             EXPECT_EQ(g_currentGame.score, 5000);
             EXPECT_EQ(g_currentGame.lives, 4);
         }},
        {"continue with every pack completed",
         [] {
             for (int& completed : Player().pack_completed) {
                 completed = 1;
             }
         },
         OnContinueGame, [](const MenuHandles&) { EXPECT_EQ(g_gameApp.state, GameState::Menu); }},
        {"continue after an editor pause",
         [] {
             g_gameApp.editor_enabled = 1;
             g_gameApp.state = GameState::Playing;
             g_gameApp.TogglePause();
             OnOpenEditor();
             g_gameApp.TogglePause();
             g_gameApp.state = GameState::Paused;
         },
         OnContinue,
         [](const MenuHandles&) {
             // Back to the editor the pause interrupted, not into the emptied game.
             EXPECT_EQ(g_gameApp.state, GameState::Editor);
         }},
        {"continue outside a pause", [] {}, OnContinue,
         [](const MenuHandles&) { EXPECT_EQ(g_gameApp.state, GameState::Menu); }},
        {"the editor", [] { g_menu->ShowContinue(true); }, OnOpenEditor,
         [](const MenuHandles& h) {
             EXPECT_EQ(g_gameApp.state, GameState::Editor);
             EXPECT_EQ(g_cameraDistance, -300.0f);
             EXPECT_EQ(g_cameraTargetDistance, -300.0f);
             EXPECT_NEAR(g_cameraPitch, 0.7853982f, 1e-6f);
             EXPECT_FALSE(h.continue_button->visible);
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_menu->DestroyFont();
        delete g_menu;
        g_menu = new Menu;
        for (bool& present : g_gameApp.pack_present) {
            present = c.packs_2_to_4;
        }
        g_gameApp.state = GameState::Menu;
        g_gameApp.current_pack = 0;
        g_currentGame = CurrentGame{};
        Player() = PlayerRecord{};
        Build({"Ann"});
        c.setup();
        c.action();
        c.check(H());
    }
}

TEST_F(ActionsTest, ATileClickedOnceIsMarkedAndClickedAgainStartsItsLevel) {
    Build({"Ann"});
    Player().highest_level[0] = 5;
    OnChoosePack1();
    MenuElement* tiles[3] = {};
    for (ListNode<MenuElement>* n = g_menu->elements->head; n != nullptr; n = n->next) {
        MenuElement* e = n->value;
        if (e->kind == ElementType::LevelTile && e->parent == H().pack_buttons[0]) {
            const int number = std::atoi(e->text);
            if (number >= 1 && number <= 3) {
                tiles[number - 1] = e;
            }
        }
    }
    ASSERT_NE(tiles[2], nullptr);
    EXPECT_TRUE(tiles[0]->check_mark == false && tiles[2]->check_mark == false);
    auto click = [](MenuElement* tile) {
        g_currentGame.level = static_cast<std::uint8_t>(std::atoi(tile->text));
        Click(tile);
    };
    click(tiles[1]);
    EXPECT_TRUE(tiles[1]->check_mark);
    EXPECT_EQ(g_gameApp.state, GameState::Menu);
    click(tiles[2]);  // the mark moves
    EXPECT_FALSE(tiles[1]->check_mark);
    EXPECT_TRUE(tiles[2]->check_mark);
    EXPECT_EQ(g_gameApp.state, GameState::Menu);
    click(tiles[2]);
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_EQ(g_currentGame.level, 3);
}

// Four modes, two of each depth; the 32-bit list has one resolution the 16-bit one lacks.
void FakeModes() {
    GameApp& app = g_gameApp;
    const char* names[] = {"800x600", "1024x768", "1024x768", "1280x1024"};
    for (int i = 0; i < 4; ++i) {
        std::snprintf(app.mode_names[i], sizeof app.mode_names[i], "%s", names[i]);
    }
    app.mode_count_16 = 2;
    app.mode_count = 4;
    app.has_32bit_modes = app.applied_has_32bit_modes = true;
    app.use_32bit_colour = false;
    app.windowed = app.applied_windowed = true;
    app.mode_index = app.applied_mode_index = 1;
}

TEST_F(ActionsTest, ApplyChangesNothingUnchangedAndAsksFirstOverAPausedGame) {
    FakeModes();
    Build({"Ann"});
    const MenuHandles& h = H();
    ShowDisplaySettings();
    g_menu->current_page = h.graphics_opener;
    g_menu->ShowContinue(true);
    g_gameApp.state = GameState::Paused;
    const std::uint32_t recreations = g_gameApp.device_recreations;

    OnApplyDisplay();  // nothing changed
    EXPECT_FALSE(h.continue_button->visible);
    EXPECT_EQ(g_menu->current_page, h.graphics_opener);
    EXPECT_EQ(g_gameApp.state, GameState::Paused);

    // The colour depth alone is a new mode: over the paused game the apply page asks first.
    std::snprintf(h.depth_choice->value_text, sizeof h.depth_choice->value_text, "32");
    OnApplyDisplay();
    EXPECT_EQ(g_gameApp.mode_index, 2);
    EXPECT_TRUE(g_gameApp.use_32bit_colour);
    EXPECT_EQ(g_menu->current_page, h.apply_opener);
    EXPECT_EQ(g_gameApp.state, GameState::Paused);
    EXPECT_EQ(g_gameApp.device_recreations, recreations);

    // Back from the graphics page shows the applied mode again (the depth is not reverted).
    g_menu->current_page = h.graphics_opener;
    std::snprintf(h.mode_choice->value_text, sizeof h.mode_choice->value_text, "800x600");
    OnGraphicsBack();
    EXPECT_EQ(g_gameApp.mode_index, 1);
    EXPECT_STREQ(h.mode_choice->value_text, "1024x768");
    EXPECT_STREQ(h.depth_choice->value_text, "32");
    EXPECT_EQ(g_menu->current_page, h.options_opener);

    // A 32-bit resolution the 16-bit list lacks: the next click on the choice moves on, not stuck.
    std::snprintf(h.mode_choice->value_text, sizeof h.mode_choice->value_text, "1280x1024");
    g_menu->NextChoice(h.mode_choice, h.mode_choice->value_text);
    EXPECT_STREQ(h.mode_choice->value_text, "800x600");
}

TEST_F(ActionsTest, ExitSavesTheSettingsAndQuitsEvenWhenTheSaveFails) {
    Build({"Ann"});
    g_audio.music_volume = 41;
    OnExitConfirm();
    EXPECT_TRUE(g_gameApp.quit_requested);
    EXPECT_TRUE(std::filesystem::exists(save_root + "/config.cf4"));
    g_audio.music_volume = 0;
    ASSERT_TRUE(LoadConfig("config.cf4"));
    EXPECT_EQ(g_audio.music_volume, 41);

    g_gameApp.quit_requested = false;
    std::filesystem::create_directory(save_root + "/config.cf4.tmp");
    const int boxes = os::MessageBoxCount();
    OnExitConfirm();
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_TRUE(g_gameApp.quit_requested);
}

}  // namespace

namespace {

// On the offscreen device: the apply page's confirm leaves the paused game and rebuilds the device in the
// new mode, with the menu laid out for it.
class ApplyDeviceTest : public SavedMenuTest {
public:
    void TearDown() override {
        g_frameCache.Release();
        g_graphics2D.ReleaseTextures();
        g_gameApp.ReleaseDevice();
        g_gameApp.ReleaseWindow();
        window::ShutdownVideo();
        SavedMenuTest::TearDown();
    }
};

TEST_F(ApplyDeviceTest, TheApplyPagesConfirmLeavesTheGameAndRebuildsTheDevice) {
    GameApp& app = g_gameApp;
    app.active = false;
    app.use_32bit_colour = false;  // the 16-bit list, where the other mode is looked up
    ASSERT_EQ(app.Create(false), 0);
    app.applied_mode_index = app.mode_index;
    app.applied_windowed = app.windowed;
    app.applied_has_32bit_modes = app.has_32bit_modes;
    ASSERT_GE(app.mode_count_16, 2) << "the offscreen driver lists one 16-bit mode";
    Build({"Ann"});
    ApplyDisplaySettingsToMenu();
    const MenuHandles& h = H();
    const int other = app.mode_index == 0 ? 1 : 0;
    std::snprintf(h.mode_choice->value_text, sizeof h.mode_choice->value_text, "%s", app.mode_names[other]);
    app.state = GameState::Paused;
    g_menu->current_page = h.graphics_opener;
    const std::uint32_t recreations = app.device_recreations;

    OnApplyDisplay();
    ASSERT_EQ(g_menu->current_page, h.apply_opener);
    EXPECT_FALSE(std::filesystem::exists(save_root + "/config.cf4")) << "nothing is applied yet";
    OnApplyDisplay();  // the apply page's confirm
    EXPECT_TRUE(std::filesystem::exists(save_root + "/config.cf4")) << "the applied mode is kept";
    EXPECT_EQ(app.state, GameState::Menu);
    EXPECT_TRUE(g_currentGame.new_game);
    EXPECT_EQ(app.device_recreations, recreations + 1);
    EXPECT_EQ(app.applied_mode_index, other);
    EXPECT_EQ(g_menu->current_page, h.graphics_opener);
    EXPECT_FLOAT_EQ(g_menu->scale_x, static_cast<float>(app.current_mode.width) / 1024.0f);
}

}  // namespace
