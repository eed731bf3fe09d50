#include "world/field_drawing.h"

SceneTextures g_sceneTextures;

void SetTextureScale(gfx::Device* device, float s, gfx::Matrix& matrix) {
    matrix.m[0][0] = s;
    matrix.m[1][1] = s;
    device->SetTransform(gfx::TS_TEXTURE0, &matrix);
}

void ScrollTexture(gfx::Device* device, gfx::Matrix& matrix, float speed_u, float speed_v, float dt) {
    // Two-coordinate transforms take their offset from the third row.
    matrix.m[2][0] += speed_u * dt;
    matrix.m[2][1] += speed_v * dt;
    device->SetTransform(gfx::TS_TEXTURE0, &matrix);
}

void SetTextureTransform(gfx::Device* device, float su, float sv, int column, int row) {
    gfx::Matrix m = gfx::Matrix::Identity();
    m.m[0][0] = su;
    m.m[1][1] = sv;
    m.m[2][0] = static_cast<float>(column) * su;
    m.m[2][1] = static_cast<float>(row) * sv;
    device->SetTransform(gfx::TS_TEXTURE0, &m);
}

void SetBlockTexture(gfx::Device* device, TextureKey& key, int cell_x, int cell_y, int file,
                     gfx::Matrix& water_matrix) {
    const TextureKey wanted{cell_x, cell_y, file};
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
        key = TextureKey{10, 10, key.file};
    } else {
        device->SetTexture(0, file != 0 ? g_sceneTextures.bt_2 : g_sceneTextures.bt_1);
        SetTextureScaleOffset(device, 0.125f, cell_x, cell_y);
        key = wanted;
    }
}
