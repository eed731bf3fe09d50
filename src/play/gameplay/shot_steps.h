#pragma once
// The parts of the shots' fixed step that live in files of their own, and what the flight shares with
// the trails and the drawing.
#include "platform/gfx/math.h"

class Machine;
struct Shot;

namespace shots {

// A plane's roll from its heading sign and the y of its direction.
float PlaneHeading(const Shot& plane);
// The direction turns toward its right (sign > 0) or left at a mill's rate.
void Curl(gfx::Vec3& direction, float sign, float dt);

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
// The mixers of g_mixers the shot meets in this step, also when it died earlier in the step: a line
// kills every live one at most 3 above it, and any shot the first live one it overlaps, a shell or a
// bullet dying on it (added to `dead`). Gives the kills.
int HitMixers(Shot& shot, int& dead);
// Moves the trails of the machine's emitter with their shots and stops the spent ones.
void UpdateTrails(Machine& machine, float dt);

}  // namespace shots
