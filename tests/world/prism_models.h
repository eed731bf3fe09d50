#pragma once
// Small models made in the test: a convex profile extruded along z, every face turned outward (or all
// inward, or one face left open), as a system-memory mesh, and a way to add one to a model collection
// under an id of its own.
#include <cstring>
#include <vector>

#include "engine/mesh_collection.h"
#include "platform/gfx/math.h"
#include "platform/gfx/mesh.h"

namespace prism {

enum class Make { kClosed, kInsideOut, kOpenTop };

// `profile` runs counter-clockwise in x, y; the prism spans z from -depth to depth.
inline gfx::Mesh* Prism(const std::vector<gfx::Vec2>& profile, float depth, Make make = Make::kClosed) {
    std::vector<gfx::MeshVertex> v;
    std::vector<std::uint32_t> indices;
    auto face = [&](std::vector<gfx::Vec3> corners, gfx::Vec3 normal) {
        if (make == Make::kInsideOut) {
            std::vector<gfx::Vec3> reversed(corners.rbegin(), corners.rend());
            corners = reversed;
            normal = -normal;
        }
        const auto first = static_cast<std::uint32_t>(v.size());
        for (const gfx::Vec3& p : corners) {
            v.push_back({p.x, p.y, p.z, normal.x, normal.y, normal.z, 0.0f, 0.0f});
        }
        for (std::uint32_t k = 1; k + 1 < corners.size(); ++k) {
            indices.insert(indices.end(), {first, first + k, first + k + 1});
        }
    };
    const std::size_t n = profile.size();
    std::vector<gfx::Vec3> front, back;
    for (std::size_t i = 0; i < n; ++i) {
        const gfx::Vec2 a = profile[i], b = profile[(i + 1) % n];
        const bool top = a.y > 0.0f && b.y > 0.0f && a.y == b.y;
        if (!(top && make == Make::kOpenTop)) {
            face({{a.x, a.y, -depth}, {b.x, b.y, -depth}, {b.x, b.y, depth}, {a.x, a.y, depth}},
                 {b.y - a.y, a.x - b.x, 0.0f});
        }
        front.push_back({profile[i].x, profile[i].y, depth});
        back.push_back({profile[n - 1 - i].x, profile[n - 1 - i].y, -depth});
    }
    face(front, {0.0f, 0.0f, 1.0f});
    face(back, {0.0f, 0.0f, -1.0f});
    std::vector<std::uint8_t> bytes(v.size() * sizeof(gfx::MeshVertex));
    std::memcpy(bytes.data(), v.data(), bytes.size());
    const std::size_t faces = indices.size() / 3;
    return gfx::Mesh::FromData(gfx::FVF_MESH, bytes, indices, std::vector<std::uint32_t>(faces, 0), 1);
}

inline gfx::Mesh* Box(float hx, float hy, float hz, Make make = Make::kClosed) {
    return Prism({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, hz, make);
}

// Adds the mesh (taking its reference) to the collection as model `id`, with a copy on the device.
inline void AddModel(MeshCollection& models, int id, gfx::Mesh* mesh, gfx::Device* device) {
    auto* model = new MeshObject;
    model->id = id;
    model->system_mesh = mesh;
    model->RestoreDeviceObjects(device);
    models.meshes->Append(model);
}

}  // namespace prism
