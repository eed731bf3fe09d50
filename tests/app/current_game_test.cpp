#include "app/level_flow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.h"
#include "frontend/game_end.h"
#include "frontend/menu.h"
#include "frontend/menu_actions.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/floating_messages.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/level_size.h"

namespace {

constexpr float kStep = 0.02f;
const std::string kPack = std::string(KORVALINTH_FIXTURES) + "/levels/pack/";

class CurrentGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetClock(&clock_);
        os::SetMessageBoxesVisible(false);
        g_currentGame = CurrentGame{};
        std::strcpy(g_currentGame.panel_texts[0], "Level: ");
        std::strcpy(g_currentGame.panel_texts[1], "Lives: ");
        std::strcpy(g_currentGame.panel_texts[2], "Score: ");
        g_gameApp.players[0] = PlayerRecord{};
        g_gameApp.current_player = 0;
        g_gameApp.current_pack = 0;
        std::snprintf(g_gameApp.pack_folders[0], sizeof(g_gameApp.pack_folders[0]), "%s", kPack.c_str());
        g_gameApp.state = GameState::Menu;
        g_playField.Clear();
        delete g_menu;  // the end of a pack opens a menu page
        g_menu = new Menu;
    }
    void TearDown() override {
        g_playField.Clear();
        os::SetClock(nullptr);
    }

    PlayerRecord& Player() { return g_gameApp.players[0]; }
    // The game's own menu pages, with packs 2 and 3 absent.
    static const MenuHandles& BuildMenu() {
        GameApp& app = g_gameApp;
        app.pack_present[0] = true;
        app.pack_present[1] = false;
        app.pack_present[2] = false;
        app.last_player_index = 0;
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        g_menu->Build();
        os::SetBaseFolder("");
        return g_menu->handles;
    }

    os::ManualClock clock_;
};

TEST_F(CurrentGameTest, NewGameFromTheMenu) {
    g_currentGame.level = 2;
    g_currentGame.score = 900;
    Player().pack_completed[3] = 1;
    StartLevel();
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_EQ(g_currentGame.level, 2);
    EXPECT_EQ(g_currentGame.lives, 3);
    EXPECT_EQ(g_currentGame.score, 0);
    EXPECT_FALSE(g_currentGame.new_game);
    EXPECT_EQ(Player().pack_completed[3], 0);
    EXPECT_EQ(Player().last_level[0], 2);
    EXPECT_EQ(Player().saved_level, 2);
    EXPECT_STREQ(g_currentGame.hud_level_text, "Level: 2");
    EXPECT_STREQ(g_currentGame.hud_lives_text, "Lives: 3");
    // Level 2 of the pack is loaded with its camera intro.
    EXPECT_EQ(g_playField.block_count, 2);
    EXPECT_TRUE(g_currentGame.camera_intro == 2 || g_currentGame.camera_intro == 3);
    EXPECT_EQ(g_currentGame.builder_countdown, 45.0f);
    EXPECT_EQ(g_currentGame.last_random_bonus, -1);
}

TEST_F(CurrentGameTest, LevelOutOfRangeStartsAtOne) {
    g_currentGame.level = 101;
    StartLevel();
    EXPECT_EQ(g_currentGame.level, 1);
    EXPECT_EQ(g_playField.block_count, 3);
}

TEST_F(CurrentGameTest, NextLevelAndTheEndOfThePack) {
    g_currentGame.level = 5;
    StartLevel();  // the pack has four levels: it ends there
    EXPECT_EQ(g_gameApp.state, GameState::Menu);
    EXPECT_EQ(Player().pack_completed[0], 1);
    EXPECT_EQ(Player().last_level[0], 1);

    g_currentGame.level = 1;
    StartLevel();
    g_currentGame.score = 700;
    StartLevel();  // from Playing: the next level
    EXPECT_EQ(g_currentGame.level, 2);
    EXPECT_EQ(g_currentGame.level_start_score, 700);
    EXPECT_EQ(Player().highest_level[0], 2);
    EXPECT_EQ(Player().saved_score, 700);
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
}

TEST_F(CurrentGameTest, EndCountdownShowsItsMessageOnceThenStartsTheNextLevel) {
    g_currentGame.level = 1;
    StartLevel();
    g_currentGame.end_countdown = 3.0f;
    int steps = 0;
    float shown_at = -1.0f;
    while (g_currentGame.level == 1 && steps < 1000) {
        const float before = g_currentGame.end_countdown;
        UpdateLevelFlow(g_currentGame, kStep, 0);
        if (g_currentGame.end_message_shown && shown_at < 0.0f) {
            shown_at = before - kStep;
        }
        ++steps;
    }
    EXPECT_EQ(g_currentGame.level, 2);
    EXPECT_NEAR(steps * kStep, 3.0f, kStep);
    EXPECT_GT(shown_at, 2.0f);
    EXPECT_LT(shown_at, 2.5f);
    EXPECT_GT(shown_at, 2.5f - 2 * kStep);          // the first step inside the window
    EXPECT_FALSE(g_currentGame.end_message_shown);  // ready for the next level's countdown
    EXPECT_EQ(g_currentGame.end_countdown, 0.0f);

    // A delay of 2 s or less never reaches the window.
    g_currentGame.end_countdown = 2.0f;
    while (g_currentGame.end_countdown > 0.0f) {
        UpdateLevelFlow(g_currentGame, kStep, 0);
        EXPECT_FALSE(g_currentGame.end_message_shown);
        if (g_currentGame.level != 2) {
            break;
        }
    }
}

TEST_F(CurrentGameTest, CameraIntrosEndAtTheirPose) {
    struct Case {
        int kind;
        float seconds;  // the slower of yaw and pitch
    };
    const float quarter_pi = 3.14159265f / 4.0f;
    const Case cases[] = {{2, (1.7951958f - quarter_pi) / 0.3075f}, {3, 3.14159265f / 0.9675f}};
    for (const Case& c : cases) {
        g_currentGame.camera_base_distance = 200.0f;
        StartCameraIntro(g_currentGame, c.kind);
        EXPECT_EQ(g_currentGame.camera_intro, c.kind);
        EXPECT_EQ(g_cameraRoll, 0.0f);
        int steps = 0;
        while (g_currentGame.camera_intro != 0 && steps < 10000) {
            UpdateLevelFlow(g_currentGame, kStep, g_currentGame.camera_intro);
            ++steps;
        }
        EXPECT_NEAR(steps * kStep, c.seconds, 2 * kStep) << c.kind;
        EXPECT_EQ(g_cameraYaw, 0.0f);
        EXPECT_EQ(g_cameraPitch, quarter_pi);
        EXPECT_EQ(g_cameraTargetDistance, g_cameraDistance);
        EXPECT_LE(g_cameraDistance, -200.0f + 100.0f * kStep);
    }
}

TEST_F(CurrentGameTest, LosingLivesEndsTheGame) {
    g_currentGame.level = 1;
    StartLevel();
    Player().saved_level = 1;
    for (int lives = 2; lives >= 0; --lives) {
        // A life lost while the machine was apart: its faded parts come back opaque.
        for (gfx::Material& m : g_machine.materials) {
            m.diffuse.a = m.ambient.a = 0.25f;
        }
        LoseLife();
        for (int m : {0, 3, 6, 11}) {
            EXPECT_EQ(g_machine.materials[m].diffuse.a, 1.0f) << m;
            EXPECT_EQ(g_machine.materials[m].ambient.a, 1.0f) << m;
        }
        EXPECT_EQ(g_machine.materials[1].diffuse.a, 0.25f) << "only the fading materials";
        EXPECT_EQ(g_currentGame.lives, lives);
        EXPECT_FALSE(g_currentGame.game_over);
    }
    EXPECT_STREQ(g_currentGame.hud_lives_text, "Lives: 0");
    LoseLife();
    EXPECT_TRUE(g_currentGame.game_over);
    EXPECT_EQ(g_currentGame.blow_up_timer, 0.1f);
    EXPECT_EQ(Player().saved_level, 0);
}

int MessagesOfType(MessageType type) {
    int n = 0;
    for (ListNode<FloatingMessage>* node = g_messages.messages->head; node != nullptr; node = node->next) {
        n += node->value->type == type ? 1 : 0;
    }
    return n;
}

TEST_F(CurrentGameTest, LevelStartAndGameOverMessagesAndTheBonusState) {
    g_currentGame.level = 1;
    g_bonusManager.AddCapsule(nullptr, 0, 0, 0, 3, false);
    g_bonusManager.next_level_countdown = 0.0f;
    const gfx::Vec3 p(0, 0, 0);
    g_messages.Add(MessageType::Bonus, 1, "", 0, 1.0f, p, p, p, 0.0f);
    StartLevel();
    EXPECT_EQ(g_bonusManager.capsules->head, nullptr);
    EXPECT_EQ(g_bonusManager.next_level_countdown, 3.5f);
    EXPECT_GE(g_currentGame.bonus_countdown, 3);
    EXPECT_LE(g_currentGame.bonus_countdown, 4);
    EXPECT_EQ(g_currentGame.last_random_bonus, -1);
    ASSERT_EQ(MessagesOfType(MessageType::Game), 1);
    ASSERT_EQ(MessagesOfType(MessageType::FreeText), 1);
    EXPECT_STREQ(g_messages.messages->head->next->value->text, "1") << "the level number";
    EXPECT_EQ(MessagesOfType(MessageType::Bonus), 0) << "the list is emptied first";

    g_messages.Clear();
    g_messages.Add(MessageType::Bonus, 1, "", 0, 1.0f, p, p, p, 0.0f);
    g_currentGame.lives = 0;
    LoseLife();
    EXPECT_EQ(MessagesOfType(MessageType::Game3), 3);
    EXPECT_EQ(g_messages.messages->head->value->state, MessageState::FlyingOut) << "bonus messages fly out";
    g_messages.Clear();
}

TEST_F(CurrentGameTest, GameOverBlowsUpOneBlockAtATime) {
    g_currentGame.level = 1;
    StartLevel();  // three blocks
    g_currentGame.score = 0;
    g_currentGame.game_over = true;
    g_currentGame.blow_up_timer = 0.1f;
    std::vector<int> burst_steps;
    for (int step = 0; step < 100; ++step) {
        const int before = g_playField.block_count;
        UpdateLevelFlow(g_currentGame, kStep, 0);
        ASSERT_GE(g_playField.block_count, before - 1);
        if (g_playField.block_count < before) {
            burst_steps.push_back(step);
        }
    }
    ASSERT_EQ(burst_steps.size(), 3u);
    EXPECT_GE(burst_steps[0] * kStep, 0.1f - kStep / 2);
    for (std::size_t i = 1; i < burst_steps.size(); ++i) {
        const float gap = (burst_steps[i] - burst_steps[i - 1]) * kStep;
        EXPECT_GE(gap, 0.1f - kStep / 2);
        EXPECT_LE(gap, 0.1f + 2 * kStep);
    }
    EXPECT_EQ(g_currentGame.score, 0);  // blocks removed after the game is lost score nothing
    EXPECT_EQ(g_currentGame.blow_up_timer, 0.0f);

    EndGame();
    EXPECT_FALSE(g_currentGame.game_over);
    EXPECT_EQ(g_gameApp.state, GameState::Menu);
}

// The first generated pack, as levels.ini names it, from the game's working folder: every level loads
// in turn by the end-of-level countdown, and the first number without a file ends the pack.
TEST_F(CurrentGameTest, AGeneratedPackPlaysThrough) {
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    std::snprintf(g_gameApp.pack_folders[0], sizeof(g_gameApp.pack_folders[0]), "LevelPack_1\\levels\\");
    g_currentGame.level = 1;
    StartLevel();
    int levels = 0;
    while (g_gameApp.state == GameState::Playing && levels < 200) {
        ++levels;
        EXPECT_GT(g_playField.block_count, 0) << "level " << int{g_currentGame.level};
        EXPECT_LE(g_playfieldFrame.half_width, 122.0f);
        g_currentGame.end_countdown = 0.5f;
        for (int step = 0; step < 30 && g_currentGame.end_countdown > 0.0f; ++step) {
            UpdateLevelFlow(g_currentGame, kStep, 0);
        }
    }
    os::SetBaseFolder("");
    EXPECT_GE(levels, 25);
    EXPECT_EQ(g_gameApp.state, GameState::Menu);
    EXPECT_EQ(Player().pack_completed[0], 1);
    EXPECT_EQ(Player().highest_level[0], levels + 1);
}

TEST_F(CurrentGameTest, LevelSelectPageUsesTheHighestLevel) {
    Player().highest_level[1] = 37;
    Player().last_level[1] = 12;
    g_gameApp.current_pack = 1;
    RefreshLevelSelectPage();
    EXPECT_EQ(g_currentGame.level, 37);
    Player().highest_level[1] = 100;
    RefreshLevelSelectPage();
    EXPECT_EQ(g_currentGame.level, 12);

    Player().saved_level = 5;
    EndGameAfterPack();
    EXPECT_EQ(Player().last_level[1], 1);
    EXPECT_EQ(Player().saved_level, 0);
}

// The pages the level flow opens: end of pack with its buttons by what is left to play, the level page
// of the player's level with its tile checked, the high scores at the end of a game.
TEST_F(CurrentGameTest, TheLevelFlowOpensItsMenuPages) {
    const MenuHandles& h = BuildMenu();
    MenuElement* entry = g_menu->FindPlayerEntry(16);
    ASSERT_NE(entry, nullptr);
    entry->check_mark = true;

    const struct {
        int pack2_completed;
        bool next_pack_offered;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        // A game going on (a new one would clear the completed flags) reaches level 5, which the pack has
        // no file for: the pack ends there.
        Player().pack_completed[1] = c.pack2_completed;
        g_gameApp.state = GameState::Playing;
        g_currentGame.new_game = false;
        g_currentGame.level = 4;
        StartLevel();
        ASSERT_EQ(g_menu->current_page, h.end_of_pack_opener);
        EXPECT_EQ(h.end_of_pack_buttons[0]->visible, c.next_pack_offered);
        EXPECT_EQ(h.end_of_pack_buttons[1]->visible, c.next_pack_offered);
        EXPECT_EQ(h.end_of_pack_buttons[2]->visible, !c.next_pack_offered);
    }

    Player().highest_level[1] = 23;
    g_gameApp.current_pack = 1;
    g_menu->FindByText("Options")->highlighted = true;
    RefreshLevelSelectPage();
    EXPECT_EQ(g_menu->current_page, h.level_pages[1][1]);
    int checked = 0;
    for (ListNode<MenuElement>* node = g_menu->elements->head; node != nullptr; node = node->next) {
        const MenuElement& e = *node->value;
        EXPECT_FALSE(e.highlighted) << e.text;
        if (e.kind == ElementType::LevelTile && e.check_mark) {
            EXPECT_STREQ(e.text, "23");
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);           // on the pages of both present packs
    EXPECT_TRUE(entry->check_mark);  // a player's mark is no tile's

    g_menu->ShowContinue(true);
    EndGame();
    EXPECT_EQ(g_menu->current_page, h.high_scores_opener);
    EXPECT_FALSE(h.continue_button->visible);
}

// Level 3 of the pack is a cut file. Whether it is reached from the level page or by clearing level 2,
// the player is told, is back on the level page of the pack, the pack is not counted as finished, and
// level 4 can be played.
TEST_F(CurrentGameTest, ALevelFileThatDoesNotLoadLeavesThePackOpen) {
    GameApp& app = g_gameApp;
    const MenuHandles& h = BuildMenu();
    const auto checked_tile = [] {
        for (ListNode<MenuElement>* node = g_menu->elements->head; node != nullptr; node = node->next) {
            if (node->value->kind == ElementType::LevelTile && node->value->check_mark) {
                return LevelTileNumber(node->value->text);
            }
        }
        return 0;
    };

    // From the level page of a paused game, over a saved game of another pack and a finished pack.
    app.state = GameState::Paused;
    Player().highest_level[0] = 3;
    Player().saved_level = 7;
    Player().saved_pack = 1;
    Player().saved_score = 5000;
    Player().pack_completed[1] = 1;
    PlayerRecord expected = Player();
    expected.highest_level[0] = 4;
    g_menu->current_page = h.level_pages[0][0];
    g_menu->ShowContinue(true);
    int boxes = os::MessageBoxCount();
    g_currentGame.level = 3;
    StartLevel();
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_NE(std::strstr(os::LastMessageBoxText(), "Level 3 "), nullptr) << os::LastMessageBoxText();
    EXPECT_EQ(app.state, GameState::Menu);
    EXPECT_EQ(g_menu->current_page, h.level_pages[0][0]);
    EXPECT_FALSE(h.continue_button->visible) << "the paused game is gone";
    EXPECT_EQ(std::memcmp(&Player(), &expected, sizeof expected), 0) << "only the next level is opened";

    // By the next-level flow of a game going on: its saved game stays at level 3.
    app.state = GameState::Playing;
    g_currentGame.new_game = false;
    g_currentGame.level = 2;
    g_currentGame.score = 1200;
    g_currentGame.lives = 2;
    Player().pack_completed[1] = 0;
    boxes = os::MessageBoxCount();
    StartLevel();
    EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(app.state, GameState::Menu);
    EXPECT_EQ(g_menu->current_page, h.level_pages[0][0]);
    EXPECT_EQ(Player().pack_completed[0], 0);
    EXPECT_EQ(Player().pack_completed[1], 0);
    EXPECT_EQ(Player().highest_level[0], 4);
    EXPECT_EQ(Player().saved_level, 3);
    EXPECT_EQ(Player().saved_pack, 0);
    EXPECT_EQ(Player().saved_score, 1200);
    EXPECT_EQ(Player().saved_lives, 2);
    EXPECT_EQ(g_currentGame.level, 4);
    EXPECT_EQ(checked_tile(), 4) << "the next level is marked";

    // The page's start button: level 4 plays.
    StartLevel();
    EXPECT_EQ(app.state, GameState::Playing);
    EXPECT_EQ(g_currentGame.level, 4);
    EXPECT_EQ(g_levelSize.field_size_y, 14);
    EXPECT_EQ(Player().pack_completed[0], 0);
}

}  // namespace

namespace {

// A pack folder that holds no level file (levels.ini gone or damaged, or naming a folder that is not
// there) is no finished pack: whether a new game or a game going on starts on it, the player is told,
// the record stays as it was and the menu goes back to the pack page.
TEST_F(CurrentGameTest, APackFolderWithoutLevelFilesIsNotAFinishedPack) {
    GameApp& app = g_gameApp;
    const MenuHandles& h = BuildMenu();  // pack 2 is present: Play leads to the pack page
    char pattern[] = "/tmp/korvalinth-pack-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string empty = std::string(pattern) + "/";
    std::ofstream(empty + "readme.txt") << "no levels\n";

    const struct {
        const char* what;
        std::string folder;
        bool new_game;
    } cases[] = {
        {"no folder, new game", empty + "gone/", true},
        {"no level file, new game", empty, true},
        {"no level file, game going on", empty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::snprintf(app.pack_folders[0], sizeof app.pack_folders[0], "%s", c.folder.c_str());
        app.current_pack = 0;
        app.state = c.new_game ? GameState::Paused : GameState::Playing;
        g_currentGame.new_game = false;
        g_currentGame.level = c.new_game ? 1 : 3;
        Player() = PlayerRecord{};
        Player().highest_level[0] = 4;
        Player().saved_level = 7;
        Player().saved_pack = 1;
        Player().pack_completed[1] = 1;
        const PlayerRecord before = Player();
        g_menu->current_page = h.level_pages[0][0];
        g_menu->ShowContinue(true);
        const int boxes = os::MessageBoxCount();
        StartLevel();
        EXPECT_EQ(os::MessageBoxCount(), boxes + 1);
        EXPECT_NE(std::strstr(os::LastMessageBoxText(), "Level pack 1 "), nullptr)
            << os::LastMessageBoxText();
        EXPECT_EQ(app.state, GameState::Menu);
        EXPECT_EQ(g_menu->current_page, h.pack_page_opener);
        EXPECT_FALSE(h.continue_button->visible);
        EXPECT_EQ(std::memcmp(&Player(), &before, sizeof before), 0) << "nothing is written into the record";
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
