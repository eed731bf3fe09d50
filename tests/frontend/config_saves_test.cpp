// config.cf4 is written as soon as something worth keeping changes: each event leaves the file holding
// exactly what the game holds, and events that change nothing write nothing.
#include "frontend/config_saves.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/level_flow.h"
#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "frontend/game_end.h"
#include "frontend/menu_actions.h"
#include "frontend/player_profiles.h"
#include "frontend/settings_file.h"
#include "frontend/settings_layout.h"
#include "platform/os/message_box.h"
#include "play/world/machine.h"
#include "saved_menu_fixture.h"

namespace {

class ConfigSavesTest : public SavedMenuTest {
public:
    std::vector<unsigned char> Bytes(const char* name) const {
        std::ifstream in(save_root + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Saved() const { return std::filesystem::exists(save_root + "/config.cf4"); }
    void Rebuild() {
        g_menu->DestroyFont();
        delete g_menu;
        g_menu = new Menu;
        g_gameApp.state = GameState::Menu;
        g_currentGame = CurrentGame{};
        for (PlayerRecord& p : g_gameApp.players) {
            p = PlayerRecord{};
        }
        Build({"Ann", "Bo"});
    }
};

PlayerRecord& Player() {
    return g_gameApp.players[g_gameApp.current_player];
}

// The left button as the last poll saw it, and the slider watch's look at it.
void Button(bool down) {
    g_input.mouse_state.buttons[0] = down ? 0x80 : 0;
    SaveConfigAfterSliderDrag();
}

struct SaveCase {
    const char* what;
    std::function<void()> setup;   // before the file is removed
    std::function<void()> action;  // must write it
    std::function<void(const SavedSettings&)> check;
};

TEST_F(ConfigSavesTest, EachEventWritesWhatTheGameHolds) {
    const SaveCase cases[] = {
        {"a profile made",
         [this] {
             OnOpenPlayers();
             OnCreatePlayer();
             Type("Cy");
         },
         OnCreateConfirm,
         [](const SavedSettings& s) {
             EXPECT_EQ(s.last_player_index, 2);
             EXPECT_STREQ(s.players[2].name, "Cy");
         }},
        {"a profile chosen",
         [this] {
             OnOpenPlayers();
             Click(Entries()[1]);
         },
         OnPlayersOk, [](const SavedSettings& s) { EXPECT_EQ(s.current_player, 1); }},
        {"the players page cancelled after a profile was made",
         [this] {
             OnOpenPlayers();
             OnCreatePlayer();
             Type("Cy");
             OnCreateConfirm();  // Cy stands as the current one until OK or cancel
         },
         OnPlayersCancel,
         [](const SavedSettings& s) {
             EXPECT_EQ(s.current_player, 0);
             EXPECT_EQ(s.last_player_index, 2);
         }},
        {"a profile deleted", [] { OnOpenPlayers(); },
         [] {
             OnDeletePlayer();
             OnDeleteConfirm();
         },
         [](const SavedSettings& s) {
             EXPECT_EQ(s.last_player_index, 0);
             EXPECT_STREQ(s.players[0].name, "Bo");
         }},
        {"a new game", [] { g_currentGame.level = 2; }, StartLevel,
         [](const SavedSettings& s) {
             EXPECT_EQ(s.players[0].saved_level, 2);
             EXPECT_EQ(s.players[0].last_level[0], 2);
             EXPECT_EQ(s.players[0].saved_lives, 3);
         }},
        {"a level cleared",
         [] {
             g_currentGame.level = 1;
             StartLevel();
             g_currentGame.score = 700;
         },
         StartLevel,
         [](const SavedSettings& s) {
             EXPECT_EQ(s.players[0].highest_level[0], 2);
             EXPECT_EQ(s.players[0].saved_level, 2);
             EXPECT_EQ(s.players[0].saved_score, 700);
         }},
        {"the last life lost",
         [] {
             g_currentGame.level = 1;
             StartLevel();
             g_currentGame.lives = 0;
         },
         LoseLife, [](const SavedSettings& s) { EXPECT_EQ(s.players[0].saved_level, 0); }},
        {"a finished pack ended",
         [] {
             Player().saved_level = 41;
             Player().last_level[0] = 40;
         },
         EndGameAfterPack,
         [](const SavedSettings& s) {
             EXPECT_EQ(s.players[0].saved_level, 0);
             EXPECT_EQ(s.players[0].last_level[0], 1);
         }},
        {"the display applied",
         [] {
             GameApp& app = g_gameApp;
             app.windowed = app.applied_windowed = false;
             app.mode_index = app.applied_mode_index = 0;
             ShowDisplaySettings();
             g_menu->current_page = g_menu->handles.graphics_opener;
         },
         OnApplyDisplay, [](const SavedSettings& s) { EXPECT_EQ(s.block.windowed, 0); }},
        {"a slider let go", [] { Button(false); },
         [this] {
             g_audio.music_volume = 12;  // the drag sets it on the frame the button goes down
             Button(true);
             g_machine.mouse_setting = 64;
             Button(true);
             EXPECT_FALSE(Saved()) << "not while the drag goes on";
             Button(false);
         },
         [](const SavedSettings& s) {
             EXPECT_EQ(s.block.music_volume, 12);
             EXPECT_EQ(s.block.mouse_setting, 64);
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        c.setup();
        std::filesystem::remove(save_root + "/config.cf4");
        c.action();
        if (!Saved()) {
            ADD_FAILURE() << "nothing written";
            continue;
        }
        ASSERT_TRUE(SaveConfig("expected.cf4"));
        const std::vector<unsigned char> bytes = Bytes("config.cf4");
        EXPECT_EQ(bytes, Bytes("expected.cf4")) << "the file is behind the game";
        SavedSettings saved;
        bool damaged = false;
        ASSERT_TRUE(ReadSettings(bytes.data(), bytes.size(), SettingsFormat::Current, saved, damaged));
        c.check(saved);
    }
}

TEST_F(ConfigSavesTest, WhatChangesNothingWritesNothing) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an entry marked",
         [this] {
             OnOpenPlayers();
             Click(Entries()[1]);
         }},
        {"the players page cancelled",
         [] {
             OnOpenPlayers();
             OnPlayersCancel();
         }},
        {"a slider held and let go where it was",
         [] {
             Button(true);
             Button(false);
         }},
        {"an empty name confirmed",
         [] {
             OnCreatePlayer();
             OnCreateConfirm();
         }},
    };
    for (const auto& [what, action] : cases) {
        SCOPED_TRACE(what);
        Rebuild();
        Button(false);
        std::filesystem::remove(save_root + "/config.cf4");
        action();
        EXPECT_FALSE(Saved());
    }
}

TEST_F(ConfigSavesTest, AFolderThatTakesNoSaveSaysSoOnceUntilASaveGoesThrough) {
    Rebuild();
    const std::string blocker = save_root + "/config.cf4.tmp";
    std::filesystem::create_directory(blocker);  // fails the write, even for root
    const int before = os::MessageBoxCount();
    SaveConfigAfterChange();
    SaveConfigAfterChange();
    SaveConfigAfterChange();
    EXPECT_EQ(os::MessageBoxCount() - before, 1);
    EXPECT_STREQ(os::LastMessageBoxText(), "Could't create config");
    std::filesystem::remove(blocker);
    SaveConfigAfterChange();
    EXPECT_TRUE(Saved());
    std::filesystem::create_directory(blocker);
    SaveConfigAfterChange();
    EXPECT_EQ(os::MessageBoxCount() - before, 2) << "a new failure after a save that went through";
    std::filesystem::remove(blocker);
    SaveConfigAfterChange();  // leaves the next test a clean start
}

}  // namespace
