// What each part of the gameplay frame costs: a level is played for a while, then its frame is drawn again
// and again with the game held still, once whole and once with each part of the scene left out, and the
// CPU time of the whole process (the renderer's threads included) and the wall time per frame are printed
// beside the whole frame's. Headless (the default) a frame ends without a copy to a window; under a window
// system (SDL_VIDEODRIVER=x11) the back buffer takes the desktop's size and every frame ends with the copy.
// Before the times, the frame's draw calls and how the blocks were drawn.
// Usage: frame_parts [--pack N] [--level N] [--frames N] [--warm N]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../replay/replay_session.h"
#include "app/hud.h"
#include "app/scene_pass.h"
#include "engine/graphics2d.h"

namespace {

// kEverything leaves the whole scene out: what is left is the clear and the present.
enum Part {
    kNothing,
    kSky,
    kFloorAndFrame,
    kTowers,
    kBalls,
    kBlocks,
    kMachine,
    kEffects,
    kHud,
    kEverything,
    kPartCount
};
const char* const kPartNames[kPartCount] = {
    "(whole frame)", "sky",     "floor and frame", "towers", "balls",
    "blocks",        "machine", "effects",         "HUD",    "all of the scene"};

// The game's frame with `left_out` not drawn, the game held still: the scene pass and the head-up display's
// panels, in their order, between the clear and the present.
void DrawFrame(Part left_out) {
    GameApp& app = g_gameApp;
    gfx::Device* device = app.device;
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, gfx::ColorArgb(255, 0, 0, 0), 1.0f, 0);
    device->BeginScene();
    app.SetupLights();
    app.SetupCamera();
    const FrameArt art = GameFrameArt();
    auto draw = [&](Part part, auto&& what) {
        if (part != left_out && left_out != kEverything)
            what();
    };
    draw(kSky, [&] { DrawBackground(device, art); });
    draw(kFloorAndFrame, [&] { g_playfieldFrame.Draw(device, art); });
    draw(kTowers, [&] { g_laserTowers.Draw(device); });
    draw(kBalls, [&] { g_ballManager.DrawBalls(0.0f); });
    draw(kEffects, [&] { g_debris.Draw(device); });
    draw(kBlocks, [&] { g_playField.Draw(0.0f); });
    draw(kMachine, [&] {
        g_machine.Draw(device, 0.0f);
        g_machine.DrawBreakApart(device, 0.0f);
        g_graphics2D.DrawShadows(device);
        g_machine.DrawSafetyNet(device);
    });
    device->SetSoftwareVertexProcessing(true);
    draw(kBalls, [&] { g_ballManager.DrawTrails(); });
    draw(kEffects, [&] {
        g_machine.emitter.Draw(device);
        g_lasers.Draw(device);
        g_explosions.Draw(device);
    });
    device->SetSoftwareVertexProcessing(false);
    draw(kHud, [&] {
        CurrentGame& game = g_currentGame;
        DrawHudElements(LayOutPanels(game.hud_level_text, game.hud_lives_text, game.hud_score_text,
                                     app.english, app.ui_scale_x, app.ui_scale_y));
        DrawHudElements(LayOutChargeGauge(g_chargeGlow, g_machine.charge_pieces, g_machine.charge_display,
                                          game.game_over, game.player_texts[6], game.player_texts[7],
                                          app.ui_scale_x, app.ui_scale_y));
    });
    device->EndScene();
    device->Present();
}

// Reading a pixel back waits for the renderer to finish what it was given.
void Finish() {
    uint32_t w = 0, h = 0;
    g_gameApp.device->ReadBackBuffer(&w, &h, nullptr);
    std::vector<uint32_t> pixels(size_t(w) * h);
    g_gameApp.device->ReadBackBuffer(&w, &h, pixels.data());
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

}  // namespace

int main(int argc, char** argv) {
    int pack = 4, level = 25, frames = 20, warm = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        int value = std::atoi(argv[i + 1]);
        if (arg == "--pack")
            pack = value;
        else if (arg == "--level")
            level = value;
        else if (arg == "--frames")
            frames = value;
        else if (arg == "--warm")
            warm = value;
    }
    replay::Session session;
    session.autopilot = true;
    std::string error;
    if (!session.Start(KORVALINTH_GAME_DIR, pack, level, true, error)) {
        std::fprintf(stderr, "frame_parts: %s\n", error.c_str());
        return 1;
    }
    for (int f = 0; f < warm; ++f)
        session.RunFrame();
    std::printf(
        "pack %d level %d after %d frames, %d blocks; the least of 3 runs of %d frames; %u shader variants "
        "built\n",
        pack, level, warm, replay::CountBlocks(), frames, g_gameApp.device->ShaderVariantCount());
    // Held still, the second frame draws every pass that stays put from its batch.
    DrawFrame(kNothing);
    const uint64_t before = g_gameApp.device->DrawCount();
    DrawFrame(kNothing);
    const uint64_t frame_draws = g_gameApp.device->DrawCount() - before;
    DrawFrame(kBlocks);
    const uint64_t without_blocks = g_gameApp.device->DrawCount() - before - frame_draws;
    const PlayField& field = g_playField;
    std::printf(
        "%llu draw calls a frame, %llu of them the blocks': %zu passes, %d from %zu batches; %d blocks "
        "left out unseen\n",
        static_cast<unsigned long long>(frame_draws),
        static_cast<unsigned long long>(frame_draws - without_blocks), field.frame_draws.size(),
        field.batches.batched_passes, field.batches.BatchCount(), field.enclosed.left_out);
    uint32_t width = 0, height = 0;
    g_gameApp.device->ReadBackBuffer(&width, &height, nullptr);
    std::printf("back buffer %u x %u, video driver %s\n", width, height, SDL_GetCurrentVideoDriver());
    std::printf("%-18s %12s %12s %12s\n", "left out", "CPU ms/frame", "wall ms/frame", "CPU saved");
    // The least of a few runs: other work on the machine only ever adds time.
    const int kRuns = 3;
    double whole = 0;
    for (int p = 0; p < kPartCount; ++p) {
        Part part = Part(p);
        DrawFrame(part);  // a first frame builds what this frame newly needs
        Finish();
        double cpu_ms = 1e30, wall_ms = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            double cpu = CpuSeconds();
            auto wall = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f)
                DrawFrame(part);
            Finish();
            cpu_ms = std::min(cpu_ms, 1000.0 * (CpuSeconds() - cpu) / frames);
            wall_ms = std::min(
                wall_ms,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count() /
                    frames);
        }
        if (part == kNothing)
            whole = cpu_ms;
        std::printf("%-18s %12.1f %12.1f %11.0f%%\n", kPartNames[p], cpu_ms, wall_ms,
                    part == kNothing ? 0.0 : 100.0 * (whole - cpu_ms) / whole);
    }
    std::printf("%u shader variants built\n", g_gameApp.device->ShaderVariantCount());
    return 0;
}
