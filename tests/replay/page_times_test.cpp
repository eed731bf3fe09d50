// The replay tool's script of the help chain, as the frame-time figures are taken with it: from the root
// page by Next through the seven help pages, each frame counted for the page it showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../bench/replay/replay_page_times.h"
#include "../../bench/replay/replay_session.h"
#include "platform/gfx/null_device.h"

namespace {

TEST(PageTimes, TheHelpScriptShowsEveryHelpPageForItsFrames) {
    os::SetMessageBoxesVisible(false);
    const auto script =
        std::filesystem::path(__FILE__).parent_path() / "../../bench/replay/scripts/help_pages.txt";
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    std::stringstream text;
    text << in.rdbuf();
    replay::Session session;
    std::string error;
    ASSERT_TRUE(replay::ParseScript(text.str(), session.events, error)) << error;

    // As the tool runs it, on a recording device in place of a window (released by the shutdown).
    replay::PrepareMenuStart(1);
    gfx::NullDevice* device = gfx::NullDevice::Create(1024, 768);
    g_gameApp.device = device;
    ASSERT_TRUE(session.Boot(KORVALINTH_GAME_DIR, false, error, 50.0)) << error;
    replay::FinishMenuStart();
    replay::PageTimes times;
    const MenuHandles& h = g_menu->handles;
    // The page after each click of the script, and at the end the last.
    const struct {
        int frame;
        MenuElement* page;
    } kSteps[] = {{100, nullptr},         {180, h.help_pages[0]}, {260, h.help_pages[1]},
                  {340, h.help_pages[2]}, {420, h.help_pages[3]}, {500, h.help_pages[4]},
                  {580, h.help_pages[5]}, {662, h.help_pages[6]}};
    for (const auto& step : kSteps) {
        while (session.frame < step.frame) {
            session.RunFrame();
            device->draws.clear();
            times.Note(session.frame_ms.back(), session.cpu_ms.back());
        }
        ASSERT_EQ(g_gameApp.state, GameState::Menu) << step.frame;
        EXPECT_EQ(g_menu->current_page, step.page) << step.frame;
    }

    // One line a page in the order shown; the help pages 80 frames each.
    const std::string summary = times.Summary();
    std::size_t at = summary.find("  root: ");
    EXPECT_NE(at, std::string::npos) << summary;
    for (const char* name :
         {"help_controls (1/7)", "help_bonuses_1 (2/7)", "help_bonuses_2 (3/7)", "help_bonuses_3 (4/7)",
          "help_features (5/7)", "help_blocks (6/7)", "help_credits (7/7)"}) {
        const std::size_t line = summary.find(std::string("  ") + name + ": 80 frames, mean ", at);
        ASSERT_NE(line, std::string::npos) << name << "\n" << summary;
        at = line;
    }
}

}  // namespace
