/*
 * Copies the field's blocks into two flat lists in one walk, and only when a list is asked for
 * after an invalidation. Both lists share one validity flag and are filled together; a rebuild
 * overwrites what earlier returned references show.
 */
#include "gameplay/shot_targets.h"

#include "world/play_field.h"

const std::vector<ShotTarget>& ShotTargets::All(const PlayField& field) {
    if (!valid_) {
        Rebuild(field);
    }
    return all_;
}

const std::vector<ShotTarget>& ShotTargets::LayerZero(const PlayField& field) {
    if (!valid_) {
        Rebuild(field);
    }
    return layer_zero_;
}

void ShotTargets::Rebuild(const PlayField& field) {
    // The vectors keep their capacity: a step allocates only when the field has grown.
    all_.clear();
    layer_zero_.clear();
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        ShotTarget t;
        t.block = &b;
        t.x = b.position.x;
        t.y = b.position.y;
        t.z = b.position.z;
        // The position is the centre of the first cell, so x = 100 with a half extent of 12 gives
        // left 94 and right 118.
        t.left = b.position.x - 6.0f;
        t.right = b.position.x + 2.0f * b.half_extents.x - 6.0f;
        t.bottom = b.position.y - 2.0f * b.half_extents.y + 3.0f;
        t.top = b.position.y + 3.0f;
        t.hy = b.half_extents.y;
        t.column = static_cast<std::int16_t>(b.Column());
        t.row = static_cast<std::int16_t>(b.Row());
        t.layer = static_cast<std::int16_t>(b.Layer());
        t.columns = static_cast<std::int16_t>(b.Columns());
        t.rows = static_cast<std::int16_t>(b.Rows());
        t.layers = static_cast<std::int16_t>(b.Layers());
        // Layers lie 6 apart towards lower z: three layers at z = 0 give -12, and a count of 0 is
        // taken as one.
        t.back = b.position.z - 6.0f * static_cast<float>(t.layers > 0 ? t.layers - 1 : 0);
        all_.push_back(t);
        if (t.layer == 0) {
            layer_zero_.push_back(t);
        }
    }
    valid_ = true;
}
