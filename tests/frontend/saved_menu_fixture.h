#pragma once
// The menu built from the generated menu.ini on the null device, over the game in a known state, with a
// temporary save folder and the four generated packs present.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_fixture.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/world/play_field.h"

class SavedMenuTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        char pattern[] = "/tmp/korvalinth-menu-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        save_root = pattern;
        GameApp& app = g_gameApp;
        std::snprintf(app.save_folder, sizeof app.save_folder, "%s/", save_root.c_str());
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        os::SetMessageBoxesVisible(false);
        for (int pack = 0; pack < 4; ++pack) {
            std::snprintf(app.pack_folders[pack], sizeof app.pack_folders[pack], "LevelPack_%d\\levels\\",
                          pack + 1);
        }
        for (bool& present : app.pack_present) {
            present = true;
        }
        app.last_player_index = -1;
        app.previous_player = 0;
        app.current_pack = 0;
        app.state = GameState::Menu;
        app.paused_from = GameState::Playing;
        std::strcpy(g_currentGame.high_score_texts[0], "xxx");
        g_playField.Clear();
    }
    void TearDown() override {
        g_playField.Clear();
        g_menu->DestroyFont();
        os::SetBaseFolder("");
        g_gameApp.save_folder[0] = '\0';
        std::filesystem::remove_all(save_root);
        AppTest::TearDown();
    }

    // `names` become the profiles 0.. in their start state, the first current; then the menu is built.
    void Build(std::initializer_list<const char*> names = {}) {
        GameApp& app = g_gameApp;
        int record = 0;
        for (const char* name : names) {
            PlayerRecord& p = app.players[record++];
            std::snprintf(p.name, sizeof p.name, "%s", name);
            for (int pack = 0; pack < 4; ++pack) {
                p.last_level[pack] = p.highest_level[pack] = 1;
            }
        }
        app.last_player_index = record - 1;
        app.current_player = record > 0 ? 0 : -1;
        ASSERT_TRUE(g_menu->Build());
    }

    const MenuHandles& H() const { return g_menu->handles; }
    MenuElement* Page() const { return g_menu->current_page; }
    // The players page's entries, in order.
    std::vector<MenuElement*> Entries() const {
        std::vector<MenuElement*> out;
        for (ListNode<MenuElement>* n = g_menu->elements->head; n != nullptr; n = n->next) {
            if (n->value->kind == ElementType::PlayerEntry) {
                out.push_back(n->value);
            }
        }
        return out;
    }
    // As a click does it: the element is the page's one highlight, then its callback runs.
    static void Click(MenuElement* e) {
        g_menu->ClearHighlights();
        e->highlighted = true;
        e->callback();
    }
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            g_gameApp.TypeNameCharacter(static_cast<unsigned char>(*c));
        }
    }

    std::string save_root;
};
