// The menu end to end, headless: the game starts as the entry starts it and the keys and the mouse walk
// its pages, as a player would.
#include <gtest/gtest.h>

#include "../../bench/replay/replay_session.h"
#include "engine/audio_player.h"

namespace {

class MenuReplayTest : public ::testing::Test {
public:
    void SetUp() override {
        os::SetMessageBoxesVisible(false);
        replay::PrepareMenuStart(1);
        std::string error;
        // Ten frames a second: the loading fade is over in a few frames (the sanitizer run renders in
        // software, slowly).
        ASSERT_TRUE(session.Boot(KORVALINTH_GAME_DIR, true, error, 10.0)) << error;
        replay::FinishMenuStart();
        for (int f = 0; f < 20 && g_gameApp.state != GameState::Menu; ++f) {
            session.RunFrame();
        }
        ASSERT_EQ(g_gameApp.state, GameState::Menu);
        Run(1);
    }

    void Run(int frames) {
        for (int f = 0; f < frames; ++f) {
            session.RunFrame();
        }
    }
    void Add(replay::Event::Kind kind, int offset, int a, int b = 0) {
        replay::Event e;
        e.kind = kind;
        e.frame = session.frame + offset;
        e.a = a;
        e.b = b;
        session.events.push_back(e);
    }
    // A key pressed for a frame and let go for one.
    void Key(int code) {
        Add(replay::Event::KeyDown, 0, code);
        Add(replay::Event::KeyUp, 1, code);
        Run(2);
    }
    // The pointer onto (x, y) for a frame (the hover takes the element), then a click there; the button
    // is let go as the next frame begins.
    void ClickAt(int x, int y) {
        Add(replay::Event::MouseAt, 0, x, y);
        Add(replay::Event::MouseDown, 1, 0);
        Add(replay::Event::MouseUp, 2, 0);
        Run(2);
    }
    static MenuElement* Page() { return g_menu->current_page; }

    replay::Session session;
};

TEST_F(MenuReplayTest, KeysAndTheMouseWalkThePages) {
    const MenuHandles& h = g_menu->handles;
    EXPECT_EQ(Page(), nullptr);

    // By keys, the pointer off the buttons: the first press takes Play, the second Options, Enter opens it.
    Add(replay::Event::MouseAt, 0, 1000, 20);
    Run(1);
    Key(DIK_DOWN);
    Key(DIK_DOWN);
    EXPECT_TRUE(h.options_opener->highlighted);
    Key(DIK_RETURN);
    ASSERT_EQ(Page(), h.options_opener);

    // By the mouse: Audio, and the music slider dragged to both ends of its track; the music follows.
    ClickAt(512, 455);
    ASSERT_EQ(Page(), h.audio_opener);
    Add(replay::Event::MouseAt, 0, 700, 410);
    Add(replay::Event::MouseDown, 1, 0);
    Add(replay::Event::MouseAt, 2, 622, 410);
    Run(3);
    EXPECT_EQ(h.music_slider->slider_value, 0.0f);
    EXPECT_EQ(g_audio.music_volume, 0);
    Add(replay::Event::MouseAt, 0, 808, 410);
    Add(replay::Event::MouseUp, 1, 0);
    Run(1);
    EXPECT_EQ(h.music_slider->slider_value, 100.0f);
    EXPECT_EQ(g_audio.music_volume, 100);
    ClickAt(512, 615);  // back
    ASSERT_EQ(Page(), h.options_opener);
    ClickAt(512, 415);
    ASSERT_EQ(Page(), h.controls_opener);
    ClickAt(512, 615);
    ASSERT_EQ(Page(), h.options_opener);
    ClickAt(512, 615);
    ASSERT_EQ(Page(), nullptr);

    // The help chain by Next and back again by Back.
    ClickAt(512, 475);
    ASSERT_EQ(Page(), h.help_pages[0]);
    for (int i = 1; i < 7; ++i) {
        ClickAt(792, 675);
        ASSERT_EQ(Page(), h.help_pages[i]) << i;
    }
    for (int i = 5; i >= 0; --i) {
        ClickAt(537, 675);
        ASSERT_EQ(Page(), h.help_pages[i]) << i;
    }
    ClickAt(232, 675);
    ASSERT_EQ(Page(), nullptr);

    // High scores and back; Exit and No.
    ClickAt(512, 515);
    ASSERT_EQ(Page(), h.high_scores_opener);
    ClickAt(512, 675);
    ASSERT_EQ(Page(), nullptr);
    ClickAt(512, 555);
    ASSERT_EQ(Page(), h.exit_opener);
    ClickAt(642, 415);
    ASSERT_EQ(Page(), nullptr);
    EXPECT_FALSE(g_gameApp.quit_requested);

    // Graphics: each choice shows its next value and comes round again.
    ClickAt(512, 435);  // options, then graphics on its first line
    ClickAt(512, 375);
    ASSERT_EQ(Page(), h.graphics_opener);
    const struct {
        MenuElement* choice;
        int y;
    } choices[] = {{h.window_choice, 390}, {h.mode_choice, 430}, {h.depth_choice, 470}};
    for (const auto& c : choices) {
        int count = 0;
        for (ListNode<const char>* v = c.choice->values->head; v != nullptr; v = v->next) {
            ++count;
        }
        const std::string shown = c.choice->value_text;
        if (count > 1) {
            ClickAt(400, c.y);
            EXPECT_NE(shown, c.choice->value_text) << c.choice->text;
        }
        for (int i = 1; i < count; ++i) {
            ClickAt(400, c.y);
        }
        EXPECT_EQ(shown, c.choice->value_text) << c.choice->text;
        EXPECT_EQ(Page(), h.graphics_opener);
    }
    const std::string summary = replay::MenuSummary(*g_menu, session.cpu_ms);
    EXPECT_NE(summary.find("menu page \"Graphics\""), std::string::npos) << summary;
}

}  // namespace
