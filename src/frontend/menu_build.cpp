// The page tree, built once from menu.ini (menu_rus.ini for Russian): every page's elements in their
// order, which is also the order of the lookups and of the keyboard.
#include <cstdio>
#include <cstring>

#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "frontend/game_end.h"
#include "frontend/menu.h"
#include "frontend/menu_actions.h"
#include "frontend/player_profiles.h"
#include "platform/os/profile.h"
#include "play/world/machine.h"
#include "state/app_state.h"

namespace {

// Page headers and the root title are placed at this y with x 0, so moving it moves the heading of
// the whole menu.
constexpr float kHeaderY = -66.5f;
constexpr float kRight = 0.1f;  // a fixed place just right of the centre line

// One row of the read plan: which section of the file fills which text block, and how much of it
// is read. The block is found through the enum value and not the row's position, so rows can be
// reordered without moving any text.
struct SectionRead {
    const char* name;
    MenuSection section;
    // When false, the header key is not read and the block's header keeps the empty text it was
    // initialised with. Only fullscreen does this: it supplies the values of a choice, not a page.
    bool header;
    // The highest item number tried. It must not exceed MenuTextBlock::kItemCount (25), because
    // the read loop indexes the slots with it and does no check of its own.
    int last_item;
};

// In the order the file is read.
constexpr SectionRead kSections[] = {
    {"main", MenuSection::main, true, 12},
    {"last_game", MenuSection::last_game, true, 12},
    {"continue_game", MenuSection::continue_game, true, 12},
    {"players", MenuSection::players, true, 12},
    {"create", MenuSection::create, true, 12},
    {"delete", MenuSection::delete_, true, 12},
    {"create_info", MenuSection::create_info, true, 12},
    {"options", MenuSection::options, true, 12},
    {"high_scores", MenuSection::high_scores, true, 12},
    {"graphics", MenuSection::graphics, true, 12},
    {"apply", MenuSection::apply, true, 12},
    {"fullscreen", MenuSection::fullscreen, false, 12},
    {"audio", MenuSection::audio, true, 12},
    {"controls", MenuSection::controls, true, 12},
    {"exit", MenuSection::exit, true, 12},
    {"levels_pack", MenuSection::levels_pack, true, 12},
    {"help_controls", MenuSection::help_controls, true, 12},
    {"help_bonuses_1", MenuSection::help_bonuses_1, true, 12},
    {"help_bonuses_2", MenuSection::help_bonuses_2, true, 12},
    {"help_bonuses_3", MenuSection::help_bonuses_3, true, 12},
    {"help_features", MenuSection::help_features, true, 12},
    {"help_blocks", MenuSection::help_blocks, true, 12},
    {"help_credits", MenuSection::help_credits, true, 12},
    {"levels_1", MenuSection::levels_1, true, 25},
    {"levels_2", MenuSection::levels_2, true, 25},
    {"levels_3", MenuSection::levels_3, true, 25},
    {"levels_4", MenuSection::levels_4, true, 25},
    {"levels_5", MenuSection::levels_5, true, 25},
};

// Items are read in order up to and including the first "xxx"; the slots after it stay empty.
void ReadTexts(Menu& m, const char* file) {
    for (const SectionRead& s : kSections) {
        MenuTextBlock& block = m.texts[static_cast<int>(s.section)];
        if (s.header) {
            // A missing header falls back to an empty text for main and to "xxx" for the other
            // sections. Unlike in the items, "xxx" here ends nothing: the items are read all the
            // same.
            os::GetProfileString(s.name, "header", s.section == MenuSection::main ? "" : "xxx", block.header,
                                 sizeof block.header, file);
        }
        // Keys count from 1 and slots from 0, so item_1 lands in items[0]. Menu::Text takes the
        // key's number, with 0 for the header.
        for (int n = 1; n <= s.last_item; ++n) {
            char key[16];
            std::snprintf(key, sizeof key, "item_%d", n);
            char* slot = block.items[n - 1];
            os::GetProfileString(s.name, key, "xxx", slot, MenuTextBlock::kSlotSize, file);
            // "xxx" is also the default for a missing key, so a gap in the numbering ends the
            // section: with item_1 and item_3 but no item_2, slot 1 holds "xxx" and item_3 is
            // never read.
            if (std::strcmp(slot, "xxx") == 0) {
                break;
            }
        }
    }
}

// The builder's view of one page: its section's texts and its opener.
class PageBuilder {
public:
    // Creating a builder already adds the page's header, so the header comes before the page's
    // other elements in the list. A null opener puts the header and whatever is added later on the
    // root page.
    PageBuilder(Menu& menu, MenuSection section, MenuElement* opener)
        : m(menu), section(section), opener(opener) {
        header = m.AddElement(m.Text(section, 0), opener, nullptr, ElementType::Header, 0.0f, 0.0f, kHeaderY,
                              1.0f, true, nullptr);
    }

    // Adds one element below the opener, with its text taken by item number from the page's own
    // section. Scale 1 and no picture are fixed here; level tiles need both, so they go straight
    // to AddTileElement. The result is null when the allocation failed, and callers that touch the
    // element must check for it.
    MenuElement* Add(int item, ElementType kind, float x, float y, MenuCallback callback = nullptr,
                     bool centred = true, float value = 0.0f) {
        return m.AddElement(m.Text(section, item), opener, callback, kind, value, x, y, 1.0f, centred,
                            nullptr);
    }
    // A button may do without a callback when it serves as the opener of another page: the
    // elements created with it as parent form that page.
    MenuElement* Button(int item, float x, float y, MenuCallback callback = nullptr) {
        return Add(item, ElementType::Button, x, y, callback);
    }
    MenuElement* Back(int item, float x, float y, MenuCallback callback = nullptr) {
        return Add(item, ElementType::Back, x, y, callback);
    }

    Menu& m;
    MenuSection section;
    // The parent given to everything this builder adds. It is also the value current_page takes
    // while the page is shown.
    MenuElement* opener;
    // Null when the header could not be allocated. BuildSavedGamePages uses it as the opener of a
    // further page.
    MenuElement* header;
};

// Builds the elements that have no parent, which together are the root page, and stores the
// openers below which the other builders hang their pages. It therefore has to run before them.
void BuildRootPage(Menu& m, const AppState& app) {
    MenuHandles& h = m.handles;
    const auto item = [&](int n, float x, float y, MenuCallback callback) {
        return m.AddElement(m.Text(MenuSection::main, n), nullptr, callback, ElementType::Button, 0.0f, x, y,
                            1.0f, true, nullptr);
    };
    // The title doubles as the opener of the saved-game page. It has no callback, so that page is
    // reached by assigning current_page, as OnPlay does when the player has a saved level.
    h.saved_game_opener = m.AddElement(m.Text(MenuSection::main, 0), nullptr, nullptr, ElementType::Header,
                                       0.0f, 0.0f, kHeaderY, 1.0f, true, nullptr);
    // This opener has a callback as well, because its page is not always the next one: OnPlay may
    // go to the saved-game page, or straight to the first pack's levels when no other pack is
    // present.
    h.pack_page_opener = item(1, 0.0f, 40.0f, OnPlay);
    h.options_opener = item(2, 0.0f, 40.0f, nullptr);
    h.help_opener = item(3, 0.0f, 40.0f, nullptr);
    h.high_scores_opener = item(4, 0.0f, 40.0f, nullptr);
    h.exit_opener = item(5, 0.0f, 40.0f, nullptr);
    h.continue_button = item(6, kRight, 35.0f, OnContinue);
    // The flag comes from the text file, and Build reads it just before this page is made. Without
    // it no editor button exists and its handle is not assigned here.
    if (app.editor_enabled != 0) {
        h.editor_button = item(7, 300.0f, 0.0f, OnOpenEditor);
    }
    h.players_opener = m.AddNamedElement(m.Text(MenuSection::main, 8), nullptr, OnOpenPlayers,
                                         ElementType::Button, 0.0f, kRight, 2.0f, 0.65f, true, nullptr, true);
    const Graphics2D& g = g_graphics2D;
    // The link is added only when both of its pictures are loaded.
    if (g.link_active != nullptr && g.link_inactive != nullptr) {
        h.image_link = m.AddTileElement("12sdsdw1", nullptr, OnImageLink, ElementType::ImageLink, 0.0f, 20.0f,
                                        675.0f, 1.0f, false, nullptr, 209.0f, 86.0f, 0, 0);
    }
}

// Creates a button for each of the four packs, present or not, and hides those of absent packs.
// That keeps the index in pack_buttons equal to the pack number, which ChoosePack relies on.
void BuildPackPage(Menu& m, const AppState& app) {
    MenuHandles& h = m.handles;
    PageBuilder page(m, MenuSection::levels_pack, h.pack_page_opener);
    static const MenuCallback kChoose[4] = {OnChoosePack1, OnChoosePack2, OnChoosePack3, OnChoosePack4};
    float shift = 0.0f;  // each present pack after the first moves its line down a little more
    for (int p = 0; p < 4; ++p) {
        // The shift grows before the button is placed and carries over to the later ones. With all
        // four packs the y values are 40, 45, 50 and 55; with only packs 0 and 2 they are 40, 40,
        // 45 and 45.
        if (p > 0 && app.PackPresent(p)) {
            shift += 5.0f;
        }
        h.pack_buttons[p] = page.Button(p + 1, 0.0f, 40.0f + shift, kChoose[p]);
        if (h.pack_buttons[p] != nullptr) {
            h.pack_buttons[p]->visible = app.PackPresent(p);
        }
    }
    page.Back(5, kRight, 300.0f);
}

void BuildSavedGamePages(Menu& m) {
    MenuHandles& h = m.handles;
    PageBuilder saved(m, MenuSection::last_game, h.saved_game_opener);
    saved.Button(1, -140.0f, 200.0f, OnResumeSavedGame);
    saved.Button(2, 140.0f, 200.0f, OnStartFresh);
    // The end-of-pack page hangs below the saved-game page's title: only the level flow opens it.
    h.end_of_pack_opener = saved.header;
    // Going on with a null opener would put the end-of-pack elements on the root page.
    if (h.end_of_pack_opener == nullptr) {
        return;
    }
    PageBuilder end(m, MenuSection::continue_game, h.end_of_pack_opener);
    h.end_of_pack_buttons[0] = end.Button(1, -140.0f, 200.0f, OnContinueGame);
    // The second and third buttons run the same action and differ in text and place: the third
    // sits at the centre, between the other two.
    h.end_of_pack_buttons[1] = end.Button(2, 140.0f, 200.0f, EndGameAfterPack);
    h.end_of_pack_buttons[2] = end.Button(3, kRight, 200.0f, EndGameAfterPack);
}

// A tile whose text names no level stands for none: menu.ini leaves the tiles past the packs' last level
// empty, and they are not shown, nor a next button to a page without any level.
bool HasLevels(const Menu& m, MenuSection page) {
    // Only items 1 to 20 are tiles. The items from 21 on label the page's buttons, so they must
    // not count as levels.
    for (int item = 1; item <= 20; ++item) {
        if (LevelTileNumber(m.Text(page, item)) > 0) {
            return true;
        }
    }
    return false;
}

// Pack p's five level pages; page k + 1 hangs below page k's next button (the root page when it is
// missing).
void BuildLevelPages(Menu& m, int p) {
    // Chains the pages through their next buttons: each pass stores its opener in level_pages,
    // fills the page, then hands its next button on as the opener of the following one.
    // RefreshLevelSelectPage jumps into the chain through level_pages, without going through the
    // pages before.
    MenuHandles& h = m.handles;
    static const MenuSection kPages[5] = {MenuSection::levels_1, MenuSection::levels_2, MenuSection::levels_3,
                                          MenuSection::levels_4, MenuSection::levels_5};
    MenuElement* opener = h.pack_buttons[p];
    for (int k = 0; k < 5; ++k) {
        h.level_pages[p][k] = opener;
        PageBuilder page(m, kPages[k], opener);
        // The page picture holds its thumbnails transposed: screen row r, column j is sheet column r, row j.
        for (int r = 0; r < 4; ++r) {
            for (int j = 0; j < 5; ++j) {
                // Items run row by row. For r = 2 and j = 3 the text is item 14, the place is x
                // 572, y 474, and the picture cell is column 2, row 3. The address of the
                // picture's slot is passed, not the picture itself.
                MenuElement* tile = m.AddTileElement(
                    m.Text(kPages[k], 5 * r + j + 1), opener, OnLevelTile, ElementType::LevelTile, 0.0f,
                    203.0f + 123.0f * static_cast<float>(j), 290.0f + 92.0f * static_cast<float>(r), 0.9f,
                    true, &g_graphics2D.level_pictures[p][k], 120.0f, 90.0f, r, j);
                if (tile != nullptr) {
                    tile->visible = LevelTileNumber(tile->text) > 0;
                }
            }
        }
        page.Button(21, -300.0f, -75.0f, OnToMainMenu);
        // The labels after item 21 are numbered without gaps, so their numbers depend on which
        // buttons the page has. The first page uses 22 for next and 23 for play, the middle pages
        // 22 for back, 23 for next and 24 for play, the last page 22 for back and 23 for play.
        int item = 22;
        if (k > 0) {
            page.Back(item++, -280.0f, 359.0f);
        }
        MenuElement* next = nullptr;
        if (k < 4) {
            next = page.Button(item++, 280.0f, 359.0f);
            // A hidden next button still serves as an opener, so the page behind it is built too
            // and its entry in level_pages is filled.
            if (next != nullptr) {
                next->visible = HasLevels(m, kPages[k + 1]);
            }
        }
        page.Button(item, kRight, 359.0f, OnStartLevel);
        opener = next;
    }
}

// The three buttons are the openers used by BuildDisplayPages and BuildSoundAndControlPages, so
// this page has to be built before those.
void BuildOptionsPage(Menu& m) {
    MenuHandles& h = m.handles;
    PageBuilder page(m, MenuSection::options, h.options_opener);
    h.graphics_opener = page.Button(1, 0.0f, 20.0f);
    h.controls_opener = page.Button(2, 0.0f, 20.0f);
    h.audio_opener = page.Button(3, 0.0f, 20.0f);
    page.Back(4, kRight, 300.0f);
}

void BuildHelpPages(Menu& m) {
    MenuHandles& h = m.handles;
    static const MenuSection kHelp[7] = {MenuSection::help_controls,  MenuSection::help_bonuses_1,
                                         MenuSection::help_bonuses_2, MenuSection::help_bonuses_3,
                                         MenuSection::help_features,  MenuSection::help_blocks,
                                         MenuSection::help_credits};
    // The seven pages form a chain as the level pages do: each hangs below the next button of the
    // one before, and the first below the root page's help button.
    MenuElement* opener = h.help_opener;
    for (int i = 0; i < 7; ++i) {
        h.help_pages[i] = opener;
        PageBuilder page(m, kHelp[i], opener);
        MenuElement* next = nullptr;
        // The first page has no main menu button, so its labels are 1 for back and 2 for next. On
        // the later pages they are 1 for main menu, 2 for back and 3 for next, and the last page
        // has no next.
        if (i == 0) {
            page.Back(1, -280.0f, 359.0f);
            next = page.Button(2, 280.0f, 359.0f);
        } else {
            page.Button(1, -280.0f, 359.0f, OnToMainMenu);
            page.Back(2, 25.0f, 359.0f);
            if (i < 6) {
                next = page.Button(3, 280.0f, 359.0f);
            }
        }
        opener = next;
    }
}

void BuildPlayerPages(Menu& m, const AppState& app) {
    MenuHandles& h = m.handles;
    {
        PageBuilder page(m, MenuSection::players, h.players_opener);
        // The create and delete buttons have callbacks and are also the openers of the two pages
        // built below.
        h.create_button = page.Button(1, -260.0f, 315.0f, OnCreatePlayer);
        h.delete_button = page.Button(2, 260.0f, 315.0f, OnDeletePlayer);
        page.Button(3, kRight, 315.0f, OnPlayersOk);
        page.Button(4, kRight, 360.0f, OnPlayersCancel);
        // last_player_index is the index of the last player, not a count, hence the <=. A negative
        // value adds no entries, and kPlayerCount keeps the loop inside the array.
        for (int i = 0; i <= app.last_player_index && i < kPlayerCount; ++i) {
            m.AddNamedElement(app.players[i].name, h.players_opener, OnPlayerEntry, ElementType::PlayerEntry,
                              0.0f, 0.0f, -200.0f, 1.0f, true, nullptr, true);
        }
    }
    {
        PageBuilder page(m, MenuSection::create, h.create_button);
        page.Button(1, -130.0f, 180.0f, OnCreateConfirm);
        // The cancel button is also the opener of the create_info page, so that page's parent page
        // is the create page.
        h.create_info_opener = page.Back(2, 130.0f, 180.0f, OnCreateCancel);
    }
    {
        PageBuilder page(m, MenuSection::delete_, h.delete_button);
        page.Button(1, -130.0f, 180.0f, OnDeleteConfirm);
        page.Back(2, 130.0f, 180.0f);
    }
    PageBuilder info(m, MenuSection::create_info, h.create_info_opener);
    info.Back(1, 0.0f, 140.0f);
}

// The table itself is drawn by the frame.
void BuildHighScorePage(Menu& m) {
    PageBuilder page(m, MenuSection::high_scores, m.handles.high_scores_opener);
    page.Back(1, 0.0f, 322.0f);
}

// Creates the graphics page and its confirm page, then fills the three choices. OnApplyDisplay
// later reads the settings back by comparing the shown texts, so the values added here must stay
// equal to those it compares with.
void BuildDisplayPages(Menu& m, const AppState& app) {
    MenuHandles& h = m.handles;
    {
        PageBuilder page(m, MenuSection::graphics, h.graphics_opener);
        h.window_choice = page.Add(1, ElementType::Choice, -220.0f, 80.0f, nullptr, false);
        h.mode_choice = page.Add(2, ElementType::Choice, -220.0f, 120.0f, nullptr, false);
        h.depth_choice = page.Add(3, ElementType::Choice, -220.0f, 160.0f, nullptr, false);
        h.apply_opener = page.Button(4, -130.0f, 300.0f, OnApplyDisplay);
        page.Back(5, 130.0f, 300.0f, OnGraphicsBack);
    }
    {
        PageBuilder page(m, MenuSection::apply, h.apply_opener);
        // Runs the same action as the apply button. The current page is no longer the graphics
        // page by then, so OnApplyDisplay does not ask again and goes on to rebuild the device.
        page.Button(1, -130.0f, 150.0f, OnApplyDisplay);
        page.Back(2, 130.0f, 150.0f);
    }
    // The first value means full screen: OnApplyDisplay takes any other text as windowed.
    // AddChoice shows each value it appends, so after the filling a choice shows its last value
    // and not the setting in force. It also keeps the pointers, so the text blocks and mode names
    // must stay in place.
    m.AddChoice(h.window_choice, m.Text(MenuSection::fullscreen, 1));
    m.AddChoice(h.window_choice, m.Text(MenuSection::fullscreen, 2));
    // Only the 16-bit names: the same resolutions come again among the 32-bit modes.
    for (int i = 0; i < app.mode_count_16 && i < app.mode_count; ++i) {
        m.AddChoice(h.mode_choice, app.mode_names[i]);
    }
    m.AddChoice(h.depth_choice, "16");
    // Without 32-bit modes "16" is the only depth on offer.
    if (app.has_32bit_modes) {
        m.AddChoice(h.depth_choice, "32");
    }
}

void BuildSoundAndControlPages(Menu& m, const AppState& app) {
    MenuHandles& h = m.handles;
    {
        PageBuilder page(m, MenuSection::audio, h.audio_opener);
        h.music_slider = page.Add(1, ElementType::Slider, -260.0f, 100.0f, nullptr, false,
                                  static_cast<float>(g_audio.music_volume));
        h.sound_slider = page.Add(2, ElementType::Slider, -260.0f, 140.0f, nullptr, false,
                                  static_cast<float>(g_audio.sound_volume));
        page.Back(3, kRight, 300.0f);
    }
    PageBuilder page(m, MenuSection::controls, h.controls_opener);
    const float x = app.english ? -260.0f : -327.0f;  // the Russian labels are longer
    // Turns the key speed into a slider value: 100 gives 0, 200 gives 50 and 300 gives 100. The
    // way back is the slider value times 2 plus 100.
    h.key_speed_slider =
        page.Add(1, ElementType::Slider, x, 100.0f, nullptr, false, (g_machine.key_speed - 100.0f) * 0.5f);
    // The mouse factor is scaled the same way: 0.2 gives 0, 0.6 gives 50 and 1.0 gives 100.
    h.mouse_slider =
        page.Add(2, ElementType::Slider, x, 140.0f, nullptr, false, (g_machine.mouse_factor - 0.2f) * 125.0f);
    page.Back(3, kRight, 300.0f);
}

void BuildExitPage(Menu& m) {
    PageBuilder page(m, MenuSection::exit, m.handles.exit_opener);
    // The page's opener only leads here; this button is the one that saves the settings and
    // requests the quit.
    page.Button(1, -130.0f, 100.0f, OnExitConfirm);
    page.Back(2, 130.0f, 100.0f);
}

}  // namespace

bool Menu::Build() {
    AppState& app = g_app;
    // The font's origin lies a third of the way down the back buffer, 256 for a height of 768, so
    // the current display mode must be known before the menu is built.
    CreateFont("Comic Sans MS", 30, 0.0f, static_cast<float>(app.current_mode.height) / 3.0f);
    const char* file = app.english ? "data\\menu.ini" : "data\\menu_rus.ini";
    // The texts have to be in place first, since the page builders take their labels from them and
    // the level pages decide by them which tiles are visible.
    ReadTexts(*this, file);
    app.editor_enabled = static_cast<std::int32_t>(os::GetProfileInt("main", "editor", 0, file));

    // The order of these calls matters: each builder takes its openers from the handles stored by
    // an earlier one. The root page comes first, the packs before their levels, and the options
    // before the display, sound and control pages.
    BuildRootPage(*this, app);
    BuildPackPage(*this, app);
    BuildSavedGamePages(*this);
    // An absent pack gets no level pages, and its level_pages entries are not assigned here.
    for (int p = 0; p < 4; ++p) {
        if (app.PackPresent(p)) {
            BuildLevelPages(*this, p);
        }
    }
    BuildOptionsPage(*this);
    BuildHelpPages(*this);
    BuildPlayerPages(*this, app);
    BuildHighScorePage(*this);
    BuildDisplayPages(*this, app);
    BuildSoundAndControlPages(*this, app);
    BuildExitPage(*this);

    // No game is paused yet, so the continue button made with the root page starts hidden.
    ShowContinue(false);
    current_page = nullptr;
    ClearHighlights();
    return true;
}
