// Feeds arbitrary bytes to the .x model loader (through a file, as the game loads models) and runs the
// optimisation the mesh objects run: whatever loads must have faces, attributes and subsets that agree.
// Every form is fed: text, binary and compressed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/mesh.h"
#include "temp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = fuzz::WriteInputFile(".x", data, size);
    if (path == nullptr) {
        return 0;
    }

    gfx::DataBuffer* adjacency = nullptr;
    gfx::DataBuffer* materials = nullptr;
    std::uint32_t material_count = 0;
    gfx::Mesh* mesh = nullptr;
    if (gfx::LoadMeshFromX(path, gfx::MESH_SYSTEMMEM, nullptr, &adjacency, &materials, &material_count,
                           &mesh) < 0) {
        if (mesh != nullptr || adjacency != nullptr || materials != nullptr) {
            std::abort();
        }
        return 0;
    }
    const std::uint32_t faces = mesh->GetNumFaces();
    if (mesh->Attributes().size() != faces || adjacency->GetBufferSize() != faces * 3 * 4) {
        std::abort();
    }
    for (std::uint32_t index : mesh->Indices()) {
        if (index >= mesh->GetNumVertices()) {
            std::abort();
        }
    }
    const auto* adjacent = static_cast<const std::uint32_t*>(adjacency->GetBufferPointer());
    if (mesh->OptimizeInplace(gfx::MESHOPT_COMPACT | gfx::MESHOPT_ATTRSORT | gfx::MESHOPT_VERTEXCACHE,
                              adjacent, nullptr) >= 0) {
        std::uint32_t covered = 0;
        for (const gfx::AttributeRange& range : mesh->GetAttributeTable()) {
            covered += range.face_count;
        }
        if (covered != mesh->GetNumFaces()) {
            std::abort();
        }
    }
    mesh->Release();
    adjacency->Release();
    materials->Release();
    return 0;
}
