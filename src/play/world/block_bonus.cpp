#include "play/world/block_bonus.h"

#include "app/game_app.h"
#include "play/gameplay/bonus_manager.h"
#include "play/world/block.h"

void DropOwnBonus(Block& block, const gfx::Vec3& at) {
    if (block.bonus < 0 || block.bonus_dropped != 0) {
        return;
    }
    block.bonus_dropped = 1;
    g_bonusManager.DropBonus(g_gameApp.device, at, block.bonus, false);
}
