#include <cstdint>

#include "app/current_game.h"
#include "engine/audio_player.h"
#include "world/play_field.h"

namespace {

constexpr int kBreakSound = 0;       // an opaque block breaks
constexpr int kSoftBreakSound = 27;  // a see-through or hidden one

int ScoreOf(const Block& block) {
    if (block.type == 6 || block.type == 29) {
        return 200;
    }
    if (block.type == 59 || block.type == 60) {
        return 300;
    }
    if (block.shape == 22 || block.type == 164) {
        return 500;
    }
    return 100;
}

bool IsRemovable(const Block& block) {
    if (block.hits != 0) {
        return false;
    }
    // Explosive and larger blocks wait until their fuse or hiding step has set collidable to 0.
    return !(block.IsExplosive() || block.IsLarge()) || block.collidable <= 0.0f;
}

// A hidden block shows when every cell in front of it, up to layer 19, is empty.
bool NothingInFront(const Block& block, const OccupancyGrid& grid) {
    for (int i = 0; i < block.Columns(); ++i) {
        for (int j = 0; j < block.Rows(); ++j) {
            for (int k = block.Layer() + block.Layers(); k < OccupancyGrid::kSize; ++k) {
                if (grid.Get(block.Column() + i, block.Row() + j, k) != 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

void RevealHiddenBlocks(PlayField& field) {
    const OccupancyGrid& grid = SharedGrid();
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        if (block.colour > 0x01FFFFFF || block.type == 58 || block.type == 66) {
            continue;
        }
        if (NothingInFront(block, grid)) {
            if (block.hits != 0) {
                block.hits = 1;
            }
            block.SetColour((block.colour & 0x00FFFFFF) | 0x78000000);
        }
    }
}

}  // namespace

void PlayField::RemoveDestroyedBlock() {
    ListNode<Block>* removed = nullptr;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        // TODO: clear either laser-tower target that points at this block.
        if (IsRemovable(*node->value)) {
            removed = node;
            break;
        }
    }
    if (removed != nullptr) {
        Block& block = *removed->value;
        CurrentGame& game = g_currentGame;
        if (!game.game_over) {
            game.score += ScoreOf(block);
        }
        if (block.type == 164) {
            --generator_count;
        }
        if (block.type == 58 || block.type == 66) {
            // TODO: stop the block's smoke emitter: the first effect of g_explosions within
            // x/2 +- 1, y/2 +- 1, z/2 - 3.5 .. z/2 - 1.5 of the block gets start_time -1.
        }
        if (break_sound_hold <= 0.0f) {
            g_audio.Play(block.colour > 0x88FFFFFF ? kBreakSound : kSoftBreakSound, false, true);
            break_sound_hold += 0.12f;
        }
        if (block.in_grid) {
            AddToBlockCells(block, -OccupancyGrid::kBlockValue);
        }
        // TODO: DebrisManager::Spawn of g_debris with the block's colour, texture cell and atlas: one
        // kind-0 burst for a one-cell block; else a kind-1 burst per column at (x + 12 i, y, z) and one
        // more at (x, y - 18, z) for 4 rows or (x, y - 12, z) for 3 rows.
        if (block.bonus < 0 && !game.game_over) {
            --game.bonus_countdown;
        }
        if (blocks.cursor == removed) {
            blocks.cursor = nullptr;
        }
        blocks.Remove(removed);
        if (block_count > 0) {
            --block_count;
        }
        if (game.bonus_countdown < 1) {
            // TODO: kind := CurrentGame::ChooseBonusKind (it also sets the next count); with three
            // charge pieces kinds 0 and 4 become 24, 5 and 27 become 23; BonusManager::DropBonus of
            // g_bonusManager at the removed block's position (taken before the removal), not placed.
        }
    }
    RevealHiddenBlocks(*this);
}
