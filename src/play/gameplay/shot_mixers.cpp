// The mixers a shot meets in its step.
#include "play/gameplay/debris.h"
#include "play/gameplay/mixer.h"
#include "play/gameplay/shot.h"
#include "play/gameplay/shot_steps.h"
#include "state/app_state.h"

int shots::HitMixers(Shot& shot, int& dead) {
    gfx::Device* device = g_app.device;
    int kills = 0;
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr; node = node->next) {
        Mixer& mixer = *node->value;
        // A mixer killed earlier in this step only waits to be swept out: it is not killed again, and no
        // shell or bullet is spent on it.
        if (mixer.alive == 0) {
            continue;
        }
        if (shot.kind == ShotKind::Line && mixer.position.y <= shot.position.y + 3.0f) {
            kills += mixer.Die(device, mixer.position) ? 1 : 0;
            continue;
        }
        if (!CirclesOverlap(shot.AsSphere(), mixer.AsSphere())) {
            continue;
        }
        if (shot.kind == ShotKind::Shell || shot.kind == ShotKind::Bullet) {
            if (shot.alive != 0) {
                shot.alive = 0;
                ++dead;
            }
            if (shot.kind == ShotKind::Shell) {
                g_debris.Spawn(device, shot.position, 0xFFBBFFFFu, 0, 0, 0, 3);
            }
        }
        kills += mixer.Die(device, mixer.position) ? 1 : 0;
        break;  // missiles and the larger objects fly on
    }
    return kills;
}
