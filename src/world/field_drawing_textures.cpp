/*
 * Binds a block's texture and texture transform, using the caller's key to skip repeated device
 * calls.
 */
#include "world/field_drawing.h"

SceneTextures g_sceneTextures;

void SetBlockTexture(gfx::Device* device, TextureKey& key, int cell_x, int cell_y, int file,
                     gfx::Matrix& water_matrix) {
    const TextureKey wanted{cell_x, cell_y, file};
    // Valid only if nothing else has changed texture 0 or its transform since key was stored.
    if (wanted == key) {
        return;
    }
    if (cell_x == 87) {
        device->SetTexture(0, g_sceneTextures.water);
        SetTextureScale(device, 1.0f, water_matrix);
        key = wanted;
    } else if (cell_x == 86) {
        device->SetTexture(0, g_sceneTextures.pb);
        SetTextureTransform(device, 1.0f, 0.125f, 0, cell_y);
        // Stores cell_x 10, not 86, so a repeated request for 86 mismatches and binds again.
        key = TextureKey{10, 10, key.file};
    } else {
        device->SetTexture(0, file != 0 ? g_sceneTextures.bt_2 : g_sceneTextures.bt_1);
        SetTextureScaleOffset(device, 0.125f, cell_x, cell_y);
        key = wanted;
    }
}
