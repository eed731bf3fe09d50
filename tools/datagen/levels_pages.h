#pragma once
// The level-page pictures of a pack: five sheets of twenty 120 x 90 thumbnails, each painted from its
// level, locked-looking cells where the pack has no level, and crossed-out ones where the game cannot
// load the level file.
#include <cstdint>
#include <string>
#include <vector>

#include "levels_file.h"

namespace datagen {

constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 90;
constexpr int kLevelsPerPage = 20;
constexpr int kLevelPages = 5;

// A sheet holds the thumbnails in 4 columns and 5 rows: the menu shows screen row r, column j of a page
// (level 20 (page - 1) + 5 r + j + 1) from sheet column r, sheet row j.
constexpr int kSheetWidth = 4 * kThumbnailWidth;
constexpr int kSheetHeight = 5 * kThumbnailHeight;

// What the pages show for one level number.
struct PageSlot {
    enum class Shows { NoLevel, Level, Unloadable };
    Shows shows = Shows::NoLevel;
    Level level;  // when it shows a level
};

// RGB pixels of sheet `page` (1..5) for the pack's slots (level n at index n - 1; slots past the end show
// no level).
std::vector<std::uint8_t> PaintLevelPage(const std::vector<PageSlot>& slots, int page);

}  // namespace datagen
