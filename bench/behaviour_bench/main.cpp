// Cost of one fixed step of the block behaviours: on the largest generated level, and on a full
// 20 x 20 x 20 box whose plane of play is all moving blocks, droppers and pushed switches.
//
//   behaviour_bench [GAME_FOLDER]     (default: the build's game folder)
#include <chrono>
#include <cstdio>
#include <string>

#include "play/world/level_file.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"

namespace {

constexpr float kStep = 0.02f;

double MicrosecondsPerStep(int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < steps; ++k) {
        g_playField.Update(kStep);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           steps;
}

// Every cell filled; in layer 0 every third block moves, every fifth is a dropper, every seventh a
// pushed switch.
void FillBox() {
    g_playField.Clear();
    g_playfieldFrame.SetFieldSize(20, 20);
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < 20; ++r) {
            for (int l = 0; l < 20; ++l) {
                const gfx::Vec3 p =
                    CellCentre(static_cast<float>(c), static_cast<float>(r), static_cast<float>(l));
                Block* b = g_playField.AddBlock(p.x, p.y, p.z);
                b->cell = {static_cast<float>(c), static_cast<float>(r), static_cast<float>(l)};
                MarkBlockCells(*b);
                const int n = c * 20 + r;
                if (l != 0) {
                    continue;
                }
                if (n % 3 == 0) {
                    b->moving = 1;
                    b->move_dir = {n % 2 == 0 ? 1.0f : -1.0f, 0.0f, 0.0f};
                } else if (n % 5 == 0) {
                    b->shape = 33;
                } else if (n % 7 == 0) {
                    b->shape = 34;
                    b->type = 84;
                    b->active = 1;
                    b->move_dir = {1.0f, 0.0f, 0.0f};
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string game = argc > 1 ? argv[1] : KORVALINTH_GAME_DIR;
    int largest_blocks = 0;
    std::string largest;
    int largest_index = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder = game + "/LevelPack_" + std::to_string(pack) + "/levels/";
        for (int index = 0;; ++index) {
            g_playField.Clear();
            if (!LoadLevel(folder.c_str(), index)) {
                break;
            }
            if (g_playField.block_count > largest_blocks) {
                largest_blocks = g_playField.block_count;
                largest = folder;
                largest_index = index;
            }
        }
    }
    if (largest_blocks > 0) {
        g_playField.Clear();
        LoadLevel(largest.c_str(), largest_index);
        std::printf("largest generated level (%s level %d, %d blocks): %.2f us per step\n", largest.c_str(),
                    largest_index + 1, largest_blocks, MicrosecondsPerStep(3000));
    } else {
        std::printf("no generated levels in %s\n", game.c_str());
    }
    FillBox();
    const int blocks = g_playField.block_count;
    std::printf("full 20 x 20 x 20 box (%d blocks): %.2f us per step over its first 100 steps\n", blocks,
                MicrosecondsPerStep(100));
    std::printf("  %d blocks left after them\n", g_playField.block_count);
    g_playField.Clear();
    return 0;
}
