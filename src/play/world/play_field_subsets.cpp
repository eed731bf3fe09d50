/*
 * Sorts a field's blocks into those that act by themselves and those that are hidden, so that
 * callers need not walk the whole list. The lists are built on first request, both in one walk,
 * and reused until invalidated; a removed block is dropped from them individually.
 */
#include "play/world/play_field_subsets.h"

#include <algorithm>

#include "play/world/block.h"

bool BlockSubsets::IsActing(const Block& b) {
    const bool spins = b.shape == 14 || b.type == 100 || b.type == 151 || (b.type >= 158 && b.type <= 164);
    const bool moves = b.moving != 0 || b.shape == 33 || b.shape == 32 || b.shape == 34;
    const bool animates = b.type == 237 || b.shape == 22 || b.type == 80 || b.type == 81;
    // A destroyed explosive block burns its fuse and a destroyed larger one hides there.
    return spins || moves || animates || b.IsExplosive() || b.IsLarge();
}

bool BlockSubsets::IsHidden(const Block& b) {
    // The top byte decides: 0x01FFFFFF counts as hidden, 0x02000000 does not. Types 58 and 66 are
    // left out whatever their colour.
    return b.colour <= 0x01FFFFFF && b.type != 58 && b.type != 66;
}

void BlockSubsets::Take(const LinkedList<Block>& blocks) {
    acting_.clear();
    hidden_.clear();
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block* b = node->value;
        if (IsActing(*b)) {
            acting_.push_back(b);
        }
        if (IsHidden(*b)) {
            hidden_.push_back(b);
        }
    }
    valid_ = true;
}

void BlockSubsets::Drop(const Block* block) {
    if (!valid_) {
        return;
    }
    // A block can be in both lists, so both are searched. Only addresses are compared, and erasing
    // keeps the order of the rest.
    for (std::vector<Block*>* list : {&acting_, &hidden_}) {
        const auto at = std::find(list->begin(), list->end(), block);
        if (at != list->end()) {
            list->erase(at);
        }
    }
}

const std::vector<Block*>& BlockSubsets::Acting(const LinkedList<Block>& blocks) {
    if (!valid_) {
        Take(blocks);
    }
    return acting_;
}

std::vector<Block*>& BlockSubsets::Hidden(const LinkedList<Block>& blocks) {
    if (!valid_) {
        Take(blocks);
    }
    return hidden_;
}
