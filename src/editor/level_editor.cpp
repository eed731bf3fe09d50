/*
 * Runs the editor's frame and keeps its cursor in step with the edited field. SetupField prepares
 * the cursor and places the blocks; after that, Frame handles the keys first and draws second, so
 * the picture follows the edits of the same frame. Cursor and blocks carry both a cell and a world
 * position, and the searches here compare positions, so the two must change together.
 */
#include "editor/level_editor.h"

#include "play/world/block_tables.h"
#include "play/world/material.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/current_game.h"
#include "state/level_size.h"

LevelEditor g_levelEditor;

LevelEditor::LevelEditor() {
    // Zero extents and zero passes mark a cursor without a size yet; SetupField replaces just
    // those zeros, so a size already chosen survives another setup.
    half_extents = {0.0f, 0.0f, 0.0f};
    passes = 0;
    colour = 0x00FFFFFF;
    saved_colour = 0x00FFFFFF;
    // A switch-type cursor lights its lamp like a switch that is off.
    SetSwitchMaterial();
}

const char* NoFileMarker() {
    return g_currentGame.high_score_texts[0];
}

void LevelEditor::SetupField() {
    cell = {0.0f, 0.0f, 0.0f};
    if (half_extents.x == 0.0f) {
        half_extents.x = 6.0f;
    }
    if (half_extents.y == 0.0f) {
        half_extents.y = 3.0f;
    }
    if (half_extents.z == 0.0f) {
        half_extents.z = 3.0f;
    }
    if (passes == 0) {
        passes = 1;
    }
    g_playfieldFrame.SetFieldSize(g_levelSize.field_size_x, g_levelSize.field_size_y);
    position = CellCentre(0.0f, 0.0f, 0.0f);
    saved_colour = 0xFFFFFFFF;
    SetColour(0xFFFFFFFF);
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        b.position = CellCentre(b.cell.x, b.cell.y, b.cell.z);
    }
}

void LevelEditor::SetCursorColor(std::uint32_t argb) {
    MakeMaterialSpecular(material, argb, 0.0f);
    material.power = 0.0f;
}

bool LevelEditor::ApplyCursorColor() {
    SetCursorColor(colour);
    return true;
}

bool LevelEditor::ClearBlocks() {
    g_editorField.Clear();
    return true;
}

void LevelEditor::Frame(float dt) {
    // Only the editor runs its field's break-sound hold down; without it one deletion would silence
    // every later one.
    float& hold = g_editorField.break_sound_hold;
    hold = hold - dt > 0.0f ? hold - dt : 0.0f;
    HandleKeys();
    if (g_app.device != nullptr) {
        DrawBlocks(dt);
    }
    ShowDisplay();
}

Block* LevelEditor::FirstBlockAtCursor() const {
    return g_editorField.FindBlockAt(position);
}

Block* LevelEditor::LastBlockAtCursor() const {
    Block* last = nullptr;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        // The comparison is exact, with no tolerance. The walk goes on after a match, so of
        // several blocks at one position the latest in list order wins; null means none matched.
        if (node->value->position == position) {
            last = node->value;
        }
    }
    return last;
}

void LevelEditor::FitCursorInField() {
    // With 10 columns, a two-column block at column 9 reaches 11, so one step left fits it.
    // Stopping at cell 0 ends the loop even for a block larger than the field.
    while (cell.x > 0.0f && Column() + Columns() > g_levelSize.field_size_x) {
        cell.x -= 1.0f;
        position.x -= 12.0f;
    }
    while (cell.y > 0.0f && Row() + Rows() > g_levelSize.field_size_y) {
        cell.y -= 1.0f;
        position.y += 6.0f;
    }
    while (cell.z > 0.0f && Layer() + Layers() > g_levelSize.field_size_z) {
        cell.z -= 1.0f;
        position.z += 6.0f;
    }
}

void LevelEditor::RebuildGrid() const {
    // Clearing first drops the marks of blocks no longer in the list.
    SharedGrid().Clear();
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        MarkBlockCells(*node->value);
    }
}

const char* LevelEditor::CurrentFolder() const {
    const int pack = g_app.current_pack;
    // A pack number outside 0..3 falls back to folder 0.
    return g_app.pack_folders[pack >= 0 && pack < 4 ? pack : 0];
}
