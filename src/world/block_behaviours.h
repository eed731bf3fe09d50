#pragma once
// What the block behaviours of the fixed step share between their files: the bursts and bonus drops
// of destroyed blocks, the neighbour cells an explosion reaches and the pieces of a generator's mixer.
#include <cstdint>

#include "platform/gfx/math.h"

struct Block;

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
// The block's own bonus, dropped (not placed) at `at`; a negative kind drops nothing.
void DropBonus(const gfx::Vec3& at, int kind);

// The neighbour of `centre` that `cell` is, by the blast's order: below, above, (in front, when
// `with_front`), right, left. False when it is none of them.
bool IsBlastNeighbour(const Cell& cell, const Cell& centre, bool with_front);

// The mixer kind a generator releases on `level`: 0, 1 and 2 for levels 1-2, 3-4 and 5-6, a random
// 0..2 for 7-10 and 0..5 for 11-100, else 0. Draws from the generator reseeded with the clock.
int MixerKindForLevel(int level);
// Direction of the generator's `counter`-th mixer (the counter cycles 0..4).
gfx::Vec3 GeneratorDirection(int counter);

}  // namespace behaviours
