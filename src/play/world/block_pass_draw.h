#pragma once
// One draw of the field's blocks in a frame, in the order the field draws them: a pass of a block's
// model, or the parachute of a builder-plane block. What each draw needs of the device state is here, so
// that the draws can be grouped, reordered where the picture allows it, or left out.
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/math.h"
#include "play/world/field_drawing.h"

struct Block;

struct BlockPassDraw {
    Block* block = nullptr;
    int pass = 0;  // the subset of the block's model
    bool parachute = false;
    int shape = 0;
    const gfx::Material* material = nullptr;  // a parachute takes the block's own four
    TextureKey texture;                       // the cell whose texture this pass is drawn with
    gfx::Matrix field;                        // the world transform before the camera's rotation

    // Its colour covers what lies behind it, so opaque passes may be drawn in any order.
    bool Opaque() const { return !parachute && material->diffuse.a >= 1.0f; }
};

using BlockPassDraws = std::vector<BlockPassDraw>;

// The parachute of a builder-plane block: its model in the block's four materials, untextured.
void DrawParachute(gfx::Device* device, const Block& block, const gfx::Matrix& world);
