// The menu's elements: the adders and their ids, the lookups, and the page and check-mark operations.
#include "frontend/menu.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "state/app_state.h"

Menu* g_menu = nullptr;
MenuElement* Menu::last_hover_element = nullptr;

namespace {

void CopyText(char (&slot)[256], const char* text) {
    std::snprintf(slot, sizeof slot, "%s", text != nullptr ? text : "");
}

}  // namespace

Menu::Menu() : elements(new LinkedList<MenuElement>) {}

Menu::~Menu() {
    last_hover_element = nullptr;
    delete elements;
}

MenuElement* Menu::NewElement(const char* text, MenuElement* parent, MenuCallback callback, ElementType kind,
                              float slider_value, float x, float y, float scale, bool centred,
                              gfx::Texture** picture, std::int32_t& root_counter) {
    auto* e = new (std::nothrow) MenuElement;
    if (e != nullptr && kind == ElementType::Choice) {
        e->values = new (std::nothrow) LinkedList<const char>;
        if (e->values == nullptr) {
            delete e;
            e = nullptr;
        }
    }
    if (e == nullptr) {
        std::fprintf(stderr, "menu: no memory for the element \"%s\"; it is left out\n", text);
        return nullptr;
    }
    if (kind == ElementType::Slider) {
        e->slider_value = slider_value;
        e->value_width = 110.0f;
    } else if (kind == ElementType::Choice) {
        e->value_width = 300.0f;
    }
    CopyText(e->text, text);
    e->callback = callback;
    e->x = x;
    e->y = y;
    e->kind = kind;
    e->scale = scale;
    e->centred = centred;
    e->parent = parent;
    e->picture = picture;

    if (parent == nullptr) {
        e->id = ++root_counter;
    } else if (kind != ElementType::LevelTile) {
        // Tiles take no id and leave the count alone, so the buttons after them keep short ids.
        ++parent->child_count;
        e->id = parent->id * 10 + parent->child_count;
    }

    const std::size_t length = std::strlen(e->text);
    const float width = length >= 4 ? 1.0f : length >= 2 ? 0.5f : length == 1 ? 0.25f : 1.0f;
    e->char_width = width * 0.46f;

    elements->Append(e);
    ++element_count;
    return e;
}

MenuElement* Menu::AddElement(const char* text, MenuElement* parent, MenuCallback callback, ElementType kind,
                              float slider_value, float x, float y, float scale, bool centred,
                              gfx::Texture** picture) {
    return NewElement(text, parent, callback, kind, slider_value, x, y, scale, centred, picture, element_ids);
}

MenuElement* Menu::AddNamedElement(const char* text, MenuElement* parent, MenuCallback callback,
                                   ElementType kind, float slider_value, float x, float y, float scale,
                                   bool centred, gfx::Texture** picture, bool name_style) {
    MenuElement* e =
        NewElement(text, parent, callback, kind, slider_value, x, y, scale, centred, picture, named_ids);
    if (e != nullptr) {
        e->name_style = name_style;
    }
    return e;
}

MenuElement* Menu::AddTileElement(const char* text, MenuElement* parent, MenuCallback callback,
                                  ElementType kind, float slider_value, float x, float y, float scale,
                                  bool centred, gfx::Texture** picture, float cell_width, float cell_height,
                                  std::int32_t cell_x, std::int32_t cell_y) {
    MenuElement* e =
        NewElement(text, parent, callback, kind, slider_value, x, y, scale, centred, picture, tile_ids);
    if (e != nullptr) {
        e->cell_width = cell_width;
        e->cell_height = cell_height;
        e->cell_x = cell_x;
        e->cell_y = cell_y;
    }
    return e;
}

void Menu::AddChoice(MenuElement* choice, const char* value) {
    if (choice == nullptr || choice->values == nullptr || value == nullptr) {
        return;
    }
    choice->values->Append(value);
    CopyText(choice->value_text, value);
}

bool Menu::NextChoice(MenuElement* choice, const char* current) {
    if (choice == nullptr || choice->values == nullptr) {
        return false;
    }
    for (ListNode<const char>* node = choice->values->head; node != nullptr; node = node->next) {
        if (std::strcmp(node->value, current) == 0) {
            const ListNode<const char>* next = node->next != nullptr ? node->next : choice->values->head;
            CopyText(choice->value_text, next->value);
            return true;
        }
    }
    // A shown value outside the list (a 32-bit mode the 16-bit names lack) would stick the choice for
    // good: it moves on to the first value.
    if (choice->values->head != nullptr) {
        CopyText(choice->value_text, choice->values->head->value);
        return true;
    }
    return false;
}

MenuElement* Menu::FindByText(const char* text) const {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        if (std::strcmp(node->value->text, text) == 0) {
            return node->value;
        }
    }
    return nullptr;
}

MenuElement* Menu::FindById(std::int32_t id) const {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        if (node->value->id == id) {
            return node->value;
        }
    }
    return nullptr;
}

MenuElement* Menu::FindPlayerEntry(std::int32_t id) const {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        if (node->value->id == id && node->value->kind == ElementType::PlayerEntry) {
            return node->value;
        }
    }
    return nullptr;
}

void Menu::SetPage(const char* text) {
    current_page = text != nullptr && text[0] != '\0' ? FindByText(text) : nullptr;
}

void Menu::UncheckAll() {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        node->value->check_mark = false;
    }
}

void Menu::ClearHighlights() {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        node->value->highlighted = false;
    }
}

MenuElement* Menu::SetDisabled(MenuElement* element, bool disabled) {
    if (element != nullptr) {
        element->disabled = disabled;
        element->highlighted = false;
    }
    return element;
}

bool Menu::RemovePlayerEntry(MenuElement* page) {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement* e = node->value;
        if (e->kind == ElementType::PlayerEntry && e->parent == page) {
            // The hover must not keep naming an element that is gone.
            if (last_hover_element == e) {
                last_hover_element = nullptr;
            }
            elements->Remove(node);
            return true;
        }
    }
    return false;
}

std::int32_t Menu::CheckedPlayerEntryId(const MenuElement* page) const {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        const MenuElement* e = node->value;
        if (e->kind == ElementType::PlayerEntry && e->parent == page && e->check_mark) {
            return e->id;
        }
    }
    return 0;
}

std::int32_t Menu::FirstPlayerEntryId(const MenuElement* page) const {
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        const MenuElement* e = node->value;
        if (e->kind == ElementType::PlayerEntry && e->parent == page) {
            return e->id;
        }
    }
    return 0;
}

void Menu::ShowContinue(bool shown) {
    if (handles.continue_button != nullptr) {
        handles.continue_button->visible = shown;
    }
}

bool Menu::IsLockedTile(const MenuElement& tile) const {
    if (tile.kind != ElementType::LevelTile) {
        return false;
    }
    const std::int32_t n = LevelTileNumber(tile.text);
    const AppState& app = g_app;
    if (app.current_player < 0 || app.current_player >= kPlayerCount) {
        return true;
    }
    return n <= 0 || n > app.players[app.current_player].highest_level[app.PackIndex()];
}

std::int32_t LevelTileNumber(const char* text) {
    // Long digit runs stop growing once they are past any level, so nothing overflows.
    std::int32_t n = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
        if (n < 1000000) {
            n = n * 10 + (*c - '0');
        }
    }
    return n;
}

const char* Menu::Text(MenuSection section, int item) const {
    const MenuTextBlock& block = texts[static_cast<int>(section)];
    if (item <= 0) {
        return block.header;
    }
    return item <= MenuTextBlock::kItemCount ? block.items[item - 1] : "";
}
