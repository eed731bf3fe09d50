/*
 * Turns a list of block descriptions into the bytes of a level file, with no checks, so that tests
 * can also write values a loader must refuse.
 */
#pragma once
// Level files built word by word for the tests.
#include <cstdint>
#include <vector>

// One block's entry in each of the seven arrays, in file order, so tests can fill it by position.
// The defaults give an opaque white block of type 0 that stands still.
struct TestBlockWords {
    std::uint32_t column = 0, row = 0, layer = 0;
    std::uint32_t type_word = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    std::uint32_t texture_word = 0;
    std::uint32_t movement = 10;
};

// Header and the seven arrays; `with_movement` false leaves the movement array out.
inline std::vector<std::uint8_t> LevelBytes(std::uint32_t columns, std::uint32_t rows, std::uint32_t layers,
                                            std::uint32_t looks, const std::vector<TestBlockWords>& blocks,
                                            bool with_movement = true) {
    std::vector<std::uint32_t> words = {columns, rows, layers, static_cast<std::uint32_t>(blocks.size()),
                                        looks};
    // The file goes array by array, not block by block: all columns, then all rows, and so on.
    for (const auto& b : blocks)
        words.push_back(b.column);
    for (const auto& b : blocks)
        words.push_back(b.row);
    for (const auto& b : blocks)
        words.push_back(b.layer);
    for (const auto& b : blocks)
        words.push_back(b.type_word);
    for (const auto& b : blocks)
        words.push_back(b.colour);
    for (const auto& b : blocks)
        words.push_back(b.texture_word);
    if (with_movement) {
        for (const auto& b : blocks)
            words.push_back(b.movement);
    }
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t w : words) {
        // Low byte first: 0x000A000F becomes 0F 00 0A 00.
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
        }
    }
    return bytes;
}
