#include "engine/texture_matrix.h"

void SetTextureScale(gfx::Device* device, float s, gfx::Matrix& matrix) {
    matrix.m[0][0] = s;
    matrix.m[1][1] = s;
    if (device != nullptr) {
        device->SetTransform(gfx::TS_TEXTURE0, &matrix);
    }
}

void ScrollTexture(gfx::Device* device, gfx::Matrix& matrix, float speed_u, float speed_v, float dt) {
    matrix.m[2][0] += speed_u * dt;
    matrix.m[2][1] += speed_v * dt;
    if (device != nullptr) {
        device->SetTransform(gfx::TS_TEXTURE0, &matrix);
    }
}

void SetTextureTransform(gfx::Device* device, float su, float sv, int column, int row) {
    gfx::Matrix m = gfx::Matrix::Identity();
    m.m[0][0] = su;
    m.m[1][1] = sv;
    m.m[2][0] = static_cast<float>(column) * su;
    m.m[2][1] = static_cast<float>(row) * sv;
    if (device != nullptr) {
        device->SetTransform(gfx::TS_TEXTURE0, &m);
    }
}
