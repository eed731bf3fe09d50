/*
 * Supplies the two halves of a cheap visibility test: a radius measured from a model's vertices,
 * and a check of a sphere against the six sides of the view volume. Both lean towards drawing when
 * unsure.
 */
#include "app/title_scene_view.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/mesh_object.h"
#include "platform/gfx/mesh.h"

bool SphereInView(const gfx::Vec3& centre, float radius, const gfx::Matrix& view_projection) {
    const auto& m = view_projection.m;
    // Row vectors: clip = (x, y, z, 1) M, inside when -w <= x, y <= w and 0 <= z <= w. Each side is the
    // plane of a sum or difference of M's columns.
    const auto column = [&](int c) { return gfx::Vec4{m[0][c], m[1][c], m[2][c], m[3][c]}; };
    const gfx::Vec4 x = column(0), y = column(1), z = column(2), w = column(3);
    // The normals point inwards and are not of unit length.
    const gfx::Vec4 sides[6] = {
        {w.x + x.x, w.y + x.y, w.z + x.z, w.w + x.w},
        {w.x - x.x, w.y - x.y, w.z - x.z, w.w - x.w},
        {w.x + y.x, w.y + y.y, w.z + y.z, w.w + y.w},
        {w.x - y.x, w.y - y.y, w.z - y.z, w.w - y.w},
        z,
        {w.x - z.x, w.y - z.y, w.z - z.z, w.w - z.w},
    };
    for (const gfx::Vec4& s : sides) {
        const float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        // Scaling the radius by the length saves normalising. For side (2, 0, 0, 4) and radius 1,
        // x = -3.5 gives -3 < -2, outside; x = -2.5 gives -1, kept.
        if (length > 0.0f && s.x * centre.x + s.y * centre.y + s.z * centre.z + s.w < -radius * length) {
            return false;
        }
    }
    // A sphere beyond a corner may pass every side and still be invisible; that costs a draw,
    // never a missing model.
    return true;
}

float ModelRadius(const MeshObject* mesh) {
    const gfx::Mesh* model = mesh != nullptr ? mesh->system_mesh : nullptr;
    if (model == nullptr || (model->GetFVF() & gfx::FVF_XYZ) == 0 ||
        model->GetNumBytesPerVertex() < 3 * sizeof(float)) {
        // Negative, since 0 is a valid radius; the builder plane's caller then draws
        // unconditionally.
        return -1.0f;
    }
    const std::vector<std::uint8_t>& bytes = model->Vertices();
    const std::size_t stride = model->GetNumBytesPerVertex();
    if (bytes.size() < stride) {
        return -1.0f;
    }
    float farthest = 0.0f;
    // An incomplete vertex at the end is left unread.
    for (std::size_t at = 0; at + stride <= bytes.size(); at += stride) {
        float p[3];
        std::memcpy(p, bytes.data() + at, sizeof p);
        farthest = std::fmax(farthest, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    return farthest;
}
