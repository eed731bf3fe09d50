/*
 * Reads the game's global state without changing it and turns it into one block of text, numbers
 * first and the quoted messages last.
 */
#pragma once
// The replay summary's lines about bonuses: the capsules in the field, the messages on screen, the
// weapon and the running effects.
#include <cstdio>
#include <string>

#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/floating_messages.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"

namespace replay {

inline std::string BonusSummary() {
    int capsules = 0;
    // A list that does not exist counts as an empty one, here and for the messages.
    for (ListNode<BonusCapsule>* n = g_bonusManager.capsules != nullptr ? g_bonusManager.capsules->head
                                                                        : nullptr;
         n != nullptr; n = n->next) {
        ++capsules;
    }
    std::string messages;
    for (ListNode<FloatingMessage>* n = g_messages.messages != nullptr ? g_messages.messages->head : nullptr;
         n != nullptr; n = n->next) {
        messages += messages.empty() ? "" : ", ";
        messages += std::string("\"") + n->value->text + "\"";
    }
    // Holds only the numeric lines, which snprintf would cut at 255 characters; the messages have
    // no fixed length and are joined outside it.
    char text[256];
    std::snprintf(
        text, sizeof text,
        "capsules %d\nweapon %d ammo %d, charge pieces %d\nmagnet %.1f s, net %.1f s, towers %.1f s, "
        "curve %.1f s, zigzag %.1f s\n",
        capsules, static_cast<int>(g_machine.weapon), g_machine.ammo, g_machine.charge_pieces,
        g_machine.magnet_timer, g_machine.net_timer, g_laserTowers.bonus_timer, g_ballManager.curve_timer,
        g_ballManager.zigzag_timer);
    // The parentheses make the right side a std::string first, since two character pointers cannot
    // be added.
    return text + ("messages: " + messages + "\n");
}

}  // namespace replay
