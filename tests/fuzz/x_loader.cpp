// Feeds arbitrary bytes to the .x model loader (through a file, as the game loads models) and runs the
// optimisation the mesh objects run: whatever loads must have faces, attributes and subsets that agree.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/mesh.h"
#include "temp_file.h"

namespace {

// The importer allocates every count a file states before reading the elements, and reads a negative
// number as a huge count. A normal build turns an impossible allocation into a failed load (the importer
// catches it); the sanitizer's allocator ends the process instead. Inputs that could state such counts (a
// whole part of more than five digits, or a negative number) are therefore left out, and so is every format
// but text, whose counts are raw words.
bool CountsArePlausible(const std::uint8_t* data, std::size_t size) {
    if (size < 16 || std::memcmp(data + 8, "txt ", 4) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < size;) {
        if (!std::isdigit(data[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < size && std::isdigit(data[end])) {
            ++end;
        }
        const bool fraction = i > 0 && data[i - 1] == '.';
        const bool exponent = i > 1 && (data[i - 2] == 'e' || data[i - 2] == 'E');
        const bool negative = i > 0 && data[i - 1] == '-' && !exponent;
        if ((!fraction && end - i > 5) || negative) {
            return false;
        }
        i = end;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!CountsArePlausible(data, size)) {
        return 0;
    }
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
