#pragma once
// Loading a model of the generated working folder through the game's .x loader, for the model tests
// and the model sheets.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/mesh.h"

namespace models_test {

struct LoadedModel {
    int result = -1;
    uint32_t material_count = 0;
    std::vector<gfx::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> attributes;  // one per face
    std::vector<gfx::AttributeRange> subsets;

    // Vertices used by the faces of one subset.
    std::vector<gfx::MeshVertex> SubsetVertices(uint32_t subset) const {
        std::vector<gfx::MeshVertex> out;
        for (size_t f = 0; f < attributes.size(); ++f) {
            if (attributes[f] == subset) {
                for (int k = 0; k < 3; ++k) {
                    out.push_back(vertices[indices[f * 3 + k]]);
                }
            }
        }
        return out;
    }
};

// `relative` is a path below the working folder, '/'- or '\'-separated.
inline LoadedModel LoadModel(const std::string& relative) {
    std::string path = std::string(KORVALINTH_GAME_DIR) + "/" + relative;
    std::replace(path.begin(), path.end(), '\\', '/');
    LoadedModel m;
    gfx::Mesh* mesh = nullptr;
    m.result = gfx::LoadMeshFromX(path.c_str(), gfx::MESH_SYSTEMMEM, nullptr, nullptr, nullptr,
                                  &m.material_count, &mesh);
    if (m.result < 0 || mesh == nullptr) {
        return m;
    }
    const std::vector<uint8_t>& bytes = mesh->Vertices();
    m.vertices.resize(bytes.size() / sizeof(gfx::MeshVertex));
    std::memcpy(m.vertices.data(), bytes.data(), m.vertices.size() * sizeof(gfx::MeshVertex));
    m.indices = mesh->Indices();
    m.attributes = mesh->Attributes();
    m.subsets = mesh->GetAttributeTable();
    mesh->Release();
    return m;
}

}  // namespace models_test
