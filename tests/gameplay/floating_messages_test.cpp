// Floating messages: the flight onto the band, the hold, the shared pulse, the fly-out and the texts.
#include <string>

#include "capsule_fixture.h"

namespace {

using MessagesTest = CapsuleTest;

// Relies on `Add` appending at the tail. The list must not be empty, as the head is read without a
// check.
FloatingMessage& Last() {
    ListNode<FloatingMessage>* node = g_messages.messages->head;
    while (node->next != nullptr) {
        node = node->next;
    }
    return *node->value;
}

int MessageCount() {
    int n = 0;
    for (ListNode<FloatingMessage>* node = g_messages.messages->head; node != nullptr; node = node->next) {
        ++n;
    }
    return n;
}

// The start point is also passed as the fly-out point. With `blink` left at 0 the message flies
// in; a rate above 0 makes it hold and pulse.
FloatingMessage& AddGame(float x0, float y0, float x1, float y1, float blink = 0.0f,
                         MessageType type = MessageType::Game) {
    g_messages.Add(type, 0, "", 0xffffffffu, 1.0f, gfx::Vec3(x0, y0, 0), gfx::Vec3(x1, y1, 0),
                   gfx::Vec3(x0, y0, 0), blink);
    return Last();
}

// Steps until the message leaves FlyingIn; the number of steps taken.
int FlyIn(FloatingMessage& m, int limit = 1000) {
    int steps = 0;
    // The limit keeps a message that never arrives from hanging the test. `Update` moves all
    // messages, so flying one in also advances the others.
    while (m.state == MessageState::FlyingIn && steps < limit) {
        g_messages.Update(0.02f);
        ++steps;
    }
    return steps;
}

TEST_F(MessagesTest, ArrivalByAlphaOrOnTheBand) {
    {
        // Defaults: 50 alpha and 50 pixels per second; alpha is full near x 335, short of 460.8.
        FloatingMessage& m = AddGame(80, 100, 500, 100);
        const int steps = FlyIn(m);
        // 255 alpha at 50 per second takes 5.1 s. Movement runs at the same speed, so the message
        // covers 255 pixels in that time: 80 + 255 = 335.
        EXPECT_NEAR(steps * 0.02f, 5.1f, 0.05f);
        EXPECT_NEAR(m.position.x, 335.0f, 1.5f);
        EXPECT_EQ(m.alpha, 255.0f);
        EXPECT_EQ(m.state, MessageState::Holding);
    }
    g_messages.Clear();
    // `speed_create` drives both movement and fade-in, so at 1000 a step adds 20 pixels and 20
    // alpha. The band is then reached long before alpha is full: 400 passes 460.8 on the fourth
    // step, at 480, and is set back to the edge.
    WriteIni("messages.ini", "[game_messages_config]\nspeed_create=1000\n");
    {
        FloatingMessage& right = AddGame(400, 100, 900, 100);
        FloatingMessage& left = AddGame(620, 100, 80, 100);
        FlyIn(right);
        FlyIn(left);
        EXPECT_FLOAT_EQ(right.position.x, 0.45f * 1024) << "put back onto the band's left edge";
        // Coming from the right, 620 passes 563.2 on the third step, at 560, and is put back onto
        // the right edge.
        EXPECT_FLOAT_EQ(left.position.x, 0.55f * 1024);
        EXPECT_LT(right.alpha, 255.0f + 1.0f);
    }
    {
        // Low on the screen a message flies until its alpha is full, and is not put back.
        FloatingMessage& low = AddGame(400, 700, 900, 700);
        FlyIn(low);
        // Full alpha again takes about 255 pixels of flight, whatever the speed. In steps of 20 it
        // overshoots a little, hence the wide tolerance.
        EXPECT_NEAR(low.position.x, 400.0f + 255.0f, 20.0f);
        EXPECT_GT(low.position.x, 0.45f * 1024);
    }
}

TEST_F(MessagesTest, TheRussianBandIsNarrowerForGameOver) {
    // Must be set before the messages are added, since it selects the Russian ini and the Russian
    // band.
    g_gameApp.english = false;
    // `Game3` takes its timing from a section of its own, so the speed is given twice.
    WriteIni("messages_rus.ini",
             "[game_messages_config]\nspeed_create=1000\n[game_messages_config_3]\nspeed_create=1000\n");
    FloatingMessage& game = AddGame(620, 100, 80, 100);
    FloatingMessage& over = AddGame(620, 100, 80, 100, 0.0f, MessageType::Game3);
    FlyIn(game);
    FlyIn(over);
    EXPECT_FLOAT_EQ(game.position.x, 0.57f * 1024);
    // The right edge for this type lies at 491.52. From 620 that takes seven steps of 20, with
    // alpha near 140, so the message stops by position and not by alpha.
    EXPECT_FLOAT_EQ(over.position.x, 0.48f * 1024);
}

TEST_F(MessagesTest, BlinkingMessagesShareOnePulse) {
    // The value is in hundredths of a second: 1000 s, far longer than the steps below, so neither
    // message leaves while its pulse is watched.
    WriteIni("messages.ini", "[game_messages_config]\ntime_live=100000\n");
    FloatingMessage& a = AddGame(340, 10, 340, 10, 200.0f);
    FloatingMessage& b = AddGame(200, 10, 500, 10, 200.0f);
    // A blinking message skips the flight: one step brings it to holding, at the low end of the
    // pulse.
    g_messages.Update(0.02f);
    EXPECT_EQ(a.state, MessageState::Holding);
    EXPECT_EQ(a.alpha, 50.0f);
    EXPECT_EQ(b.position.x, 200.0f) << "it holds at its start point";
    g_messages.Update(0.02f);  // the pulse may start outside 50..255 and is brought in first
    const float pulse = g_blinkAlpha;
    g_messages.Update(0.02f);
    // Two messages each add 200 * 0.02 = 4 to the shared value, so a step moves it by 8. The
    // absolute value allows for a pulse running either way.
    EXPECT_NEAR(std::abs(g_blinkAlpha - pulse), 2 * 200.0f * 0.02f, 1e-3f) << "advanced once per message";
    EXPECT_NEAR(std::abs(a.alpha - b.alpha), 200.0f * 0.02f, 1e-3f) << "each shows the pulse after its turn";
    // 200 steps of 8 are 1600 levels over a range of 205, so the pulse turns round several times
    // at both ends.
    for (int i = 0; i < 200; ++i) {
        g_messages.Update(0.02f);
        EXPECT_GE(a.alpha, 50.0f);
        EXPECT_LE(a.alpha, 255.0f);
    }
}

TEST_F(MessagesTest, TimingBySectionAndFixedForScorePopups) {
    WriteIni("messages.ini",
             "[game_messages_config]\ntime_live=250\nspeed_create=70\nspeed_destroy=90\n"
             "[bonus_messages_config]\ntime_live=0\nspeed_create=0\nspeed_destroy=0\n");
    const gfx::Vec3 p(100, 100, 0);
    g_messages.Add(MessageType::FreeText, 0, "hi", 0, 1.0f, p, p, p, 0.0f);
    EXPECT_FLOAT_EQ(Last().hold_time, 2.5f) << "free text takes the game section";
    EXPECT_FLOAT_EQ(Last().move_in, 70.0f);
    EXPECT_FLOAT_EQ(Last().fade_out, 90.0f);
    EXPECT_STREQ(Last().text, "hi");
    // Score popups take nothing from the ini; the values below are fixed.
    g_messages.Add(MessageType::ScorePopup, 0, "+200", 0, 1.0f, p, p, p, 0.0f);
    const FloatingMessage& popup = Last();
    EXPECT_FLOAT_EQ(popup.hold_time, 1.0f);
    EXPECT_FLOAT_EQ(popup.fade_in, 650.0f);
    EXPECT_FLOAT_EQ(popup.fade_out, 1000.0f);
    EXPECT_FLOAT_EQ(popup.move_in, 150.0f);
    EXPECT_FLOAT_EQ(popup.move_out, 100.0f);
    // A speed of 0 would keep the message up for good: it is taken as 1.
    g_messages.Add(MessageType::Bonus, 3, "", 0, 1.0f, p, p, p + gfx::Vec3(100, 0, 0), 0.0f);
    FloatingMessage& bonus = Last();
    EXPECT_FLOAT_EQ(bonus.fade_in, 1.0f);
    EXPECT_FLOAT_EQ(bonus.fade_out, 1.0f);
    // Set by hand, because at 1 alpha per second the fade-in would take 255 s.
    bonus.alpha = 255.0f;
    g_messages.Update(0.02f);
    ASSERT_EQ(bonus.state, MessageState::Holding);
    g_messages.Update(0.02f);
    EXPECT_EQ(bonus.state, MessageState::FlyingOut) << "time_live 0 leaves at the first holding step";
}

TEST_F(MessagesTest, PointsAreScaledDirectionIsNot) {
    g_gameApp.ui_scale_x = 2.0f;
    const FloatingMessage& m = AddGame(100, 50, 100, 150);
    // Only `ui_scale_x` is changed, and y doubles with it: the same factor serves both axes.
    EXPECT_FLOAT_EQ(m.position.y, 100.0f);
    EXPECT_FLOAT_EQ(m.hold_point.y, 300.0f);
    // The way from start to hold point is 200 units after scaling, but the direction stays a unit
    // vector, so the scale does not alter the speed.
    EXPECT_FLOAT_EQ(m.direction.y, 1.0f);
    // Equal start and hold points are ordinary input, as score popups use them; plain normalising
    // would divide by a length of 0.
    const FloatingMessage& still = AddGame(100, 50, 100, 50);
    EXPECT_EQ(still.direction.x, 0.0f);
    EXPECT_EQ(still.direction.y, 0.0f) << "a zero vector stays zero";
}

TEST_F(MessagesTest, FadeOutSendsOnlyBonusMessagesAway) {
    const gfx::Vec3 p(100, 100, 0);
    g_messages.Add(MessageType::Bonus, 1, "", 0, 1.0f, p, p, p + gfx::Vec3(-100, 0, 0), 0.0f);
    FloatingMessage& bonus = Last();
    FloatingMessage& game = AddGame(80, 100, 500, 100);
    g_messages.Add(MessageType::ScorePopup, 0, "+200", 0, 1.0f, p, p, p, 0.0f);
    FloatingMessage& popup = Last();
    g_messages.Update(0.02f);
    // Copied before the call, to show that the fade starts from the alpha reached so far without a
    // jump to full.
    const float alpha = bonus.alpha;
    g_messages.FadeOutBonusMessages();
    EXPECT_EQ(bonus.state, MessageState::FlyingOut);
    EXPECT_FLOAT_EQ(bonus.direction.x, -1.0f);
    EXPECT_EQ(bonus.alpha, alpha);
    EXPECT_EQ(game.state, MessageState::FlyingIn);
    EXPECT_EQ(popup.state, MessageState::FlyingIn);
    // It dies and is gone within the same step.
    for (int i = 0; i < 10 && MessageCount() == 3; ++i) {
        g_messages.Update(0.02f);
    }
    EXPECT_EQ(MessageCount(), 2);
    EXPECT_EQ(g_messages.messages->head->value, &game);
}

TEST_F(MessagesTest, TextsByNumberAndALongTextIsCut) {
    WriteIni("messages.ini", "[bonus_messages]\nbonus_9=Wider\n[game_messages]\nmessage_4=Well done\n");
    const gfx::Vec3 p(0, 0, 0);
    // For this type the number picks the key, `bonus_9`, and the text passed in is not used.
    g_messages.Add(MessageType::Bonus, 9, "ignored", 0, 1.0f, p, p, p, 0.0f);
    EXPECT_STREQ(Last().text, "Wider");
    g_messages.Add(MessageType::Game1, 4, "default", 0, 1.0f, p, p, p, 0.0f);
    EXPECT_STREQ(Last().text, "Well done");
    g_messages.Add(MessageType::Game, 7, "default", 0, 1.0f, p, p, p, 0.0f);
    EXPECT_STREQ(Last().text, "") << "a missing key shows nothing";
    const std::string long_text(300, 'x');
    g_messages.Add(MessageType::FreeText, 0, long_text.c_str(), 0, 1.0f, p, p, p, 0.0f);
    // 255 of the 300 characters remain, and the text still ends with its terminator.
    EXPECT_EQ(std::string(Last().text), long_text.substr(0, 255));
}

}  // namespace
