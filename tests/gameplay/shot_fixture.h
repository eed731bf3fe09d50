#pragma once
// The behaviours' 10 x 10 field in play without a device, with no shots, effects or capsules, and
// helpers to fire shots at its blocks.
#include <gtest/gtest.h>

#include "../world/behaviour_fixture.h"
#include "engine/audio_player.h"
#include "platform/audio/mixer.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "state/level_size.h"

class ShotTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        clock_.seconds = 10.0;
        os::SetMessageBoxesVisible(false);
        g_gameApp.device = nullptr;
        g_levelSize = LevelSize{};
        g_machine.ClearShots();
        g_explosions.Clear();
        g_debris.Clear();
        g_bonusManager.Clear();
    }
    void TearDown() override {
        g_machine.ClearShots();
        g_explosions.Clear();
        g_debris.Clear();
        g_bonusManager.Clear();
        BehaviourTest::TearDown();
    }

    // A shot of `kind` flying up that meets the cell's bottom face after one step.
    static Shot* FireUnder(int column, int row, ShotKind kind) {
        const gfx::Vec3 c = CellCentre(static_cast<float>(column), static_cast<float>(row), 0.0f);
        const float travel = ValuesOf(kind).speed * kStep;
        return g_machine.SpawnShot({0.0f, 1.0f, 0.0f}, {c.x, c.y - 3.0f - travel, 0.0f}, kind);
    }
    static void RunShots(int steps) {
        for (int k = 0; k < steps; ++k) {
            g_machine.UpdateShots(kStep);
        }
    }
    static int ShotCount() { return CountItems(g_machine.shots); }
    // Opens the game's sounds; false where this machine has no audio output.
    static bool OpenAudio() {
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        const bool opened = g_audio.Init();
        os::SetBaseFolder("");
        return opened;
    }
};
