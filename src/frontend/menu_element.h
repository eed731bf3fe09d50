#pragma once
// One element of the menu: a button, a back button, a choice, a slider, a page title, a level tile, a
// player entry or the picture link. A page is nothing but the element its children name as parent.
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/texture.h"

// The kinds are single bits, but an element has exactly one.
enum class ElementType : std::int32_t {
    Button = 1,        // runs its callback; without one, opens its children as a page
    Back = 2,          // without a callback, returns to the page that holds the current page's opener
    Choice = 4,        // without a callback, shows its next value
    Slider = 8,        // a value 0..100 dragged with the mouse
    Header = 16,       // the page title: never highlighted, selected or hit
    LevelTile = 32,    // one level of a pack; locked above the level reached
    PlayerEntry = 64,  // one player profile; carries a check mark
    ImageLink = 128,   // the picture button
};

using MenuCallback = void (*)();

class MenuElement;

class MenuElementBase {
public:
    MenuElementBase() = default;
    MenuElementBase(const MenuElementBase&) = delete;
    MenuElementBase& operator=(const MenuElementBase&) = delete;
    // Releases the value list's nodes; the texts they point to belong to others.
    virtual ~MenuElementBase();

    gfx::Texture** picture = nullptr;  // level tiles: their page picture's slot, read when drawn
    float x = 0.0f;                    // design units; 0 stacks the element on its page's next line
    float y = 0.0f;
    float scale = 1.0f;
    float extra_scale = 0.0f;  // name style: the growth while checked or highlighted, set when drawn
    float char_width = 0.46f;  // hit width factor of the text
    std::int32_t id = 0;
    std::int32_t child_count = 0;  // id-bearing children added so far; never lowered
    bool disabled = false;
    bool centred = true;
    bool visible = true;
    ElementType kind = ElementType::Button;
    bool highlighted = false;
    bool check_mark = false;
    char text[256] = {};
    MenuCallback callback = nullptr;
    MenuElement* parent = nullptr;  // null: the root page
    float cell_width = 0.0f;        // tiles and the picture link: 0 means 200 x 150
    float cell_height = 0.0f;
    std::int32_t cell_x = 0;
    std::int32_t cell_y = 0;
    bool name_style = false;
    float value_width = 0.0f;  // 110 for sliders, 300 for choices
    char value_text[256] = {};
    LinkedList<const char>* values = nullptr;  // choices: the value texts, owned elsewhere
};

class MenuElement : public MenuElementBase {
public:
    float slider_value = 0.0f;  // 0..100
    float knob_x = 0.0f;        // screen pixels
};
