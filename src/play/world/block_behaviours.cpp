// The fixed step of the blocks that act on their own.
#include <cmath>
#include <vector>

#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/mixer.h"
#include "play/world/ball_manager.h"
#include "play/world/block_behaviours.h"
#include "play/world/block_bonus.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/current_game.h"

namespace behaviours {

int MixerKindForLevel(int level) {
    if (level >= 1 && level <= 6) {
        return (level - 1) / 2;
    }
    if (level >= 7 && level <= 100) {
        os::Srand(os::Milliseconds());
        return os::Rand() % (level <= 10 ? 3 : 6);
    }
    return 0;
}

gfx::Vec3 GeneratorDirection(int counter) {
    switch (counter) {
        case 1:
            return {-1.0f, 1.0f, 0.0f};
        case 2:
            return {1.0f, -1.0f, 0.0f};
        case 3:
            return {-1.0f, -1.0f, 0.0f};
        default:
            return {1.0f, 1.0f, 0.0f};
    }
}

}  // namespace behaviours

namespace {

using behaviours::Burst;
using behaviours::Cell;

constexpr int kMaxListed = 200;   // per work list and step
constexpr int kMaxExploding = 5;  // explosive blocks that go off in one step

// Which of the five directions the next generated mixer takes; shared by every generator.
int g_generatorDirection = 0;

// A bounded list of blocks for one step: a block that finds it full is not added.
struct WorkList {
    Block* items[kMaxListed];
    int count = 0;
    void Add(Block& block) {
        if (count < kMaxListed) {
            items[count++] = &block;
        }
    }
};

struct RemovalCounts {
    int droppers = 0;
    int sliders = 0;
    int switches = 0;
    int explosions = 0;
};

// The recorded cells of the blocks that exploded in this step.
struct Blasts {
    Cell cells[kMaxExploding];
    int count = 0;
};

float CellCentreX(const Block& block) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    return (2.0f * block.cell.x + 1.0f) * block.half_extents.x - frame.half_width + frame.margin;
}

void AddToFirstCell(const Block& block, int delta) {
    SharedGrid().Add(block.Column(), block.Row(), block.Layer(), delta);
}

// value bounces between low and high at `rate`, flipping `rate` at either end; true when it turned.
bool Bounce(float& value, float& rate, float low, float high) {
    if (value > high) {
        value = high;
    } else if (value < low) {
        value = low;
    } else {
        return false;
    }
    rate = -rate;
    return true;
}

// Whether no mixer covers the box under the generator that a new one comes out into.
bool ExitIsFree(const Block& b) {
    const float x = b.position.x;
    const float y = b.position.y;
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr; node = node->next) {
        const Mixer& m = *node->value;
        const float r = m.radius;
        if (!(x - 6.0f > m.position.x + r || x + 6.0f < m.position.x - r || y - 9.0f > m.position.y + r ||
              y + 3.0f < m.position.y - r)) {
            return false;
        }
    }
    return true;
}

void UpdateGenerator(PlayField& field, Block& b, float dt) {
    b.generator_exit_free = ExitIsFree(b) ? 1 : 0;
    if (field.enemies_out >= field.generator_count * field.enemies_per_generator || !b.generator_exit_free) {
        return;
    }
    b.generator_timer -= dt;
    if (b.generator_timer >= 0.0f) {
        return;
    }
    b.generator_timer = b.generator_period;
    const gfx::Vec3 exit{b.position.x, b.position.y - 3.0f, b.position.z};
    if (b.Layer() == 0) {
        g_mixers.Spawn(behaviours::MixerKindForLevel(g_currentGame.level),
                       behaviours::GeneratorDirection(g_generatorDirection), exit, 0);
        ++field.enemies_out;
    }
    Burst(exit, 0xFFFF00FF, 8, 2);
    Burst(exit, 0xFFFFBB00, 0, 2);
    g_generatorDirection = g_generatorDirection >= 4 ? 0 : g_generatorDirection + 1;
}

// A block the level set moving; false when a side wall turned it back (its turn ends).
bool UpdateMovingBlock(Block& b, float dt) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    b.slide_offset += dt * b.fall_speed * b.move_dir.x * 3.0f;
    if (std::fabs(b.slide_offset) < 12.0f) {
        b.position += b.move_dir * (dt * b.fall_speed * 3.0f);
    } else {
        AddToFirstCell(b, -OccupancyGrid::kBlockValue);
        b.cell.x += b.move_dir.x > 0.0f ? 1.0f : -1.0f;
        AddToFirstCell(b, OccupancyGrid::kBlockValue);
        b.position.x = CellCentreX(b);
        b.slide_offset = 0.0f;
    }
    const float hx = b.half_extents.x;
    if (b.position.x - hx <= -frame.half_width) {
        b.move_dir.x = 1.0f;
        b.position.x = hx - frame.half_width + 0.1f;
        return false;
    }
    if (b.position.x + hx >= frame.half_width) {
        b.move_dir.x = -1.0f;
        b.position.x = frame.half_width - hx - 0.1f;
        return false;
    }
    return true;
}

// The block the builder plane drops: it grows in, fades its parachute after landing, wobbles and
// bounces in series.
void UpdateBuilderBlock(Block& b, float dt) {
    if (b.pulse_scale < 1.0f) {
        b.pulse_scale += 1.5f * dt;
        if (b.pulse_scale > 1.0f) {
            b.pulse_scale = 1.0f;
        }
    }
    if (b.fade > 0.0f && b.fade < 1.0f) {
        for (gfx::Material& material : b.multi_materials) {
            material.diffuse.a = b.fade;
            material.ambient.a = b.fade;
        }
    }
    b.wobble += 0.35f * b.wobble_dir * dt;
    Bounce(b.wobble, b.wobble_dir, -0.0943f, 0.0943f);
    if (b.fall_left < 9.0f && b.fade > 0.0f) {
        b.fade -= 2.5f * dt;
        if (b.fade < 0.0f) {
            b.fade = 0.0f;
        }
    }
    if (b.bounces_left == 0) {
        b.bounces_left = -1;
        b.bounce_wait = b.bounce_period;
    }
    if (b.bounce_wait > 0.0f) {
        b.bounce_wait -= dt;
        if (b.bounce_wait < 0.0f) {
            b.bounces_left = b.bounce_count;
            b.bounce_wait = 0.0f;
        }
    }
    if (b.fall_left < 0.5f) {
        // Nothing moves while bounces_left is -2 (not landed) or -1 (waiting).
        Graphics2D::MoveBouncing(15.0f, b.bounce_count, b.bounces_left, b.bounce_dir, 0.0f, 0.0f, 1.0f, 2.0f,
                                 b.bounce_height, dt);
    }
}

// A one-pulse flash of a hit indestructible block or generator.
void UpdateHitFlash(Block& b, float dt) {
    b.pulse_scale -= dt * b.anim_speed * 0.4f;
    if (b.pulse_scale > 1.0f) {
        b.pulse_scale = 1.0f;
        b.anim_speed = -b.anim_speed;
        b.flash = 0;
    } else if (b.pulse_scale < 0.85f) {
        b.pulse_scale = 0.85f;
        b.anim_speed = -b.anim_speed;
    }
}

void Destroy(Block& b, int& count) {
    b.hits = 0;
    Burst(b.position, b.colour);
    ++count;
}

// A dropper that lands on the machine while a ball is in play breaks it apart.
void CrushMachine(Machine& machine) {
    machine.breaking_apart = 1;
    machine.net_timer = 0.0f;
    machine.net_material.diffuse.g = 0.125f;
    machine.net_material.ambient.g = 0.125f;
    machine.weapon = WeaponKind::None;
    g_ballManager.ApplyToAll(BallCommand::Flash);
    g_ballManager.RemoveAllBalls();
    g_audio.Play(behaviours::kBreakSound, false, true);
    g_audio.Play(behaviours::kMachineBreakSound, false, true);
    const gfx::Vec3& m = machine.position;
    Burst({m.x, m.y - 14.0f, m.z}, 0xFFFFFF00);
    Burst({m.x + 4.5f, m.y - 11.0f, m.z - 3.0f}, 0xFFFF0000);
    Burst({m.x - 4.5f, m.y - 11.0f, m.z - 3.0f}, 0xFFFF0000);
}

// A dropper falls one row at a time; false when it was destroyed (its turn ends).
bool UpdateDropper(Block& b, float dt, RemovalCounts& removals) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    if (b.active) {
        const float step = dt * b.fall_speed * 5.0f;
        b.drop_offset -= step;
        if (std::fabs(b.drop_offset) < 6.0f * static_cast<float>(b.cells_travelled + 1)) {
            b.position.y -= step;
        } else {
            ++b.cells_travelled;
            b.active = 0;
            b.position.y =
                frame.half_height - frame.margin - b.half_extents.y - 2.0f * b.half_extents.y * b.cell.y;
        }
    }
    Machine& machine = g_machine;
    // The safety net catches a dropper 1.5 above the floor.
    const float floor = frame.floor_offset - frame.half_height + (machine.net_timer > 0.0f ? 1.5f : 0.0f);
    if (b.position.y - b.half_extents.y <= floor || b.position.y + b.half_extents.y >= frame.half_height) {
        Destroy(b, removals.droppers);
        return false;
    }
    const gfx::Vec3& m = machine.position;
    if (b.position.x + b.half_extents.x < m.x - machine.half_width ||
        b.position.x - b.half_extents.x > m.x + machine.half_width ||
        b.position.y + b.half_extents.y < m.y - machine.half_height ||
        b.position.y - b.half_extents.y > m.y + machine.half_height) {
        return true;
    }
    Destroy(b, removals.droppers);
    if (g_ballManager.ball_count > 0) {
        CrushMachine(machine);
    }
    return false;
}

void UpdateSliderArrow(Block& b, float dt) {
    if (b.type == 80) {
        b.arrow_offset += dt * b.anim_speed;
        Bounce(b.arrow_offset, b.anim_speed, 0.0f, 1.5f);
    } else {
        b.arrow_offset -= dt * b.anim_speed;
        Bounce(b.arrow_offset, b.anim_speed, -1.5f, 0.0f);
    }
}

bool AtSideWall(const Block& b) {
    const float w = g_playfieldFrame.half_width;
    return b.position.x - b.half_extents.x <= -w || b.position.x + b.half_extents.x >= w;
}

// A struck slider slides one cell; false when a side wall destroyed it.
bool UpdateSlider(Block& b, float dt, RemovalCounts& removals) {
    b.slide_offset += dt * b.fall_speed * b.move_dir.x * 15.0f;
    if (std::fabs(b.slide_offset) < 12.0f) {
        b.position += b.move_dir * (dt * b.fall_speed * 15.0f);
    } else {
        b.position.x = CellCentreX(b);
        b.slide_offset = 0.0f;
        b.active = 0;
    }
    if (AtSideWall(b)) {
        Destroy(b, removals.sliders);
        return false;
    }
    return true;
}

// A switched-on switch pulses; once pushed it slides until a side wall destroys it, probing its row
// every half column.
void UpdateSwitch(Block& b, float dt, RemovalCounts& removals, WorkList& sliding) {
    b.switch_pulse -= dt * b.anim_speed * 0.1f;
    if (Bounce(b.switch_pulse, b.anim_speed, 0.85f, 1.0f) && b.switch_pulse == 1.0f) {
        b.flash = 0;
    }
    if (b.move_dir.x == 0.0f) {
        return;
    }
    b.slide_offset += dt * b.fall_speed * b.move_dir.x * 15.0f;
    b.position += b.move_dir * (dt * b.fall_speed * 15.0f);
    if (std::fabs(b.slide_offset) >= 12.0f && b.in_grid) {
        AddToFirstCell(b, -OccupancyGrid::kBlockValue);
        b.in_grid = 0;
    }
    if (AtSideWall(b)) {
        Destroy(b, removals.switches);
    } else if (std::fabs(b.slide_offset) >= 6.0f * static_cast<float>(b.cells_travelled + 1)) {
        ++b.cells_travelled;
        sliding.Add(b);
    }
}

// Burns the fuses of destroyed explosive blocks and hides destroyed large ones.
void BurnFuses(PlayField& field, float dt, Blasts& blasts, int& removals) {
    for (Block* acting : field.subsets.Acting(field.blocks)) {
        Block& b = *acting;
        if (b.hits != 0) {
            continue;
        }
        if (b.IsExplosive()) {
            if (b.collidable > 0.0f) {
                b.collidable -= dt;
            }
            if (b.collidable <= 0.0f) {
                ++removals;
                blasts.cells[blasts.count++] = {b.Column(), b.Row(), b.Layer()};
                Burst(b.position, b.colour);
                if (blasts.count == kMaxExploding) {
                    return;
                }
            }
        } else if (b.IsLarge()) {
            // Only a laser beam leaves a destroyed block collidable: it is hidden where it stands now
            // and removed in the next step.
            if (b.collidable > 0.0f && b.pulse_scale > 0.0f) {
                b.collidable = 0.0f;
                b.visible_when_destroyed = 0.0f;
            } else {
                ++removals;
            }
        }
    }
}

// The blocks beside an exploded cell lose their hits. Returns the last switch among them.
Block* SpreadBlasts(PlayField& field, const Blasts& blasts, int& removals) {
    Block* switched = nullptr;
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        for (int k = 0; k < blasts.count && b.hits != 0; ++k) {
            for (int j = 0; j < b.Rows() && b.hits != 0; ++j) {
                for (int i = 0; i < b.Columns(); ++i) {
                    const Cell cell{b.Column() + i, b.Row() + j, b.Layer()};
                    if (!behaviours::IsBlastNeighbour(cell, blasts.cells[k], true)) {
                        continue;
                    }
                    const gfx::Vec3 at{b.position.x + 12.0f * static_cast<float>(i),
                                       b.position.y - 6.0f * static_cast<float>(j), b.position.z};
                    b.hits = 0;
                    if (b.shape == 34) {
                        switched = &b;
                    }
                    if (!b.IsExplosive()) {
                        ++removals;
                        b.collidable = 0.0f;
                        Burst(at, b.colour);
                    } else {
                        // An explosive neighbour keeps its fuse and drops its bonus; a plain one's is lost.
                        DropOwnBonus(b, at);
                    }
                    break;
                }
            }
        }
    }
    return switched;
}

void RemoveBlocks(PlayField& field, int count) {
    for (int k = 0; k < count; ++k) {
        field.RemoveDestroyedBlock();
    }
}

}  // namespace

void PlayField::Update(float dt) {
    WorkList moving;
    WorkList droppers;
    WorkList sliding;
    RemovalCounts removals;

    if (break_sound_hold > 0.0f) {
        break_sound_hold -= dt;
        if (break_sound_hold < 0.0f) {
            break_sound_hold = 0.0f;
        }
    }

    // Whatever moves here makes the copies others keep of the blocks stale.
    bool moved = false;
    for (Block* acting : subsets.Acting(blocks)) {
        Block& b = *acting;
        if (b.shape == 14 || b.type == 100 || b.type == 151 || (b.type >= 158 && b.type <= 164)) {
            b.spin_angle += dt * b.anim_speed;
        }
        if (b.type == 164) {
            UpdateGenerator(*this, b, dt);
        }
        if (b.moving && b.hits != 0 && b.fall_left == 0.0f) {
            moved = true;
            if (!UpdateMovingBlock(b, dt)) {
                continue;
            }
            moving.Add(b);
        }
        if (b.type == 237) {
            UpdateBuilderBlock(b, dt);
        }
        if ((b.shape == 22 || b.type == 164) && b.flash) {
            UpdateHitFlash(b, dt);
        }
        if (b.shape == 33) {
            moved = moved || b.active != 0;
            if (!UpdateDropper(b, dt, removals)) {
                continue;
            }
            droppers.Add(b);
        }
        if (b.type == 80 || b.type == 81) {
            UpdateSliderArrow(b, dt);
        }
        moved = moved || (b.shape == 32 && b.active) || (b.shape == 34 && b.active && b.move_dir.x != 0.0f);
        if (b.shape == 32 && b.active && !UpdateSlider(b, dt, removals)) {
            continue;
        }
        if (b.shape == 34 && b.active) {
            UpdateSwitch(b, dt, removals, sliding);
        }
    }

    // Nothing moves from here until the droppers start down, so the probes walk a compact copy.
    std::vector<behaviours::BlockSpan>& spans = update_spans;
    const auto take_spans = [this, &spans] {
        spans.clear();
        for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
            spans.push_back(behaviours::SpanOf(*node->value));
        }
    };
    if (moving.count + droppers.count + sliding.count > 0) {
        take_spans();
    }
    for (int k = 0; k < moving.count; ++k) {
        Block& b = *moving.items[k];
        if (behaviours::CollideAmong(*this, spans, b, true) != 0) {
            b.move_dir.x = -b.move_dir.x;
        }
    }
    bool dropped = false;
    for (int k = 0; k < droppers.count; ++k) {
        Block& b = *droppers.items[k];
        if (b.active) {
            continue;
        }
        // A dropper that starts down this step is falling, and falling droppers are no ground, so
        // its old row in the copy does not matter to the other droppers.
        if (behaviours::CollideAmong(*this, spans, b, false) != 0) {
            b.active = 0;
        } else if (b.position.z == 0.0f) {
            b.active = 1;
            AddToFirstCell(b, -OccupancyGrid::kBlockValue);
            b.cell.y += 1.0f;
            AddToFirstCell(b, OccupancyGrid::kBlockValue);
            dropped = true;
        }
    }
    if (moved || dropped) {
        ++layout_changes;
    }
    if (dropped && sliding.count > 0) {
        take_spans();
    }
    for (int k = 0; k < sliding.count; ++k) {
        removals.switches += behaviours::CollideAmong(*this, spans, *sliding.items[k], true);
    }
    RemoveBlocks(*this, removals.switches);
    RemoveBlocks(*this, removals.droppers);
    RemoveBlocks(*this, removals.sliders);

    Blasts blasts;
    BurnFuses(*this, dt, blasts, removals.explosions);
    if (blasts.count > 0) {
        if (Block* switched = SpreadBlasts(*this, blasts, removals.explosions)) {
            ToggleSwitchRow(*switched);
        }
    }
    RemoveBlocks(*this, removals.explosions);
}
