#pragma once
// The blocks as the shots' step reads them: a compact copy of every block's place and extent in list
// order, and of the layer-0 blocks apart, so that the many shots of a step pass over the blocks they
// cannot reach without visiting the list. The live block is read for everything that a hit changes.
// Valid while no block moves, comes or goes: whoever removes, adds or moves a block invalidates it.
#include <cstdint>
#include <vector>

struct Block;
class PlayField;

struct ShotTarget {
    Block* block = nullptr;
    float x = 0.0f;  // centre of the first cell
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
    void Rebuild(const PlayField& field);

    std::vector<ShotTarget> all_;
    std::vector<ShotTarget> layer_zero_;
    bool valid_ = false;
};
