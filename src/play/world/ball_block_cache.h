#pragma once
// The blocks of the play field as the balls' step reads them first: a contiguous copy of each block's
// extent in list order, so that a ball passes over the blocks it cannot touch without visiting them.
// Valid for one step of the ball manager; any block removed or moved during that step makes it stale,
// and outside the manager's step every lookup takes a fresh copy.
#include <vector>

struct Block;
class PlayField;

struct BlockExtent {
    Block* block = nullptr;
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float z = 0.0f;
};

class BallBlockCache {
public:
    // The manager's step begins and ends.
    void BeginStep() { in_step_ = true, valid_ = false; }
    void EndStep() { in_step_ = false, valid_ = false; }
    // A block was removed or moved.
    void Invalidate() { valid_ = false; }
    const std::vector<BlockExtent>& Extents(const PlayField& field);

private:
    void Rebuild(const PlayField& field);

    std::vector<BlockExtent> extents_;
    bool in_step_ = false;
    bool valid_ = false;
};

extern BallBlockCache g_ballBlockCache;
