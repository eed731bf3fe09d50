#include <algorithm>

#include "engine/audio_player.h"
#include "play/gameplay/explosion.h"
#include "play/world/play_field.h"

namespace {

constexpr int kLandingSound = 23;

// The layer a block would rest on: for each of its columns and rows the scan runs from the layer
// behind it toward layer 0 and stops at the first solid cell (10 or more). A column with no solid cell
// takes the sum of the partly moved cells it met instead.
int SupportLayer(const Block& block, const OccupancyGrid& grid) {
    int support = 0;
    for (int j = 0; j < block.Rows(); ++j) {
        for (int i = 0; i < block.Columns(); ++i) {
            int candidate = 0;
            for (int l = block.Layer() - 1; l >= 0; --l) {
                const int value = grid.Get(block.Column() + i, block.Row() + j, l);
                if (value >= OccupancyGrid::kBlockValue) {
                    candidate = l + 1;
                    break;
                }
                candidate += value;
            }
            support = std::max(support, candidate);
        }
    }
    return support;
}

// Moves what the block holds in each of its cells `drop` layers nearer to layer 0.
void MoveCells(const Block& block, int drop, OccupancyGrid& grid) {
    for (int k = 0; k < block.Layers(); ++k) {
        const int from = block.Layer() + k;
        if (from - drop < 0) {
            continue;
        }
        for (int j = 0; j < block.Rows(); ++j) {
            for (int i = 0; i < block.Columns(); ++i) {
                const int column = block.Column() + i;
                const int row = block.Row() + j;
                const int amount = grid.Get(column, row, from) >= OccupancyGrid::kBlockValue
                                       ? OccupancyGrid::kBlockValue
                                       : 1;
                grid.Add(column, row, from, -amount);
                grid.Add(column, row, from - drop, amount);
            }
        }
    }
}

}  // namespace

Explosion* SmokeEmitter(const Block& block) {
    if (block.smoke == nullptr || g_explosions.effects == nullptr) {
        return nullptr;
    }
    for (ListNode<Explosion>* node = g_explosions.effects->head; node != nullptr; node = node->next) {
        if (node->value == block.smoke) {
            return node->value;
        }
    }
    return nullptr;
}

void PlayField::UpdateFalling(float dt) {
    OccupancyGrid& shared = SharedGrid();
    breakable_count = 0;
    bool landing_sound_played = false;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        if (block.shape != 22 && block.type != 164) {
            ++breakable_count;
        }
        if (block.type == 58 || block.type == 66) {
            // The smoke follows its own block (emitters sit at half the position they draw at).
            if (Explosion* smoke = SmokeEmitter(block)) {
                smoke->position = gfx::Vec3(block.position.x / 2.0f, block.position.y / 2.0f,
                                            block.position.z / 2.0f - 2.5f);
            }
        }
        if (block.Layer() != 0 && block.fall_left < 0.2f) {
            const int drop = block.Layer() - SupportLayer(block, shared);
            if (drop > 0) {
                block.fall_left += 6.0f * static_cast<float>(drop);
                MoveCells(block, drop, shared);
                block.cell.z -= static_cast<float>(drop);
            }
        }
        if (block.fall_left > 0.0f) {
            ++layout_changes;
            const float step = dt * block.fall_speed;
            block.position.z += step;
            block.fall_left -= step;
            if (block.fall_left <= 0.0f) {
                if (!landing_sound_played) {
                    g_audio.Play(kLandingSound, false, true);
                    landing_sound_played = true;
                }
                block.fall_left = 0.0f;
                block.fall_speed = 12.0f;
                block.position.z = -6.0f * block.cell.z;
                if (block.type == 237 && block.bounces_left == -2) {
                    block.bounces_left = block.bounce_count;  // it bounces once it has landed
                }
            }
        }
    }
}
