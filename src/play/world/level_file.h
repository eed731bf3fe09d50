#pragma once
// Level files: 32-bit little-endian words, no magic, no version. A header of five words (columns,
// rows, layers, N, looks = texture set | background << 16) and then seven arrays of N words: first
// column, first row, first layer, type word (type | (bonus slot + 1) << 16), colour, texture word
// (cell x << 16 | cell y, + 100 for the second atlas) and movement + 10. The movement array is optional
// for readers. One codec serves the game's loader, the editor's reader and the editor's writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "play/gameplay/bonus_kind.h"

class PlayField;

struct LevelFileHeader {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t layers = 0;
    std::int32_t block_count = 0;
    std::uint32_t looks = 0;  // low half block texture set, high half background
};

// One block's words as stored.
struct LevelFileBlock {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    std::uint32_t layer = 0;
    std::uint32_t type_word = 0;
    std::uint32_t colour = 0;
    std::uint32_t texture_word = 0;
    std::uint32_t movement = 10;  // standing still when the file has no movement array
};

struct LevelFile {
    LevelFileHeader header;
    bool has_movement = false;
    std::vector<LevelFileBlock> blocks;
};

constexpr int kLevelMaxCells = 20;  // columns, rows and layers are 1..20

// Checks the words before anything is applied: a header, N within what the file holds (and not
// negative), the field size within 1..20, the movement array whole or absent. False with the reason.
// A trailing part word is ignored.
bool DecodeLevelFile(const std::uint8_t* data, std::size_t size, LevelFile& out, std::string& error);

// All seven arrays, 5 + 7N words.
std::vector<std::uint8_t> EncodeLevelFile(const LevelFile& file);

// The rules that differ between the game's reader and the editor's.
enum class LevelReader {
    Play,    // g_playField: block types applied, emitters, generators, movement only for one-cell blocks
    Editor,  // g_editorField: editor-local bonus slots kept, invisible blocks shown at alpha 0x40
};

// Fills `field` (already cleared) from a decoded file by the reader's rules, sizes the playfield frame
// and the level size, and marks the shared grid. Blocks that cannot be played (a first cell outside the
// field, a type without a row) are left out with a logged reason; a bonus slot beyond the kinds is
// dropped. The editor's positions come from its own field set-up afterwards.
void ApplyLevelFile(const LevelFile& file, LevelReader reader, PlayField& field);

// The editor's writer: the header from the level size and the frame, then the field's blocks, opaque
// ones grouped by texture first, the others after. Stores each texture word back into its block and
// gives second-group blocks their saved colour again.
LevelFile BuildLevelFile(PlayField& field);

// Reads and decodes one level file; false when it cannot be read or is refused (the reason is logged).
bool ReadLevelFile(const std::string& path, LevelFile& out);

// Whether the pack `folder` (Windows-style, ending in a separator) has a file for level index + 1,
// "level_<index + 1>.bbl": the folder holds more than `index` level files and that one is there. A
// level without one is past the end of the pack.
bool HasLevelFile(const char* folder, int index);

// Loads the file of level index + 1 of `folder` into g_playField (already cleared). False, with nothing
// changed, when the pack has no file for it (HasLevelFile) or the file is unreadable or malformed (the
// reason is logged).
bool LoadLevel(const char* folder, int index);

// True when the folder holds no more than `level` ".bbl" files.
bool IsLastLevel(const char* folder, int level);
