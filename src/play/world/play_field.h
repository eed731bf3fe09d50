#pragma once
// The blocks of one level, the occupancy grid, the block models and the counters the game's rules
// read. Two fields exist: g_playField (the level in play, read by every gameplay routine) and
// g_editorField (the level being edited). One grid serves both: whatever marks, clears or tests cells
// uses the grid of g_playField (see SharedGrid), since the game and the editor never run at once.
#include <cstdint>
#include <vector>

#include "engine/linked_list.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/math.h"
#include "play/world/block.h"
#include "play/world/block_behaviours.h"
#include "play/world/block_model_shapes.h"
#include "play/world/block_pass_draw.h"
#include "play/world/enclosed_blocks.h"
#include "play/world/field_batches.h"
#include "play/world/occupancy_grid.h"
#include "play/world/play_field_subsets.h"

// The addresses of the blocks that left a field, the latest last, kept for those who hold a copy of
// the blocks: they catch up with the last kKept removals, or take a fresh copy when they fell further
// behind. An address is only ever compared; a block added later may reuse it, so whoever catches up
// also takes a fresh copy whenever the field's layout_changes moved on.
struct RemovalLog {
    static constexpr int kKept = 256;
    std::uint64_t count = 0;
    std::uintptr_t addresses[kKept] = {};
    void Add(const Block* block) { addresses[count++ % kKept] = reinterpret_cast<std::uintptr_t>(block); }
    std::uintptr_t At(std::uint64_t index) const { return addresses[index % kKept]; }
};

class PlayField {
public:
    PlayField();
    ~PlayField();
    PlayField(const PlayField&) = delete;
    PlayField& operator=(const PlayField&) = delete;

    // Deletes every block and zeroes this field's own grid; keeps generator_count and enemies_out.
    void Clear();
    // Adds the 100 block models in shape order; false (with a message box) when one cannot be added.
    bool LoadBlockMeshes();
    // Destroys the block models and every block.
    bool Release();

    // A default block at (x, y, z) with one pass, appended to the list; the grid is not touched.
    // Null when the block cannot be allocated.
    Block* AddBlock(float x, float y, float z);
    // The same, linked after `tail`, the list's last node (null for an empty list), which then names
    // the new one: many blocks appended in a row without walking the list for each.
    Block* AddBlockAfter(ListNode<Block>*& tail, float x, float y, float z);
    // The first block whose position equals the point exactly.
    Block* FindBlockAt(const gfx::Vec3& point);
    // Smallest first column and row into min, largest last column and row into max; z stays 20 / 0.
    void GetGridBounds(gfx::Vec3& min, gfx::Vec3& max) const;
    // Every block one column (or row) up or down, its position recomputed; the grid is not updated.
    void ShiftAllBlocks(bool increase, bool columns);
    // The lowest bottom edge of the layer-0 blocks whose x-span (left edge excluded) holds point.x;
    // 1000 when there is none.
    float LowestBlockBottomAt(const gfx::Vec3& point) const;
    // Takes the first destroyed block out of the field (hits exactly 0; an explosive or larger block
    // also with its fuse spent): its score, break sound, grid cells, debris and the random-bonus
    // countdown. Then shows hidden blocks that nothing stands in front of any more.
    void RemoveDestroyedBlock();
    // Once per drawn frame: recounts the breakable blocks and lets blocks with nothing behind them
    // fall toward layer 0 (their cells move at once, the block follows at fall_speed).
    void UpdateFalling(float dt);

    // The block's shape for drawing and its rotation; type 15 sets passes to 2. Shape 14 spins with dt.
    int GetBlockMesh(Block& block, int& passes, gfx::Matrix& rotation, float dt);
    // One fixed step of the blocks that act on their own: spinners, generators, moving blocks,
    // droppers, sliders, switches, builder-plane blocks, hit flashes, and the fuses and blasts of
    // destroyed explosive blocks.
    void Update(float dt);
    // Tests a moving block against the others, downward or sideways in its move_dir. 0 when nothing
    // is in the way; otherwise 1, or for a slider, dropper or switch the number of blocks it destroyed
    // (the caller removes them).
    std::int32_t CollideMovingBlock(Block& mover, bool sideways);
    // Starts the switches of the struck switch's row.
    void ToggleSwitchRow(Block& struck);
    // The per-pass animation of a block put in front of its rotation when it is drawn.
    void AnimateBlock(Block& block, std::int32_t pass, gfx::Matrix& matrix, float dt);

    // Once per drawn frame: falling, the water's drift, every block in its passes, then the level
    // completion. Without a device only the falling and the completion run. `depth_sorted`: the depth
    // test keeps the nearest surface of each pixel.
    void Draw(float dt, bool depth_sorted = true);
    // Draw in three steps, in this order, with other drawing between them. PrepareDraw moves the field
    // on and makes the frame's plan, draw_plan (without a device it is Draw).
    void PrepareDraw(float dt, bool depth_sorted);
    // The blocks that stand still, as FieldBatches::DrawStill: the same each time in a frame.
    void DrawStill();
    // The other blocks, then the level completion.
    void DrawMoving();
    // No block is left that must be destroyed: indestructible blocks, generators and builder-plane
    // blocks do not count; hidden or destroyed blocks still waiting for removal do.
    bool IsComplete() const;
    // Tells the machine once per cleared level (not while the end countdown runs or the game is over).
    void ReportCompletion(bool complete) const;
    // The builder-plane blocks' parachute materials, after a device reset.
    void ResetMultiMaterials();
    // The animated example blocks of the help page about blocks.
    void DrawHelpBlocks(float dt);

    std::int32_t enemies_per_generator = 3;
    std::int32_t enemies_out = 0;
    std::int32_t generator_count = 0;
    float break_sound_hold = 0.0f;
    gfx::Matrix texture_matrix = gfx::Matrix::Identity();
    gfx::Vec3 texture_scroll{1.0f, 1.0f, 0.0f};
    MeshCollection block_meshes;  // mesh id = shape
    OccupancyGrid grid;
    LinkedList<Block> blocks;
    std::int32_t block_count = 0;
    std::int32_t breakable_count = 0;
    // The help page's example blocks: a clock, a pulse 0.75..1 and a slider arrow 0..1.5.
    float help_clock = 0.0f;
    float help_pulse = 1.0f;
    float help_pulse_dir = 1.0f;
    float help_arrow = 0.0f;
    float help_arrow_dir = 1.0f;
    // Update's compact copy of the blocks, kept for its capacity; a shot that destroyed blocks runs
    // Update a second time in a step, so this belongs to the field, not to the function.
    std::vector<behaviours::BlockSpan> update_spans;
    // The blocks Update and the reveal walk instead of the whole list.
    BlockSubsets subsets;
    RemovalLog removals;
    // Counts every addition, clearing and move of blocks: the field's steps, the falling, the shift
    // and a kicked slider; a copy of the blocks taken at one count is stale at another.
    std::uint64_t layout_changes = 0;
    // Draw's passes of the frame, the models' shapes, the blocks left out unseen, the batches of still
    // passes and what the frame draws of them.
    BlockPassDraws frame_draws;
    BlockModelShapes model_shapes;
    EnclosedBlocks enclosed;
    FieldBatches batches;
    FieldDrawPlan draw_plan;
    // From PrepareDraw to DrawMoving: every block counted for the completion.
    bool frame_complete = false;

private:
    // The device in the blocks' states; null without a device.
    gfx::Device* BeginBlockDrawing();
    // Blocks came or the list was cleared.
    void ListChanged() {
        subsets.Forget();
        ++layout_changes;
    }
};

extern PlayField g_playField;
extern PlayField g_editorField;

// The grid every field marks and tests: g_playField's.
inline OccupancyGrid& SharedGrid() {
    return g_playField.grid;
}

// Centre of the cell (column, row, layer) in the current playfield frame.
gfx::Vec3 CellCentre(float column, float row, float layer);
// Sets every cell the block covers to one block's value (10), or adds `delta` to each, in the shared
// grid; cells outside the grid are left alone.
void MarkBlockCells(const Block& block);
void AddToBlockCells(const Block& block, int delta);
// The block's own smoke emitter while it is still one of g_explosions' effects, else null.
Explosion* SmokeEmitter(const Block& block);
