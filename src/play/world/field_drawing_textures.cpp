/*
 * Maps a texture key to a texture and its coordinate transform, with SetBlockTexture joining the
 * test, the setting and the remembering that ApplyBlockTexture and KeyAfterSetting also offer
 * singly.
 */
#include "play/world/field_drawing.h"

SceneTextures g_sceneTextures;

bool IsScrollingTexture(const TextureKey& cell) {
    return cell.cell_x == 87;
}

void ApplyBlockTexture(gfx::Device* device, const TextureKey& cell, gfx::Matrix& water_matrix) {
    if (IsScrollingTexture(cell)) {
        device->SetTexture(0, g_sceneTextures.water);
        SetTextureScale(device, 1.0f, water_matrix);
    } else if (cell.cell_x == 86) {
        device->SetTexture(0, g_sceneTextures.pb);
        SetTextureTransform(device, 1.0f, 0.125f, 0, cell.cell_y);
    } else {
        // Cell (3, 5) of either atlas is the eighth-sized square at column 3, row 5; file only
        // picks the atlas.
        device->SetTexture(0, cell.file != 0 ? g_sceneTextures.bt_2 : g_sceneTextures.bt_1);
        SetTextureScaleOffset(device, 0.125f, cell.cell_x, cell.cell_y);
    }
}

TextureKey KeyAfterSetting(const TextureKey& key, const TextureKey& cell) {
    // The atlases have 8 x 8 cells, so (10, 10) matches none of them.
    return cell.cell_x == 86 ? TextureKey{10, 10, key.file} : cell;
}

void SetBlockTexture(gfx::Device* device, TextureKey& key, int cell_x, int cell_y, int file,
                     gfx::Matrix& water_matrix) {
    const TextureKey wanted{cell_x, cell_y, file};
    if (wanted == key) {
        return;
    }
    ApplyBlockTexture(device, wanted, water_matrix);
    key = KeyAfterSetting(key, wanted);
}
