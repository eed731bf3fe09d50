// Closing the window any other way than the exit page keeps the profiles and settings all the same.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/settings_file.h"
#include "platform/os/shell.h"
#include "saved_menu_fixture.h"

namespace {

class WindowCloseTest : public SavedMenuTest {
public:
    void SetUp() override {
        SavedMenuTest::SetUp();
        // Reports success to whoever asks to start a program and starts nothing. TearDown takes
        // the handler away again so that it does not outlast the test.
        os::SetSpawnHandler([](const std::vector<std::string>&) { return true; });
    }
    void TearDown() override {
        os::SetSpawnHandler(nullptr);
        SavedMenuTest::TearDown();
    }
};

TEST_F(WindowCloseTest, TheCloseButtonSavesWhatTheExitPageWouldHave) {
    for (const bool from_exit_page : {false, true}) {
        SCOPED_TRACE(from_exit_page);
        // The first round leaves a file behind, which would hide whether the second one saves.
        std::filesystem::remove(save_root + "/config.cf4");
        Build({"Ann"});
        g_gameApp.players[0].highest_level[1] = 12;
        // With the flag set the close must write nothing, hence the negated value in the check
        // below.
        g_gameApp.quit_requested = from_exit_page;  // the exit page saved already
        g_gameApp.MsgProc(nullptr, window::WM_DESTROY, 0, 0);
        EXPECT_EQ(std::filesystem::exists(save_root + "/config.cf4"), !from_exit_page);
        if (!from_exit_page) {
            // Empties the record so the name and level can only come from the file.
            g_gameApp.players[0] = PlayerRecord{};
            ASSERT_TRUE(LoadConfig("config.cf4"));
            EXPECT_STREQ(g_gameApp.players[0].name, "Ann");
            EXPECT_EQ(g_gameApp.players[0].highest_level[1], 12);
        }
        // Gives the next round, and TearDown's DestroyFont after the last, a live menu; the old
        // font goes while its menu still exists.
        g_menu->DestroyFont();
        delete g_menu;
        g_menu = new Menu;
        g_input.Create(std::make_unique<input::ScriptedKeyboard>(), std::make_unique<input::ScriptedMouse>());
    }
}

}  // namespace
