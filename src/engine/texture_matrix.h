#pragma once
// Texture-stage-0 matrices that pick and move within an atlas. Two-coordinate transforms take their
// offset from the matrix's third row.
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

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
