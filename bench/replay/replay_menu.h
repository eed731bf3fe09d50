#pragma once
// The replay tool's menu side: the game started as the entry starts it (through the loading fade to the
// menu), the keys the menu and the name entry read, the mouse placed as the window reports it, and the
// menu's lines of the summary.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "frontend/menu.h"
#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/window/messages.h"

namespace replay {

inline const char* MenuScriptHelp() {
    return "  <frame> mouse at <x> <y>      the pointer to back-buffer pixel (x, y), as the window reports\n"
           "                                it, with the movement that takes it there\n"
           "  <frame> type <text>           each character pressed for a frame and released for one\n"
           "  menu key names: enter, backspace, a..z, 0..9, f1..f12, numpad0..numpad9, insert, delete,\n"
           "  home, end, lctrl, rctrl\n";
}

// The scan code of a key name beyond the play keys, -1 for none.
inline int MenuKeyCode(const std::string& name) {
    static const struct {
        const char* name;
        int code;
    } kKeys[] = {{"enter", DIK_RETURN},   {"backspace", DIK_BACK}, {"insert", DIK_INSERT},
                 {"delete", DIK_DELETE},  {"home", DIK_HOME},      {"end", DIK_END},
                 {"lctrl", DIK_LCONTROL}, {"rctrl", DIK_RCONTROL}, {"f1", DIK_F1},
                 {"f2", DIK_F2},          {"f3", DIK_F3},          {"f4", DIK_F4},
                 {"f8", DIK_F8},          {"f9", DIK_F9},          {"f10", DIK_F10},
                 {"f11", DIK_F11},        {"f12", DIK_F12}};  // f5 .. f7 are play keys
    for (const auto& key : kKeys) {
        if (name == key.name) {
            return key.code;
        }
    }
    static const int kNumpad[10] = {DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4,
                                    DIK_NUMPAD5, DIK_NUMPAD6, DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9};
    if (name.size() == 7 && name.rfind("numpad", 0) == 0 &&
        std::isdigit(static_cast<unsigned char>(name[6]))) {
        return kNumpad[name[6] - '0'];
    }
    // Letters and digits by the character the English layout gives them.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        const auto wanted = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
        for (int code = 1; code < 0x40; ++code) {
            if (CharacterForKey(code, true) == wanted) {
                return code;
            }
        }
    }
    return -1;
}

// The scan codes that type `text` in the English layout; false on a character no key gives.
inline bool TypedKeys(const std::string& text, std::vector<int>& codes) {
    for (const char c : text) {
        const int code = c == ' ' ? DIK_SPACE : MenuKeyCode(std::string(1, c));
        if (code < 0) {
            return false;
        }
        codes.push_back(code);
    }
    return true;
}

// The pointer to (x, y) as the window's mouse-move message puts it there, with the device movement a
// real mouse would report on the way, so that keyboard mode ends.
inline void MoveMouseTo(int x, int y, input::ScriptedMouse& mouse) {
    GameApp& app = g_gameApp;
    mouse.Move(x - static_cast<int>(g_input.cursor_x), y - static_cast<int>(g_input.cursor_y));
    if (app.window != nullptr) {
        app.MsgProc(app.window, window::WM_MOUSEMOVE, 0, window::MakeLong(x, y));
    } else {
        g_input.SetCursor(static_cast<float>(x), static_cast<float>(y));
    }
}

// Before start-up: one profile, "Replay", that has reached level `reached` in every pack (none for 0),
// as a settings file would bring it.
inline void PrepareMenuStart(int reached) {
    GameApp& app = g_gameApp;
    for (PlayerRecord& p : app.players) {
        p = PlayerRecord{};
    }
    app.current_player = -1;
    app.last_player_index = -1;
    if (reached > 0) {
        PlayerRecord& p = app.players[0];
        std::snprintf(p.name, sizeof p.name, "Replay");
        for (int pack = 0; pack < 4; ++pack) {
            p.last_level[pack] = reached;
            p.highest_level[pack] = reached;
        }
        app.current_player = 0;
        app.last_player_index = 0;
    }
}

// After start-up: the frames run from the first one, as the entry's loop runs them, through the
// loading fade to the menu.
inline void FinishMenuStart() {
    GameApp& app = g_gameApp;
    app.state = GameState::Starting;
    app.active = true;
    app.previous_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
}

// The page shown, named by its title (the root page by name).
inline std::string MenuPageName(const Menu& menu) {
    if (menu.current_page == nullptr) {
        return "root";
    }
    for (ListNode<MenuElement>* node = menu.elements->head; node != nullptr; node = node->next) {
        const MenuElement& e = *node->value;
        if (e.parent == menu.current_page && e.kind == ElementType::Header) {
            return std::string("\"") + e.text + "\" (opened by \"" + menu.current_page->text + "\")";
        }
    }
    return std::string("opened by \"") + menu.current_page->text + "\"";
}

// The per-frame figures of the last `window` frames (all, when fewer): mean and worst.
inline std::string FrameCost(const char* what, const std::vector<double>& ms, std::size_t window) {
    const std::size_t first = ms.size() > window ? ms.size() - window : 0;
    double sum = 0.0;
    double worst = 0.0;
    for (std::size_t i = first; i < ms.size(); ++i) {
        sum += ms[i];
        worst = ms[i] > worst ? ms[i] : worst;
    }
    const std::size_t n = ms.size() - first;
    char text[160];
    std::snprintf(text, sizeof text, "%s over the last %zu frames: mean %.3f, max %.3f\n", what, n,
                  n == 0 ? 0.0 : sum / static_cast<double>(n), worst);
    return text;
}

inline std::string MenuSummary(const Menu& menu, const std::vector<double>& cpu_ms) {
    const MenuElement* h = menu.HighlightedElement(menu.current_page, true, true);
    return "menu page " + MenuPageName(menu) + "\nmenu highlighted " +
           (h != nullptr ? std::string("\"") + h->text + "\"" : std::string("none")) + "\n" +
           FrameCost("cpu ms per frame (all threads)", cpu_ms, 100);
}

}  // namespace replay
