#pragma once
// The front end: every element of every page in one list, the menu.ini texts, the current page and the
// mapping from the 1024 x 768 design space to the back buffer. One object, g_menu, made at start-up.
#include <cstdint>

#include "engine/linked_list.h"
#include "frontend/menu_element.h"
#include "frontend/menu_handles.h"

class TextureFont;

// The texts of one menu.ini section.
struct MenuTextBlock {
    static constexpr int kItemCount = 25;
    static constexpr int kSlotSize = 255;
    char header[kSlotSize];
    char items[kItemCount][kSlotSize];  // items[0] is item_1
};

// The menu's text blocks, in the order the menu holds them.
enum class MenuSection : std::int32_t {
    main,
    last_game,
    continue_game,
    levels_1,
    levels_2,
    levels_3,
    levels_4,
    levels_5,
    options,
    high_scores,
    graphics,
    fullscreen,
    audio,
    controls,
    exit,
    players,
    create,
    delete_,  // [delete]
    create_info,
    apply,
    levels_pack,
    help_controls,
    help_bonuses_1,
    help_bonuses_2,
    help_bonuses_3,
    help_features,
    help_blocks,
    help_credits,
    count,
};

class Menu {
public:
    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The three adders fill a new element, give it its id and append it; each returns the element, or
    // null (logged) when it could not be allocated.
    MenuElement* AddElement(const char* text, MenuElement* parent, MenuCallback callback, ElementType kind,
                            float slider_value, float x, float y, float scale, bool centred,
                            gfx::Texture** picture);
    MenuElement* AddNamedElement(const char* text, MenuElement* parent, MenuCallback callback,
                                 ElementType kind, float slider_value, float x, float y, float scale,
                                 bool centred, gfx::Texture** picture, bool name_style);
    MenuElement* AddTileElement(const char* text, MenuElement* parent, MenuCallback callback,
                                ElementType kind, float slider_value, float x, float y, float scale,
                                bool centred, gfx::Texture** picture, float cell_width, float cell_height,
                                std::int32_t cell_x, std::int32_t cell_y);

    // Appends a value (kept by pointer) to a choice and shows it.
    void AddChoice(MenuElement* choice, const char* value);
    // Shows the value after `current` (after the last: the first); a text not among the values changes
    // nothing.
    bool NextChoice(MenuElement* choice, const char* current);

    // Lookups return the first match in creation order, or null.
    MenuElement* FindByText(const char* text) const;
    MenuElement* FindById(std::int32_t id) const;
    MenuElement* FindPlayerEntry(std::int32_t id) const;
    // The page opened by the element with this text; "" is the root page.
    void SetPage(const char* text);
    void UncheckAll();
    void ClearHighlights();
    MenuElement* SetDisabled(MenuElement* element, bool disabled);
    // Removes and releases the page's first player entry; false when it has none.
    bool RemovePlayerEntry(MenuElement* page);
    std::int32_t CheckedPlayerEntryId(const MenuElement* page) const;
    std::int32_t FirstPlayerEntryId(const MenuElement* page) const;

    // The page's highlighted element; without one, null when `no_fallback`, else the first (or the
    // last) selectable element, not highlighted.
    MenuElement* HighlightedElement(const MenuElement* page, bool first, bool no_fallback) const;
    // One key step of the highlight; null when it wrapped.
    MenuElement* MoveHighlight(const MenuElement* page, bool forward);
    // This frame's arrow keys, Enter and click.
    void HandleInput();
    // This frame's hover: the element under the cursor takes the highlight.
    void HandleHover();

    // Reads menu.ini (or menu_rus.ini) and builds every page once.
    bool Build();

    // Layout and drawing.
    void CreateFont(const char* face, std::int32_t height, float origin_x, float origin_y);
    void InvalidateFont();
    void RestoreFont();
    void DestroyFont();
    void UpdateSliderKnobs();
    void Animate(float dt);
    void Draw(float dt);
    // The page's element under the cursor, or null; drags the slider whose track is under it.
    MenuElement* HitTest(const MenuElement* page);

    // The root page's continue button, shown while a game is paused.
    void ShowContinue(bool shown);

    // Whether a level tile stands for a level the current player cannot play yet.
    bool IsLockedTile(const MenuElement& tile) const;
    // A menu.ini text: item 0 is the header, 1.. the items.
    const char* Text(MenuSection section, int item) const;

    float slider_track_factor = 0.6f;
    std::int32_t element_count = 0;
    bool keyboard_mode = false;
    LinkedList<MenuElement>* elements = nullptr;
    MenuTextBlock texts[static_cast<int>(MenuSection::count)] = {};
    MenuElement* current_page = nullptr;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float centre_x = 0.0f;
    float top_y = 0.0f;
    MenuHandles handles;

    // The element the last hover test found under the cursor.
    static MenuElement* last_hover_element;

private:
    MenuElement* NewElement(const char* text, MenuElement* parent, MenuCallback callback, ElementType kind,
                            float slider_value, float x, float y, float scale, bool centred,
                            gfx::Texture** picture, std::int32_t& root_counter);

    // The root id counters, one per adder.
    std::int32_t element_ids = 0;
    std::int32_t named_ids = 0;
    std::int32_t tile_ids = 0;
};

// The level a tile's text stands for: its leading digits, 0 when it has none.
std::int32_t LevelTileNumber(const char* text);

extern Menu* g_menu;
// The menu's texture font: made, reset and released with the device, drawing nothing.
extern TextureFont* g_menuFont;

// Shows the display settings in the graphics page, lays the menu out for the back buffer and moves the
// slider knobs.
void ApplyDisplaySettingsToMenu();
// The create page's name being typed, with its blinking cursor.
void DrawNameEntry(float dt);
// The ten rows of g_highScores.
void DrawHighScoreTable(float dt);
