// The menu's own work per frame on the null device: input, hover (with its hit test), the highlight
// check and the draw submission of a page, on the tree built from the generated menu.ini with every
// pack present. Reports the time per frame with the draws submitted to the null device (whose recording
// of every draw is part of the figure) and without, and the allocations per frame: those the menu itself
// makes (counted with the sprite detached) and those with the draws submitted, where the null device's
// copy of each draw's vertices is one per draw and the sprite and the device state should add none.
// Usage: menu_bench [GAME_FOLDER [FRAMES]]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/game_app.h"
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "frontend/high_score_table.h"
#include "frontend/menu.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/sprite.h"
#include "platform/input/devices.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// These replace the global allocation functions, so the pointers delete frees did come from malloc;
// g++ 12 cannot see that through the replacement and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Result {
    double ms_per_frame;
    double allocations_per_frame;
};

Result RunPage(MenuElement* page, bool table, int frames, input::ScriptedMouse& mouse, os::ManualClock& clock,
               gfx::NullDevice& device, std::size_t& draws) {
    Menu& m = *g_menu;
    m.current_page = page;
    double t = clock.seconds;
    const long before = g_allocations.load();
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        // The pointer sweeps the page, so that the hover finds and loses elements.
        mouse.Move(1, 1);
        g_input.SetCursor(static_cast<float>(150 + (f * 7) % 700), static_cast<float>(250 + (f * 5) % 450));
        clock.seconds = (t += 0.01);
        g_input.PollKeyboard();
        g_input.PollMouse();
        m.Animate(0.01f);
        m.HandleInput();
        m.HandleHover();
        m.Draw(0.01f);
        if (table) {
            DrawHighScoreTable(0.01f);
        }
        // The null device records every draw; a frame's records go before the next frame.
        draws = device.draws.size();
        device.draws.clear();
    }
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - begin).count() / frames,
            static_cast<double>(g_allocations.load() - before) / frames};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string game_dir = argc > 1 ? argv[1] : KORVALINTH_GAME_DIR;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 5000;
    os::SetMessageBoxesVisible(false);
    os::SetBaseFolder(game_dir);
    os::ManualClock clock;
    clock.seconds = 10.0;
    os::SetClock(&clock);
    ResetQueryTimerState();

    GameApp& app = g_gameApp;
    app.english = true;
    app.windowed = true;
    for (bool& present : app.pack_present) {
        present = true;
    }
    PlayerRecord& player = app.players[0];
    std::snprintf(player.name, sizeof player.name, "Bench");
    for (int p = 0; p < 4; ++p) {
        player.highest_level[p] = 23;
        player.last_level[p] = 23;
    }
    app.current_player = 0;
    app.last_player_index = 0;

    // A null device with blank textures in every slot the menu draws from.
    gfx::NullDevice* device = gfx::NullDevice::Create(1024, 768);
    app.device = device;
    app.current_mode = gfx::DisplayMode{1024, 768, 0, gfx::FMT_X8R8G8B8};
    Graphics2D& g = g_graphics2D;
    gfx::CreateSprite(device, &g.sprite_object);
    const auto make = [&](std::uint32_t w, std::uint32_t h) {
        gfx::Texture* t = nullptr;
        device->CreateTexture(w, h, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &t);
        return t;
    };
    for (gfx::Texture** slot :
         {&g.panel, &g.panel_alt, &g.pointer, &g.menu_panel, &g.menu_panel_alt, &g.lock, &g.font_texture,
          &g.panel_back, &g.link_active, &g.link_inactive, &g.scrollbar_track, &g.scrollbar_knob}) {
        *slot = make(256, 64);
    }
    for (auto& pack : g.level_pictures) {
        for (gfx::Texture*& picture : pack) {
            picture = make(480, 450);
        }
    }
    g.scrollbar_length = Graphics2D::kScrollbarLength;

    auto keyboard = std::make_unique<input::ScriptedKeyboard>();
    auto mouse_device = std::make_unique<input::ScriptedMouse>();
    input::ScriptedMouse& mouse = *mouse_device;
    g_input.Create(std::move(keyboard), std::move(mouse_device));

    g_menu = new Menu;
    g_menu->Build();
    ApplyDisplaySettingsToMenu();
    for (int i = 0; i < HighScoreTable::kRows; ++i) {
        std::snprintf(g_highScores.names[i], sizeof g_highScores.names[i], "Player %d", i + 1);
        std::snprintf(g_highScores.scores[i], sizeof g_highScores.scores[i], "%d", 50000 - 4000 * i);
    }

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_audio.Init();  // the move and click sounds play, silently

    const MenuHandles& h = g_menu->handles;
    std::printf("menu elements %d, %d frames per page, null device\n", g_menu->element_count, frames);
    const struct {
        const char* name;
        MenuElement* page;
        bool table;
    } pages[] = {{"root page", nullptr, false},
                 {"level page (pack 1, page 2)", h.level_pages[0][1], false},
                 {"high-score page", h.high_scores_opener, true}};
    std::size_t draws = 0;
    for (const auto& p : pages) {
        RunPage(p.page, p.table, 200, mouse, clock, *device, draws);  // warm up
        device->draws.clear();
        const Result drawn = RunPage(p.page, p.table, frames, mouse, clock, *device, draws);
        device->draws.clear();
        gfx::Sprite* sprite = g.sprite_object;
        g.sprite_object = nullptr;
        std::size_t none = 0;
        const Result own = RunPage(p.page, p.table, frames, mouse, clock, *device, none);
        g.sprite_object = sprite;
        std::printf(
            "%-28s %.4f ms per frame with its %zu draws, %.4f ms without; %.2f allocations per frame "
            "(%.2f with the draws)\n",
            p.name, drawn.ms_per_frame, draws, own.ms_per_frame, own.allocations_per_frame,
            drawn.allocations_per_frame);
    }
    os::SetClock(nullptr);
    return 0;
}
