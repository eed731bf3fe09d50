#include <cstdint>
#include <vector>

#include "engine/audio_player.h"
#include "play/gameplay/bonus_drops.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/current_game.h"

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

// Only hidden blocks can show, and a block that shows (here or when a ball strikes it) is no longer
// hidden: it leaves the field's list of hidden blocks.
void RevealHiddenBlocks(PlayField& field) {
    const OccupancyGrid& grid = SharedGrid();
    std::vector<Block*>& hidden = field.subsets.Hidden(field.blocks);
    std::erase_if(hidden, [&grid](Block* b) {
        Block& block = *b;
        if (!BlockSubsets::IsHidden(block)) {
            return true;
        }
        if (!NothingInFront(block, grid)) {
            return false;
        }
        if (block.hits != 0) {
            block.hits = 1;
        }
        block.SetColour((block.colour & 0x00FFFFFF) | 0x78000000);
        return true;
    });
}

// A one-cell block throws one burst; a larger one a burst per column and one more below for a block
// three or four rows high.
void ThrowDebris(const Block& block) {
    gfx::Device* device = g_app.device;
    auto spawn = [&](const gfx::Vec3& at, int kind) {
        g_debris.Spawn(device, at, block.colour, block.texture_cell_x, block.texture_cell_y,
                       block.texture_file, kind);
    };
    if (!block.IsLarge()) {
        spawn(block.position, 0);
        return;
    }
    for (int i = 0; i < block.Columns(); ++i) {
        spawn(block.position + gfx::Vec3(12.0f * static_cast<float>(i), 0.0f, 0.0f), 1);
    }
    if (block.Rows() == 4) {
        spawn(block.position - gfx::Vec3(0.0f, 18.0f, 0.0f), 1);
    } else if (block.Rows() == 3) {
        spawn(block.position - gfx::Vec3(0.0f, 12.0f, 0.0f), 1);
    }
}

// The random drop that is due: with a full charge a weapon turns into a score capsule (the next drop
// still follows the weapon that was drawn).
void DropRandomBonus(const gfx::Vec3& at) {
    int kind = ChooseBonusKind(g_currentGame);
    if (g_machine.charge_pieces == 3) {
        if (kind == BonusKind::Missile || kind == BonusKind::MachineGun) {
            kind = BonusKind::Score3000;
        } else if (kind == BonusKind::Gun || kind == BonusKind::IonCannon) {
            kind = BonusKind::Score2000;
        }
    }
    g_bonusManager.DropBonus(g_app.device, at, kind, false);
}

}  // namespace

void PlayField::RemoveDestroyedBlock() {
    // The editor deletes its blocks here too: there the block only leaves, frees its cells and sounds.
    // Score, bonuses, debris, smoke, towers and reveals belong to the level in play.
    const bool in_play = this == &g_playField;
    ListNode<Block>* removed = nullptr;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        // A tower aiming at a block met on the way chooses again.
        if (in_play && g_laserTowers.right_target == node->value) {
            g_laserTowers.right_target = nullptr;
        }
        if (in_play && g_laserTowers.left_target == node->value) {
            g_laserTowers.left_target = nullptr;
        }
        if (IsRemovable(*node->value)) {
            removed = node;
            break;
        }
    }
    if (removed != nullptr) {
        Block& block = *removed->value;
        CurrentGame& game = g_currentGame;
        if (in_play && !game.game_over) {
            game.score += ScoreOf(block);
        }
        if (in_play && block.type == 164) {
            --generator_count;
        }
        if (in_play && (block.type == 58 || block.type == 66)) {
            if (Explosion* smoke = SmokeEmitter(block)) {
                smoke->start_time = -1.0f;
            }
        }
        if (break_sound_hold <= 0.0f) {
            g_audio.Play(block.colour > 0x88FFFFFF ? kBreakSound : kSoftBreakSound, false, true);
            break_sound_hold += 0.12f;
        }
        if (block.in_grid) {
            AddToBlockCells(block, -OccupancyGrid::kBlockValue);
        }
        if (in_play) {
            ThrowDebris(block);
        }
        if (in_play && block.bonus < 0 && !game.game_over) {
            --game.bonus_countdown;
        }
        const gfx::Vec3 at = block.position;  // the block is freed by the removal
        subsets.Drop(&block);
        removals.Add(&block);
        blocks.Remove(removed);
        if (block_count > 0) {
            --block_count;
        }
        if (in_play && game.bonus_countdown < 1) {
            DropRandomBonus(at);
        }
    }
    if (in_play) {
        RevealHiddenBlocks(*this);
    }
}
