#pragma once
// The menu built from the generated menu files on no device, with scripted input on a manual clock:
// packs 2 and 4 present, pack 3 absent, three 16-bit and three 32-bit display modes, 1024 x 768.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_fixture.h"
#include "frontend/menu.h"
#include "frontend/menu_geometry.h"
#include "platform/input/key_codes.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/world/machine.h"
#include "state/current_game.h"

class MenuTest : public InputTest {
public:
    void SetUp() override {
        InputTest::SetUp();
        os::SetMessageBoxesVisible(false);
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        GameApp& app = g_gameApp;
        app.english = true;
        app.windowed = true;
        app.use_32bit_colour = false;
        app.has_32bit_modes = true;
        app.pack_present[0] = true;
        app.pack_present[1] = false;
        app.pack_present[2] = true;
        app.current_pack = 0;
        app.current_player = -1;
        app.last_player_index = -1;
        for (PlayerRecord& p : app.players) {
            p = PlayerRecord{};
        }
        const char* names[] = {"640x480", "800x600", "1024x768"};
        for (int i = 0; i < 6; ++i) {
            std::snprintf(app.mode_names[i], sizeof app.mode_names[i], "%s", names[i % 3]);
        }
        app.mode_count_16 = 3;
        app.mode_count = 6;
        app.mode_index = 2;
        app.current_mode = gfx::DisplayMode{1024, 768, 0, gfx::FMT_R5G6B5};
        g_graphics2D.scrollbar_length = Graphics2D::kScrollbarLength;
        g_audio.music_volume = 50;
        g_audio.sound_volume = 70;
        g_machine.key_speed = 200.0f;
        g_machine.mouse_factor = 0.5f;
        g_currentGame = CurrentGame{};
        delete g_menu;
        g_menu = new Menu;
        Menu::last_hover_element = nullptr;
        g_input.SetCursor(0.0f, 0.0f);  // over no element of any page
    }
    void TearDown() override {
        g_graphics2D.scrollbar_length = 0;
        os::SetBaseFolder("");
        InputTest::TearDown();
    }

    // Profiles named in order, each with level `reached` reached in every pack; the first is current.
    void AddPlayers(std::initializer_list<const char*> names, int reached = 1) {
        GameApp& app = g_gameApp;
        for (const char* name : names) {
            PlayerRecord& p = app.players[++app.last_player_index];
            std::snprintf(p.name, sizeof p.name, "%s", name);
            for (int pack = 0; pack < 4; ++pack) {
                p.last_level[pack] = reached;
                p.highest_level[pack] = reached;
            }
        }
        app.current_player = 0;
    }
    void Build() {
        g_menu->Build();
        ApplyDisplaySettingsToMenu();
    }

    // One pass of the main loop and the menu's frame, input then hover; with a key, the key is held for
    // that frame and released for the next.
    void Frame(int code = 0) {
        if (code != 0) {
            keyboard->Press(code);
        }
        MenuFrame();
        if (code != 0) {
            keyboard->Release(code);
            MenuFrame();
        }
    }
    void MenuFrame() {
        PassAt(t += 0.05);
        g_menu->HandleInput();
        g_menu->HandleHover();
    }
    // The pointer to (x, y) as the window puts it there, with the device's movement.
    void MoveTo(float x, float y) {
        mouse->Move(1, 0);
        g_input.SetCursor(x, y);
    }
    void Click() {
        mouse->Press(0);
        MenuFrame();
        mouse->Release(0);
        MenuFrame();
    }

    // The element of `page` with this text.
    static MenuElement* On(const MenuElement* page, const char* text) {
        for (ListNode<MenuElement>* node = g_menu->elements->head; node != nullptr; node = node->next) {
            if (node->value->parent == page && std::strcmp(node->value->text, text) == 0) {
                return node->value;
            }
        }
        return nullptr;
    }
    static const char* Highlighted(const MenuElement* page) {
        const MenuElement* e = g_menu->HighlightedElement(page, true, true);
        return e != nullptr ? e->text : "";
    }

    double t = 10.0;
};
