#pragma once
// The designs of the four level packs, each from its easiest level to its hardest.
#include <vector>

#include "levels_design.h"

namespace datagen {

std::vector<LevelDesign> DesignPack1();  // first steps: hits, shapes, glass, explosives, movers, water
std::vector<LevelDesign> DesignPack2();  // depth: layers that fall, hidden blocks, smoke, sliders
std::vector<LevelDesign> DesignPack3();  // machinery: switches, droppers, generators, chain reactions
std::vector<LevelDesign> DesignPack4();  // mastery: large fields that mix everything

// The number of levels of each pack. The menu's level pages serve all four packs, so they must hold the
// same number; throws std::runtime_error when they do not.
int LevelsPerPack();

}  // namespace datagen
