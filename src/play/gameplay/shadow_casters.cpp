/*
 * Rebuilds the blob list from live objects: capsules, then shots, balls and mixers. Each blob is
 * two scales and an x, y read from the object's position, so depth plays no part. The model and
 * material are handed over as pointers into the bonus manager and the machine, not as copies.
 */
#include "play/gameplay/shadow_casters.h"

#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/playfield_frame.h"

namespace {

// The first of the machine's plain white materials.
constexpr int kMachineWhiteMaterial = 18;

}  // namespace

void GatherShadowCasts(ShadowCasts& casts) {
    casts.material = &g_machine.materials[kMachineWhiteMaterial];
    casts.models = g_bonusManager.models;
    casts.model = BonusManager::kShadowModel;
    casts.blobs.clear();
    // The list is already emptied here, so without models no blobs of the last frame linger.
    if (casts.models == nullptr) {
        return;
    }
    const auto cast = [&](float sx, float sy, float x, float y) { casts.blobs.push_back({sx, sy, x, y}); };
    if (g_bonusManager.capsules != nullptr) {
        for (ListNode<BonusCapsule>* node = g_bonusManager.capsules->head; node != nullptr;
             node = node->next) {
            const BonusCapsule& c = *node->value;
            const float s = c.scale * c.shadow;
            cast(s, s, c.position.x, c.position.y);
        }
    }
    // The shots inside the frame but the planes, the line and the beam, which fly far from the wall.
    const float w = g_playfieldFrame.half_width;
    const float h = g_playfieldFrame.half_height;
    for (ListNode<Shot>* node = g_machine.shots != nullptr ? g_machine.shots->head : nullptr; node != nullptr;
         node = node->next) {
        const Shot& shot = *node->value;
        const ShotKind k = shot.kind;
        const gfx::Vec3& p = shot.position;
        // The shot's centre decides, edges included: one exactly at x = w still casts.
        if (k == ShotKind::Airplane || k == ShotKind::Line || k == ShotKind::BuilderPlane ||
            k == ShotKind::IonBeam || p.x < -w || p.x > w || p.y < -h || p.y > h) {
            continue;
        }
        if (k == ShotKind::Missile) {
            // A narrow, tall blob centred 8 below the missile, so it can reach past the lower edge
            // although the missile itself is inside.
            cast(0.25f, 2.0f, p.x, p.y - 8.0f);
        } else {
            cast(0.3f, 0.3f, p.x, p.y);
        }
    }
    // The mode is global, so all balls share one size.
    const float ball = g_ballManager.HasMode(kBallBig) ? 0.85f : 0.6f;
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
        if (node->value->in_play) {
            cast(ball, ball, node->value->position.x, node->value->position.y);
        }
    }
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr; node = node->next) {
        cast(0.75f, 0.75f, node->value->position.x, node->value->position.y);
    }
}
