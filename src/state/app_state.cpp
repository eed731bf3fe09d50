/*
 * Scans the packs in ascending order, skipping absent and already completed ones.
 */
#include "state/app_state.h"

int FirstPackToGoOn(const PlayerRecord& player) {
    for (int pack = 0; pack < AppState::kPackCount; ++pack) {
        if (g_app.PackPresent(pack) && player.pack_completed[pack] == 0) {
            return pack;
        }
    }
    return -1;
}
