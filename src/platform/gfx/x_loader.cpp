// .x models through our own reader, flattened into one mesh of FVF_MESH with one subset per material.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/mesh.h"
#include "platform/gfx/x_file.h"
#include "platform/os/paths.h"

namespace gfx {

namespace {

// A mesh without a material list draws with one plain white material.
xfile::MaterialData DefaultMaterial() {
    xfile::MaterialData m;
    m.diffuse = ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    m.specular = ColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    m.emissive = ColorValue{0.0f, 0.0f, 0.0f, 1.0f};
    return m;
}

Material ConvertMaterial(const xfile::MaterialData& m) {
    Material out;
    out.diffuse = m.diffuse;
    out.specular = m.specular;
    out.emissive = m.emissive;
    out.power = m.power;
    return out;
}

xfile::Vec3f Transform(const float* w, const xfile::Vec3f& p, float one) {
    return {p.x * w[0] + p.y * w[4] + p.z * w[8] + one * w[12],
            p.x * w[1] + p.y * w[5] + p.z * w[9] + one * w[13],
            p.x * w[2] + p.y * w[6] + p.z * w[10] + one * w[14]};
}

bool Finite(const xfile::Vec3f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

xfile::Vec3f Normalised(const xfile::Vec3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0f)) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length};
}

// A vertex by the bits of its values.
struct VertexKey {
    explicit VertexKey(const MeshVertex& v) { std::memcpy(bits, &v, sizeof bits); }
    bool operator==(const VertexKey& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
    struct Hash {
        size_t operator()(const VertexKey& k) const {
            uint64_t h = 14695981039346656037ull;
            for (uint32_t word : k.bits)
                h = (h ^ word) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    uint32_t bits[sizeof(MeshVertex) / 4];
};

// The meshes of a file in one vertex and index list: each face a fan of triangles (points and lines are
// not drawn), corners that share a position and a normal one vertex, the frames' transforms applied, and
// every mesh's materials after the ones before it. A corner its frames take beyond a float's range refuses
// the model.
struct Flattener {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> attributes;
    std::vector<xfile::MaterialData> materials;

    bool Add(const xfile::MeshData& mesh) {
        const auto material_base = static_cast<uint32_t>(materials.size());
        if (mesh.materials.empty()) {
            materials.push_back(DefaultMaterial());
        } else {
            materials.insert(materials.end(), mesh.materials.begin(), mesh.materials.end());
        }
        const bool has_normals = !mesh.normals.empty();
        // Corners alike in position, normal and texture coordinates are one vertex, within their material:
        // each subset keeps vertices of its own.
        std::vector<std::unordered_map<VertexKey, uint32_t, VertexKey::Hash>> joined(materials.size() -
                                                                                     material_base);
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            const xfile::Face& face = mesh.faces[f];
            if (face.count < 3) {
                continue;
            }
            // Without normals in the file, each face is lit flat.
            xfile::Vec3f flat;
            if (!has_normals) {
                const xfile::Vec3f& a = mesh.positions[mesh.corners[face.first]];
                const xfile::Vec3f& b = mesh.positions[mesh.corners[face.first + 1]];
                const xfile::Vec3f& c = mesh.positions[mesh.corners[face.first + 2]];
                const xfile::Vec3f u{b.x - a.x, b.y - a.y, b.z - a.z};
                const xfile::Vec3f v{c.x - a.x, c.y - a.y, c.z - a.z};
                flat = Normalised({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
            }
            const uint32_t material = mesh.face_materials.empty() ? 0 : mesh.face_materials[f];
            uint32_t corner_vertex[3] = {};
            for (uint32_t k = 0; k < face.count; ++k) {
                const uint32_t position = mesh.corners[face.first + k];
                const xfile::Vec3f p = Transform(mesh.world, mesh.positions[position], 1.0f);
                if (!Finite(p)) {
                    return false;
                }
                const xfile::Vec3f n = Normalised(
                    Transform(mesh.world,
                              has_normals ? mesh.normals[mesh.normal_corners[face.first + k]] : flat, 0.0f));
                const float tu = mesh.uvs.empty() ? 0.0f : mesh.uvs[2 * position];
                const float tv = mesh.uvs.empty() ? 0.0f : mesh.uvs[2 * position + 1];
                const MeshVertex vertex{p.x, p.y, p.z, n.x, n.y, n.z, tu, tv};
                auto [it, fresh] =
                    joined[material].emplace(VertexKey(vertex), static_cast<uint32_t>(vertices.size()));
                if (fresh) {
                    vertices.push_back(vertex);
                }
                // A fan: the first corner with each following pair.
                if (k == 0) {
                    corner_vertex[0] = it->second;
                } else if (k == 1) {
                    corner_vertex[1] = it->second;
                } else {
                    corner_vertex[2] = it->second;
                    indices.insert(indices.end(), corner_vertex, corner_vertex + 3);
                    attributes.push_back(material_base + material);
                    corner_vertex[1] = corner_vertex[2];
                }
            }
        }
        return true;
    }
};

// Faces that share an edge (the same two vertex positions in either direction) are neighbours.
std::vector<uint32_t> BuildAdjacency(const std::vector<MeshVertex>& vertices,
                                     const std::vector<uint32_t>& indices) {
    size_t faces = indices.size() / 3;
    std::vector<uint32_t> adjacency(faces * 3, UINT32_MAX);
    // Vertices at the same position count as one, so seams of texture coordinates do not split faces.
    std::map<std::tuple<float, float, float>, uint32_t> position_ids;
    std::vector<uint32_t> pid(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto key = std::make_tuple(vertices[i].x, vertices[i].y, vertices[i].z);
        pid[i] = position_ids.emplace(key, uint32_t(position_ids.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, std::pair<uint32_t, int>> open_edges;
    for (uint32_t f = 0; f < faces; ++f) {
        for (int k = 0; k < 3; ++k) {
            uint32_t a = pid[indices[3 * f + k]], b = pid[indices[3 * f + (k + 1) % 3]];
            auto it = open_edges.find({b, a});
            if (it != open_edges.end()) {
                adjacency[3 * f + k] = it->second.first;
                adjacency[3 * it->second.first + it->second.second] = f;
                open_edges.erase(it);
            } else {
                open_edges[{a, b}] = {f, k};
            }
        }
    }
    return adjacency;
}

}  // namespace

int LoadMeshFromX(const char* path, uint32_t options, Device* device, DataBuffer** adjacency,
                  DataBuffer** materials, uint32_t* material_count, Mesh** out) {
    if (!path || !out)
        return ERR_INVALIDCALL;
    *out = nullptr;
    if (adjacency)
        *adjacency = nullptr;
    if (materials)
        *materials = nullptr;
    if (material_count)
        *material_count = 0;
    std::vector<unsigned char> bytes;
    if (!os::FileExists(path))
        return ERR_FILE_NOT_FOUND;
    if (!os::ReadWholeFile(path, bytes) || bytes.empty())
        return E_FAIL;

    std::vector<xfile::MeshData> meshes;
    std::string error;
    if (!xfile::ReadFile(bytes, meshes, error)) {
        std::fprintf(stderr, "Can't read the model %s: %s\n", path, error.c_str());
        return E_FAIL;
    }
    Flattener flat;
    for (const xfile::MeshData& mesh : meshes) {
        if (!flat.Add(mesh)) {
            std::fprintf(stderr, "Can't read the model %s: a corner out of range after its frames\n", path);
            return E_FAIL;
        }
    }
    const auto count = static_cast<uint32_t>(flat.materials.size());
    std::vector<uint8_t> vertex_bytes(flat.vertices.size() * sizeof(MeshVertex));
    if (!vertex_bytes.empty())
        std::memcpy(vertex_bytes.data(), flat.vertices.data(), vertex_bytes.size());
    std::vector<uint32_t> adjacent = BuildAdjacency(flat.vertices, flat.indices);
    Mesh* mesh = Mesh::FromData(FVF_MESH, std::move(vertex_bytes), flat.indices, flat.attributes, count);
    if (!mesh)
        return E_FAIL;
    if (adjacency) {
        *adjacency = new DataBuffer(uint32_t(adjacent.size() * 4));
        if (!adjacent.empty())
            std::memcpy((*adjacency)->GetBufferPointer(), adjacent.data(), adjacent.size() * 4);
    }
    if (materials) {
        // Entries first, then the texture names they point at.
        size_t names = 0;
        for (const xfile::MaterialData& m : flat.materials) {
            if (!m.texture.empty())
                names += m.texture.size() + 1;
        }
        auto* buffer = new DataBuffer(uint32_t(count * sizeof(XMaterial) + names));
        auto* entries = static_cast<XMaterial*>(buffer->GetBufferPointer());
        char* text = reinterpret_cast<char*>(entries + count);
        for (uint32_t i = 0; i < count; ++i) {
            const xfile::MaterialData& m = flat.materials[i];
            entries[i].material = ConvertMaterial(m);
            entries[i].texture_filename = nullptr;
            if (!m.texture.empty()) {
                std::memcpy(text, m.texture.c_str(), m.texture.size() + 1);
                entries[i].texture_filename = text;
                text += m.texture.size() + 1;
            }
        }
        *materials = buffer;
    }
    if (material_count)
        *material_count = count;
    *out = mesh;
    return S_OK;
}

}  // namespace gfx
