#pragma once
// The mixers' share of the step benchmark, set up as a game could have it: 30 mixers flying (ten
// generators' worth) with the level's one ball, the net down so that the mixers bounce off the floor,
// the machine kept under the ball, and dead mixers replaced no faster than ten generators release them
// (one each per 3.5 s). A separate kill storm puts ten mixers on the raised net, so that all ten die
// in one step, once a second.
#include <chrono>
#include <cstdio>

#include "../replay/replay_mixers.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/block_behaviours.h"
#include "play/world/machine.h"
#include "play/world/playfield_frame.h"

namespace mixer_load {

constexpr int kMixers = 30;
constexpr float kGenerators = 10.0f;
constexpr float kReleaseSeconds = 3.5f;
constexpr int kStormMixers = 10;
constexpr int kStepsBetweenStorms = 50;

// Inside the timed steps, MixerSet::Update alone.
inline double g_updateMs = 0.0;

struct Load {
    // Replace every dead mixer in the next step, keeping all 30 flying, instead of at the generators' rate.
    bool at_once = false;
    int spawned = 0;
    float release_credit = 0.0f;
    long alive_sum = 0;
    int balls_added = 0;

    // Place `n` of two rows of 15 across the field in the free rows above the machine.
    void SpawnAt(int n) {
        const float w = g_playfieldFrame.half_width;
        const int place = n % kMixers;
        const float x = -w + 12.0f + (2.0f * w - 24.0f) * static_cast<float>(place % 15) / 14.0f;
        const float y = g_machine.position.y + (place < 15 ? 17.0f : 29.0f);
        g_mixers.Spawn(n % 6, behaviours::GeneratorDirection(n % 5), gfx::Vec3(x, y, 0.0f), 0);
        ++spawned;
    }

    void Start() {
        g_mixers.Clear();
        g_machine.net_timer = 0.0f;
        for (int n = 0; n < kMixers; ++n) {
            SpawnAt(n);
        }
    }

    // Untimed, ahead of each step: the generators' releases, and the machine under the lowest ball
    // (off its centre, toward the middle of the field) so that the ball stays in play without the net.
    void BeforeStep(float dt) {
        const int alive = replay::CountMixers(true);
        for (int n = alive; at_once && n < kMixers; ++n) {
            SpawnAt(spawned);
        }
        if (alive < kMixers && !at_once) {
            release_credit += dt * kGenerators / kReleaseSeconds;
            if (release_credit >= 1.0f) {
                release_credit -= 1.0f;
                SpawnAt(spawned);
            }
        }
        const Ball* lowest = nullptr;
        for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
            const Ball& ball = *node->value;
            if (ball.in_play && (lowest == nullptr || ball.position.y < lowest->position.y)) {
                lowest = &ball;
            }
        }
        if (lowest == nullptr) {
            const gfx::Vec3 at(0.0f, g_machine.position.y + 10.0f, 0.0f);
            g_ballManager.AddBall(gfx::Vec3(0.6f, 0.8f, 0.0f), at, false);
            ++balls_added;
            return;
        }
        const float off = 0.3f * g_machine.half_width;
        g_machine.position.x = lowest->position.x + (lowest->position.x > 0.0f ? off : -off);
    }

    void AfterStep() { alive_sum += replay::CountMixers(true); }
};

// Ten mixers along the floor under the raised net: each dies on it in the next step.
inline void PutStormOnTheNet() {
    const float w = g_playfieldFrame.half_width;
    g_machine.net_timer = 0.5f;
    for (int n = 0; n < kStormMixers; ++n) {
        const float x = -w + 12.0f + (2.0f * w - 24.0f) * static_cast<float>(n) / (kStormMixers - 1);
        g_mixers.Spawn(n % 6, gfx::Vec3(0.0f, -1.0f, 0.0f),
                       gfx::Vec3(x, 6.0f - g_playfieldFrame.half_height, 0.0f), 0);
    }
}

// Prints the milliseconds per step over `steps` steps of the load, its kills and the mixers alive.
template <typename Clock, typename RunStep>
void TimeLoad(Load& load, Clock& clock, int steps, float dt, RunStep run_step, const char* label) {
    using Ms = std::chrono::duration<double, std::milli>;
    load.Start();
    g_updateMs = 0.0;
    double total = 0.0;
    int kills = 0;
    for (int i = 0; i < steps; ++i) {
        clock.seconds += dt;
        load.BeforeStep(dt);
        const int before = replay::CountMixers(false);
        const auto begin = std::chrono::steady_clock::now();
        run_step();
        total += Ms(std::chrono::steady_clock::now() - begin).count();
        kills += before - replay::CountMixers(false);
        load.AfterStep();
    }
    std::printf(
        "  with 30 mixers %s (1 ball, no net): %.4f ms per step, of which the mixers' update %.4f ms; "
        "%.3f kills per step, %.1f mixers alive on average, %d balls served again\n",
        label, total / steps, g_updateMs / steps, static_cast<double>(kills) / steps,
        static_cast<double>(load.alive_sum) / steps, load.balls_added);
}

// Runs `steps` steps of `run_step` (which adds to g_updateMs) with 30 mixers kept flying, then with
// them released at the generators' rate, then as many with a kill storm every 50 steps; prints all.
template <typename Clock, typename RunStep>
void TimeWithMixers(Clock& clock, int steps, float dt, RunStep run_step) {
    using Ms = std::chrono::duration<double, std::milli>;
    Load at_once;
    at_once.at_once = true;
    TimeLoad(at_once, clock, steps, dt, run_step, "kept flying");
    Load load;
    TimeLoad(load, clock, steps, dt, run_step, "released at ten generators' rate");

    double storm_total = 0.0;
    double storm_worst = 0.0;
    double between_total = 0.0;
    int storms = 0;
    int storm_kills = 0;
    for (int i = 0; i < steps; ++i) {
        clock.seconds += dt;
        const bool storm = i % kStepsBetweenStorms == 0;
        if (storm) {
            PutStormOnTheNet();
        } else {
            load.BeforeStep(dt);
        }
        const int before = replay::CountMixers(false);
        const auto begin = std::chrono::steady_clock::now();
        run_step();
        const double ms = Ms(std::chrono::steady_clock::now() - begin).count();
        if (storm) {
            g_machine.net_timer = 0.0f;
            storm_total += ms;
            storm_worst = ms > storm_worst ? ms : storm_worst;
            storm_kills += before - replay::CountMixers(false);
            ++storms;
        } else {
            between_total += ms;
        }
    }
    std::printf(
        "  a kill storm (10 mixers on the net) once a second: %.4f ms the storm step (worst %.4f, %.1f "
        "kills), %.4f ms per step between\n",
        storm_total / storms, storm_worst, static_cast<double>(storm_kills) / storms,
        between_total / (steps - storms));
    g_mixers.Clear();
}

}  // namespace mixer_load
