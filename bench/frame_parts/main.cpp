// What each part of the gameplay frame, or of a menu frame, costs: a level is played for a while (or the
// game starts as on its first run and a menu page is opened), then its frame is drawn again and again with
// the game held still, once whole and once with each part left out, and the CPU time of the whole process
// (the renderer's threads included) and the wall time per frame are printed beside the whole frame's.
// Headless (the default) a frame ends without a copy to a window; under a window system
// (SDL_VIDEODRIVER=x11) the back buffer takes the desktop's size and every frame ends with the copy.
// Under callgrind (valgrind --tool=callgrind --instr-atstart=no, best with LP_NUM_THREADS=0 so that the
// renderer works on the calling thread) the instructions of each part's frames are dumped apart, named by
// the part: a count that the machine's other work does not move.
// Before the gameplay times, the frame's draw calls and how the blocks were drawn; after them, the scene
// pass as play draws it, its still part kept: put back with the camera held, drawn with it turning.
// Usage: frame_parts [--pack N] [--level N] [--frames N] [--warm N] [--backdrop kept|drawn]
//        frame_parts --menu PAGE [--frames N] [--backdrop kept|drawn]
//        (PAGE: create, the first-start page; root; help1 .. help7)
// --backdrop drawn draws the sky (in a menu, the sky and field picture) each frame instead of copying the
// kept picture of it: in play, the frame as a turning camera draws it, the sky after the opaque still
// part.
#include <SDL.h>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../replay/replay_session.h"
#include "app/frame_cache.h"
#include "app/hud.h"
#include "app/play_sky.h"
#include "app/scene_pass.h"
#include "app/title_page_extras.h"
#include "app/title_scene.h"
#include "engine/graphics2d.h"
#include "frontend/high_score_table.h"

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

bool g_keepBackdrop = true;

// The clear and the scene's start, with the frame's lights and camera. A menu frame leaves the depth
// buffer to the first model it draws, as the game's does.
gfx::Device* BeginFrame(bool menu = false) {
    GameApp& app = g_gameApp;
    gfx::Device* device = app.device;
    app.depth_cleared = !menu;
    device->Clear(0, nullptr, menu ? gfx::CLEAR_TARGET : gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER,
                  gfx::ColorArgb(255, 0, 0, 0), 1.0f, 0);
    device->BeginScene();
    app.SetupLights();
    app.SetupCamera();
    return device;
}

// The game's frame with `left_out` not drawn, the game held still: the scene pass and the head-up display's
// panels, in their order, between the clear and the present. The still part is drawn each time, as a
// frame whose still part changed draws it.
void DrawFrame(Part left_out) {
    GameApp& app = g_gameApp;
    gfx::Device* device = BeginFrame();
    const FrameArt art = GameFrameArt();
    auto draw = [&](Part part, auto&& what) {
        if (part != left_out && left_out != kEverything)
            what();
    };
    g_playField.PrepareDraw(0.0f, true);
    auto opaque = [&] {
        draw(kFloorAndFrame, [&] { g_playfieldFrame.Draw(device, art); });
        draw(kTowers, [&] { g_laserTowers.DrawStands(device); });
        draw(kBlocks, [&] { g_playField.DrawStill(); });
    };
    if (left_out == kSky || left_out == kEverything) {
        opaque();
    } else {
        DrawPlaySkyUnder(device, art, g_keepBackdrop ? PlaySkyPicture(device, art) : nullptr, opaque);
    }
    draw(kTowers, [&] { g_laserTowers.DrawHeads(device); });
    draw(kBalls, [&] { g_ballManager.DrawBalls(0.0f); });
    draw(kBlocks, [&] { g_playField.DrawMoving(); });
    draw(kEffects, [&] { g_debris.Draw(device); });
    draw(kMachine, [&] {
        g_machine.Draw(device, 0.0f);
        g_machine.DrawBreakApart(device, 0.0f);
        DrawSceneShadows(device);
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

enum MenuPart {
    kMenuNothing,
    kMenuSky,
    kMenuPlane,
    kMenuSprites,
    kMenuPage,
    kMenuExtras,
    kMenuClosing,
    kMenuCursor,
    kMenuEverything,
    kMenuPartCount
};
const char* const kMenuPartNames[kMenuPartCount] = {"(whole frame)",   "sky and clouds", "builder plane",
                                                    "logos and field", "menu page",      "page extras",
                                                    "closing lines",   "cursor",         "all of the scene"};

// The menu frame with `left_out` not drawn, the scene held still (no time passes, no input is read).
void DrawMenuFrame(MenuPart left_out) {
    GameApp& app = g_gameApp;
    gfx::Device* device = BeginFrame(true);
    auto draw = [&](MenuPart part, auto&& what) {
        if (part != left_out && left_out != kMenuEverything)
            what();
    };
    const ScenePage page = ShownScenePage();
    const bool field_shown = ShowsBackField(page, app.pack_present);
    gfx::Texture* backdrop = g_keepBackdrop ? TitleBackdrop(field_shown) : nullptr;
    draw(kMenuSky, [&] { DrawTitleSky(g_titleScene, field_shown, backdrop, 0.0f); });
    draw(kMenuPlane, [&] { DrawTitleFlyer(g_titleScene, page, field_shown, backdrop, 0.0f); });
    draw(kMenuSprites, [&] { DrawTitleSprites(g_titleScene, field_shown, backdrop, 0.0f); });
    draw(kMenuPage, [&] { g_menu->Draw(0.0f); });
    draw(kMenuExtras, [&] {
        DrawNoticeExtras(page);
        if (page.kind == ScenePageKind::HighScore)
            DrawHighScoreTable(0.0f);
        if (page.kind == ScenePageKind::Create)
            DrawNameEntry(0.0f);
        DrawLateExtras(page, 0.0f);
    });
    draw(kMenuClosing, [&] { DrawClosingLines(g_titleScene, 0.0f); });
    draw(kMenuCursor, [&] {
        g_graphics2D.DrawCursor(g_input.cursor_x, g_input.cursor_y, app.ui_scale_x, app.ui_scale_y,
                                0xFFFFFFFF);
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

struct FrameCost {
    double cpu_ms = 1e30, wall_ms = 1e30;
};

// CPU and wall time per frame of `draw`, the least of a few runs (other work on the machine only ever adds
// time), after a first frame that builds what the frame newly needs.
template <typename Draw>
FrameCost MeasureFrames(int frames, Draw&& draw) {
    const int kRuns = 3;
    FrameCost cost;
    draw();
    Finish();
    for (int run = 0; run < kRuns; ++run) {
        double cpu = CpuSeconds();
        auto wall = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
            draw();
        Finish();
        cost.cpu_ms = std::min(cost.cpu_ms, 1000.0 * (CpuSeconds() - cpu) / frames);
        cost.wall_ms = std::min(
            cost.wall_ms,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count() /
                frames);
    }
    return cost;
}

// Prints each part's line: the whole frame first, then the frame with each part left out.
template <typename Draw>
void MeasureParts(int part_count, const char* const* names, int frames, Draw&& draw) {
    std::printf("%-18s %12s %12s %12s\n", "left out", "CPU ms/frame", "wall ms/frame", "CPU saved");
    double whole = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (int p = 0; p < part_count; ++p) {
        const FrameCost cost = MeasureFrames(frames, [&] { draw(p); });
        const double cpu_ms = cost.cpu_ms, wall_ms = cost.wall_ms;
        CALLGRIND_DUMP_STATS_AT(names[p]);
        if (p == 0)
            whole = cpu_ms;
        std::printf("%-18s %12.1f %12.1f %11.0f%%\n", names[p], cpu_ms, wall_ms,
                    p == 0 ? 0.0 : 100.0 * (whole - cpu_ms) / whole);
    }
}

void PrintBackBuffer() {
    uint32_t width = 0, height = 0;
    g_gameApp.device->ReadBackBuffer(&width, &height, nullptr);
    std::printf("back buffer %u x %u, video driver %s\n", width, height, SDL_GetCurrentVideoDriver());
}

// The menu page named `name`, or null with `found` false.
MenuElement* MenuPageNamed(const std::string& name, bool& found) {
    const MenuHandles& h = g_menu->handles;
    found = true;
    if (name == "create")
        return h.create_button;
    if (name == "root")
        return nullptr;
    for (int i = 0; i < 7; ++i) {
        if (name == "help" + std::to_string(i + 1))
            return h.help_pages[i];
    }
    found = false;
    return nullptr;
}

// The scene pass as play draws it, with the still part of the scene kept: held still the kept copy is put
// back, while the camera turns (here by a thousandth of a radian a frame) it is drawn in every frame.
void DrawScenePassFrame(float yaw) {
    const float held = g_cameraYaw;
    g_cameraYaw = yaw;
    gfx::Device* device = BeginFrame();
    DrawScenePass(device, 0.0f);
    device->EndScene();
    device->Present();
    g_cameraYaw = held;
}

void MeasureKeptScene(int frames) {
    std::printf("%-26s %12s %12s %12s\n", "scene pass, still part", "CPU ms/frame", "wall ms/frame",
                "put back");
    const float yaw = g_cameraYaw;
    const char* const names[2] = {"put back (camera held)", "drawn (camera turning)"};
    for (int turning = 0; turning < 2; ++turning) {
        int frame = 0;
        const uint64_t restored = g_frameCache.kept_scene.restored;
        const FrameCost cost =
            MeasureFrames(frames, [&] { DrawScenePassFrame(turning ? yaw + 0.001f * float(++frame) : yaw); });
        CALLGRIND_DUMP_STATS_AT(names[turning]);
        std::printf("%-26s %12.1f %12.1f %12llu\n", names[turning], cost.cpu_ms, cost.wall_ms,
                    static_cast<unsigned long long>(g_frameCache.kept_scene.restored - restored));
    }
}

int RunMenu(const std::string& page_name, int frames) {
    replay::Session session;
    std::string error;
    // No player: the game opens the first-start page, as on a first run.
    replay::PrepareMenuStart(0);
    if (!session.Boot(KORVALINTH_GAME_DIR, true, error, 50.0)) {
        std::fprintf(stderr, "frame_parts: %s\n", error.c_str());
        return 1;
    }
    replay::FinishMenuStart();
    for (int f = 0; f < 60 && g_gameApp.state != GameState::Menu; ++f)
        session.RunFrame();
    bool found = false;
    MenuElement* page = MenuPageNamed(page_name, found);
    if (!found || (page == nullptr && page_name != "root")) {
        std::fprintf(stderr, "frame_parts: no menu page %s\n", page_name.c_str());
        return 1;
    }
    // The pointer off every element; the fade from black runs out and the page stands.
    replay::MoveMouseTo(1000, 20, *session.mouse);
    g_menu->current_page = page;
    for (int f = 0; f < 40; ++f)
        session.RunFrame();
    std::printf("menu page %s; the least of 3 runs of %d frames\n", page_name.c_str(), frames);
    PrintBackBuffer();
    MeasureParts(kMenuPartCount, kMenuPartNames, frames, [](int p) { DrawMenuFrame(MenuPart(p)); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int pack = 4, level = 25, frames = 20, warm = 300;
    std::string menu_page;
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
        else if (arg == "--menu")
            menu_page = argv[i + 1];
        else if (arg == "--backdrop")
            g_keepBackdrop = std::string(argv[i + 1]) != "drawn";
    }
    if (!menu_page.empty())
        return RunMenu(menu_page, frames);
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
    // Held still, a pass comes from its batch from the third frame that draws it the same.
    DrawFrame(kNothing);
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
        field.draw_plan.batched_passes, field.batches.BatchCount(), field.enclosed.left_out);
    PrintBackBuffer();
    MeasureParts(kPartCount, kPartNames, frames, [](int p) { DrawFrame(Part(p)); });
    MeasureKeptScene(frames);
    std::printf("%u shader variants built\n", g_gameApp.device->ShaderVariantCount());
    return 0;
}
