#pragma once
// The level-page pictures of a pack: five sheets of twenty 120 x 90 thumbnails, each painted from its
// level, and locked-looking cells where the pack has no level.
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

// RGB pixels of sheet `page` (1..5) for the pack's levels (level n at index n - 1).
std::vector<std::uint8_t> PaintLevelPage(const std::vector<Level>& levels, int page);

}  // namespace datagen
