#pragma once
// The mixers' line of the replay summary: how many fly, how many of them are alive, how many the
// field counts as out and the kills toward the next score capsule.
#include <cstdio>
#include <string>

#include "play/gameplay/mixer.h"
#include "play/world/play_field.h"

namespace replay {

inline int CountMixers(bool alive_only) {
    int n = 0;
    for (ListNode<Mixer>* node = g_mixers.mixers.head; node != nullptr; node = node->next) {
        n += !alive_only || node->value->alive != 0 ? 1 : 0;
    }
    return n;
}

inline std::string MixerSummary() {
    char text[160];
    std::snprintf(text, sizeof text, "mixers %d (alive %d), out %d of %d, kill count %d\n",
                  CountMixers(false), CountMixers(true), g_playField.enemies_out,
                  g_playField.generator_count * g_playField.enemies_per_generator, g_mixers.kill_count);
    return text;
}

}  // namespace replay
