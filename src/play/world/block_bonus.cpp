/*
 * Hands a block's own bonus to the bonus manager, marking the block so that repeated calls do
 * nothing.
 */
#include "play/world/block_bonus.h"

#include "play/gameplay/bonus_manager.h"
#include "play/world/block.h"
#include "state/app_state.h"

void DropOwnBonus(Block& block, const gfx::Vec3& at) {
    if (block.bonus < 0 || block.bonus_dropped != 0) {
        return;
    }
    block.bonus_dropped = 1;
    g_bonusManager.DropBonus(g_app.device, at, block.bonus, false);
}
