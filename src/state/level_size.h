#pragma once
// The size of the level in play or in the editor, in grid cells. The play loader and the editor write
// it; gameplay (towers, shots, ion aiming) reads it without depending on the editor.

struct LevelSize {
    int field_size_x = 10;  // columns
    int field_size_y = 10;  // rows
    int field_size_z = 10;  // layers
};

extern LevelSize g_levelSize;
