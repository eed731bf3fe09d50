#pragma once
// What the rooms below the application share of its object: the window and the device in use, the
// display settings the menu shows and changes, the game's state, the language and the interface scales,
// the player profiles, the packs, the save folder and a quit request. The application object derives from
// AppState; the rooms below app/ reach it as g_app.
#include <cstdint>

#include "platform/gfx/device.h"
#include "state/game_state.h"
#include "state/player_record.h"

namespace window {
class Window;
}

struct AppState {
    static constexpr int kMaxModes = 255;
    static constexpr int kPackCount = 4;

    const char* title = "";
    window::Window* window = nullptr;
    // The one device: every drawing routine draws on it.
    gfx::Device* device = nullptr;

    // The display in use and the player's choice of one. The 16-bit entries of the mode list come first.
    gfx::DisplayMode current_mode{1024, 768, 0, gfx::FMT_UNKNOWN};
    gfx::PresentParameters present_params;
    bool use_32bit_colour = false;
    bool has_32bit_modes = true;
    bool applied_has_32bit_modes = true;
    std::int32_t mode_index = 0;  // 0 at enumeration time means no choice yet
    std::int32_t applied_mode_index = 0;
    bool windowed = false;
    bool applied_windowed = false;
    std::int32_t mode_count = 0;
    std::int32_t mode_count_16 = 0;
    char mode_names[kMaxModes][100] = {};
    // The picture is in a window: the window setting of the display in use. `windowed` is the player's
    // choice, which the graphics page sets before it asks to apply it.
    bool ShownInWindow() const { return present_params.windowed; }

    GameState state = GameState::Starting;
    // The state a pause began in (Playing or Editor): the pause keys return to it.
    GameState paused_from = GameState::Playing;
    bool quit_requested = false;
    bool english = true;
    float sky_scale_x = 1.0f;
    float sky_scale_y = 1.0f;
    float ui_scale_x = 1.0f;
    float ui_scale_y = 1.0f;

    char save_folder[1024] = {};
    PlayerRecord players[kPlayerCount] = {};
    std::int32_t current_player = -1;
    std::int32_t last_player_index = -1;
    std::int32_t previous_player = 0;
    std::int32_t current_pack = 0;
    bool pack_present[kPackCount - 1] = {};
    char pack_folders[kPackCount][255] = {};
    std::int32_t editor_enabled = 0;
    // Pack 0 is always there; packs 1..3 when their folder was found.
    bool PackPresent(int pack) const {
        return pack == 0 || (pack >= 1 && pack <= 3 && pack_present[pack - 1]);
    }
    // The pack being played as an index of `pack_folders` and the players' per-pack fields; an index out
    // of range (a damaged settings file) stands for the first pack.
    int PackIndex() const { return current_pack >= 0 && current_pack < kPackCount ? current_pack : 0; }
    // The current profile (also one being created, just past the last), or null when none is chosen.
    PlayerRecord* CurrentPlayer() {
        return current_player >= 0 && current_player < kPlayerCount ? &players[current_player] : nullptr;
    }
    const PlayerRecord* CurrentPlayer() const { return const_cast<AppState*>(this)->CurrentPlayer(); }
};

// The application object as the rooms below app/ see it (app/ defines it: the object is the game's).
extern AppState& g_app;

// The first pack present (pack 1 always, packs 2-4 by pack_present) that the player has not completed;
// -1 when every present pack is.
int FirstPackToGoOn(const PlayerRecord& player);
