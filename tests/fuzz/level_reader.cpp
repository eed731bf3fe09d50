// Feeds arbitrary bytes to the level codec and both readers; whatever is accepted must fill the fields
// within the grid and write back into a file that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/level_file.h"
#include "world/play_field.h"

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
