// The highlight under the keys and the mouse, and activation by kind.
#include "menu_fixture.h"
#include "platform/audio/mixer.h"

namespace {

class MenuNavigationTest : public MenuTest {};

int g_calls = 0;
void CountCall() {
    ++g_calls;
}

using PageOf = MenuElement* (*)(const MenuHandles&);

TEST_F(MenuNavigationTest, KeysMoveAndActivateByKind) {
    struct Case {
        const char* name;
        PageOf page;
        const char* highlighted;  // before the key; "" for none
        int key;
        PageOf page_after;
        const char* highlighted_after;
        const char* value_after;  // the highlighted element's value text, when it has one
    };
    const auto root = [](const MenuHandles&) -> MenuElement* { return nullptr; };
    const auto options = [](const MenuHandles& h) { return h.options_opener; };
    const auto audio = [](const MenuHandles& h) { return h.audio_opener; };
    const auto graphics = [](const MenuHandles& h) { return h.graphics_opener; };
    const auto levels_2 = [](const MenuHandles& h) { return h.level_pages[0][1]; };
    const Case cases[] = {
        {"first press, either way, takes the first", root, "", DIK_UP, root, "Play", ""},
        {"down wraps to the first", root, "Players", DIK_DOWN, root, "Play", ""},
        {"up wraps to the last", root, "Play", DIK_UP, root, "Players", ""},
        // A new player's second level page: 21 .. 25 are all locked.
        {"the first press passes over locked tiles", levels_2, "", DIK_RIGHT, levels_2, "Main menu", ""},
        {"a wrap passes over locked tiles", levels_2, "Main menu", DIK_LEFT, levels_2, "Play", ""},
        {"a step passes over locked tiles", levels_2, "Play", DIK_RIGHT, levels_2, "Main menu", ""},
        {"back from a page opened on the root", options, "Back", DIK_RETURN, root, "", ""},
        {"back to the page holding the opener", audio, "Back", DIK_RETURN, options, "", ""},
        {"a choice shows its next value", graphics, "Colour depth", DIK_RETURN, graphics, "Colour depth",
         "32"},
        {"Enter on a slider changes nothing", audio, "Music volume", DIK_RETURN, audio, "Music volume", ""},
        {"a page opener opens its page", root, "Options", DIK_RETURN, options, "", ""},
    };
    AddPlayers({"Anna"});
    Build();
    MenuHandles& h = g_menu->handles;
    for (const Case& c : cases) {
        g_menu->ClearHighlights();
        g_menu->current_page = c.page(h);
        g_menu->keyboard_mode = true;  // reached by the keys: the hover stays out
        if (c.highlighted[0] != '\0') {
            MenuElement* e = On(g_menu->current_page, c.highlighted);
            ASSERT_NE(e, nullptr) << c.name;
            e->highlighted = true;
        }
        Frame(c.key);
        EXPECT_EQ(g_menu->current_page, c.page_after(h)) << c.name;
        EXPECT_STREQ(Highlighted(g_menu->current_page), c.highlighted_after) << c.name;
        if (c.value_after[0] != '\0') {
            EXPECT_STREQ(g_menu->HighlightedElement(g_menu->current_page, true, true)->value_text,
                         c.value_after)
                << c.name;
        }
    }
    // The slider kept its value and the choice wraps after its last value.
    EXPECT_EQ(h.music_slider->slider_value, 50.0f);
    g_menu->current_page = h.graphics_opener;
    g_menu->ClearHighlights();
    h.depth_choice->highlighted = true;
    Frame(DIK_RETURN);
    EXPECT_STREQ(h.depth_choice->value_text, "16");
}

// Two Enters on a locked tile must not start its level: the press is refused outright.
TEST_F(MenuNavigationTest, ALockedTileIsNeverActivated) {
    AddPlayers({"Anna"});
    Build();
    g_menu->current_page = g_menu->handles.level_pages[0][1];
    MenuElement* tile = On(g_menu->current_page, "21");
    tile->callback = CountCall;
    tile->highlighted = true;
    g_currentGame.level = 7;
    g_calls = 0;
    Frame(DIK_RETURN);
    Frame(DIK_RETURN);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(g_currentGame.level, 7);
}

TEST_F(MenuNavigationTest, ATileStoresItsLevelBeforeItsCallback) {
    AddPlayers({"Anna"}, 200);  // a damaged record: every number plays
    Menu& m = *g_menu;
    MenuElement* page =
        m.AddElement("Page", nullptr, nullptr, ElementType::Button, 0, 0, 0, 1, true, nullptr);
    const struct {
        const char* text;
        int level;
    } cases[] = {{"42", 42}, {"101", 1}, {"100", 100}, {"7th", 7}};
    m.current_page = page;
    for (const auto& c : cases) {
        MenuElement* tile = m.AddTileElement(c.text, page, CountCall, ElementType::LevelTile, 0, 203, 290,
                                             0.9f, true, nullptr, 120, 90, 0, 0);
        ASSERT_EQ(tile->id, 0);  // tiles take no id and leave the page's count alone
        ASSERT_EQ(page->child_count, 0);
        m.ClearHighlights();
        tile->highlighted = true;
        g_calls = 0;
        Frame(DIK_RETURN);
        EXPECT_EQ(g_calls, 1) << c.text;
        EXPECT_EQ(g_currentGame.level, c.level) << c.text;
        tile->visible = false;
    }
    // A tile without a number is locked whatever was reached.
    MenuElement* zero = m.AddTileElement("0", page, CountCall, ElementType::LevelTile, 0, 203, 290, 0.9f,
                                         true, nullptr, 120, 90, 0, 0);
    EXPECT_TRUE(m.IsLockedTile(*zero));
}

TEST_F(MenuNavigationTest, ACallbackRunsAloneAndEqualTextsFindTheFirst) {
    Menu& m = *g_menu;
    MenuElement* first =
        m.AddElement("Same", nullptr, CountCall, ElementType::Button, 0, 0, 40, 1, true, nullptr);
    m.AddElement("Child", first, nullptr, ElementType::Button, 0, 0, 40, 1, true, nullptr);
    MenuElement* second =
        m.AddElement("Same", nullptr, nullptr, ElementType::Button, 0, 0, 40, 1, true, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(m.FindByText("Same"), first);
    EXPECT_EQ(m.FindById(11)->parent, first);
    first->highlighted = true;
    g_calls = 0;
    Frame(DIK_RETURN);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(m.current_page, nullptr);  // the callback only: its children do not open
}

// Enter on the create page confirms the name; the same press does not also activate the highlight.
TEST_F(MenuNavigationTest, EnterOnTheCreatePageIsSpentByTheConfirmation) {
    Build();
    MenuHandles& h = g_menu->handles;
    g_menu->current_page = h.create_button;
    MenuElement* back = On(h.create_button, g_menu->Text(MenuSection::create, 2));
    back->callback = nullptr;  // a plain back element, which would leave the page
    back->highlighted = true;
    g_menu->keyboard_mode = true;
    Frame(DIK_RETURN);
    EXPECT_EQ(g_menu->current_page, h.create_button);
    EXPECT_TRUE(back->highlighted);
    // A click is a second way in and still activates.
    MoveTo(642.0f, 495.0f);
    Click();
    EXPECT_EQ(g_menu->current_page, h.players_opener);
}

TEST_F(MenuNavigationTest, KeyboardModeHoldsTheHoverUntilTheMouseMoves) {
    Build();
    const MenuHandles& h = g_menu->handles;
    // The pointer on Options (line 2); an arrow key moves the highlight to Play.
    g_input.SetCursor(512.0f, 301.18f + 119.2f + 10.0f);
    Frame(DIK_DOWN);
    EXPECT_TRUE(g_menu->keyboard_mode);
    EXPECT_TRUE(h.pack_page_opener->highlighted);
    Frame();
    EXPECT_TRUE(h.pack_page_opener->highlighted);  // no movement: the hover did not run
    MoveTo(512.0f, 301.18f + 119.2f + 10.0f);
    Frame();
    EXPECT_FALSE(g_menu->keyboard_mode);
    EXPECT_FALSE(h.pack_page_opener->highlighted);
    EXPECT_TRUE(h.options_opener->highlighted);
    // Off every element nothing stays highlighted.
    MoveTo(20.0f, 20.0f);
    Frame();
    EXPECT_STREQ(Highlighted(nullptr), "");
}

TEST_F(MenuNavigationTest, OneMoveSoundPerChangeUnderTheCursor) {
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    if (!g_audio.Init()) {
        GTEST_SKIP() << "no audio output here";
    }
    Build();
    const audio::Handle move = g_audio.sounds[25];
    const auto at = [&](float y) {
        audio::StopChannel(move);
        MoveTo(512.0f, y);
        Frame();
        return audio::IsPlaying(move);
    };
    EXPECT_TRUE(at(390.0f));   // onto Play from nothing
    EXPECT_FALSE(at(395.0f));  // still on Play
    EXPECT_TRUE(at(430.0f));   // onto Options
    EXPECT_FALSE(at(20.0f));   // off every element
    EXPECT_TRUE(at(430.0f));   // back on Options
    g_audio.Shutdown();
}

TEST_F(MenuNavigationTest, RemovedEntriesLeaveTheirIdsAndTheHover) {
    AddPlayers({"Anna", "Boris"});
    Build();
    Menu& m = *g_menu;
    MenuElement* page = m.handles.players_opener;
    MenuElement* anna = m.FindPlayerEntry(16);
    Menu::last_hover_element = anna;
    EXPECT_TRUE(m.RemovePlayerEntry(page));
    EXPECT_EQ(Menu::last_hover_element, nullptr);
    EXPECT_EQ(m.FirstPlayerEntryId(page), 17);
    MenuElement* carl = m.AddNamedElement("Carl", page, nullptr, ElementType::PlayerEntry, 0, 0, -200, 1,
                                          true, nullptr, true);
    EXPECT_EQ(carl->id, 18);  // the count never falls
    carl->check_mark = true;
    EXPECT_EQ(m.CheckedPlayerEntryId(page), 18);
    EXPECT_TRUE(m.RemovePlayerEntry(page));
    EXPECT_TRUE(m.RemovePlayerEntry(page));
    EXPECT_FALSE(m.RemovePlayerEntry(page));
    EXPECT_EQ(m.CheckedPlayerEntryId(page), 0);
}

}  // namespace
