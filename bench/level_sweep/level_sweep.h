#pragma once
// Plays one level with the replay's pilot until it is cleared, the game is over or a frame cap is
// reached, and reports what happened and what the frames cost. Shared by the sweep program and its test.
#include <cstdio>
#include <string>

#include "../replay/replay_session.h"

namespace replay {

struct LevelResult {
    int pack = 0;
    int level = 0;
    bool cleared = false;
    int frames = 0;  // frames played: to the clear when cleared
    int lives_lost = 0;
    int score = 0;
    FrameTimes times;
    std::string error;  // the level did not start
};

inline LevelResult SweepLevel(const std::string& game_dir, int pack, int level, int frame_cap,
                              bool with_device, const std::string& pack_folder = "", double fps = 50.0) {
    LevelResult result;
    result.pack = pack;
    result.level = level;
    os::SetMessageBoxesVisible(false);
    Session session;
    session.autopilot = true;
    if (!session.Start(game_dir, pack, level, with_device, result.error, pack_folder, fps)) {
        return result;
    }
    int lives = g_currentGame.lives;
    while (session.frame < frame_cap) {
        session.RunFrame();
        if (g_currentGame.lives < lives) {
            result.lives_lost += lives - g_currentGame.lives;
        }
        lives = g_currentGame.lives;
        // The level counts as cleared when its end starts (the last needed block went).
        if (g_currentGame.end_countdown > 0.0f) {
            result.cleared = true;
            break;
        }
        if (g_currentGame.game_over) {
            break;
        }
    }
    result.frames = session.frame;
    result.score = g_currentGame.score;
    result.times = MeasureFrames(session.frame_ms);
    return result;
}

inline std::string DescribeResult(const LevelResult& r) {
    char line[256];
    if (!r.error.empty()) {
        std::snprintf(line, sizeof line, "pack %d level %3d  NOT STARTED  %s", r.pack, r.level,
                      r.error.c_str());
    } else {
        std::snprintf(
            line, sizeof line,
            "pack %d level %3d  %-11s frames %6d  lives lost %d  score %7d  frame ms mean %.3f p95 %.3f",
            r.pack, r.level, r.cleared ? "cleared" : "NOT CLEARED", r.frames, r.lives_lost, r.score,
            r.times.mean, r.times.p95);
    }
    return line;
}

}  // namespace replay
