#pragma once
// What throws a blob shadow on the back wall: the capsules, the shots inside the frame, the balls in
// play and the mixers.
#include "engine/shadow_casts.h"

// Fills `casts` with this frame's blobs (the list keeps its room from frame to frame), drawn with the
// capsules' shadow model and the machine's plain white material.
void GatherShadowCasts(ShadowCasts& casts);
