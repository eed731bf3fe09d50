// Times the level editor: its frames (keys, every block drawn, the display) on the largest generated
// level and on a full 20 x 20 x 20 field, the F9 fill that makes that field from one layer of 400
// blocks, and the 0 key that deletes the 7600 fillers again.
//
//   editor_bench [--frames N] [--game DIR]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../replay/replay_session.h"
#include "editor/level_editor.h"
#include "play/world/level_file.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The pack folder and listing place of the generated level with the most blocks.
bool FindLargestLevel(const std::string& game_dir, std::string& folder, int& place, int& blocks) {
    blocks = -1;
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string pack_folder = game_dir + "/LevelPack_" + std::to_string(pack) + "/levels/";
        const std::vector<std::string> names = os::FindFiles(pack_folder.c_str(), ".bbl");
        for (std::size_t i = 0; i < names.size(); ++i) {
            LevelFile file;
            if (ReadLevelFile(pack_folder + names[i], file) && file.header.block_count > blocks) {
                blocks = file.header.block_count;
                folder = pack_folder;
                place = static_cast<int>(i);
            }
        }
    }
    return blocks >= 0;
}

// Mean milliseconds of `frames` editor frames as the main loop runs them.
double TimeFrames(replay::Session& session, int frames) {
    const std::size_t first = session.frame_ms.size();
    for (int i = 0; i < frames; ++i) {
        session.RunFrame();
    }
    double sum = 0.0;
    for (std::size_t i = first; i < session.frame_ms.size(); ++i) {
        sum += session.frame_ms[i];
    }
    return sum / frames;
}

// One layer of 20 x 20 opaque blocks on layer 19, in the atlas cells of a chequer of eight.
void PlaceFrontLayer() {
    LevelEditor& e = g_levelEditor;
    e.NewLevel(1);
    g_levelSize.field_size_x = g_levelSize.field_size_y = g_levelSize.field_size_z = 20;
    e.SetupField();
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            e.cell = {static_cast<float>(column), static_cast<float>(row), 19.0f};
            e.position = CellCentre(e.cell.x, e.cell.y, e.cell.z);
            e.texture_cell_x = column % 8;
            e.texture_cell_y = row % 8;
            e.saved_colour = 0xFF000000u | static_cast<std::uint32_t>(0x102030 * (1 + (row + column) % 7));
            e.DeleteOrPlace();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir = KORVALINTH_GAME_DIR;
    int frames = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--frames") {
            frames = std::atoi(argv[i + 1]);
        } else if (arg == "--game") {
            game_dir = argv[i + 1];
        }
    }
    if (frames < 1) {
        frames = 1;
    }
    std::string folder;
    int place = 0;
    int blocks = 0;
    if (!FindLargestLevel(game_dir, folder, place, blocks)) {
        std::fprintf(stderr, "editor_bench: no level files under %s\n", game_dir.c_str());
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        // The two block commands alone, with no drawing going on beside them.
        replay::Session quiet;
        std::string error;
        if (!quiet.Start(game_dir, 1, 1, false, error, folder, 50.0, true)) {
            std::fprintf(stderr, "editor_bench: %s\n", error.c_str());
            return 1;
        }
        PlaceFrontLayer();
        auto start = std::chrono::steady_clock::now();
        g_levelEditor.FillToLayerZero(0);
        const double fill_ms = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        const int filled = g_levelEditor.block_count;
        g_levelEditor.DeleteTransparentBlocks();
        std::printf(
            "F9 behind 400 blocks on layer 19: %d blocks after, %.2f ms; the 0 key then: %d left, %.2f ms\n",
            filled, fill_ms, g_levelEditor.block_count, Milliseconds(start));
    }
    replay::Session session;
    std::string error;
    g_levelEditor.level_index = place;
    if (!session.Start(game_dir, 1, 1, true, error, folder, 50.0, true)) {
        std::fprintf(stderr, "editor_bench: %s\n", error.c_str());
        return 1;
    }
    TimeFrames(session, 10);  // first frames upload what they draw
    std::printf("largest generated level (%s, %d blocks): %.3f ms per editor frame\n",
                g_levelEditor.current_name.c_str(), g_levelEditor.block_count, TimeFrames(session, frames));

    PlaceFrontLayer();
    g_levelEditor.FillToLayerZero(0);
    TimeFrames(session, 10);
    std::printf("full 20 x 20 x 20 field (%d blocks): %.3f ms per editor frame\n", g_levelEditor.block_count,
                TimeFrames(session, frames));
    return 0;
}
