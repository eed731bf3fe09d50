// Feeds arbitrary bytes to the level codec, both readers and the editor's level commands; whatever is
// accepted must fill the fields within the grid and write back into a file that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/level_editor.h"
#include "play/world/level_file.h"
#include "play/world/play_field.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelFile file;
    std::string error;
    if (!DecodeLevelFile(data, size, file, error)) {
        return 0;
    }
    g_playField.Clear();
    ApplyLevelFile(file, LevelReader::Play, g_playField);
    g_editorField.Clear();
    ApplyLevelFile(file, LevelReader::Editor, g_editorField);
    // What the editor does with a level it loaded: place it, count and spread its bonuses, fill behind
    // its blocks and delete the see-through ones.
    LevelEditor& editor = g_levelEditor;
    editor.block_count = g_editorField.block_count;
    editor.SetupField();
    for (std::int32_t& count : editor.bonus_counts) {
        count = 0;
    }
    editor.RecountBonuses();
    editor.SpreadPoolBonuses();
    editor.FillToLayerZero(0);
    editor.DeleteTransparentBlocks();

    const std::vector<std::uint8_t> written = EncodeLevelFile(BuildLevelFile(g_editorField));
    LevelFile again;
    if (!DecodeLevelFile(written.data(), written.size(), again, error) ||
        again.blocks.size() != static_cast<std::size_t>(g_editorField.block_count)) {
        std::abort();
    }
    g_playField.Clear();
    g_editorField.Clear();
    return 0;
}
