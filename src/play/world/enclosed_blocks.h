#pragma once
// Blocks that no camera can see: every pass of the block lies within its own cells, and every outer face
// of its cells is covered by the closed opaque body of the one block drawn in the neighbouring cell
// (see BlockModelShapes). Any ray toward such a block meets a neighbour's front face first, so leaving
// it out changes no pixel. Found afresh every frame from what the frame draws, so a neighbour that goes
// or moves shows the block in that very frame.
#include <cstdint>
#include <vector>

#include "play/world/block_model_shapes.h"
#include "play/world/block_pass_draw.h"

class EnclosedBlocks {
public:
    // Takes the draws of the enclosed blocks out of the frame's draws, when the depth test keeps the
    // nearest surface of each pixel (`depth_sorted`).
    void LeaveOut(BlockPassDraws& draws, BlockModelShapes& shapes, bool depth_sorted);
    // Blocks left out of the last frame.
    int left_out = 0;

private:
    // One block's draws: [first, last) of the frame's.
    struct Run {
        std::size_t first, last;  // the block's passes in the frame's draws
        bool hidden = false;
    };
    std::vector<Run> runs_;
    std::vector<std::uint8_t> drawn_;    // per grid cell: the blocks drawn there, up to 255
    std::vector<std::uint8_t> covered_;  // per grid cell: the sides the body drawn there covers whole
};
