// Times the game's fixed step (machine, level flow, balls, debris, capsules, effects, messages, mixers) on
// the largest generated level with one ball, then with 40 capsules falling and 10 messages up, then catching
// 10 capsules in every step, then with 30 mixers (mixer_load.h), and on a synthetic level of 20 x 20 x 20
// blocks with 50 balls, then with 1 ball and 30 mixers; the safety net keeps every ball in play, except in
// the mixers' runs, where the machine follows the ball.
//
//   step_bench [--steps N] [--game DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../replay/replay_session.h"
#include "mixer_load.h"
#include "platform/os/profile.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/mixer.h"
#include "play/world/block_behaviours.h"
#include "play/world/level_file.h"
#include "shot_load.h"

namespace {

// Seconds per step, so 50 steps make a second. kStepsBetweenStorms in mixer_load.h counts on that,
// and shot_load.h writes the same 0.02 out itself; change them together.
constexpr float kStep = 0.02f;

// Works on the game's globals and leaves the session's clock alone: the caller must move the clock
// by kStep before each call.
void RunStep() {
    // As the game's frame does: each INI file is looked at on disk once in the step.
    os::ProfileBatch ini_batch;
    g_machine.Update(kStep);
    UpdateLevelFlow(g_currentGame, kStep, g_currentGame.camera_intro);
    g_ballManager.Update(kStep);
    g_debris.Update(g_gameApp.device, kStep);
    g_bonusManager.Update(g_gameApp.device, kStep, false);
    g_explosions.Update(kStep);
    g_messages.Update(kStep);
    const auto begin = std::chrono::steady_clock::now();
    g_mixers.Update(g_gameApp.device, kStep, true);
    // A running sum over all steps. TimeLoad sets it to zero before its own loop, so what the
    // other runs add here is not reported.
    mixer_load::g_updateMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Keeps `capsules` capsules falling over the field and `messages` messages up.
void TopUp(int capsules, int messages) {
    // n starts at the number already there, so a refill takes the last places: with 38 left, it
    // adds n = 38 and 39 at x = 45 and 47.5, of kinds 9 and 10. Kind 19 is swapped for 8.
    for (int n = CountItems(g_bonusManager.capsules); n < capsules; ++n) {
        g_bonusManager.AddCapsule(nullptr, -50.0f + 2.5f * static_cast<float>(n), 50.0f, 0.0f,
                                  static_cast<std::uint8_t>(n % 29 == 19 ? 8 : n % 29), false);
    }
    for (int n = CountItems(g_messages.messages); n < messages; ++n) {
        const gfx::Vec3 at(100.0f, 40.0f * static_cast<float>(n), 0.0f);
        g_messages.Add(MessageType::FreeText, 0, "+1000", 0xFFFFFFFFu, 0.5f, at, at + gfx::Vec3(300, 0, 0),
                       at, 0.0f);
    }
}

// Ten capsules of kinds without lasting effects on the machine, all meeting it in one step.
void PutTenOnTheMachine() {
    const int kinds[10] = {18, 23, 24, 22, 10, 11, 3, 7, 8, 9};
    // Whatever an earlier step left uncaught goes first, so that each step starts with these ten
    // and no more.
    g_bonusManager.Clear();
    for (int kind : kinds) {
        g_bonusManager.AddCapsule(nullptr, g_machine.position.x, g_machine.position.y, 0.0f,
                                  static_cast<std::uint8_t>(kind), false);
    }
}

// Milliseconds per step over `steps` steps, with `before` run ahead of each step but not timed.
template <typename Before>
double TimeStepsAfter(replay::Session& session, int steps, Before before) {
    double total = 0.0;
    for (int i = 0; i < steps; ++i) {
        // The clock moves before the setup, so what `before` spawns belongs to the same moment as
        // the step that follows.
        session.clock.seconds += kStep;
        before();
        const auto begin = std::chrono::steady_clock::now();
        RunStep();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    return total / steps;
}

// Milliseconds per step over `steps` steps, on the game's clock moving by one step each time.
double TimeSteps(replay::Session& session, int steps) {
    // One pair of clock readings spans the whole loop, as there is no setup to leave out here.
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        session.clock.seconds += kStep;
        RunStep();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - begin).count() / steps;
}

// The load moves the clock itself, once per step. It takes the net down and leaves it down, so in
// a session this run comes last, or EndIntro must follow it.
void TimeStepsWithMixers(replay::Session& session, int steps) {
    mixer_load::TimeWithMixers(session.clock, steps, kStep, RunStep);
}

// Skips the camera's opening flight and puts the net up for the whole run. At 1e9 neighbouring
// floats lie 64 apart, so even taking 0.02 off at each step would not lower the value.
void EndIntro() {
    g_currentGame.camera_intro = 0;
    g_machine.net_timer = 1.0e9f;
}

// Fans the balls out above the machine. The angles run from 0.3 to below 2.8 radians, so every
// ball sets off upwards; with 50 balls the last has angle 2.75 and x = 38.4. A single ball starts
// at x = -40 with angle 0.3.
void AddBalls(int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = 0.3f + 2.5f * static_cast<float>(i) / static_cast<float>(count);
        const gfx::Vec3 direction(std::cos(angle), std::sin(angle), 0.0f);
        const gfx::Vec3 at(-40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(count),
                           g_machine.position.y + 10.0f, 0.0f);
        g_ballManager.AddBall(direction, at, false);
    }
}

// The level of every pack with the most blocks: pack and level, 1-based.
bool FindLargestLevel(const std::string& game_dir, int& best_pack, int& best_level, int& best_blocks) {
    // Below any real count, so that even an empty level is taken as a find and -1 at the end means
    // that nothing could be decoded.
    best_blocks = -1;
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder = game_dir + "/LevelPack_" + std::to_string(pack) + "/levels/";
        for (int level = 1; level <= 100; ++level) {
            std::vector<unsigned char> bytes;
            // The first missing number ends the pack, so levels must be numbered without gaps. A
            // pack that is absent altogether ends at level 1 and the search goes on with the next.
            if (!os::ReadWholeFile((folder + "level_" + std::to_string(level) + ".bbl").c_str(), bytes)) {
                break;
            }
            LevelFile file;
            std::string error;
            // A file that does not decode is passed over without ending the pack. Among equal
            // counts the first one found stays.
            if (DecodeLevelFile(bytes.data(), bytes.size(), file, error) &&
                file.header.block_count > best_blocks) {
                best_blocks = file.header.block_count;
                best_pack = pack;
                best_level = level;
            }
        }
    }
    return best_blocks >= 0;
}

// Fills all 8000 cells and saves them as level_1.bbl, the name that goes with the level number 1
// given to Session::Start together with this folder.
bool WriteSyntheticLevel(const std::string& folder) {
    LevelFile file;
    file.header.columns = 20;
    file.header.rows = 20;
    file.header.layers = 20;
    file.has_movement = true;
    for (std::uint32_t layer = 0; layer < 20; ++layer) {
        for (std::uint32_t row = 0; row < 20; ++row) {
            for (std::uint32_t column = 0; column < 20; ++column) {
                LevelFileBlock block;
                block.column = column;
                block.row = row;
                block.layer = layer;
                // Each cell gets its own colour. The largest part is 19 * 12 = 228, which still
                // fits its byte.
                block.colour = 0xFF000000u | (column * 12u << 16) | (row * 12u << 8) | (layer * 12u);
                file.blocks.push_back(block);
            }
        }
    }
    // The header's count has to agree with the blocks written, so it is taken from the finished
    // list.
    file.header.block_count = static_cast<std::int32_t>(file.blocks.size());
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(file);
    return os::WriteFileAtomic((folder + "/level_1.bbl").c_str(), bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir = KORVALINTH_GAME_DIR;
    int steps = 3000;
    // Options come in pairs of name and value. An unknown name is skipped along with its value,
    // and a last argument without a partner is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--steps") {
            steps = std::atoi(argv[i + 1]);
        } else if (arg == "--game") {
            game_dir = argv[i + 1];
        }
    }
    // The averages divide by the step count. atoi gives 0 for text that is no number, so that ends
    // here too.
    if (steps <= 0) {
        std::fprintf(stderr, "step_bench: --steps must be above 0\n");
        return 2;
    }
    os::SetMessageBoxesVisible(false);

    int pack = 1;
    int level = 1;
    int blocks = 0;
    if (!FindLargestLevel(game_dir, pack, level, blocks)) {
        std::fprintf(stderr, "step_bench: no level files under %s\n", game_dir.c_str());
        return 1;
    }
    std::string error;
    {
        // The scope ends this session before the next block starts its own.
        replay::Session session;
        if (!session.Start(game_dir, pack, level, false, error)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        AddBalls(1);
        const double ms = TimeSteps(session, steps);
        std::printf(
            "largest generated level (pack %d level %d, %d blocks, 1 ball): %.4f ms per step, %d blocks "
            "left\n",
            pack, level, blocks, ms, replay::CountBlocks());
        // Goes on with the field as the first run left it, so this figure belongs to a level with
        // some blocks possibly gone.
        const double busy = TimeStepsAfter(session, steps, [] { TopUp(40, 10); });
        std::printf("  with 40 capsules falling and 10 messages up: %.4f ms per step\n", busy);
        g_messages.Clear();
        // A tenth of the steps: 3000 give 300, with ten capsules put on the machine before each.
        // Messages are cleared every time, or those from earlier catches could pile up and be
        // timed as well.
        const double catching = TimeStepsAfter(session, steps / 10, [] {
            g_messages.Clear();
            PutTenOnTheMachine();
        });
        std::printf("  catching 10 capsules in the step: %.4f ms per step\n", catching);
        // The mixers' run should not pay for capsules and messages left over from the catching.
        g_bonusManager.Clear();
        g_messages.Clear();
        TimeStepsWithMixers(session, steps);
    }
    {
        replay::Session session;
        if (!session.Start(game_dir, pack, level, false, error)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        AddBalls(1);
        // Counts the shots fired over the whole run and so must outlive the single step: TopUp
        // derives each shot's x from it, and a counter starting afresh would fire from the same
        // places again.
        int serial = 0;
        const double ms = TimeStepsAfter(session, steps, [&serial] { shot_load::TopUp(serial); });
        std::printf("  with 40 shots alive (a fresh start): %.4f ms per step, %d blocks left\n", ms,
                    replay::CountBlocks());
    }
    {
        // The sessions below all load their level from this folder, so it has to stay until the
        // last of them has started.
        const std::string folder =
            (std::filesystem::temp_directory_path() / "korvalinth_step_bench").string();
        if (!WriteSyntheticLevel(folder)) {
            std::fprintf(stderr, "step_bench: cannot write the synthetic level\n");
            return 1;
        }
        replay::Session session;
        if (!session.Start(game_dir, 1, 1, false, error, folder)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        // Taken before the first step, so that the printed line can set the blocks at the start
        // against those left.
        const int before = replay::CountBlocks();
        AddBalls(50);
        const double ms = TimeSteps(session, steps);
        std::printf("synthetic 20 x 20 x 20 level (%d blocks, 50 balls): %.4f ms per step, %d blocks left\n",
                    before, ms, replay::CountBlocks());

        // The session above is still in scope, but RunStep knows only the globals, so the two
        // share one game. The older object must not be stepped from here on.
        replay::Session with_mixers;
        if (!with_mixers.Start(game_dir, 1, 1, false, error, folder)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        AddBalls(1);
        TimeStepsWithMixers(with_mixers, steps);

        replay::Session with_shots;
        if (!with_shots.Start(game_dir, 1, 1, false, error, folder)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        AddBalls(1);
        int serial = 0;
        const double shots_ms = TimeStepsAfter(with_shots, steps, [&serial] { shot_load::TopUp(serial); });
        std::printf("  with 40 shots alive and 1 ball (a fresh start): %.4f ms per step, %d blocks left\n",
                    shots_ms, replay::CountBlocks());

        replay::Session bullets;
        if (!bullets.Start(game_dir, 1, 1, false, error, folder)) {
            std::fprintf(stderr, "step_bench: %s\n", error.c_str());
            return 1;
        }
        EndIntro();
        double worst = 0.0;
        double total = 0.0;
        int destroyed = 0;
        // Each trial uses up two rows, so 20 rows allow at most ten trials; an eleventh would ask
        // for row -1.
        constexpr int kTrials = 9;
        for (int trial = 0; trial < kTrials; ++trial) {
            // Rows 19 and 18, then 17 and 16, down to 3 and 2: no trial aims at a block that an
            // earlier one was meant to destroy. If every bullet hits, the nine trials destroy 270
            // blocks.
            const shot_load::BulletHits hits = shot_load::ThirtyBulletsHit(19 - 2 * trial);
            worst = std::max(worst, hits.ms);
            total += hits.ms;
            destroyed += hits.destroyed;
        }
        std::printf(
            "  30 bullets each destroying a block in one step: %.4f ms mean, %.4f ms worst (%d blocks in "
            "%d steps)\n",
            total / kTrials, worst, destroyed, kTrials);
        std::filesystem::remove_all(folder);
    }
    return 0;
}
