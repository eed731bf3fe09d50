// The page tree as menu.ini and menu_rus.ini build it: ids, handles, places, values and visibility.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace {

namespace fs = std::filesystem;

class MenuBuildTest : public MenuTest {};

TEST_F(MenuBuildTest, BothFilesBuildTheTreeTheGameNames) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "menu.ini" : "menu_rus.ini");
        SetUp();
        g_gameApp.english = english;
        AddPlayers({"Anna", "Boris"});
        Build();
        const Menu& m = *g_menu;
        const MenuHandles& h = m.handles;

        // Root ids: the main header 1, items 2..8; the players button and its page count on their own.
        EXPECT_EQ(h.saved_game_opener->id, 1);
        const MenuElement* root_items[] = {h.pack_page_opener,   h.options_opener, h.help_opener,
                                           h.high_scores_opener, h.exit_opener,    h.continue_button,
                                           h.editor_button};
        for (int i = 0; i < 7; ++i) {
            ASSERT_NE(root_items[i], nullptr) << i;
            EXPECT_EQ(root_items[i]->id, i + 2);
            EXPECT_STREQ(root_items[i]->text, m.Text(MenuSection::main, i + 1));
        }
        EXPECT_EQ(g_gameApp.editor_enabled, 1);
        EXPECT_EQ(h.players_opener->id, 1);
        EXPECT_TRUE(h.players_opener->name_style);
        EXPECT_EQ(h.create_button->id, 12);
        EXPECT_EQ(h.delete_button->id, 13);
        EXPECT_EQ(m.FirstPlayerEntryId(h.players_opener), 16);
        ASSERT_NE(m.FindPlayerEntry(17), nullptr);
        EXPECT_STREQ(m.FindPlayerEntry(17)->text, "Boris");
        EXPECT_EQ(h.image_link, nullptr);  // no link pictures without a device

        // Next buttons and help pages by id; pack 3 is absent and has no pages.
        const int next_ids[4][4] = {
            {223, 2234, 22344, 223444}, {233, 2334, 23344, 233444}, {}, {253, 2534, 25344, 253444}};
        for (int p = 0; p < 4; ++p) {
            for (int k = 0; k < 5; ++k) {
                if (p == 2) {
                    EXPECT_EQ(h.level_pages[p][k], nullptr);
                    continue;
                }
                ASSERT_NE(h.level_pages[p][k], nullptr) << p << " " << k;
                EXPECT_EQ(h.level_pages[p][k]->id, k == 0 ? 22 + p : next_ids[p][k - 1]);
            }
        }
        const int help_ids[7] = {4, 43, 434, 4344, 43444, 434444, 4344444};
        for (int i = 0; i < 7; ++i) {
            ASSERT_NE(h.help_pages[i], nullptr);
            EXPECT_EQ(h.help_pages[i]->id, help_ids[i]);
        }

        // The pack page: packs 2 and 4 on lines shifted by 5 and 10, pack 3 hidden.
        const float pack_y[4] = {40.0f, 45.0f, 45.0f, 50.0f};
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(h.pack_buttons[p]->y, pack_y[p]) << p;
            EXPECT_EQ(h.pack_buttons[p]->visible, p != 2) << p;
        }

        // Every handle is what the shipped text finds.
        const struct {
            const MenuElement* handle;
            MenuSection section;
            int item;
        } named[] = {
            {h.saved_game_opener, MenuSection::main, 0},
            {h.players_opener, MenuSection::main, 8},
            {h.end_of_pack_opener, MenuSection::last_game, 0},
            {h.create_button, MenuSection::players, 1},
            {h.delete_button, MenuSection::players, 2},
            {h.create_info_opener, MenuSection::create, 2},
            {h.graphics_opener, MenuSection::options, 1},
            {h.controls_opener, MenuSection::options, 2},
            {h.audio_opener, MenuSection::options, 3},
            {h.apply_opener, MenuSection::graphics, 4},
            {h.window_choice, MenuSection::graphics, 1},
            {h.mode_choice, MenuSection::graphics, 2},
            {h.depth_choice, MenuSection::graphics, 3},
            {h.music_slider, MenuSection::audio, 1},
            {h.sound_slider, MenuSection::audio, 2},
            {h.key_speed_slider, MenuSection::controls, 1},
            {h.mouse_slider, MenuSection::controls, 2},
            {h.pack_buttons[0], MenuSection::levels_pack, 1},
            {h.pack_buttons[3], MenuSection::levels_pack, 4},
        };
        for (const auto& n : named) {
            EXPECT_EQ(m.FindByText(m.Text(n.section, n.item)), n.handle) << m.Text(n.section, n.item);
        }

        // The controls sliders stand further left for the longer Russian labels.
        EXPECT_EQ(h.key_speed_slider->x, english ? -260.0f : -327.0f);
        EXPECT_EQ(h.key_speed_slider->slider_value, 50.0f);
        EXPECT_EQ(h.mouse_slider->slider_value, 37.5f);
        EXPECT_EQ(h.music_slider->slider_value, 50.0f);

        // Only the 16-bit names are offered; the shown values are the display settings.
        int modes = 0;
        for (ListNode<const char>* v = h.mode_choice->values->head; v != nullptr; v = v->next) {
            EXPECT_EQ(v->value, g_gameApp.mode_names[modes]);
            ++modes;
        }
        EXPECT_EQ(modes, 3);
        EXPECT_STREQ(h.mode_choice->value_text, "1024x768");
        EXPECT_STREQ(h.depth_choice->value_text, "16");
        EXPECT_STREQ(h.window_choice->value_text, m.Text(MenuSection::fullscreen, 2));

        // Tiles: no id, the page picture's slot, the sheet transposed; pack 4's second page its own slot.
        const MenuElement* tile = On(h.level_pages[0][0], "9");  // screen row 1, column 3
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->id, 0);
        EXPECT_EQ(tile->x, 572.0f);
        EXPECT_EQ(tile->y, 382.0f);
        EXPECT_EQ(tile->cell_x, 1);
        EXPECT_EQ(tile->cell_y, 3);
        EXPECT_EQ(tile->scale, 0.9f);
        EXPECT_EQ(tile->picture, &g_graphics2D.level_pictures[0][0]);
        EXPECT_EQ(On(h.level_pages[3][1], "21")->picture, &g_graphics2D.level_pictures[3][1]);

        // At the end: the continue button hidden, the root page, nothing highlighted.
        EXPECT_FALSE(h.continue_button->visible);
        EXPECT_EQ(m.current_page, nullptr);
        for (ListNode<MenuElement>* node = m.elements->head; node != nullptr; node = node->next) {
            ASSERT_FALSE(node->value->highlighted) << node->value->text;
        }
        TearDown();
    }
}

// A page the tree names is built from its own section; the high-score page is one of them.
TEST_F(MenuBuildTest, EveryPageOpenerHoldsItsTitleAndBack) {
    Build();
    const Menu& m = *g_menu;
    const MenuHandles& h = m.handles;
    const struct {
        const MenuElement* opener;
        MenuSection section;
    } pages[] = {
        {h.high_scores_opener, MenuSection::high_scores},   {h.exit_opener, MenuSection::exit},
        {h.create_info_opener, MenuSection::create_info},   {h.apply_opener, MenuSection::apply},
        {h.end_of_pack_opener, MenuSection::continue_game}, {h.help_pages[6], MenuSection::help_credits}};
    for (const auto& page : pages) {
        EXPECT_NE(On(page.opener, m.Text(page.section, 0)), nullptr) << m.Text(page.section, 0);
        EXPECT_NE(On(page.opener, m.Text(page.section, 1)), nullptr) << m.Text(page.section, 1);
    }
}

// A player sees a tile for every level of a pack and for nothing else, and no next button to a page
// without tiles.
TEST_F(MenuBuildTest, LevelPagesShowTheLevelsOfThePacksAndNoMore) {
    AddPlayers({"Anna"}, 100);
    Build();
    const MenuHandles& h = g_menu->handles;
    for (int p : {0, 1, 3}) {
        SCOPED_TRACE("pack " + std::to_string(p + 1));
        const fs::path folder =
            fs::path(KORVALINTH_GAME_DIR) / ("LevelPack_" + std::to_string(p + 1)) / "levels";
        int levels = 0;
        while (fs::exists(folder / ("level_" + std::to_string(levels + 1) + ".bbl"))) {
            ++levels;
        }
        ASSERT_GT(levels, 0);
        std::vector<int> shown;
        for (int k = 0; k < 5; ++k) {
            bool has_tiles = false;
            for (ListNode<MenuElement>* node = g_menu->elements->head; node != nullptr; node = node->next) {
                const MenuElement& e = *node->value;
                if (e.parent == h.level_pages[p][k] && e.kind == ElementType::LevelTile && e.visible) {
                    shown.push_back(LevelTileNumber(e.text));
                    has_tiles = true;
                }
            }
            if (k > 0) {
                // The page before leads here only when there is something to play.
                EXPECT_EQ(h.level_pages[p][k]->visible, has_tiles) << "next button to page " << k + 1;
            }
        }
        std::vector<int> all(static_cast<std::size_t>(levels));
        for (int n = 0; n < levels; ++n) {
            all[static_cast<std::size_t>(n)] = n + 1;
        }
        EXPECT_EQ(shown, all);
    }
}

TEST_F(MenuBuildTest, ShortAndMissingFilesBuildWithoutAFault) {
    char pattern[] = "/tmp/korvalinth-menu-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "data");
    {
        std::ofstream(root / "data/menu.ini")
            << "[main]\neditor = 0\nitem_1 = Play\nitem_2 = xxx\nitem_3 = Late\n";
    }
    os::SetBaseFolder(root.string());
    Build();
    const Menu& m = *g_menu;
    const MenuHandles& h = m.handles;
    EXPECT_EQ(g_gameApp.editor_enabled, 0);
    EXPECT_EQ(h.editor_button, nullptr);
    EXPECT_STREQ(m.Text(MenuSection::main, 0), "");  // an empty main title
    EXPECT_STREQ(m.Text(MenuSection::main, 1), "Play");
    EXPECT_STREQ(m.Text(MenuSection::main, 2), "xxx");
    EXPECT_STREQ(m.Text(MenuSection::main, 3), "");  // not read after the first "xxx"
    EXPECT_STREQ(m.Text(MenuSection::options, 0), "xxx");
    EXPECT_STREQ(m.Text(MenuSection::options, 1), "xxx");
    EXPECT_STREQ(m.Text(MenuSection::options, 2), "");
    EXPECT_EQ(m.FirstPlayerEntryId(h.players_opener), 0);  // no profile, no entries
    // The main title is empty, so its text names the root page; the handle still is the saved-game page.
    ASSERT_NE(h.saved_game_opener, nullptr);
    EXPECT_STREQ(h.saved_game_opener->text, "");
    EXPECT_NE(On(h.saved_game_opener, "xxx"), nullptr);

    fs::remove(root / "data/menu.ini");
    delete g_menu;
    g_menu = new Menu;
    Build();
    EXPECT_STREQ(g_menu->Text(MenuSection::main, 1), "xxx");
    EXPECT_EQ(g_menu->handles.editor_button, nullptr);
    fs::remove_all(root);
}

}  // namespace
