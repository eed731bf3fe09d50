// The title scene knows the page shown by the menu's handles, not by texts.
#include "app/scene_page.h"
#include "menu_fixture.h"

namespace {

class ScenePageTest : public MenuTest {};

TEST_F(ScenePageTest, TheSceneNamesThePageTheMenuShows) {
    Build();
    Menu& m = *g_menu;
    const MenuHandles& h = m.handles;
    // Each row pairs a menu handle with the kind and pack expected for it. The two level pages
    // show that the pack is the first index of level_pages: [3][2] gives pack 3, whatever the
    // second index.
    const struct {
        MenuElement* page;
        ScenePageKind kind;
        int pack;
    } cases[] = {{nullptr, ScenePageKind::Root, 0},
                 {h.saved_game_opener, ScenePageKind::SavedGame, 0},
                 {h.end_of_pack_opener, ScenePageKind::EndOfPack, 0},
                 {h.create_button, ScenePageKind::Create, 0},
                 {h.high_scores_opener, ScenePageKind::HighScore, 0},
                 {h.help_pages[4], ScenePageKind::HelpFeatures, 0},
                 {h.level_pages[0][0], ScenePageKind::LevelPage, 0},
                 {h.level_pages[3][2], ScenePageKind::LevelPage, 3},
                 {h.options_opener, ScenePageKind::Other, 0}};
    for (const auto& c : cases) {
        // The page is set directly, without a click, because ShownScenePage takes no argument and
        // has to find it through the menu.
        m.current_page = c.page;
        const ScenePage shown = ShownScenePage();
        // The root page is a null pointer with no text to print.
        EXPECT_EQ(shown.kind, c.kind) << (c.page != nullptr ? c.page->text : "root");
        EXPECT_EQ(shown.pack, c.pack);
    }
}

}  // namespace
