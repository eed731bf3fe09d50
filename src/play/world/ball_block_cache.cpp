/*
 * Hands the balls' step a flat copy of the block list, rebuilt on demand once it is stale.
 */
#include "play/world/ball_block_cache.h"

#include "play/world/play_field.h"

BallBlockCache g_ballBlockCache;

const std::vector<BlockExtent>& BallBlockCache::Extents(const PlayField& field) {
    if (!in_step_ || !valid_) {
        Rebuild(field);
    }
    return extents_;
}

void BallBlockCache::Rebuild(const PlayField& field) {
    // The vector keeps its capacity: a step allocates only when the field has grown.
    extents_.clear();
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        BlockExtent e;
        e.block = &b;
        // These edges must agree with Ball::HitBlocks: half extents (6, 3) at the origin give x
        // from -6 to 6 and y from -3 to 3.
        e.left = b.position.x - 6.0f;
        e.right = b.position.x + 2.0f * b.half_extents.x - 6.0f;
        e.bottom = b.position.y - 2.0f * b.half_extents.y + 3.0f;
        e.top = b.position.y + 3.0f;
        e.z = b.position.z;
        extents_.push_back(e);
    }
    valid_ = true;
}
