#pragma once
// Short lists of a field's blocks, in list order, for the passes that concern only a few kinds of
// block: the blocks that act in the fixed step (or burn a fuse there once destroyed), and the hidden
// blocks a removal may show. What puts a block on either list (its type, shape, size, movement and a
// hidden colour) is settled when the block is added, before the next step or removal, and during play
// a block can only leave the hidden list. So both lists are taken from the block list once it has
// gained blocks, and a removed block leaves them at once.
#include <vector>

#include "engine/linked_list.h"

struct Block;

class BlockSubsets {
public:
    // The list gained blocks or was cleared: the lists are taken afresh when next asked for.
    void Forget() { valid_ = false; }
    // The block leaves the field.
    void Drop(const Block* block);
    // Every block for which PlayField::Update does anything.
    const std::vector<Block*>& Acting(const LinkedList<Block>& blocks);
    // The hidden blocks that a reveal may show; the caller takes out those it shows.
    std::vector<Block*>& Hidden(const LinkedList<Block>& blocks);

    static bool IsActing(const Block& block);
    static bool IsHidden(const Block& block);

private:
    void Take(const LinkedList<Block>& blocks);

    std::vector<Block*> acting_;
    std::vector<Block*> hidden_;
    bool valid_ = false;
};
