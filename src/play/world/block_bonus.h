#pragma once
// A block's own bonus drops once in its life, whichever of the ball, a blast, a beam or a shot
// destroys it (a lit fuse can be reached again before the block leaves the field).
#include "platform/gfx/math.h"

struct Block;

// Drops `block`'s own bonus (if any) at `at` on the game's capsule manager the first time only.
void DropOwnBonus(Block& block, const gfx::Vec3& at);
