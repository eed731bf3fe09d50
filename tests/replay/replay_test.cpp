#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../bench/replay/replay_session.h"
#include "play/world/level_file.h"

namespace {

class ReplayTest : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/korvalinth-replay-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        os::SetMessageBoxesVisible(false);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Five columns and four rows; three blocks in the lowest row, the middle one above the machine.
    void WriteSmallLevel() {
        LevelFile file;
        file.header.columns = 5;
        file.header.rows = 4;
        file.header.layers = 1;
        file.has_movement = true;
        for (std::uint32_t column = 1; column <= 3; ++column) {
            LevelFileBlock block;
            block.column = column;
            block.row = 3;
            block.colour = 0xFF20C040u;
            file.blocks.push_back(block);
        }
        file.header.block_count = static_cast<std::int32_t>(file.blocks.size());
        const std::vector<std::uint8_t> bytes = EncodeLevelFile(file);
        ASSERT_TRUE(os::WriteFileAtomic((root + "/level_1.bbl").c_str(), bytes.data(), bytes.size()));
    }

    std::string root;
};

TEST_F(ReplayTest, ScriptsReadFramesKeysMouseAndShots) {
    std::vector<replay::Event> events;
    std::string error;
    ASSERT_TRUE(
        replay::ParseScript("# a comment\n\n20 click 0\n5 key down right\n7 key up 0xCB\n"
                            "9 mouse move -4 2\n30 shot out.png\n",
                            events, error))
        << error;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 5);
    EXPECT_EQ(events[0].a, DIK_RIGHT);
    EXPECT_EQ(events[1].kind, replay::Event::KeyUp);
    EXPECT_EQ(events[1].a, DIK_LEFT);
    EXPECT_EQ(events[2].a, -4);
    EXPECT_EQ(events[2].b, 2);
    EXPECT_EQ(events[3].kind, replay::Event::MouseDown);
    EXPECT_EQ(events[4].kind, replay::Event::MouseUp);
    EXPECT_EQ(events[4].frame, 21);
    EXPECT_EQ(events[5].file, "out.png");

    for (const char* bad :
         {"x click 0\n", "3 key sideways left\n", "3 key down nokey\n", "3 click 9\n", "3 dance\n"}) {
        events.clear();
        EXPECT_FALSE(replay::ParseScript(bad, events, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST_F(ReplayTest, AServedBallBreaksABlockForScore) {
    WriteSmallLevel();
    replay::Session session;
    std::string error;
    ASSERT_TRUE(replay::ParseScript("200 click 0\n", session.events, error)) << error;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root)) << error;
    EXPECT_NE(g_currentGame.camera_intro, 0) << "the level starts with its camera intro";
    EXPECT_EQ(replay::CountBlocks(), 3);

    while (session.frame < 200) {
        session.RunFrame();
    }
    EXPECT_EQ(g_currentGame.camera_intro, 0);
    ASSERT_EQ(replay::CountBalls(), 1) << "the intro ends with the serve";
    EXPECT_TRUE(g_ballManager.balls.head->value->held);
    EXPECT_EQ(g_currentGame.score, 0);

    while (session.frame < 260) {
        session.RunFrame();
    }
    EXPECT_FALSE(g_ballManager.balls.head->value->held);
    EXPECT_GE(g_currentGame.score, 100);
    EXPECT_LT(replay::CountBlocks(), 3);
    EXPECT_NE(session.Summary().find("score "), std::string::npos);
}

TEST_F(ReplayTest, TheMachineFollowsTheKeys) {
    WriteSmallLevel();
    replay::Session session;
    std::string error;
    ASSERT_TRUE(replay::ParseScript("200 key down left\n203 key up left\n", session.events, error)) << error;
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root)) << error;
    while (session.frame < 200) {
        session.RunFrame();
    }
    const float x = g_machine.position.x;
    while (session.frame < 215) {
        session.RunFrame();
    }
    EXPECT_NEAR(g_machine.position.x, x - 3 * 0.02f * g_machine.key_speed, 1e-3f);
    EXPECT_FLOAT_EQ(g_ballManager.balls.head->value->position.x - g_machine.position.x, 0.0f)
        << "the held ball rides along";
}

TEST_F(ReplayTest, ScreenshotsHoldTheFrameAsTheGameDrewIt) {
    WriteSmallLevel();
    replay::Session session;
    std::string error;
    // Five frames a second: each frame runs ten fixed steps, so the intro is over in a few frames.
    ASSERT_TRUE(session.Start(KORVALINTH_GAME_DIR, 1, 1, true, error, root, 5.0)) << error;
    while (g_currentGame.camera_intro != 0 && session.frame < 40) {
        session.RunFrame();
    }
    ASSERT_EQ(replay::CountBalls(), 1);
    const std::string file = root + "/shot.png";
    ASSERT_TRUE(session.Screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(g_gameApp.device->ReadBackBuffer(&width, &height, nullptr));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    g_gameApp.device->ReadBackBuffer(&width, &height, pixels.data());
    // The green blocks of the level are in the picture.
    int green = 0;
    for (std::uint32_t p : pixels) {
        const int r = static_cast<int>((p >> 16) & 0xFF);
        const int g = static_cast<int>((p >> 8) & 0xFF);
        const int b = static_cast<int>(p & 0xFF);
        green += g > 80 && g > r + 40 && g > b + 40 ? 1 : 0;
    }
    EXPECT_GT(green, 100);
}

TEST_F(ReplayTest, AMissingLevelIsReported) {
    replay::Session session;
    std::string error;
    EXPECT_FALSE(session.Start(KORVALINTH_GAME_DIR, 1, 1, false, error, root));
    EXPECT_NE(error.find("did not load"), std::string::npos) << error;
}

}  // namespace
