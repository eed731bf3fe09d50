/*
 * Keeps a level's list of blocks and converts grid cells to world positions, a cell being 12 wide,
 * 6 high and 6 deep. Adding or clearing blocks ends in ListChanged, which marks cached subsets and
 * copies as stale. Adding and shifting leave the occupancy grid alone; the free functions at the
 * end write block cells into the one grid both fields share.
 */
#include "play/world/play_field.h"

#include <new>

#include "platform/os/message_box.h"
#include "play/world/block_tables.h"
#include "play/world/playfield_frame.h"

PlayField g_playField;
PlayField g_editorField;

PlayField::PlayField() = default;

PlayField::~PlayField() {
    block_meshes.DestroyAll();
}

void PlayField::Clear() {
    blocks.Clear();
    batches.Clear();
    draw_plan.Clear();
    model_shapes.Clear();
    // The subsets hold bare pointers to the blocks just deleted, so they must be forgotten before
    // anything walks them again.
    ListChanged();
    block_count = 0;
    grid.Clear();
}

// Stops at the first file that cannot be added, keeping the models added before it. The restore
// runs once, after the whole table is in, and decides the result.
bool PlayField::LoadBlockMeshes() {
    for (const char* file : BlockModelTable) {
        if (!block_meshes.Add(file)) {
            os::ShowMessageBox("Could't load the block meshes", "Korvalinth 2");
            return false;
        }
    }
    return block_meshes.RestoreAll();
}

bool PlayField::Release() {
    block_meshes.DestroyAll();
    blocks.Clear();
    batches.Clear();
    draw_plan.Clear();
    model_shapes.Clear();
    ListChanged();
    block_count = 0;
    return true;
}

namespace {

// A default block at (x, y, z) with one pass in a node of its own; null when either cannot be allocated.
ListNode<Block>* NewBlockNode(float x, float y, float z) {
    auto* block = new (std::nothrow) Block;
    if (block == nullptr) {
        return nullptr;
    }
    auto* node = new (std::nothrow) ListNode<Block>;
    if (node == nullptr) {
        // Nothing owns the block yet, so it has to be freed here when its node cannot be
        // allocated.
        delete block;
        return nullptr;
    }
    node->value = block;
    block->position = {x, y, z};
    block->passes = 1;
    return node;
}

}  // namespace

Block* PlayField::AddBlock(float x, float y, float z) {
    ListNode<Block>* node = NewBlockNode(x, y, z);
    if (node == nullptr) {
        return nullptr;
    }
    blocks.Append(node);
    ++block_count;
    ListChanged();
    return node->value;
}

Block* PlayField::AddBlockAfter(ListNode<Block>*& tail, float x, float y, float z) {
    ListNode<Block>* node = NewBlockNode(x, y, z);
    if (node == nullptr) {
        return nullptr;
    }
    // Linking straight onto the last node avoids the walk. A tail that is not the last node would
    // lose the nodes behind it, since its next is overwritten.
    if (tail == nullptr) {
        blocks.Append(node);
    } else {
        tail->next = node;
    }
    tail = node;
    ++block_count;
    ListChanged();
    return node->value;
}

Block* PlayField::FindBlockAt(const gfx::Vec3& point) {
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        if (node->value->position == point) {
            return node->value;
        }
    }
    return nullptr;
}

void PlayField::GetGridBounds(gfx::Vec3& min, gfx::Vec3& max) const {
    // The bounds start inverted, so a field without blocks returns 20 as min and 0 as max.
    min = {20.0f, 20.0f, 20.0f};
    max = {0.0f, 0.0f, 0.0f};
    for (const ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        // A half extent of 6 is one column: a block starting in column 3 with half extent 12 ends
        // in 3 + 2 - 1 = 4. Rows work the same with 3.
        const float last_column =
            static_cast<float>(static_cast<int>(b.cell.x + b.half_extents.x / 6.0f - 1.0f));
        const float last_row =
            static_cast<float>(static_cast<int>(b.cell.y + b.half_extents.y / 3.0f - 1.0f));
        if (b.cell.x < min.x) {
            min.x = b.cell.x;
        }
        if (b.cell.y < min.y) {
            min.y = b.cell.y;
        }
        if (last_column > max.x) {
            max.x = last_column;
        }
        if (last_row > max.y) {
            max.y = last_row;
        }
    }
}

void PlayField::ShiftAllBlocks(bool increase, bool columns) {
    const float step = increase ? 1.0f : -1.0f;
    // No block enters or leaves the list, so the subsets' pointers stay usable and only the change
    // counter moves on.
    ++layout_changes;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if (columns) {
            b.cell.x += step;
        } else {
            b.cell.y += step;
        }
        // Recomputing from the cell keeps rounding from building up over repeated shifts, and
        // drops any offset the block had from its cell.
        b.position = CellCentre(b.cell.x, b.cell.y, b.cell.z);
    }
}

float PlayField::LowestBlockBottomAt(const gfx::Vec3& point) const {
    float lowest = 1000.0f;
    for (const ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        if (b.cell.z != 0.0f) {
            continue;
        }
        // The position is the centre of the block's first cell, not of the whole block, so the
        // left edge is always 6 away, however wide the block is.
        const float left = b.position.x - 6.0f;
        if (left < point.x && point.x <= left + 2.0f * b.half_extents.x) {
            // With position 30 and half extent 6, the top is at 33 and the bottom at 21.
            const float bottom = b.position.y + 3.0f - 2.0f * b.half_extents.y;
            if (bottom < lowest) {
                lowest = bottom;
            }
        }
    }
    return lowest;
}

// Types in the table take their shape and angles from it; other types serve as their own shape,
// unrotated. The caller must set passes beforehand, as only type 15 writes it.
int PlayField::GetBlockMesh(Block& block, int& passes, gfx::Matrix& rotation, float dt) {
    int shape = block.type;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    if (IsBlockType(block.type)) {
        const BlockTypeRow& row = BlockTypeTable[block.type];
        shape = row.shape;
        yaw = row.yaw;
        pitch = row.pitch;
        roll = row.roll;
    }
    if (block.type == 15) {
        passes = 2;
    }
    // Tested on the shape, so the table's angles are ignored here. Each call advances the spin, so
    // a second call in a frame turns the block further.
    if (shape == 14) {
        block.spin_angle += dt * block.anim_speed;
        gfx::MatrixRotationYawPitchRoll(&rotation, 0.0f, block.spin_angle, 0.0f);
    } else {
        gfx::MatrixRotationYawPitchRoll(&rotation, yaw, pitch, roll);
    }
    return shape;
}

// Rows grow downward and layers toward negative z: layer 2 lies at -12. The frame is read on each
// call, so positions computed earlier do not follow a change to it.
gfx::Vec3 CellCentre(float column, float row, float layer) {
    const PlayfieldFrame& frame = g_playfieldFrame;
    return {12.0f * column - frame.half_width + frame.margin + 6.0f,
            frame.half_height - frame.margin - 3.0f - 6.0f * row, -6.0f * layer};
}

void MarkBlockCells(const Block& block) {
    SharedGrid().SetBox(block.Column(), block.Row(), block.Layer(), block.Columns(), block.Rows(),
                        block.Layers(), OccupancyGrid::kBlockValue);
}

// Unlike MarkBlockCells, which overwrites, this accumulates: a cell with 10 from each of two
// blocks holds 20, and adding -10 for one leaves it taken at 10.
void AddToBlockCells(const Block& block, int delta) {
    SharedGrid().AddBox(block.Column(), block.Row(), block.Layer(), block.Columns(), block.Rows(),
                        block.Layers(), delta);
}
