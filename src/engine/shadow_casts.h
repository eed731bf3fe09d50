#pragma once
// What casts a blob shadow on the back wall in this frame, as the scene pass gathers it for
// Graphics2D::DrawShadows: the material and the model the blobs are drawn with, and each blob's size and
// centre in the order they are drawn.
#include <vector>

#include "platform/gfx/device.h"

class MeshCollection;

struct ShadowBlob {
    float scale_x;
    float scale_y;
    float x;
    float y;
};

struct ShadowCasts {
    const gfx::Material* material = nullptr;
    // Without the model no blob is drawn.
    MeshCollection* models = nullptr;
    int model = 0;
    std::vector<ShadowBlob> blobs;
};
