// A mixer set's models and materials, its list, and the end of a mixer: the kill with its score,
// message, capsule and debris.
#include <cmath>
#include <new>

#include "engine/audio_player.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/mixer.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/current_game.h"

MixerSet g_mixers;
MixerSet g_helpMixers;

namespace {

constexpr const char* kModelFiles[Mixer::kKinds] = {
    "graphics\\models\\mixers\\m_1.x", "graphics\\models\\mixers\\m_2.x", "graphics\\models\\mixers\\m_3.x",
    "graphics\\models\\mixers\\m_4.x", "graphics\\models\\mixers\\m_5.x", "graphics\\models\\mixers\\m_6.x",
};
constexpr int kParts[Mixer::kKinds] = {4, 4, 10, 2, 3, 3};
// Each kind's centre lies this far from the base z, so that its parts clear the blocks' faces.
constexpr float kDepthOffsets[Mixer::kKinds] = {0.0f, -3.0f, -3.0f, -1.0f, -1.5f, -2.0f};
constexpr std::uint32_t kColours[4] = {0xFF0000FFu, 0xFFFF0000u, 0xFFFFFF00u, 0xFF00FF00u};

constexpr int kKillSound = 1;
constexpr int kRemovalSound = 0;
constexpr float kApartStep = 0.005f;
constexpr int kMaxApartSteps = 200;
constexpr int kKillsPerCapsule = 4;

// The "+200" that rises from where the mixer shows on screen.
void ShowKillScore(const gfx::Vec3& at) {
    gfx::Vec3 screen;
    if (!ScreenPointOf(at, screen)) {
        return;  // nothing is on screen
    }
    const float u = g_app.ui_scale_x;
    const float sy = screen.y;
    // Add scales every point by u itself, so the offsets are in design units.
    const float x = screen.x - 35.0f;
    g_messages.Add(MessageType::ScorePopup, 0, "+200", 0xFFFFFFFFu, 0.55f * u, gfx::Vec3(x, sy + 1.0f, 0.0f),
                   gfx::Vec3(x, sy, 0.0f), gfx::Vec3(x, sy - 1.0f, screen.z), 0.0f);
}

// A score capsule: S +1000 three times in six, S +2000 twice, S +3000 once.
void DropScoreCapsule(const gfx::Vec3& at) {
    os::Srand(os::Milliseconds());
    const int r = os::Rand() % 6;
    const std::int32_t kind = r < 3   ? BonusKind::Score1000
                              : r < 5 ? BonusKind::Score2000
                                      : BonusKind::Score3000;
    g_bonusManager.AddCapsule(g_app.device, at.x, at.y, at.z, static_cast<std::uint8_t>(kind), false);
}

}  // namespace

int Mixer::StepApart(int mode, const Mixer& other) {
    if (mode != kApartFromMixer) {
        return 0;
    }
    int steps = 0;
    do {
        position -= direction * (kApartStep * step_speed);
        ++steps;
    } while (steps <= kMaxApartSteps && CirclesOverlap(AsSphere(), other.AsSphere()));
    return steps;
}

bool Mixer::Die(gfx::Device* device, const gfx::Vec3& burst_at) {
    if (alive == 0) {
        return false;
    }
    alive = 0;
    g_explosions.Add(device, burst_at, MixerSet::kBurstColour, kExplosionBurst, 0);
    g_audio.Play(kKillSound, false, true);
    return placed == 0;
}

bool MixerSet::Load() {
    for (int i = 0; i < 4; ++i) {
        Machine::MakeMaterialSpecular(materials[i], kColours[i], 0.25f);
    }
    for (const char* file : kModelFiles) {
        if (!meshes.Add(file)) {
            os::ShowMessageBox("Could't load the mixer meshes", "Korvalinth 2");
            return false;
        }
    }
    return meshes.RestoreAll();
}

void MixerSet::Spawn(std::int32_t kind, const gfx::Vec3& direction, const gfx::Vec3& position,
                     std::uint8_t placed) {
    auto* mixer = new (std::nothrow) Mixer;
    auto* node = new (std::nothrow) ListNode<Mixer>;
    if (mixer == nullptr || node == nullptr) {
        delete mixer;
        delete node;
        return;
    }
    // Kinds index the tables; below 0 is as out of range as above 5.
    if (kind < 0 || kind >= Mixer::kKinds) {
        kind = 0;
    }
    mixer->position = position;
    mixer->position.z = (placed != 0 ? position.z : 0.0f) + kDepthOffsets[kind];
    mixer->parts = kParts[kind];
    mixer->kind = kind;
    gfx::Vec3Normalize(&mixer->direction, &direction);
    mixer->placed = placed;
    node->value = mixer;
    mixers.Append(node);
}

void MixerSet::RemoveDeadMixer() {
    ++kill_count;
    if (mixers.head == nullptr) {
        return;
    }
    ListNode<Mixer>* dead = mixers.head;
    while (dead != nullptr && dead->value->alive != 0) {
        dead = dead->next;
    }
    if (dead != nullptr) {
        const gfx::Vec3 at = dead->value->position;
        g_currentGame.score += kKillScore;
        ShowKillScore(at);
        if (kill_count >= kKillsPerCapsule) {
            kill_count = 0;
            DropScoreCapsule(at);
        }
        g_debris.Spawn(g_app.device, at, kBurstColour, 0, 0, 0, 2);
        g_audio.Play(kRemovalSound, false, true);
        mixers.Remove(dead);
    }
    if (g_playField.enemies_out > 0) {
        --g_playField.enemies_out;
    }
}

void MixerSet::Clear() {
    mixers.Clear();
    kill_count = 0;
}

void MixerSet::Release() {
    meshes.DestroyAll();
    mixers.Clear();
}
