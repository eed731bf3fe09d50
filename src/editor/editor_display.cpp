// The editor's text display: the cursor's values, the field size, the current file, the key help and
// the level's bonus counts. Positions are in the 1024 x 768 design space; the right-hand column keeps
// its distance from the right edge of the display mode.
#include <cstdarg>
#include <cstdio>

#include "editor/level_editor.h"
#include "engine/texture_font.h"
#include "play/gameplay/bonus_kind.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/level_size.h"
#include "state/shell.h"

namespace {

// Formats and draws the editor's overlay text each time ShowDisplay is called. ShowDisplay wraps
// the shared font and the two UI scales in a short-lived DisplayWriter, whose Left and Right turn
// a design x into pixels and hand their arguments to Draw for formatting. Edited values are read,
// not changed. The key names are plain text with no link to HandleKeys, so a changed binding has
// to be changed here too.
class DisplayWriter {
public:
    // `right` is already in pixels, unlike the positions passed later. The font is held by
    // reference and must outlive the writer.
    DisplayWriter(TextureFont& font, float sx, float sy, float right)
        : font_(font), sx_(sx), sy_(sy), right_(right) {}

    // A line at design position (x, y) from the left edge.
    void Left(float x, float y, gfx::Color colour, const char* format, ...)
        __attribute__((format(printf, 5, 6))) {
        std::va_list args;
        va_start(args, format);
        Draw(x * sx_, y, colour, format, args);
        va_end(args);
    }
    // A line `x` design units left of the right edge.
    void Right(float x, float y, gfx::Color colour, const char* format, ...)
        __attribute__((format(printf, 5, 6))) {
        std::va_list args;
        va_start(args, format);
        // Only the offset is scaled: with right_ 1280 and sx_ 1.25, x = 110 lands at 1280 - 137.5
        // = 1142.5.
        Draw(right_ - x * sx_, y, colour, format, args);
        va_end(args);
    }

private:
    // `px` arrives in pixels, but `y` is still in design units and is scaled here.
    void Draw(float px, float y, gfx::Color colour, const char* format, std::va_list args) {
        char text[512];
        // Text beyond 511 characters is cut and still terminated, so a long folder or file name
        // cannot overrun the buffer.
        std::vsnprintf(text, sizeof text, format, args);
        font_.DrawText(px, y * sy_, colour, text, TextureFont::kFilter);
    }

    TextureFont& font_;
    float sx_;
    float sy_;
    float right_;
};

}  // namespace

void LevelEditor::ShowDisplay() const {
    // Without a font there is nothing to draw with, and the dereference below needs one.
    if (g_textFont == nullptr) {
        return;
    }
    AppState& app = g_app;
    DisplayWriter out(*g_textFont, app.ui_scale_x, app.ui_scale_y,
                      static_cast<float>(app.current_mode.width));
    // Picks one byte of the ARGB colour: for 0x78FF8040, shift 24 gives 120 and shift 16 gives
    // 255.
    const auto channel = [this](int shift) { return static_cast<int>((colour >> shift) & 0xFF); };

    out.Left(15, 10, 0xFFFFFF00, "Korvalinth 2: EDITOR");
    out.Left(200, 10, 0xFFFF7F00, "Cubes: %i", block_count);
    out.Left(310, 10, 0xFF7FFF00, "fps: %.02f", static_cast<double>(g_shell->UpdateFrameRate()));
    out.Left(15, 40, 0xFFFFFF00, "[4- 6+] texture coordinate x: %i", texture_cell_x);
    out.Left(15, 65, 0xFFFFFF00, "[2- 8+] texture coordinate y: %i", texture_cell_y);
    out.Left(15, 95, 0xFF00FF00, "[q- w+] Type of block: %i", type);
    out.Left(15, 120, 0xFF00FF00, "[t] Texture: %i", g_playfieldFrame.block_texture_set);
    out.Left(15, 150, 0xFF00FFFF, "[z- a+] Alpha: %i", channel(24));
    out.Left(15, 175, 0xFFFF0000, "[x- s+] Red: %i", channel(16));
    out.Left(15, 200, 0xFF00FF00, "[c- d+] Green: %i", channel(8));
    out.Left(15, 225, 0xFF007FFF, "[v- f+] Blue: %i", channel(0));
    out.Left(15, 255, 0xFFFFFF00, "[j- u+] Field: x: %i", g_levelSize.field_size_x);
    out.Left(15, 280, 0xFFFFFF00, "[k- i+] Field: y: %i", g_levelSize.field_size_y);
    out.Left(15, 305, 0xFFFFFF00, "[l- o+] Field: z: %i", g_levelSize.field_size_z);
    out.Left(15, 340, 0xFF00FF00, "Cube position: ( %i, %i, %i )", Column(), Row(), Layer());
    out.Left(15, 375, 0xFFFFFF00, "[F5- F6+] Change level");
    out.Left(15, 400, 0xFFFFFF00, "[F8] Save level");
    // level_index counts from 0. With 12 files, the new level past the last one has index 12 and
    // shows as 13.
    out.Left(15, 425, 0xFFFFFFFF, "Current level: %i", level_index + 1);
    out.Left(15, 450, 0xFFFFFFFF, "Current directory: ..\\%s", CurrentFolder());
    out.Left(15, 475, 0xFFFFFFFF, "Current name: %s", current_name.c_str());
    out.Left(15, 500, 0xFFFFFFFF, "[l_ctrl / r_ctrl]: Set current texture/color");
    out.Left(15, 525, 0xFFFFFF00, "[ space ]: change current type and color");
    out.Left(15, 550, 0xFF00FF00, "[ F9 ]: create invisible blocks");
    out.Left(15, 575, 0xFF00FF00, "[ F10 ]: create transparent blocks");
    out.Left(15, 600, 0xFF00FF00, "[ 0 ]: destroy all transparent blocks");
    out.Left(15, 625, 0xFFFFFFFF, "[ N ]: block will be moving to the left (<-)");
    out.Left(15, 650, 0xFFFFFFFF, "[ M ]: block will be moving to the right (->)");
    out.Left(15, 675, 0xFFFFFF00,
             "[ 1,2,3,4 ]: all blocks will be replace to: 1-left, 2-right, 3-up, 4-down");
    out.Left(15, 700, 0xFF00FFFF, "[ Y ]: Select water on/off: %i", water);
    out.Left(15, 725, 0xFFFFFFFF, "[ NUMPAD5 ]: Set color to white");
    out.Left(15, 747, 0xFFFFFFFF, "[ NUMPAD0 ]: Change texture file: %i", texture_file);
    out.Right(290, 659, 0xFFFFFF00, "[ F2 ]: Remove selected local bonuses");
    out.Right(290, 681, 0xFFFFFF00, "[ F3 ]: Remove all local bonuses");
    out.Right(290, 703, 0xFFFFFF00, "[ F4 ]: Remove all bonuses");
    out.Right(290, 725, 0xFFFFFF00, "[F11- F12+]: Add/remove bonus");
    out.Right(290, 747, 0xFFFFFF00, "[Insert- Delete+]: Change bonus");
    // The marker uses the same row formula as the list below, so kind 4 puts both at y = 85;
    // change the two together.
    out.Right(125, 17.0f * static_cast<float>(selected_bonus + 1), 0xFFFF0000, ">");
    out.Right(110, 514.25f, 0xFFFF0000, "SUM: %i", bonus_total);
    // The counts include pool bonuses not yet placed on a block, so F11 and F12 show here before
    // any save.
    for (int k = 0; k < kBonusKindCount; ++k) {
        out.Right(110, 17.0f * static_cast<float>(k + 1), 0xFFFFFF00, "%s - %i", BonusLabel(k),
                  bonus_counts[k]);
    }
}
