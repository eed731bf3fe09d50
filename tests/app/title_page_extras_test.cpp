// What the title scene adds to each menu page, counted in text draws on the null device.
#include <gtest/gtest.h>

#include <cstring>

#include "app/game_app.h"
#include "app/title_page_extras.h"
#include "engine/graphics2d_quads.h"
#include "frontend/menu.h"
#include "state/current_game.h"

namespace {

class TitlePageExtrasTest : public NullDeviceTest {
public:
    void SetUp() override {
        NullDeviceTest::SetUp();
        g_graphics2D.font_texture = MakeTexture(512, 256);
        for (auto& text : g_currentGame.player_texts) {
            std::strcpy(text, "TEXT");
        }
        for (auto& text : g_currentGame.version_texts) {
            std::strcpy(text, "PAUSE");
        }
        saved_menu_ = g_menu;
        g_menu = new Menu;
        for (int item = 1; item <= 4; ++item) {
            std::strcpy(g_menu->texts[static_cast<int>(MenuSection::levels_pack)].items[item - 1], "PACK");
        }
        std::strcpy(g_gameApp.players[0].name, "ANN");
    }
    void TearDown() override {
        delete g_menu;
        g_menu = saved_menu_;
        g_gameApp.current_player = -1;
        g_gameApp.players[0] = PlayerRecord{};
        g_gameApp.state = GameState::Starting;
        NullDeviceTest::TearDown();
    }
    // The texts drawn for `page`: each text is one batch of the font texture.
    int TextDraws(ScenePageKind kind) {
        device->draws.clear();
        const ScenePage page{kind, 0};
        DrawNoticeExtras(page);
        DrawLateExtras(page, 0.02f);
        int texts = 0;
        for (const gfx::DrawRecord& d : device->draws) {
            texts += d.texture == g_graphics2D.font_texture ? 1 : 0;
        }
        return texts;
    }
    // The glyphs drawn, to tell two texts apart.
    std::size_t Glyphs(ScenePageKind kind) {
        device->draws.clear();
        DrawNoticeExtras({kind, 0});
        return Quads().size();
    }

private:
    Menu* saved_menu_ = nullptr;
};

TEST_F(TitlePageExtrasTest, EachPageShowsItsOwnTexts) {
    const struct {
        ScenePageKind page;
        int player;
        GameState state;
        int texts;
    } kCases[] = {
        {ScenePageKind::Root, -1, GameState::Menu, 0},        // no greeting without a player
        {ScenePageKind::Root, 0, GameState::Menu, 1},         // the greeting
        {ScenePageKind::Root, 0, GameState::Paused, 3},       // and the two pause texts
        {ScenePageKind::HighScore, 0, GameState::Paused, 0},  // neither off the root page
        {ScenePageKind::Players, 0, GameState::Paused, 0},
        {ScenePageKind::SavedGame, 0, GameState::Menu, 3},
        {ScenePageKind::EndOfPack, 0, GameState::Menu, 3},
        {ScenePageKind::Create, 0, GameState::Menu, 1},
        {ScenePageKind::CreateInfo, 0, GameState::Menu, 2},
        {ScenePageKind::Delete, 0, GameState::Menu, 1},  // the player's name
        {ScenePageKind::Delete, -1, GameState::Menu, 0},
        {ScenePageKind::Apply, 0, GameState::Menu, 2},
    };
    for (const auto& c : kCases) {
        g_gameApp.current_player = c.player;
        g_gameApp.state = c.state;
        EXPECT_EQ(TextDraws(c.page), c.texts)
            << "page " << static_cast<int>(c.page) << ", player " << c.player;
    }
}

TEST_F(TitlePageExtrasTest, EndOfPackLinesNameTheNextPackUntilEveryPresentPackIsDone) {
    g_gameApp.current_player = 0;
    g_gameApp.state = GameState::Menu;
    g_gameApp.pack_present[0] = g_gameApp.pack_present[1] = g_gameApp.pack_present[2] = false;
    // Pack 1 not completed: the lines name the pack done and the pack to go on with.
    const std::size_t going_on = Glyphs(ScenePageKind::EndOfPack);
    // Every present pack completed (only pack 1 here): the heading and two plain texts.
    g_gameApp.players[0].pack_completed[0] = 1;
    const std::size_t all_done = Glyphs(ScenePageKind::EndOfPack);
    EXPECT_EQ(all_done, 3 * std::strlen("TEXT"));
    EXPECT_GT(going_on, all_done);
    // An absent pack is never the one to go on with: with pack 2 absent nothing is left.
    g_gameApp.players[0].pack_completed[1] = 0;
    EXPECT_EQ(Glyphs(ScenePageKind::EndOfPack), all_done);
}

}  // namespace
