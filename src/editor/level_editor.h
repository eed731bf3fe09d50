#pragma once
// The level editor. It is a Block: the block part is the cursor, whose cell, type, colour, texture cell
// and water and atlas flags every placed block takes. The edited level lives in g_editorField; the
// level's size is g_levelSize (the play loader writes it too), its looks the playfield frame's.
#include <cstdint>
#include <string>

#include "play/world/block.h"
#include "play/world/level_file.h"

class LevelEditor : public Block {
public:
    static constexpr int kBlockLimit = 1500;  // Enter places none beyond
    static constexpr int kMinFieldSize = 10;
    static constexpr int kMaxFieldSize = 20;

    LevelEditor();

    // One editor frame: the keys, then the edited blocks, the cursor and the text display.
    void Frame(float dt);
    // The key commands, each key asked once.
    void HandleKeys();
    // Sizes the frame from the level size, puts a one-cell white cursor on cell (0, 0, 0) and places
    // every block from its cell.
    void SetupField();
    // The cursor's material from `argb` (diffuse and ambient only); its colour stays.
    void SetCursorColor(std::uint32_t argb);
    bool ApplyCursorColor();
    bool ClearBlocks();
    // Fills the free cells behind every block (fillers included) down to layer 0 with type-0 blocks of
    // the cursor's colour at `alpha` (0 gives the editor's faint 0x40).
    void FillToLayerZero(std::uint8_t alpha);
    // Deletes every block whose colour is below 0x88FFFFFF: the see-through and invisible ones.
    void DeleteTransparentBlocks();

    // Level files of a pack folder (Windows-style, ending in a separator), in the folder's sorted order.
    int CountLevelFiles(const char* folder) const;
    // The file at level_index of the folder's listing into g_editorField; false (field empty) when
    // there is none, it cannot be read or it is refused.
    bool LoadLevel(const char* folder);
    // Writes the level under the current name, or a new "level_<n>.bbl" when no file is loaded; false
    // with a message box when the file cannot be written, the level then unchanged.
    bool SaveLevel(const char* folder);
    // An empty 10 x 10 x 10 level; with flag 0 the file at level_index of the current pack is loaded
    // into it. The current name stays.
    void NewLevel(std::uint8_t flag);
    // bonus_counts and bonus_total counted again from the blocks; returns the total.
    int RecountBonuses();
    // Gives the pool bonuses (the counts less the bonuses that stay put: local ones and those on blocks
    // that take no pool bonus) to blocks spread evenly in list order.
    void SpreadPoolBonuses();
    void RemoveAllBonuses();
    void RemoveLocalBonuses();
    void RemoveSelectedLocalBonuses();

    // The edited blocks whose position equals the cursor's: the first, or the last of them.
    Block* FirstBlockAtCursor() const;
    Block* LastBlockAtCursor() const;
    // Enter: deletes the blocks whose cells overlap the cursor's box, or places a block there.
    void DeleteOrPlace();
    // Moves the cursor left, up and toward layer 0 until the whole of its block lies in the field.
    void FitCursorInField();
    // The shared occupancy grid marked again from the edited blocks alone.
    void RebuildGrid() const;
    // The pack folder the editor works on.
    const char* CurrentFolder() const;

    std::int32_t block_count = 0;
    std::int32_t level_index = 0;  // place of the current file in the folder's listing; kept across visits
    std::int32_t level_count = 0;
    // The current file's name, or the no-file marker when none is loaded.
    std::string current_name;
    // The current name's file did not load: a save must not write the empty level over it.
    bool name_failed_to_load = false;
    std::int32_t bonus_counts[kBonusKindCount] = {};
    std::int32_t selected_bonus = 0;
    std::int32_t bonus_total = 0;

private:
    // Removes the blocks the caller gave 0 hits, one per call of the field's removal, each deleted
    // block counted in block_count.
    void RemoveMarkedBlocks(int marked);
    // The cursor takes `type`, its size and passes, at full alpha.
    void StepType(int type);
    // Lowers a bonus kind's count and the total, never below 0.
    void TakeBonusCount(int kind);
    void ShowDisplay() const;
    void DrawBlocks(float dt);
    void ApplyColourKeys();
    void ApplyCursorKeys();
    void ApplyFieldKeys();
    void ApplyBonusKeys();
};

extern LevelEditor g_levelEditor;

// The no-file marker: text.ini's [high_scores] item_1.
const char* NoFileMarker();
