// The editor's level files: the pack folder's ".bbl" files addressed by their place in the folder's
// sorted listing (level_10.bbl comes before level_2.bbl there, while the game goes by the number), new
// files named by the first free number.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "play/world/play_field.h"
#include "state/level_size.h"

namespace {

// The first "level_<n>.bbl" the folder does not hold in any letter case.
std::string FirstFreeLevelName(const char* folder) {
    char name[64];
    for (int i = 1;; ++i) {
        std::snprintf(name, sizeof name, "level_%i.bbl", i);
        if (!os::FileExists((std::string(folder) + name).c_str())) {
            return name;
        }
    }
}

}  // namespace

int LevelEditor::CountLevelFiles(const char* folder) const {
    return static_cast<int>(os::FindFiles(folder, ".bbl").size());
}

bool LevelEditor::LoadLevel(const char* folder) {
    g_editorField.Clear();
    block_count = 0;
    // The counts belong to the level on show; a load that fails leaves an empty level with none.
    RecountBonuses();
    RebuildGrid();
    const std::vector<std::string> files = os::FindFiles(folder, ".bbl");
    if (level_index < 0 || static_cast<std::size_t>(level_index) >= files.size()) {
        current_name = NoFileMarker();
        name_failed_to_load = false;
        return false;
    }
    current_name = files[static_cast<std::size_t>(level_index)];
    LevelFile file;
    name_failed_to_load = !ReadLevelFile(std::string(folder) + current_name, file);
    if (name_failed_to_load) {
        return false;
    }
    ApplyLevelFile(file, LevelReader::Editor, g_editorField);
    block_count = g_editorField.block_count;
    SetupField();
    RecountBonuses();
    return true;
}

bool LevelEditor::SaveLevel(const char* folder) {
    // A file that did not load is not overwritten with what the editor shows instead of it.
    if (current_name == NoFileMarker() || name_failed_to_load) {
        current_name = FirstFreeLevelName(folder);
        name_failed_to_load = false;
    }
    const std::string path = std::string(folder) + current_name;

    // The spread reaches the level only once the file is written.
    std::vector<std::int32_t> bonuses;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        bonuses.push_back(node->value->bonus);
    }
    SpreadPoolBonuses();
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(BuildLevelFile(g_editorField));
    if (!os::WriteFileAtomic(path.c_str(), bytes.data(), bytes.size())) {
        std::size_t i = 0;
        for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
            node->value->bonus = bonuses[i++];
        }
        os::ShowMessageBox("Could't load the level", "Korvalinth 2");
        return false;
    }
    level_count = CountLevelFiles(CurrentFolder());
    RecountBonuses();
    return true;
}

void LevelEditor::NewLevel(std::uint8_t flag) {
    g_levelSize.field_size_x = 10;
    g_levelSize.field_size_y = 10;
    g_levelSize.field_size_z = 10;
    texture_cell_x = 0;
    texture_cell_y = 0;
    type = 0;
    colour = 0xFFFFFFFF;
    SetCursorColor(colour);
    block_count = 0;
    half_extents = {0.0f, 0.0f, 0.0f};
    passes = 0;
    SetupField();
    g_editorField.Clear();
    RebuildGrid();
    level_count = CountLevelFiles(CurrentFolder());
    if (flag == 0) {
        LoadLevel(CurrentFolder());
    }
    selected_bonus = 0;
    RecountBonuses();
}
