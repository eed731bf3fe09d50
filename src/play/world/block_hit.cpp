/*
 * Applies one hit to a block and starts a struck slider moving. HitBlockPlainly changes the block
 * and reports what the caller must follow up; a slider it returns is meant for KickSlider, which
 * probes through the play field and keeps the shared grid in step.
 */
#include "play/world/block_hit.h"

#include <cmath>

#include "engine/audio_player.h"
#include "play/gameplay/explosion.h"
#include "play/world/block.h"
#include "play/world/play_field.h"

namespace {

constexpr int kClinkSound = 3;

}  // namespace

PlainHit HitBlockPlainly(Block& block) {
    PlainHit hit;
    if (block.hits > 0) {
        // Tested before the colour is made visible below: a hidden type 66 block with 2 hits goes
        // to 3, and the next hit takes it back to 2.
        if (block.type == 66 && (block.colour >> 24) == 0) {
            ++block.hits;
        } else {
            --block.hits;
            if (block.type == 66 && block.hits > 0) {
                g_explosions.UpdateBlockEmitters();
            }
        }
        if (block.shape == 32) {
            hit.slider = &block;
        }
        if (block.shape == 34) {
            block.active = block.active != 0 ? 0 : 1;
            block.SetSwitchMaterial();
            if (block.active != 0) {
                hit.switched_on = &block;
            }
        }
        if (block.shape != 22 && block.shape != 32 && block.shape != 34 && block.type != 164 &&
            !block.IsLarge()) {
            block.passes = block.hits;
        }
    }
    if (block.shape == 22 || block.type == 164) {
        block.flash = 1;
        block.anim_speed = std::fabs(block.anim_speed);
    }
    if ((block.colour >> 24) == 0) {
        block.SetColour((block.colour & 0x00FFFFFFu) | 0x78000000u);
    }
    // A block that came in with zero hits is reported as destroyed again.
    if (block.hits == 0) {
        block.collidable = 0.0f;
        hit.destroyed = true;
    } else {
        g_audio.Play(kClinkSound, false, true);
    }
    return hit;
}

int KickSlider(Block& slider) {
    slider.active = 1;
    // The nudge comes before the probe because touching edges are no contact. From offset 0 at x
    // 24, moving left gives x 23.9, enough to overlap the neighbour.
    slider.slide_offset += 0.1f * slider.move_dir.x;
    slider.position.x += slider.slide_offset;
    ++g_playField.layout_changes;
    const int crushed = g_playField.CollideMovingBlock(slider, true);
    if (slider.hits > 0) {
        // The old cell must be released before the column changes, or the grid would keep a block
        // where none stands.
        OccupancyGrid& grid = SharedGrid();
        grid.Add(slider.Column(), slider.Row(), slider.Layer(), -OccupancyGrid::kBlockValue);
        if (slider.type == 80) {
            slider.cell.x -= 1.0f;
        } else if (slider.type == 81) {
            slider.cell.x += 1.0f;
        }
        grid.Add(slider.Column(), slider.Row(), slider.Layer(), OccupancyGrid::kBlockValue);
    }
    return crushed;
}
