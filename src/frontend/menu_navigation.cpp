// The highlight under the arrow keys and the mouse, and what activating an element does by its kind.
// Walks keep their place in locals: a callback may re-enter the game or delete player entries, so no
// walk of the element list outlives one.
#include <cstring>

#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "frontend/player_profiles.h"
#include "platform/input/key_codes.h"
#include "state/current_game.h"

namespace {

constexpr int kSoundActivate = 24;
constexpr int kSoundMove = 25;

bool Selectable(const MenuElement& e, const MenuElement* page) {
    return e.parent == page && e.kind != ElementType::Header && e.visible && !e.disabled;
}

void PlaySound(int number) {
    g_audio.Play(number, false, true);
}

}  // namespace

MenuElement* Menu::HighlightedElement(const MenuElement* page, bool first, bool no_fallback) const {
    MenuElement* first_found = nullptr;
    MenuElement* last_found = nullptr;
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement* e = node->value;
        if (!Selectable(*e, page)) {
            continue;
        }
        if (e->highlighted) {
            return e;
        }
        if (first_found == nullptr) {
            first_found = e;
        }
        last_found = e;
    }
    if (no_fallback) {
        return nullptr;
    }
    return first ? first_found : last_found;
}

MenuElement* Menu::MoveHighlight(const MenuElement* page, bool forward) {
    // Locked tiles are passed over by every key step: the first highlight, the steps and the wraps.
    const auto reachable = [&](const MenuElement& e) { return Selectable(e, page) && !IsLockedTile(e); };
    MenuElement* current = nullptr;
    MenuElement* first = nullptr;
    MenuElement* last = nullptr;
    MenuElement* before = nullptr;  // the last reachable element before the highlighted one
    MenuElement* after = nullptr;   // the first reachable element after it
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement* e = node->value;
        if (current == nullptr && e->highlighted && Selectable(*e, page)) {
            current = e;
            continue;
        }
        if (!reachable(*e)) {
            continue;
        }
        if (first == nullptr) {
            first = e;
        }
        last = e;
        if (current == nullptr) {
            before = e;
        } else if (after == nullptr) {
            after = e;
        }
    }
    if (current == nullptr) {
        // Either direction starts on the first element.
        if (first != nullptr) {
            first->highlighted = true;
        }
        return first;
    }
    current->highlighted = false;
    MenuElement* next = forward ? after : before;
    if (next != nullptr) {
        next->highlighted = true;
        return next;
    }
    // Off the end: wrap round.
    MenuElement* wrapped = forward ? first : last;
    if (wrapped == nullptr && reachable(*current)) {
        wrapped = current;
    }
    if (wrapped != nullptr) {
        wrapped->highlighted = true;
    }
    return nullptr;
}

void Menu::HandleInput() {
    InputDevice& input = g_input;
    if (input.KeyPressed(DIK_UP) || input.KeyPressed(DIK_LEFT)) {
        MoveHighlight(current_page, false);
        keyboard_mode = true;
        PlaySound(kSoundMove);
        return;
    }
    if (input.KeyPressed(DIK_DOWN) || input.KeyPressed(DIK_RIGHT)) {
        MoveHighlight(current_page, true);
        keyboard_mode = true;
        PlaySound(kSoundMove);
        return;
    }
    // Enter on the create page confirms the typed name; the press is then spent, so the query below
    // sees it no more.
    if (current_page != nullptr && current_page == handles.create_button && input.KeyPressed(DIK_RETURN)) {
        OnCreateConfirm();
    }
    const bool activated = input.KeyPressed(DIK_RETURN) || input.MouseClicked(0);
    if (!activated || g_currentGame.game_over) {
        return;
    }
    MenuElement* e = HighlightedElement(current_page, true, true);
    if (e == nullptr || IsLockedTile(*e)) {
        return;
    }
    PlaySound(kSoundActivate);
    if (e->callback != nullptr) {
        if (e->kind == ElementType::LevelTile) {
            const std::int32_t n = LevelTileNumber(e->text);
            g_currentGame.level = static_cast<std::uint8_t>(n >= 1 && n <= 100 ? n : 1);
        }
        // The callback alone, even on an element with children; it may start a level or delete entries,
        // so nothing of `e` is used after it.
        e->callback();
        return;
    }
    switch (e->kind) {
        case ElementType::PlayerEntry:
            UncheckAll();
            e->check_mark = true;
            break;
        case ElementType::Back:
            current_page = e->parent != nullptr ? e->parent->parent : nullptr;
            break;
        case ElementType::Choice:
            NextChoice(e, e->value_text);
            break;
        default:
            if (e->child_count > 0) {
                current_page = e;
                if (e == handles.high_scores_opener) {
                    g_highScores.Load("HighScores.dat", 0);
                }
            }
            break;
    }
}

void Menu::HandleHover() {
    const input::MouseState& moved = g_input.mouse_state;
    if (moved.x != 0 || moved.y != 0 || moved.z != 0) {
        keyboard_mode = false;
    }
    if (keyboard_mode) {
        return;
    }
    MenuElement* hit = HitTest(current_page);
    if (hit != nullptr) {
        if (MenuElement* highlighted = HighlightedElement(current_page, true, true)) {
            highlighted->highlighted = false;
        }
        hit->highlighted = true;
        if (hit != last_hover_element) {
            last_hover_element = hit;
            PlaySound(kSoundMove);
        }
        return;
    }
    last_hover_element = nullptr;
    if (MenuElement* highlighted = HighlightedElement(current_page, true, true)) {
        highlighted->highlighted = false;
    }
}
