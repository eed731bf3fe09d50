// Step 15 of the machine: the capsules that meet it are caught.
#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/floating_messages.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "state/app_state.h"

namespace {

// Box test in which the capsule's width and height act as half sizes. Touching counts: a capsule
// at y 10 with height 3 meets a machine at y 2 with half height 5, since 7 <= 7.
bool Overlaps(const BonusCapsule& c, const Machine& m) {
    return c.position.y - c.height <= m.position.y + m.half_height &&
           c.position.y + c.height >= m.position.y - m.half_height &&
           c.position.x + c.width >= m.position.x - m.half_width &&
           c.position.x - c.width <= m.position.x + m.half_width;
}

// The kinds a full charge refuses. The magnet is not among them, so it still takes effect then.
bool IsWeapon(int kind) {
    return kind == BonusKind::Missile || kind == BonusKind::MachineGun || kind == BonusKind::Gun ||
           kind == BonusKind::IonCannon;
}

bool AnyBallInPlay() {
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
        if (node->value->in_play) {
            return true;
        }
    }
    return false;
}

// What a random capsule turns into: never itself, the next level or a battery (those give a wider
// machine instead).
int RedrawRandom() {
    // Four of the possible draws end as the wider machine: its own number and the three excluded
    // ones.
    os::Srand(os::Milliseconds());
    const int k = os::Rand() % kBonusKindCount;
    return k == BonusKind::Random || k == BonusKind::NextLevel || k == BonusKind::Battery
               ? BonusKind::WiderPaddle
               : k;
}

void AnnounceBonus(int kind, std::uint32_t colour, const gfx::Vec3& at) {
    char text[FloatingMessage::kTextSize];
    ReadBonusMessageText(kind + 1, text, sizeof(text));
    // Half the text width, so that the message is centred on the capsule.
    const float h = 0.5f * g_graphics2D.GetTextWidth(text);
    gfx::Vec3 p(0.0f, 0.0f, 0.0f);  // the top left without a device
    ScreenPointOf(at, p);
    // 30 units above the capsule. The viewport is the window's client area, so no frame height is
    // taken off in a window.
    const float q = p.y - 30.0f;
    // The override comes before the exit side is chosen, so these three leave to the left like
    // other red messages.
    if (kind == BonusKind::ColdBall || kind == BonusKind::CurveBall || kind == BonusKind::ZigzagBall) {
        colour = 0xffff0000u;
    }
    const gfx::Vec3 start(p.x - h, q, p.z);
    const float exit_x = colour == 0xff00ff00u ? 100.0f : -100.0f;
    g_messages.Add(MessageType::Bonus, kind + 1, "", colour, 0.45f * g_app.ui_scale_x, start, start,
                   start + gfx::Vec3(exit_x, 0.0f, 0.0f), 0.0f);
}

}  // namespace

// Returns true when a next-level capsule was caught, which makes Update end its step. Capsules are
// marked here and not unlinked, so the walk through the list stays valid.
bool Machine::CatchCapsules() {
    LinkedList<BonusCapsule>* capsules = g_bonusManager.capsules;
    if (capsules == nullptr) {
        return false;
    }
    for (ListNode<BonusCapsule>* node = capsules->head; node != nullptr; node = node->next) {
        BonusCapsule& c = *node->value;
        if (c.state == CapsuleState::Leaving || c.state == CapsuleState::Dead || !Overlaps(c, *this)) {
            continue;
        }
        // Marked before the checks below, so a capsule lost without effect is not tested again on
        // the next step.
        c.state = CapsuleState::Leaving;
        c.fall_speed = -5.0f;
        const int caught = c.kind;
        if ((charge_pieces == 3 && IsWeapon(caught)) || !AnyBallInPlay()) {
            continue;  // lost without effect
        }
        int kind = caught;
        if (kind == BonusKind::Random) {
            kind = RedrawRandom();
            c.kind = static_cast<std::uint8_t>(kind);
        }
        const gfx::Vec3 at = c.position;
        const std::uint32_t colour = ApplyBonus(kind);
        // Older messages are faded before the new one is added, otherwise it would fade with them.
        g_messages.FadeOutBonusMessages();
        AnnounceBonus(kind, colour, at);
        // RedrawRandom cannot yield the next level, so testing the original kind is enough.
        // Capsules further down the list are left alone.
        if (caught == BonusKind::NextLevel) {
            return true;
        }
    }
    return false;
}
