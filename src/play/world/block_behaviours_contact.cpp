// How moving blocks meet the others, and how a row of switches starts sliding.

#include "engine/audio_player.h"
#include "play/gameplay/explosion.h"
#include "play/world/block_behaviours.h"
#include "play/world/block_bonus.h"
#include "play/world/play_field.h"
#include "state/app_state.h"

namespace behaviours {

// Type and texture are narrowed to a byte for the explosion list, so only 0 to 255 arrive
// unchanged.
void Burst(const gfx::Vec3& at, std::uint32_t colour, int type, int texture) {
    g_explosions.Add(g_app.device, at, colour, static_cast<std::uint8_t>(type),
                     static_cast<std::uint8_t>(texture));
}

// The centre itself and the diagonals never match. Around column 4, row 7, the cell at column 4,
// row 8 counts as below and the one at column 5, row 7 as right, but column 5, row 8 does not
// count.
bool IsBlastNeighbour(const Cell& cell, const Cell& centre, bool with_front) {
    const Cell c = centre;
    return cell == Cell{c.column, c.row + 1, c.layer} || cell == Cell{c.column, c.row - 1, c.layer} ||
           (with_front && cell == Cell{c.column, c.row, c.layer + 1}) ||
           cell == Cell{c.column + 1, c.row, c.layer} || cell == Cell{c.column - 1, c.row, c.layer};
}

}  // namespace behaviours

namespace {

using behaviours::Cell;

// Sideways, these three shapes destroy what they run into, while a block of another shape is only
// stopped. Shape 34 is the one ToggleSwitchRow looks for.
bool IsPusher(const Block& block) {
    return block.shape == 32 || block.shape == 33 || block.shape == 34;
}

// The blast of an explosive block that a pusher destroyed: the blocks of the plane of play beside the
// struck cell lose their hits. Returns how many of them the caller must remove.
int BlastBesidePusher(PlayField& field, const Cell& centre) {
    int destroyed = 0;
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        // The struck block is passed over here too, because ProbeBlock clears its hits before it
        // calls the blast.
        if (b.hits == 0 || b.position.z > 3.0f) {
            continue;
        }
        // Clearing the hits ends this loop as the break ends the inner one, so a block with
        // several cells beside the centre is hit and counted once.
        for (int j = 0; j < b.Rows() && b.hits != 0; ++j) {
            for (int i = 0; i < b.Columns(); ++i) {
                const Cell cell{b.Column() + i, b.Row() + j, b.Layer()};
                if (!behaviours::IsBlastNeighbour(cell, centre, false)) {
                    continue;
                }
                const gfx::Vec3 at{b.position.x + 12.0f * static_cast<float>(i),
                                   b.position.y - 6.0f * static_cast<float>(j), b.position.z};
                b.hits = 0;
                // An explosive neighbour loses its hits but stays collidable, gets no burst here
                // and is left out of the count, so the caller must not expect the result to cover
                // it. Its bonus still drops now.
                if (!b.IsExplosive()) {
                    b.collidable = 0.0f;
                    behaviours::Burst(at, b.colour);
                    ++destroyed;
                }
                DropOwnBonus(b, at);
                break;
            }
        }
    }
    return destroyed;
}

// Type 83 slides left and type 84 right; another type keeps the direction it had, and the sound
// plays either way.
void StartSwitch(Block& block) {
    if (block.type == 83) {
        block.move_dir = {-1.0f, 0.0f, 0.0f};
    } else if (block.type == 84) {
        block.move_dir = {1.0f, 0.0f, 0.0f};
    }
    g_audio.Play(behaviours::kSwitchSound, false, true);
}

}  // namespace

namespace behaviours {

// The cell numbers are narrowed to 16 bits, so grid positions must fit that range. The copy goes
// stale when the block moves; hits are not copied and are read from the block itself.
BlockSpan SpanOf(Block& block) {
    return {&block,
            block.position.z,
            static_cast<std::int16_t>(block.Column()),
            static_cast<std::int16_t>(block.Row()),
            static_cast<std::int16_t>(block.Layer()),
            static_cast<std::int16_t>(block.Columns()),
            static_cast<std::int16_t>(block.Rows()),
            static_cast<std::int16_t>(block.Layers())};
}

}  // namespace behaviours

namespace {

// Whether the block can touch the mover at all: pushers meet only the plane of play, and only a block
// that spans the mover's column (downward) or row (sideways) can stand in its way.
struct MoverCell {
    const Block* block;
    int column, row, layer;
    bool sideways, pusher;
};

// Taken once per query, so the mover's cell and shape are not worked out again for each block
// tested.
MoverCell MoverCellOf(const Block& mover, bool sideways) {
    return {&mover, mover.Column(), mover.Row(), mover.Layer(), sideways, IsPusher(mover)};
}

// A cheap filter on whole cells before ProbeBlock compares positions. The mover stands in the same
// list and must be skipped, or it would meet itself. A block at column 4 with two columns passes
// for a downward mover in column 4 or 5, not 6. Sideways the columns are left unchecked, since
// ProbeBlock decides that from the edges.
bool MayTouch(const behaviours::BlockSpan& s, const MoverCell& m) {
    if (s.block == m.block || (m.pusher && (s.layer != 0 || s.z > 3.0f))) {
        return false;
    }
    if (m.sideways) {
        return m.row >= s.row && m.row < s.row + s.rows && m.layer >= s.layer && m.layer < s.layer + s.layers;
    }
    return m.column >= s.column && m.column < s.column + s.columns && m.layer == s.layer;
}

// The mover against one block B: -1 without contact, else what CollideMovingBlock returns.
int ProbeBlock(PlayField& field, Block& mover, Block& b, bool sideways, bool pusher) {
    // A pusher passes a destroyed block whose fuse still burns instead of destroying it again.
    if (b.hits == 0 && (b.IsLarge() || pusher)) {
        return -1;
    }
    const float left = mover.position.x - 6.0f;
    const float right = mover.position.x + 6.0f;
    for (int i = 0; i < b.Columns(); ++i) {
        for (int j = 0; j < b.Rows(); ++j) {
            const gfx::Vec3 probe{b.position.x + 12.0f * static_cast<float>(i),
                                  b.position.y - 6.0f * static_cast<float>(j), b.position.z};
            const Cell cell{b.Column() + i, b.Row() + j, b.Layer()};
            if (!sideways) {
                const float top = probe.y + 3.0f;
                // Both limits are inclusive, so resting contact counts: a mover at y 30 reaches
                // down to 27, and a block at y 24 has its top at 27. An active block of shape 33
                // does not count as support.
                if (cell.column == mover.Column() && cell.layer == mover.Layer() &&
                    top >= mover.position.y - 3.0f && top <= mover.position.y + 3.0f &&
                    !(b.shape == 33 && b.active)) {
                    return 1;  // something is below
                }
                continue;
            }
            if (cell.row != mover.Row()) {
                continue;
            }
            // The edge facing the mover must lie strictly inside the mover's width, so blocks that
            // merely touch do not collide. Moving left from x 24, the mover spans 18 to 30 and a
            // neighbour at x 12 ends at 18, which is no contact; at x 23.9 the span starts at 17.9
            // and the neighbour is met.
            const float edge = mover.move_dir.x < 0.0f ? probe.x + 6.0f : probe.x - 6.0f;
            if (mover.move_dir.x == 0.0f || edge <= left || edge >= right) {
                continue;
            }
            if (!pusher) {
                return 1;
            }
            // The hits go to zero before the blast runs, which keeps the blast from taking this
            // block a second time. The block stays in the list, and the returned count tells the
            // caller there is something to remove.
            b.collidable = 0.0f;
            b.hits = 0;
            behaviours::Burst(probe, b.colour);
            DropOwnBonus(b, probe);
            int destroyed = 1;
            if (b.IsExplosive()) {
                destroyed += BlastBesidePusher(field, cell);
            }
            return destroyed;
        }
    }
    return -1;
}

}  // namespace

// The first contact in list order ends the search, so a pusher strikes at most one block directly
// per call. Zero means the way is free. A positive result is the number destroyed for a sideways
// pusher, and just 1 for other contacts.
std::int32_t PlayField::CollideMovingBlock(Block& mover, bool sideways) {
    const MoverCell m = MoverCellOf(mover, sideways);
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        if (!MayTouch(behaviours::SpanOf(*node->value), m)) {
            continue;
        }
        const int result = ProbeBlock(*this, mover, *node->value, sideways, m.pusher);
        if (result >= 0) {
            return result;
        }
    }
    return 0;
}

std::int32_t behaviours::CollideAmong(PlayField& field, const std::vector<BlockSpan>& spans, Block& mover,
                                      bool sideways) {
    const MoverCell m = MoverCellOf(mover, sideways);
    for (const BlockSpan& span : spans) {
        if (!MayTouch(span, m)) {
            continue;
        }
        // The probe reads the live block, so one destroyed earlier in the same step is recognised
        // by its hits although its span is older.
        const int result = ProbeBlock(field, mover, *span.block, sideways, m.pusher);
        if (result >= 0) {
            return result;
        }
    }
    return 0;
}

// Switches belong to one row when their y and z are exactly equal; those of a different type are
// the ones that matter to the struck switch.
void PlayField::ToggleSwitchRow(Block& struck) {
    constexpr int kMaxCollected = 20;
    Block* collected[kMaxCollected];
    int collected_count = 0;
    bool partner = false;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block& other = *node->value;
        if (&other == &struck || other.shape != 34 || other.position.y != struck.position.y ||
            other.position.z != struck.position.z) {
            continue;
        }
        const bool other_kind = other.type != struck.type;
        // When the struck switch has no hits left, the active switches of the other type are
        // gathered and started after the scan.
        if (other.active && struck.hits == 0 && other_kind) {
            collected[collected_count++] = &other;
            if (collected_count == kMaxCollected) {
                return;
            }
        }
        // A partner that is still off sets the flag without starting anything, so the struck
        // switch waits until both are on.
        if (other_kind && struck.active) {
            partner = true;
            if (other.active) {
                StartSwitch(struck);
                StartSwitch(other);
            }
        }
    }
    // With no partner holding it back, a switch that survived the hit starts alone.
    if (!partner && struck.hits != 0) {
        StartSwitch(struck);
    }
    for (int k = 0; k < collected_count; ++k) {
        StartSwitch(*collected[k]);
    }
}
