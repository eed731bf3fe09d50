#pragma once
// The 29 bonus kinds, in their fixed order: a capsule carries one in a byte, a block's bonus slot and
// the level file store it (-1 for none), the random drop chooses one. The editor shows each with its
// short label beside its count.
#include <cstdint>

namespace BonusKind {
enum : std::int32_t {
    Missile = 0,
    TripleBall = 1,
    Magnet = 2,
    FireBall = 3,
    MachineGun = 4,
    Gun = 5,
    SmallBall = 6,
    LargeBall = 7,
    WiderPaddle = 8,
    NarrowerPaddle = 9,
    SpeedUp = 10,
    SpeedDown = 11,
    Bomber = 12,
    ExtraLife = 13,
    Wave = 14,
    LaserTowers = 15,
    Random = 16,
    Mills = 17,
    Score1000 = 18,
    NextLevel = 19,
    ColdBall = 20,
    CurveBall = 21,
    Shield = 22,
    Score2000 = 23,
    Score3000 = 24,
    DoubleBalls = 25,
    ZigzagBall = 26,
    IonCannon = 27,
    Battery = 28,
};
}  // namespace BonusKind

constexpr int kBonusKindCount = 29;

// The editor's label of each kind ("Missile - %i" and so on), indexed by kind.
inline constexpr const char* kBonusLabels[kBonusKindCount] = {
    "Missile", "Triple",    "Magnet",  "F.Ball",   "M.Gun",  "Gun",     "S.Ball", "L.Ball",
    "Incr.",   "Decr.",     "Sp. Up",  "Sp. Down", "Bomber", "Life",    "Wave",   "Dot Con.",
    "Random",  "Mills",     "S +1000", "Next",     "N.Ball", "Cr.Ball", "Shield", "S +2000",
    "S +3000", "Doub.Ball", "Hexagon", "Ion Can.", "Battery"};

// The label of `kind`, or null outside 0..28.
inline const char* BonusLabel(int kind) {
    return kind >= 0 && kind < kBonusKindCount ? kBonusLabels[kind] : nullptr;
}
