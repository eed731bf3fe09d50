// The editor's key commands. Every key is asked once per frame, in a fixed order, and every key that
// fires acts in that frame.
#include <algorithm>

#include "editor/level_editor.h"
#include "engine/input_device.h"
#include "platform/input/key_codes.h"
#include "play/world/block_tables.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/level_size.h"

namespace {

// Turns one frame's key presses into changes to the cursor, the edited blocks, the field size and
// the current file. LevelEditor is itself the cursor block, so its own cell, position, type and
// colours are what Return places. HandleKeys runs the shift, file, pick-up and block commands
// first, then the bonus, cursor, colour and field groups. That order shows when keys coincide:
// Return acts before the cursor moves or changes colour in the same frame, and the field limits
// are measured after blocks were added or removed.
bool Pressed(int code) {
    return g_input.KeyPressed(code);
}

// `alpha` is a plain byte value, not yet shifted: 0xFF123456 with 0x78 gives 0x78123456.
std::uint32_t WithAlpha(std::uint32_t argb, std::uint32_t alpha) {
    return (argb & 0x00FFFFFFu) | alpha << 24;
}

// Types that keep their alpha: multi-hit blocks cannot also be invisible ones.
bool KeepsAlpha(int type) {
    return type == 6 || type == 29 || type == 59 || type == 60;
}

// EditorPasses lets any value other than 1 override the count it takes from hits and shape, so 1
// here means no override.
int CursorPasses(int type) {
    return type == 80 || type == 81 || type == 83 || type == 84 || IsTwoPassType(type) ? 2 : 1;
}

// The last column, row and layer any edited block covers; -1 without blocks.
struct LastCells {
    // With -1 the blocks put no limit on shrinking, and only kMinFieldSize stops it.
    int column = -1;
    int row = -1;
    int layer = -1;
};

LastCells EditedLastCells() {
    LastCells last;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        // A block at column 4 that is 3 columns wide covers 4, 5 and 6, hence the - 1.
        last.column = std::max(last.column, b.Column() + b.Columns() - 1);
        last.row = std::max(last.row, b.Row() + b.Rows() - 1);
        last.layer = std::max(last.layer, b.Layer() + b.Layers() - 1);
    }
    return last;
}

// One size key pair: down to 10 but never below the blocks' extent, up to 20. A size loaded outside
// 10..20 only moves toward that range. True when the size changed.
bool StepFieldSize(int& size, int last_cell, int down_key, int up_key) {
    // Both keys are read before either acts. Pressed together at 15, the size goes to 14 and back,
    // and still counts as changed.
    const bool down = Pressed(down_key);
    const bool up = Pressed(up_key);
    bool changed = false;
    // The last cell after shrinking is size - 2, which must not fall below last_cell: with
    // last_cell 10, size 12 may become 11, but 11 may not become 10.
    if (down && size > LevelEditor::kMinFieldSize && size - 1 > last_cell) {
        --size;
        changed = true;
    }
    if (up && size < LevelEditor::kMaxFieldSize) {
        ++size;
        changed = true;
    }
    return changed;
}

// A texture cell of the 8 x 8 atlas one step on, wrapping (a copied 86 or 87 wraps as well).
int StepTextureCell(int value, int step) {
    // 7 + 1 gives 0 and 0 - 1 gives 7; a copied 87 goes to 0 or 7 in one step.
    const int next = value + step;
    if (next < 0 || next > 7) {
        return step < 0 ? 7 : 0;
    }
    return next;
}

}  // namespace

void LevelEditor::HandleKeys() {
    gfx::Vec3 min;
    gfx::Vec3 max;
    const auto shift = [&](int key, bool increase, bool columns) {
        const bool fired = Pressed(key);
        // The bounds are fetched again for each key, because an earlier shift in the same frame
        // has already moved the blocks.
        g_editorField.GetGridBounds(min, max);
        // Free cells on the side the blocks would move to: 10 columns with max.x at 7 leave 2 on
        // the right.
        const float room =
            columns ? (increase ? static_cast<float>(g_levelSize.field_size_x) - 1.0f - max.x : min.x)
                    : (increase ? static_cast<float>(g_levelSize.field_size_y) - 1.0f - max.y : min.y);
        if (fired && room > 0.0f) {
            g_editorField.ShiftAllBlocks(increase, columns);
            RebuildGrid();
        }
    };
    shift(DIK_1, false, true);
    shift(DIK_2, true, true);
    // Row numbers grow downward, so the decreasing shift moves the blocks up.
    shift(DIK_3, false, false);
    shift(DIK_4, true, false);

    // The save comes before the placing, bonus and colour keys, so edits made by those in this
    // frame are not in the file.
    if (Pressed(DIK_F8)) {
        SaveLevel(CurrentFolder());
    }
    if (Pressed(DIK_LCONTROL)) {
        // Placed water blocks hold cell 87, 0, so the cursor can pick up a value outside the atlas
        // range.
        if (const Block* b = FirstBlockAtCursor()) {
            texture_cell_x = b->texture_cell_x;
            texture_cell_y = b->texture_cell_y;
            texture_file = b->texture_file;
        }
    }
    if (Pressed(DIK_RCONTROL)) {
        if (const Block* b = FirstBlockAtCursor()) {
            saved_colour = b->saved_colour;
            SetColour(b->saved_colour);
        }
    }
    if (Pressed(DIK_F5) && level_index > 0) {
        --level_index;
        LoadLevel(CurrentFolder());
    }
    if (Pressed(DIK_F6) && level_index < level_count) {
        // Only from a file: on the new level past the last file the key does nothing, so no work is lost.
        ++level_index;
        LoadLevel(CurrentFolder());
        // With 3 files, F6 on index 2 moves to 3, where LoadLevel finds no file and leaves the
        // level empty. NewLevel(1) then resets field size and cursor without loading again.
        if (level_index >= level_count) {
            NewLevel(1);
        }
    }
    if (Pressed(DIK_F7)) {
        int& pack = g_app.current_pack;
        // Cycles through 0..3; a value outside that range returns to 0.
        pack = pack >= 3 || pack < 0 ? 0 : pack + 1;
        level_count = CountLevelFiles(CurrentFolder());
        level_index = 0;
        LoadLevel(CurrentFolder());
    }
    if (Pressed(DIK_SPACE)) {
        if (const Block* b = LastBlockAtCursor()) {
            type = b->type;
            SetMaterialFromColour(b->colour);
            const BlockHalfExtents extents = BlockHalfExtentsOf(type);
            half_extents = {extents.x, extents.y, extents.z};
            passes = CursorPasses(type);
            saved_colour = b->saved_colour;
            SetColour(b->saved_colour);
            // Has to follow the new type and extents, since the picked type may cover more cells
            // than the old one and reach past the field's edge.
            FitCursorInField();
        }
    }
    if (Pressed(DIK_RETURN)) {
        DeleteOrPlace();
    }
    ApplyBonusKeys();
    // FillToLayerZero turns alpha 0 into 0x40, so these fillers still show faintly in the editor;
    // F10's 0x78 is used as given.
    if (Pressed(DIK_F9)) {
        FillToLayerZero(0);
    }
    if (Pressed(DIK_F10)) {
        FillToLayerZero(0x78);
    }
    if (Pressed(DIK_0)) {
        DeleteTransparentBlocks();
    }
    // A one-cell block only: the game moves no larger block sideways.
    const auto make_mover = [this](int key, float direction) {
        if (!Pressed(key)) {
            return;
        }
        Block* b = FirstBlockAtCursor();
        if (b != nullptr && !b->IsLarge()) {
            // The cells covered stay the same, so no grid rebuild is needed. With N and M in one
            // frame, M is asked last and sets the direction.
            b->moving = 1;
            b->move_dir = {direction, 0.0f, 0.0f};
        }
    };
    make_mover(DIK_N, -1.0f);
    make_mover(DIK_M, 1.0f);
    ApplyCursorKeys();
    ApplyColourKeys();
    ApplyFieldKeys();
    // Set last because Space, W and Q may all have changed the type in this frame; the cursor's
    // drawing starts its pass count from hits.
    hits = StartingHitsOf(type);
}

void LevelEditor::ApplyBonusKeys() {
    // The check keeps the sum right: TakeBonusCount lowers bonus_total even when the kind's own
    // count is already 0. Blocks keep their bonuses until the next spread.
    if (Pressed(DIK_F11) && bonus_counts[selected_bonus] != 0) {
        TakeBonusCount(selected_bonus);
    }
    // Adding stops at one bonus per block: 40 blocks allow a total of 40.
    if (Pressed(DIK_F12) && bonus_total < block_count) {
        ++bonus_counts[selected_bonus];
        ++bonus_total;
    }
    if (Pressed(DIK_INSERT) && selected_bonus > 0) {
        --selected_bonus;
    }
    // Together with the check above, this keeps selected_bonus a valid index into bonus_counts.
    if (Pressed(DIK_DELETE) && selected_bonus < kBonusKindCount - 1) {
        ++selected_bonus;
    }
    if (Pressed(DIK_BACK)) {
        if (Block* b = FirstBlockAtCursor()) {
            // The replaced bonus gives up its count first, so the total does not grow by a swap.
            // With 29 kinds, pool bonus 5 and local bonus 34 both reduce to kind 5.
            if (b->bonus >= 0 && b->bonus < 2 * kBonusKindCount) {
                TakeBonusCount(b->bonus % kBonusKindCount);
            }
            b->bonus = kBonusKindCount + selected_bonus;
            ++bonus_counts[selected_bonus];
            ++bonus_total;
        }
    }
    if (Pressed(DIK_F4)) {
        RemoveAllBonuses();
    }
    if (Pressed(DIK_F3)) {
        RemoveLocalBonuses();
    }
    if (Pressed(DIK_F2)) {
        RemoveSelectedLocalBonuses();
    }
}

void LevelEditor::ApplyCursorKeys() {
    const int columns = g_levelSize.field_size_x;
    const int rows = g_levelSize.field_size_y;
    const int layers = g_levelSize.field_size_z;
    // Tests the far edge: a cursor 3 columns wide at column 7 of 10 stays put. Cell and position
    // must move together, as DeleteOrPlace copies both into the new block; a column is 12 units, a
    // row or layer 6.
    if (Pressed(DIK_RIGHT) && Column() + Columns() < columns) {
        cell.x += 1.0f;
        position.x += 12.0f;
    }
    if (Pressed(DIK_LEFT) && Column() > 0) {
        cell.x -= 1.0f;
        position.x -= 12.0f;
    }
    if (Pressed(DIK_DOWN) && Row() + Rows() < rows) {
        cell.y += 1.0f;
        position.y -= 6.0f;
    }
    if (Pressed(DIK_UP) && Row() > 0) {
        cell.y -= 1.0f;
        position.y += 6.0f;
    }
    // Layer 0 has the greatest z, so a lower layer means a higher position.z.
    if (Pressed(DIK_END) && Layer() > 0) {
        cell.z -= 1.0f;
        position.z += 6.0f;
    }
    if (Pressed(DIK_HOME) && Layer() + Layers() < layers) {
        cell.z += 1.0f;
        position.z -= 6.0f;
    }
}

void LevelEditor::ApplyColourKeys() {
    if (Pressed(DIK_Z) && !KeepsAlpha(type)) {
        // Opaque goes to 0x78, and any other alpha goes straight to invisible.
        if (colour >> 24 == 0xFF) {
            colour = WithAlpha(colour, 0x78);
            saved_colour = WithAlpha(saved_colour, 0x78);
        } else {
            // Invisible in the level, shown faintly in the editor.
            colour = WithAlpha(colour, 0);
            saved_colour = WithAlpha(saved_colour, 0x40);
        }
        SetCursorColor(saved_colour);
    }
    if (Pressed(DIK_A)) {
        // Climbs back the same way: 0 or the faint 0x40 becomes 0x78, anything above becomes 0xFF.
        const std::uint32_t alpha = colour >> 24 <= 0x40 ? 0x78 : 0xFF;
        colour = WithAlpha(colour, alpha);
        saved_colour = WithAlpha(saved_colour, alpha);
        SetCursorColor(saved_colour);
    }
    const struct {
        int down_key;
        int up_key;
        int shift;
    } channels[] = {{DIK_X, DIK_S, 16}, {DIK_C, DIK_D, 8}, {DIK_V, DIK_F, 0}};
    for (const auto& channel : channels) {
        for (const int key : {channel.down_key, channel.up_key}) {
            if (!Pressed(key)) {
                continue;
            }
            const std::uint32_t step = key == channel.down_key ? 0xFCu : 4u;  // -4 or +4 modulo 256
            // The mask drops both the carry and the higher channels left above the low byte: 2 - 4
            // gives 254, and 252 + 4 gives 0.
            const std::uint32_t value = ((colour >> channel.shift) + step) & 0xFFu;
            std::uint32_t result = (colour & ~(0xFFu << channel.shift)) | value << channel.shift;
            // The alpha comes from saved_colour, so both colours leave a channel step with the
            // same one.
            result = WithAlpha(result, saved_colour >> 24);
            colour = result;
            saved_colour = result;
            SetCursorColor(result);
        }
    }
    if (Pressed(DIK_W)) {
        // Past the last type, or from a negative one, W starts again at 0; Q below wraps the other
        // way to the last type.
        StepType(type >= kBlockTypeCount - 1 || type < 0 ? 0 : type + 1);
    }
    if (Pressed(DIK_Q)) {
        StepType(type <= 0 || type >= kBlockTypeCount ? kBlockTypeCount - 1 : type - 1);
    }
    if (Pressed(DIK_TAB)) {
        int& background = g_playfieldFrame.background;
        background = background >= PlayfieldFrame::kBackgroundMax || background < 0 ? 0 : background + 1;
    }
    if (Pressed(DIK_T)) {
        int& set = g_playfieldFrame.block_texture_set;
        set = set >= PlayfieldFrame::kTextureSetMax || set < 0 ? 0 : set + 1;
    }
    if (Pressed(DIK_Y)) {
        water = water != 0 ? 0 : 1;
    }
    if (Pressed(DIK_NUMPAD0)) {
        texture_file = texture_file != 0 ? 0 : 1;
    }
    if (Pressed(DIK_NUMPAD5)) {
        // This also sets full alpha, so a see-through cursor becomes opaque.
        saved_colour = 0xFFFFFFFF;
        SetColour(0xFFFFFFFF);
    }
    if (Pressed(DIK_NUMPAD4)) {
        texture_cell_x = StepTextureCell(texture_cell_x, -1);
    }
    if (Pressed(DIK_NUMPAD6)) {
        texture_cell_x = StepTextureCell(texture_cell_x, 1);
    }
    if (Pressed(DIK_NUMPAD2)) {
        texture_cell_y = StepTextureCell(texture_cell_y, -1);
    }
    if (Pressed(DIK_NUMPAD8)) {
        texture_cell_y = StepTextureCell(texture_cell_y, 1);
    }
}

void LevelEditor::ApplyFieldKeys() {
    const LastCells last = EditedLastCells();
    const bool columns = StepFieldSize(g_levelSize.field_size_x, last.column, DIK_J, DIK_U);
    const bool rows = StepFieldSize(g_levelSize.field_size_y, last.row, DIK_K, DIK_I);
    const bool layers = StepFieldSize(g_levelSize.field_size_z, last.layer, DIK_L, DIK_O);
    // One rebuild serves all three axes, however many changed in this frame.
    if (columns || rows || layers) {
        SetupField();
        RebuildGrid();
    }
}

// Alpha returns to 0xFF with each step, so a type that KeepsAlpha lists is reached opaque and Z
// cannot lower it afterwards. `new_type` must already be wrapped into range by the caller.
void LevelEditor::StepType(int new_type) {
    type = new_type;
    colour = WithAlpha(colour, 0xFF);
    saved_colour = WithAlpha(saved_colour, 0xFF);
    SetCursorColor(saved_colour);
    const BlockHalfExtents extents = BlockHalfExtentsOf(type);
    half_extents = {extents.x, extents.y, extents.z};
    passes = CursorPasses(type);
    FitCursorInField();
}

// `kind` is 0..kBonusKindCount - 1, so callers strip the local offset first. The two counters stop
// at 0 independently of each other.
void LevelEditor::TakeBonusCount(int kind) {
    if (bonus_counts[kind] > 0) {
        --bonus_counts[kind];
    }
    if (bonus_total > 0) {
        --bonus_total;
    }
}
