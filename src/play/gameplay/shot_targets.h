#pragma once
// The blocks as the shots' step reads them: a compact copy of every block's place and extent in list
// order, and of the layer-0 blocks apart, so that the many shots of a step pass over the blocks they
// cannot reach without visiting the list. The live block is read for everything that a hit changes.
// The copy lasts from step to step: a block the field removes leaves its entries dead (block null)
// until the copy is compacted, and whatever the field counts in layout_changes (blocks that come, fall,
// move or are kicked) makes a fresh copy. Whoever moves a block otherwise invalidates it.
#include <cstdint>
#include <vector>

struct Block;
class PlayField;

struct ShotTarget {
    Block* block = nullptr;  // null: the block was removed
    float x = 0.0f;          // centre of the first cell
    float y = 0.0f;
    float z = 0.0f;
    float left = 0.0f;  // outer edges of all its cells
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float back = 0.0f;  // z of its last layer
    float hy = 0.0f;    // half height
    std::int16_t column = 0, row = 0, layer = 0;
    std::int16_t columns = 0, rows = 0, layers = 0;
};

class ShotTargets {
public:
    void Invalidate() { valid_ = false; }
    const std::vector<ShotTarget>& All(const PlayField& field);
    const std::vector<ShotTarget>& LayerZero(const PlayField& field);

private:
    void CatchUp(const PlayField& field);
    void Rebuild(const PlayField& field);
    // The entries of the block at `address` die.
    void Kill(std::uintptr_t address);
    void Compact();

    std::vector<ShotTarget> all_;
    std::vector<ShotTarget> layer_zero_;
    // The blocks of all_ and layer_zero_ as addresses, so that a removed one is found in little memory.
    std::vector<std::uintptr_t> all_addresses_;
    std::vector<std::uintptr_t> layer_zero_addresses_;
    std::size_t dead_ = 0;  // dead entries in all_ and layer_zero_
    std::size_t dead_in_layer_zero_ = 0;
    std::uint64_t layout_changes_ = 0;
    std::uint64_t removals_ = 0;
    bool valid_ = false;
};
