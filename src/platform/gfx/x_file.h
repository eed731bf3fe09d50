#pragma once
// A reader of the .x model format as exporters write it: the text, binary and MSZIP-compressed forms;
// template declarations skipped wherever they stand; Frame with FrameTransformMatrix, Mesh with
// MeshNormals, MeshTextureCoords and MeshMaterialList, Material with TextureFilename; materials referred
// to by name or GUID; data objects of other kinds, and references in place of other objects, skipped by
// their braces. Every count is checked against what the file can still hold, so no file makes it read out
// of bounds or allocate beyond the file's own size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx::xfile {

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct MaterialData {
    ColorValue diffuse{};
    float power = 0.0f;
    ColorValue specular{};
    ColorValue emissive{};
    std::string texture;  // empty when none
};

// One polygon of a mesh: where its corners start in `corners` and how many it has.
struct Face {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct MeshData {
    std::vector<Vec3f> positions;
    std::vector<Face> faces;
    std::vector<std::uint32_t> corners;         // position index of each face corner
    std::vector<Vec3f> normals;                 // empty when the mesh has none
    std::vector<std::uint32_t> normal_corners;  // normal index of each face corner, as `corners`
    std::vector<float> uvs;                     // two per position, or empty
    std::vector<std::uint32_t> face_materials;  // per face, into `materials`; empty without a list
    std::vector<MaterialData> materials;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // row vectors, frames applied
};

// Reads a whole file. False, with the reason in `error`, on any fault; `meshes` is then incomplete.
bool ReadFile(const std::vector<unsigned char>& bytes, std::vector<MeshData>& meshes, std::string& error);

// The body of a compressed file (after its 16-byte header) inflated; false when it does not inflate or
// would exceed `limit` bytes.
bool InflateMsZip(const unsigned char* data, std::size_t size, std::size_t limit,
                  std::vector<unsigned char>& out);

}  // namespace gfx::xfile
