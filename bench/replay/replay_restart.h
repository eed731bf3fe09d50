#pragma once
// The game starts once per process: shutdown frees the list records its managers made when they were
// built. A replay that plays several sessions in one process (the tests, the sweep's test) makes them
// again before each start, so a later session has its capsules, beams, effects, messages and shots.
#include <new>

#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_manager.h"
#include "play/world/machine.h"

namespace replay {

template <typename T>
void Renew(LinkedList<T>*& list) {
    if (list == nullptr) {
        list = new (std::nothrow) LinkedList<T>;
    }
}

inline void RenewReleasedLists() {
    Renew(g_bonusManager.capsules);
    Renew(g_bonusLegend.capsules);
    Renew(g_debris.bursts);
    Renew(g_explosions.effects);
    Renew(g_machine.emitter.effects);
    Renew(g_messages.messages);
    Renew(g_lasers.beams);
    Renew(g_machine.shots);
}

}  // namespace replay
