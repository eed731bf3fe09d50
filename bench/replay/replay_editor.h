#pragma once
// The replay's way into the level editor: the state the main menu's editor button leaves (pack 1, the
// editor's camera, a fresh level loaded from the pack folder), and a summary of the editor's state.
#include <cstdio>
#include <string>

#include "app/game_app.h"
#include "editor/level_editor.h"
#include "engine/input_device.h"
#include "frontend/menu_actions.h"
#include "play/world/ball_manager.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"
#include "state/level_size.h"

namespace replay {

inline void EnterEditor() {
    g_gameApp.editor_enabled = 1;  // the pause keys come back to the editor
    OnOpenEditor();
}

inline std::string EditorSummary() {
    const LevelEditor& e = g_levelEditor;
    char text[512];
    std::snprintf(text, sizeof text,
                  "editor: blocks %d (field %d), bonus total %d, level %d of %d files\n"
                  "editor: size %d x %d x %d, texture set %d, background %d\n"
                  "editor: cursor cell (%d, %d, %d) type %d colour %08X water %d atlas %d\n"
                  "editor: current name %s\n",
                  e.block_count, g_editorField.block_count, e.bonus_total, e.level_index + 1, e.level_count,
                  g_levelSize.field_size_x, g_levelSize.field_size_y, g_levelSize.field_size_z,
                  g_playfieldFrame.block_texture_set, g_playfieldFrame.background, e.Column(), e.Row(),
                  e.Layer(), e.type, e.colour, e.water, e.texture_file, e.current_name.c_str());
    std::string out = text;
    for (int k = 0; k < kBonusKindCount; ++k) {
        if (e.bonus_counts[k] != 0) {
            std::snprintf(text, sizeof text, "editor: bonus kind %d: %d\n", k, e.bonus_counts[k]);
            out += text;
        }
    }
    return out;
}

}  // namespace replay
