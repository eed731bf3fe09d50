/*
 * Sizes the box of play around its centre and keeps its walls in step. A new field size gives the
 * half extents, from which the drawing scale and the walls are worked out. The two look indices
 * are clamped when read, so the stored values stay as they were.
 */
#include "play/world/playfield_frame.h"

#include <algorithm>

PlayfieldFrame g_playfieldFrame;

PlayfieldFrame::PlayfieldFrame() {
    walls[kTopWall] = MakeWall(0.0f, 63.0f, 0.0f, kWallHorizontal, 63.0f, 0.0f, -1.0f);
    walls[kFloorWall] = MakeWall(0.0f, -57.5f, 0.0f, kWallHorizontal, 63.0f, 0.0f, 1.0f);
    walls[kRightWall] = MakeWall(63.0f, 0.0f, 0.0f, kWallVertical, 63.0f, -1.0f, 0.0f);
    walls[kLeftWall] = MakeWall(-63.0f, 0.0f, 0.0f, kWallVertical, 63.0f, 1.0f, 0.0f);
}

void PlayfieldFrame::SetFieldSize(int columns, int rows) {
    // A cell counts 12 wide and 6 high, so each adds 6 and 3 to the half extents: 10 columns by 10
    // rows give 62 and 56 with the default margin and extra rows.
    half_width = 6.0f * static_cast<float>(columns) + margin;
    half_height = 3.0f * static_cast<float>(rows + extra_rows) + margin;
    scale_x = half_width / 63.0f;
    scale_y = half_height / 63.0f;
    UpdateWalls();
}

void PlayfieldFrame::UpdateWalls() {
    walls[kTopWall].x = 0.0f;
    walls[kTopWall].y = half_height;
    walls[kTopWall].half_length = half_width;
    walls[kFloorWall].x = 0.0f;
    walls[kFloorWall].y = floor_offset - half_height;
    walls[kFloorWall].half_length = half_width;
    walls[kRightWall].x = half_width;
    walls[kRightWall].y = 0.0f;
    walls[kRightWall].half_length = half_height;
    walls[kLeftWall].x = -half_width;
    walls[kLeftWall].y = 0.0f;
    walls[kLeftWall].half_length = half_height;
}

int PlayfieldFrame::BackgroundIndex() const {
    return std::clamp(background, 0, kBackgroundMax);
}

int PlayfieldFrame::TextureSetIndex() const {
    return std::clamp(block_texture_set, 0, kTextureSetMax);
}
