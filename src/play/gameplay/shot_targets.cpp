/*
 * Keeps flat copies of the blocks in step with the field at the least cost. Both getters first
 * catch up: they replay the field's removal log onto the copy, or rebuild it when replay is not
 * enough. Each target vector has an address vector with the same indexes, and every change must
 * keep the pair aligned. The returned references show later changes only after the next getter
 * call.
 */
#include "play/gameplay/shot_targets.h"

#include <algorithm>

#include "play/world/play_field.h"

namespace {

ShotTarget TargetOf(Block& b) {
    ShotTarget t;
    t.block = &b;
    t.x = b.position.x;
    t.y = b.position.y;
    t.z = b.position.z;
    // The position is the first cell's centre, with cells 12 wide and 6 high. A half width of 12
    // at x = 0 spans -6 to 18, which is two columns.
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
    // Layers go down in z by 6: three layers put the back at z - 12.
    t.back = b.position.z - 6.0f * static_cast<float>(t.layers > 0 ? t.layers - 1 : 0);
    return t;
}

std::uintptr_t AddressOf(const ShotTarget& t) {
    return reinterpret_cast<std::uintptr_t>(t.block);
}

// The address is only compared, never followed, as the block may be gone. Zeroing it keeps the
// entry from matching again if a new block gets the same address. An address not found, such as a
// deeper block's in the layer-0 list, changes nothing.
void KillIn(std::vector<ShotTarget>& targets, std::vector<std::uintptr_t>& addresses, std::uintptr_t address,
            std::size_t& dead) {
    const auto at = std::find(addresses.begin(), addresses.end(), address);
    if (at != addresses.end()) {
        *at = 0;
        targets[static_cast<std::size_t>(at - addresses.begin())].block = nullptr;
        ++dead;
    }
}

}  // namespace

const std::vector<ShotTarget>& ShotTargets::All(const PlayField& field) {
    CatchUp(field);
    return all_;
}

const std::vector<ShotTarget>& ShotTargets::LayerZero(const PlayField& field) {
    CatchUp(field);
    return layer_zero_;
}

void ShotTargets::CatchUp(const PlayField& field) {
    const RemovalLog& log = field.removals;
    // The log holds a limited number of removals; when more than that are outstanding, some can no
    // longer be read back.
    if (!valid_ || field.layout_changes != layout_changes_ || log.count - removals_ > RemovalLog::kKept) {
        Rebuild(field);
        return;
    }
    for (; removals_ < log.count; ++removals_) {
        Kill(log.At(removals_));
    }
    // Dead entries cost the walks a test each; past a quarter of the copy they are dropped.
    if (dead_ > all_.size() / 4 || dead_in_layer_zero_ > layer_zero_.size() / 4) {
        Compact();
    }
}

void ShotTargets::Kill(std::uintptr_t address) {
    KillIn(all_, all_addresses_, address, dead_);
    KillIn(layer_zero_, layer_zero_addresses_, address, dead_in_layer_zero_);
}

// A null block and a zero address always go together, so the four erasures keep indexes matched
// and list order intact.
void ShotTargets::Compact() {
    const auto is_dead = [](const ShotTarget& t) { return t.block == nullptr; };
    std::erase_if(all_, is_dead);
    std::erase_if(layer_zero_, is_dead);
    std::erase(all_addresses_, std::uintptr_t{0});
    std::erase(layer_zero_addresses_, std::uintptr_t{0});
    dead_ = 0;
    dead_in_layer_zero_ = 0;
}

void ShotTargets::Rebuild(const PlayField& field) {
    // The vectors keep their capacity: a step allocates only when the field has grown.
    all_.clear();
    layer_zero_.clear();
    all_addresses_.clear();
    layer_zero_addresses_.clear();
    for (ListNode<Block>* node = field.blocks.head; node != nullptr; node = node->next) {
        const ShotTarget t = TargetOf(*node->value);
        all_.push_back(t);
        all_addresses_.push_back(AddressOf(t));
        if (t.layer == 0) {
            layer_zero_.push_back(t);
            layer_zero_addresses_.push_back(AddressOf(t));
        }
    }
    dead_ = 0;
    dead_in_layer_zero_ = 0;
    // Removals counted so far are already absent from the list, so replay starts after them.
    layout_changes_ = field.layout_changes;
    removals_ = field.removals.count;
    valid_ = true;
}
