#pragma once
// What the field, the debris, the towers and the machine are drawn with besides their models: the
// textures of the 2-D graphics they use and the texture-stage-0 matrix helpers that pick an atlas cell.
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

// A null texture draws untextured (the stage reads white). Filled from g_graphics2D's textures at
// start-up and after a device reset (ShareSceneTextures).
struct SceneTextures {
    gfx::Texture* bt_1 = nullptr;  // block atlas, 8 x 8 cells
    gfx::Texture* bt_2 = nullptr;  // second block atlas
    gfx::Texture* pb = nullptr;    // indestructible block: a strip of 8 rows
    gfx::Texture* water = nullptr;
    gfx::Texture* pad = nullptr;
    gfx::Texture* base = nullptr;  // towers on even levels
    gfx::Texture* base_1 = nullptr;
    gfx::Texture* radar = nullptr;
    gfx::Texture* sprite = nullptr;  // point sprites
};

extern SceneTextures g_sceneTextures;

// The texture key blocks and debris remember so that runs of one texture set it once.
struct TextureKey {
    int cell_x = -1;
    int cell_y = -1;
    int file = 0;
    bool operator==(const TextureKey&) const = default;
};

// Writes s into the two scale elements of the caller's matrix and sets it.
void SetTextureScale(gfx::Device* device, float s, gfx::Matrix& matrix);
// Adds (u, v) x dt to the matrix's offset row and sets it; the caller keeps the matrix.
void ScrollTexture(gfx::Device* device, gfx::Matrix& matrix, float speed_u, float speed_v, float dt);
// Scale (su, sv), offset (column x su, row x sv).
void SetTextureTransform(gfx::Device* device, float su, float sv, int column, int row);
// Cell (column, row) of an atlas of 1/s by 1/s cells.
inline void SetTextureScaleOffset(gfx::Device* device, float s, int column, int row) {
    SetTextureTransform(device, s, s, column, row);
}
// The states blocks are drawn in (blended, specular, textured by cell, first atlas), and back.
void SetBlockDrawStates(gfx::Device* device);
void RestoreBlockDrawStates(gfx::Device* device);
// Sets the texture and transform of a block-textured surface unless `key` already names it, and
// updates the key: water (87) scrolls with `water_matrix`; the indestructible strip (86) leaves a key
// that no surface has, so the next one sets its texture again; any other cell is one of the atlases.
void SetBlockTexture(gfx::Device* device, TextureKey& key, int cell_x, int cell_y, int file,
                     gfx::Matrix& water_matrix);
