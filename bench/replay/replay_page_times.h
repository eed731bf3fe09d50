#pragma once
// The menu frame's cost by page: each frame in Menu or Paused counts for the page shown at its end, and
// the summary gives, per page in the order first shown, the frames, the mean and 95th percentile wall
// time and the mean CPU time (all threads).
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/scene_page.h"
#include "frame_times.h"
#include "frontend/menu.h"
#include "replay_menu.h"

namespace replay {

// A help page's name and place in the chain, or null for any other page.
inline const char* HelpPageName(ScenePageKind kind) {
    switch (kind) {
        case ScenePageKind::HelpControls:
            return "help_controls (1/7)";
        case ScenePageKind::HelpBonuses1:
            return "help_bonuses_1 (2/7)";
        case ScenePageKind::HelpBonuses2:
            return "help_bonuses_2 (3/7)";
        case ScenePageKind::HelpBonuses3:
            return "help_bonuses_3 (4/7)";
        case ScenePageKind::HelpFeatures:
            return "help_features (5/7)";
        case ScenePageKind::HelpBlocks:
            return "help_blocks (6/7)";
        case ScenePageKind::HelpCredits:
            return "help_credits (7/7)";
        default:
            return nullptr;
    }
}

class PageTimes {
public:
    // After a frame of `wall_ms` and `cpu_ms`; frames outside the menu count for no page.
    void Note(double wall_ms, double cpu_ms) {
        const GameState state = g_gameApp.state;
        if (g_menu == nullptr || (state != GameState::Menu && state != GameState::Paused)) {
            return;
        }
        const MenuElement* shown = g_menu->current_page;
        Page* page = nullptr;
        for (Page& p : pages_) {
            page = p.opener == shown ? &p : page;
        }
        if (page == nullptr) {
            const char* help = HelpPageName(ShownScenePage().kind);
            pages_.push_back({shown, help != nullptr ? help : MenuPageName(*g_menu), {}, {}});
            page = &pages_.back();
        }
        page->wall_ms.push_back(wall_ms);
        page->cpu_ms.push_back(cpu_ms);
    }

    bool Empty() const { return pages_.empty(); }

    std::string Summary() const {
        std::string text = "menu frame ms by page (wall mean, p95; cpu mean):\n";
        for (const Page& p : pages_) {
            const FrameTimes wall = MeasureFrames(p.wall_ms);
            const FrameTimes cpu = MeasureFrames(p.cpu_ms);
            char line[160];
            std::snprintf(line, sizeof line, ": %zu frames, mean %.3f, p95 %.3f; cpu %.3f\n",
                          p.wall_ms.size(), wall.mean, wall.p95, cpu.mean);
            text += "  " + p.name + line;
        }
        return text;
    }

private:
    struct Page {
        const MenuElement* opener;
        std::string name;
        std::vector<double> wall_ms;
        std::vector<double> cpu_ms;
    };
    std::vector<Page> pages_;
};

}  // namespace replay
