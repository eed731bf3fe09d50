// Cost of the per-step collision tests and of decoding and applying a full level.
#include <chrono>
#include <cstdio>
#include <vector>

#include "play/world/collision.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Lowest byte first, whatever the host's byte order: 800 (0x320) becomes 20 03 00 00.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
}

// A 20 x 20 level with one block in each of its 20 x 20 x 2 front cells.
std::vector<std::uint8_t> FullLevel() {
    const std::uint32_t n = 20 * 20 * 2;
    std::vector<std::uint8_t> bytes;
    // The header: five words, with the block count as the fourth. It must match the length of the
    // arrays that follow.
    for (std::uint32_t w : {20u, 20u, 20u, n, 0u}) {
        PutWord(bytes, w);
    }
    // The file holds one array after another, not one record per block: all 800 columns, then all
    // rows, and so on. Block 437 gets column 17, row 1 and layer 1.
    for (int array = 0; array < 7; ++array) {
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t words[7] = {i % 20, i / 20 % 20, i / 400, i % 312, 0xFF000000u | i, 0, 10};
            PutWord(bytes, words[array]);
        }
    }
    return bytes;
}

}  // namespace

int main() {
    constexpr int kSpheres = 64;
    constexpr int kRounds = 200000;
    Sphere spheres[kSpheres];
    for (int i = 0; i < kSpheres; ++i) {
        spheres[i] =
            Sphere{static_cast<float>(i % 16) * 7.0f - 56.0f, static_cast<float>(i / 16) * 9.0f, 0.0f, 2.8f};
    }
    // Printed at the end, which keeps the optimiser from dropping the tests as unused.
    int hits = 0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        // Runs through the 97 whole numbers from -48 to 48, so that the tests see both contacts
        // and misses.
        const float cx = static_cast<float>(round % 97) - 48.0f;
        for (const Sphere& s : spheres) {
            hits += SphereBlockSide(s, cx, 10.0f, 0.0f) >= 0;
        }
    }
    const double cell_seconds = Seconds(start);
    std::printf("SphereBlockSide: %.1f ns per test (%d contacts)\n",
                cell_seconds * 1e9 / (kRounds * kSpheres), hits);

    const std::vector<std::uint8_t> level = FullLevel();
    constexpr int kLoads = 200;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoads; ++i) {
        LevelFile file;
        std::string error;
        DecodeLevelFile(level.data(), level.size(), file, error);
        // Timed along with the rest; without it each load would meet the blocks of the one before.
        g_playField.Clear();
        ApplyLevelFile(file, LevelReader::Play, g_playField);
    }
    std::printf("decode and apply an 800-block level: %.3f ms\n", Seconds(start) * 1e3 / kLoads);
    g_playField.Clear();
    return 0;
}
