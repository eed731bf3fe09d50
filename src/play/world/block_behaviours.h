#pragma once
// What the block behaviours of the fixed step share between their files: the bursts and bonus drops
// of destroyed blocks, the neighbour cells an explosion reaches and the pieces of a generator's mixer.
#include <cstdint>
#include <vector>

#include "platform/gfx/math.h"

struct Block;
class PlayField;

namespace behaviours {

// Colours and sounds of the behaviours.
constexpr int kBreakSound = 0;
constexpr int kSwitchSound = 18;
constexpr int kMachineBreakSound = 19;

// A grid cell as whole numbers.
struct Cell {
    int column;
    int row;
    int layer;
    bool operator==(const Cell&) const = default;
};

// A burst of ExplosionType `type` with texture `texture` at `at`.
void Burst(const gfx::Vec3& at, std::uint32_t colour, int type = 0, int texture = 0);
// The neighbour of `centre` that `cell` is, by the blast's order: below, above, (in front, when
// `with_front`), right, left. False when it is none of them.
bool IsBlastNeighbour(const Cell& cell, const Cell& centre, bool with_front);

// Where a block stands in the grid, compact, so that the many probes of one step walk little memory.
// Valid while the block neither moves nor leaves the field.
struct BlockSpan {
    Block* block;
    float z;
    std::int16_t column, row, layer;
    std::int16_t columns, rows, layers;
};
BlockSpan SpanOf(Block& block);
// PlayField::CollideMovingBlock over the blocks of `spans`, which are the field's in list order.
std::int32_t CollideAmong(PlayField& field, const std::vector<BlockSpan>& spans, Block& mover, bool sideways);

// The mixer kind a generator releases on `level`: 0, 1 and 2 for levels 1-2, 3-4 and 5-6, a random
// 0..2 for 7-10 and 0..5 for 11-100, else 0. Draws from the generator reseeded with the clock.
int MixerKindForLevel(int level);
// Direction of the generator's `counter`-th mixer (the counter cycles 0..4).
gfx::Vec3 GeneratorDirection(int counter);

}  // namespace behaviours
