// Creating, choosing and deleting player profiles on the players page.
#include "frontend/player_profiles.h"

#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "saved_menu_fixture.h"

namespace {

class ProfilesTest : public SavedMenuTest {};

std::vector<std::string> EntryNames(const std::vector<MenuElement*>& entries) {
    std::vector<std::string> names;
    for (const MenuElement* e : entries) {
        names.push_back(e->text);
    }
    return names;
}

TEST_F(ProfilesTest, TheFirstProfileIsCreatedAtStartUpAndLeadsToTheRootPage) {
    Build();
    g_gameApp.state = GameState::LoadingFade;
    g_gameApp.fade_started = true;
    g_gameApp.fade_timer = 1.0f;
    g_gameApp.RunLoadingFade();
    EXPECT_EQ(Page(), H().create_button);
    EXPECT_EQ(g_gameApp.current_player, 0);

    OnCreateConfirm();  // no name typed: the create-info page, nothing created
    EXPECT_EQ(Page(), H().create_info_opener);
    EXPECT_EQ(g_gameApp.last_player_index, -1);

    OnCreatePlayer();
    Type("Ann");
    OnCreateConfirm();
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(g_gameApp.last_player_index, 0);
    const PlayerRecord& ann = g_gameApp.players[0];
    EXPECT_STREQ(ann.name, "Ann");
    for (int pack = 0; pack < 4; ++pack) {
        EXPECT_EQ(ann.last_level[pack], 1);
        EXPECT_EQ(ann.highest_level[pack], 1);
    }
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_STREQ(Entries()[0]->text, "Ann");
    EXPECT_TRUE(Entries()[0]->check_mark);
}

TEST_F(ProfilesTest, TheSeventhProfileDisablesCreateAndADeletionEnablesIt) {
    Build({"A", "B", "C", "D", "E", "F"});
    OnOpenPlayers();
    EXPECT_FALSE(H().create_button->disabled);
    OnCreatePlayer();
    Type("G");
    OnCreateConfirm();
    EXPECT_EQ(Page(), H().players_opener);
    EXPECT_EQ(g_gameApp.last_player_index, 6);
    EXPECT_TRUE(H().create_button->disabled);
    OnCreatePlayer();  // nothing to open
    EXPECT_EQ(Page(), H().players_opener);

    Click(Entries()[3]);
    OnDeletePlayer();
    EXPECT_EQ(Page(), H().delete_button);
    OnDeleteConfirm();
    EXPECT_FALSE(H().create_button->disabled);
    EXPECT_EQ(EntryNames(Entries()), (std::vector<std::string>{"A", "B", "C", "E", "F", "G"}));
}

TEST_F(ProfilesTest, DeletingARecordCompactsTheRecordsAndRebuildsTheEntries) {
    Build({"Ann", "Bo", "Cy"});
    g_gameApp.current_player = 2;
    OnOpenPlayers();
    EXPECT_EQ(g_gameApp.previous_player, 2);
    const std::int32_t first_id = Entries()[0]->id;
    EXPECT_TRUE(Entries()[2]->check_mark);

    Click(Entries()[1]);
    OnDeletePlayer();
    EXPECT_EQ(g_gameApp.current_player, 1);
    OnDeleteConfirm();
    EXPECT_EQ(g_gameApp.last_player_index, 1);
    EXPECT_STREQ(g_gameApp.players[0].name, "Ann");
    EXPECT_STREQ(g_gameApp.players[1].name, "Cy");
    EXPECT_EQ(g_gameApp.players[2].last_level[0], 0);  // free again
    const std::vector<MenuElement*> entries = Entries();
    EXPECT_EQ(EntryNames(entries), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_GT(entries[0]->id, first_id + 2);  // new ids, never reused
    EXPECT_EQ(entries[1]->id, entries[0]->id + 1);
    EXPECT_TRUE(entries[0]->check_mark);
    EXPECT_FALSE(entries[1]->check_mark);
    EXPECT_EQ(g_gameApp.current_player, 0);
    EXPECT_EQ(Page(), H().players_opener);
    // The profile that was current follows its record: cancel gives Cy back, now record 1.
    EXPECT_EQ(g_gameApp.previous_player, 1);
    OnPlayersCancel();
    EXPECT_EQ(g_gameApp.current_player, 1);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(ProfilesTest, DeletingTheLastProfileOpensTheCreatePage) {
    Build({"Solo"});
    OnOpenPlayers();
    OnDeletePlayer();
    OnDeleteConfirm();
    EXPECT_EQ(g_gameApp.last_player_index, -1);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Page(), H().create_button);
    EXPECT_EQ(g_gameApp.current_player, 0);
    EXPECT_STREQ(g_gameApp.players[0].name, "");
}

TEST_F(ProfilesTest, DeletingTheActiveProfileEndsItsGame) {
    struct Case {
        GameState paused_from;
        bool row_saved;
    };
    for (const Case c : {Case{GameState::Playing, true}, Case{GameState::Editor, false}}) {
        SCOPED_TRACE(static_cast<int>(c.paused_from));
        std::filesystem::remove(save_root + "/HighScores.dat");
        delete g_menu;
        g_menu = new Menu;
        Build({"Ann", "Bo"});
        g_gameApp.current_player = 1;
        g_gameApp.state = GameState::Paused;
        g_gameApp.paused_from = c.paused_from;
        g_menu->ShowContinue(true);
        g_currentGame.score = 4321;
        g_currentGame.game_over = true;
        OnOpenPlayers();
        OnDeletePlayer();  // Bo's own entry is the marked one
        OnDeleteConfirm();
        EXPECT_FALSE(H().continue_button->visible);
        EXPECT_FALSE(g_currentGame.game_over);
        // Not resumable: the pause keys would have brought it back into another player's record.
        EXPECT_EQ(g_gameApp.state, GameState::Menu);
        EXPECT_TRUE(g_currentGame.new_game);
        EXPECT_EQ(g_gameApp.previous_player, 0);
        EXPECT_EQ(std::filesystem::exists(save_root + "/HighScores.dat"), c.row_saved);
        if (c.row_saved) {
            g_highScores.Load("HighScores.dat", 0);
            EXPECT_STREQ(g_highScores.names[0], "Bo");
            EXPECT_STREQ(g_highScores.scores[0], "4321");
        }
        g_menu->DestroyFont();
    }
}

TEST_F(ProfilesTest, ASecondClickOnTheMarkedEntryConfirmsIt) {
    Build({"Ann", "Bo"});
    OnOpenPlayers();
    Click(Entries()[1]);
    EXPECT_TRUE(Entries()[1]->check_mark);
    EXPECT_FALSE(Entries()[0]->check_mark);
    EXPECT_EQ(Page(), H().players_opener);
    Click(Entries()[1]);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(g_gameApp.current_player, 1);
}

TEST_F(ProfilesTest, OkToAnotherProfileEndsAPausedGameAndTheSameOneKeepsIt) {
    Build({"Ann", "Bo"});
    for (int chosen : {0, 1}) {
        g_gameApp.current_player = 0;
        g_gameApp.state = GameState::Paused;
        g_menu->ShowContinue(true);
        OnOpenPlayers();
        Click(Entries()[chosen]);
        OnPlayersOk();
        EXPECT_EQ(g_gameApp.current_player, chosen);
        EXPECT_EQ(g_gameApp.state, chosen == 0 ? GameState::Paused : GameState::Menu) << chosen;
        EXPECT_EQ(H().continue_button->visible, chosen == 0) << chosen;
    }
}

TEST_F(ProfilesTest, ACancelledNameShowsAgainAndConfirmActsOnlyOnTheFreeRecord) {
    Build({"Ann"});
    OnOpenPlayers();
    OnCreatePlayer();
    EXPECT_EQ(g_gameApp.current_player, 1);
    Type("Half");
    OnCreateCancel();
    EXPECT_EQ(Page(), H().players_opener);
    OnPlayersCancel();
    EXPECT_EQ(g_gameApp.current_player, 0);
    OnCreateConfirm();  // Enter with the create page gone would otherwise re-create Ann's record
    EXPECT_EQ(g_gameApp.last_player_index, 0);
    EXPECT_EQ(Entries().size(), 1u);

    OnOpenPlayers();
    OnCreatePlayer();
    EXPECT_STREQ(g_gameApp.players[1].name, "Half");
}

TEST_F(ProfilesTest, WithNoEntryMarkedTheFirstProfileStandsIn) {
    Build({"Ann", "Bo"});
    g_gameApp.current_player = 5;  // a damaged settings file's choice
    OnOpenPlayers();
    for (const MenuElement* e : Entries()) {
        EXPECT_FALSE(e->check_mark);
    }
    OnDeletePlayer();
    EXPECT_EQ(g_gameApp.current_player, 0);
    g_menu->current_page = H().players_opener;
    OnPlayersOk();
    EXPECT_EQ(g_gameApp.current_player, 0);
}

TEST_F(ProfilesTest, OnTheCreatePageWhilePausedPIsALetterAndEscapeCancelsFirst) {
    Build({"Ann", "Bo"});
    g_gameApp.current_player = 1;
    g_gameApp.state = GameState::Paused;
    g_gameApp.paused_from = GameState::Playing;
    OnOpenPlayers();
    OnCreatePlayer();
    EXPECT_EQ(g_gameApp.current_player, 2);

    keyboard->Press(DIK_P);
    FrameAt(20.0);
    keyboard->Release(DIK_P);
    FrameAt(20.1);
    EXPECT_EQ(g_gameApp.state, GameState::Paused);
    EXPECT_STREQ(g_gameApp.players[2].name, "P");

    keyboard->Press(DIK_ESCAPE);
    FrameAt(20.2);
    EXPECT_EQ(g_gameApp.state, GameState::Playing);
    EXPECT_EQ(g_gameApp.current_player, 1);  // the game plays on in Bo's record, not in the free one
    EXPECT_EQ(g_gameApp.last_player_index, 1);
}

}  // namespace
