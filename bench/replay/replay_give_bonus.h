#pragma once
// Bonuses given to the machine at set frames, as if their capsules had been caught: weapons to fire, the
// Mills, Bomber and Wave to watch.
//
//   --bonus FRAME:KIND   (repeatable; KIND is the bonus number 0..28, e.g. 0 launcher, 4 machine gun,
//                         5 gun, 12 bomber, 14 wave, 17 mills, 27 ion cannon)
#include <cstdlib>
#include <string>
#include <vector>

#include "play/world/machine.h"

namespace replay {

struct BonusAt {
    int frame = 0;
    int kind = 0;
};

// FRAME:KIND into `out`; false when it does not read.
inline bool ParseBonusOption(const std::string& value, std::vector<BonusAt>& out) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const long frame = std::strtol(value.c_str(), &end, 10);
    const long kind = std::strtol(value.c_str() + colon + 1, &end, 10);
    if (frame < 0 || kind < 0 || kind > 28 || *end != '\0') {
        return false;
    }
    out.push_back({static_cast<int>(frame), static_cast<int>(kind)});
    return true;
}

// Gives the machine every bonus due at `frame`.
inline void ApplyDueBonuses(const std::vector<BonusAt>& bonuses, int frame) {
    for (const BonusAt& b : bonuses) {
        if (b.frame == frame) {
            g_machine.ApplyBonus(b.kind);
        }
    }
}

}  // namespace replay
