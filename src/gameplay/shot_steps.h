#pragma once
// The parts of the shots' fixed step that live in files of their own.
class Machine;
struct Shot;

namespace shots {

// The shots' copy of the blocks is stale: a step begins, or a block came, went or moved.
void InvalidateBlocks();
// The blocks that a live shot meets in this step, and what they do to it. Adds 1 to `dead` when the
// shot dies on a block.
void HitBlocks(Shot& shot, float dt, int& dead);
// The builder plane's block under (x, y); false when none comes at this release (a cell it would cover
// is taken, or it cannot be allocated).
bool AddBuilderBlock(float x, float y);
// The bonus kind of a builder block.
int DrawBuilderBonus();
// Moves the trails of the machine's emitter with their shots and stops the spent ones.
void UpdateTrails(Machine& machine, float dt);

}  // namespace shots
