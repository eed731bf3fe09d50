#pragma once
// Random bonus drops: after a number of destroyed blocks without a bonus of their own a capsule of a
// randomly chosen kind drops. The kinds walk through five groups in turn; ChooseBonusKind draws one and
// renews the count.
#include <cstdint>

#include "state/current_game.h"

// Blocks until the next random drop: the short interval after a level start, a lost ball or a charged
// shot, the long one after a drop; both longer with more balls and objects in flight.
std::int32_t GetBonusDropInterval(bool short_interval);

// The kind of the random drop due now; renews the game's bonus_countdown with the long interval first.
std::int32_t ChooseBonusKind(CurrentGame& game);
