// .x loading: frames flattened, one subset per material in material order (an unused material gives an
// empty subset), materials as stored, and a device copy that draws a subset as one ranged call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/mesh.h"
#include "platform/gfx/null_device.h"
#include "platform/os/paths.h"

namespace gfx {
namespace {

const std::string kModel = std::string(KORVALINTH_FIXTURES) + "/gfx/three_materials.x";

struct Loaded {
    Mesh* mesh = nullptr;
    DataBuffer* adjacency = nullptr;
    DataBuffer* materials = nullptr;
    uint32_t count = 0;
    ~Loaded() {
        SafeRelease(mesh);
        SafeRelease(adjacency);
        SafeRelease(materials);
    }
};

TEST(GfxMesh, ThreeMaterialsGiveThreeSubsetsInMaterialOrder) {
    Loaded x;
    ASSERT_EQ(
        LoadMeshFromX(kModel.c_str(), MESH_SYSTEMMEM, nullptr, &x.adjacency, &x.materials, &x.count, &x.mesh),
        S_OK);
    EXPECT_EQ(x.count, 3u);
    EXPECT_EQ(x.mesh->GetFVF(), FVF_MESH);
    EXPECT_EQ(x.mesh->GetNumFaces(), 4u);  // the quad is split in two
    auto* adj = static_cast<uint32_t*>(x.adjacency->GetBufferPointer());
    ASSERT_EQ(x.mesh->OptimizeInplace(MESHOPT_COMPACT | MESHOPT_ATTRSORT | MESHOPT_VERTEXCACHE, adj, adj),
              S_OK);
    const auto& table = x.mesh->GetAttributeTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].face_start, 0u);
    EXPECT_EQ(table[0].face_count, 1u);
    EXPECT_EQ(table[1].face_count, 0u);  // the material no face uses
    EXPECT_EQ(table[2].face_start, 1u);
    EXPECT_EQ(table[2].face_count, 3u);

    // Materials as the file stores them: diffuse with alpha, power, specular, emissive.
    auto* m = static_cast<XMaterial*>(x.materials->GetBufferPointer());
    EXPECT_FLOAT_EQ(m[0].material.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(m[0].material.power, 20.0f);
    EXPECT_FLOAT_EQ(m[0].material.specular.g, 0.5f);
    EXPECT_FLOAT_EQ(m[1].material.diffuse.g, 1.0f);
    EXPECT_FLOAT_EQ(m[2].material.diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(m[2].material.diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(m[2].material.emissive.r, 0.25f);

    // The frame's translation is applied and coordinates stay as stored (left-handed, v from the top).
    const auto* v = reinterpret_cast<const MeshVertex*>(x.mesh->Vertices().data());
    bool found_corner = false;
    for (uint32_t i = 0; i < x.mesh->GetNumVertices(); ++i) {
        EXPECT_GE(v[i].x, 10.0f);
        EXPECT_FLOAT_EQ(v[i].nz, -1.0f);
        if (v[i].x == 10.0f && v[i].y == 0.0f) {
            found_corner = true;
            EXPECT_FLOAT_EQ(v[i].v, 1.0f);
        }
    }
    EXPECT_TRUE(found_corner);
    // The first face keeps the file's winding: (1,0) (1,1) (2,1) shifted by the frame.
    const uint32_t* idx = x.mesh->Indices().data();
    EXPECT_FLOAT_EQ(v[idx[0]].x, 11.0f);
    EXPECT_FLOAT_EQ(v[idx[1]].y, 1.0f);
    EXPECT_FLOAT_EQ(v[idx[2]].x, 12.0f);
    // The two triangles of the quad share an edge.
    uint32_t faces = x.mesh->GetNumFaces(), shared = 0;
    for (uint32_t i = 0; i < 3 * faces; ++i)
        shared += adj[i] != UINT32_MAX;
    EXPECT_GE(shared, 4u);
}

TEST(GfxMesh, DeviceCopyDrawsEachSubsetAsOneRange) {
    NullDevice* device = NullDevice::Create();
    Loaded x;
    ASSERT_EQ(LoadMeshFromX(kModel.c_str(), MESH_SYSTEMMEM, device, nullptr, nullptr, nullptr, &x.mesh),
              S_OK);
    x.mesh->OptimizeInplace(MESHOPT_ATTRSORT | MESHOPT_COMPACT, nullptr, nullptr);
    EXPECT_EQ(x.mesh->DrawSubset(0), E_FAIL);  // memory copy only
    Mesh* copy = nullptr;
    ASSERT_EQ(x.mesh->CloneMeshFVF(0, x.mesh->GetFVF(), device, &copy), S_OK);
    EXPECT_EQ(copy->DrawSubset(0), S_OK);
    EXPECT_EQ(copy->DrawSubset(1), S_OK);  // empty: nothing drawn
    EXPECT_EQ(copy->DrawSubset(2), S_OK);
    EXPECT_EQ(copy->DrawSubset(7), S_OK);  // no such attribute: nothing drawn
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_TRUE(device->draws[0].indexed);
    EXPECT_EQ(device->draws[0].start, 0u);
    EXPECT_EQ(device->draws[0].primitive_count, 1u);
    EXPECT_EQ(device->draws[1].start, 3u);
    EXPECT_EQ(device->draws[1].primitive_count, 3u);
    copy->Release();
    device->Release();
}

TEST(GfxMesh, MissingAndBrokenFilesFail) {
    Mesh* mesh = nullptr;
    std::string missing = std::string(KORVALINTH_FIXTURES) + "/gfx/none.x";
    EXPECT_EQ(LoadMeshFromX(missing.c_str(), MESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr, &mesh),
              ERR_FILE_NOT_FOUND);
    EXPECT_EQ(mesh, nullptr);
    // Not a model: a picture fixture.
    std::string picture = std::string(KORVALINTH_FIXTURES) + "/gfx/key.png";
    EXPECT_LT(LoadMeshFromX(picture.c_str(), MESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr, &mesh), 0);
    EXPECT_EQ(mesh, nullptr);
    // Malformed text files that would crash the importer: a face that lists no index (its triangulation
    // aborts), a zero byte inside a name, bytes outside ASCII, a mesh without vertices and a material list
    // without a material (its parser reads through a null pointer), also where an object of another kind
    // stands in its place.
    for (const char* name :
         {"face_without_indices.x", "zero_byte_in_text.x", "high_bytes_in_text.x", "mesh_without_vertices.x",
          "empty_material_list.x", "unknown_object_as_material.x", "material_word_as_name.x"}) {
        std::string path = std::string(KORVALINTH_FIXTURES) + "/gfx/" + name;
        EXPECT_LT(LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr, &mesh), 0)
            << name;
        EXPECT_EQ(mesh, nullptr);
    }
}

// The same quad in every form the reader takes: text (with a Latin-1 byte in its texture name, or skin
// weights naming a vertex far past the four, which the game does not read), binary, and both compressed.
TEST(GfxMesh, EveryFormOfTheFormatLoadsTheSameQuad) {
    for (const char* name : {"latin1_texture_name.x", "skin_weight_past_vertices.x", "compressed_quad.x",
                             "binary_quad.x", "compressed_binary_quad.x"}) {
        const std::string path = std::string(KORVALINTH_FIXTURES) + "/gfx/" + name;
        Loaded x;
        ASSERT_EQ(LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, nullptr, &x.adjacency, &x.materials, &x.count,
                                &x.mesh),
                  S_OK)
            << name;
        EXPECT_EQ(x.mesh->GetNumVertices(), 4u) << name;
        EXPECT_EQ(x.mesh->GetNumFaces(), 2u) << name;
        ASSERT_EQ(x.count, 1u) << name;
        const auto* m = static_cast<XMaterial*>(x.materials->GetBufferPointer());
        EXPECT_FLOAT_EQ(m[0].material.diffuse.g, 0.5f) << name;
        EXPECT_FLOAT_EQ(m[0].material.diffuse.b, 0.25f) << name;
        EXPECT_FLOAT_EQ(m[0].material.power, 8.0f) << name;
        EXPECT_FLOAT_EQ(m[0].material.specular.r, 0.5f) << name;
        ASSERT_NE(m[0].texture_filename, nullptr) << name;
        EXPECT_STREQ(m[0].texture_filename, name[0] == 'l' ? "caf\xe9.png" : "quad.png") << name;
    }
}

// Compressed files whose inner text holds the faults the text form is refused for, and the binary and
// compressed files cut short at every byte: each is refused, none crashes.
TEST(GfxMesh, CompressedFaultsAndFilesCutShortAreRefused) {
    Mesh* mesh = nullptr;
    const std::string folder = std::string(KORVALINTH_FIXTURES) + "/gfx/";
    for (const char* name :
         {"compressed_mesh_without_vertices.x", "compressed_material_list_without_material.x"}) {
        EXPECT_LT(
            LoadMeshFromX((folder + name).c_str(), MESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr, &mesh),
            0)
            << name;
        EXPECT_EQ(mesh, nullptr);
    }
    char pattern[] = "/tmp/korvalinth-cut-XXXXXX.x";
    const int fd = ::mkstemps(pattern, 2);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const char* name : {"binary_quad.x", "compressed_binary_quad.x"}) {
        std::vector<unsigned char> whole;
        ASSERT_TRUE(os::ReadWholeFile((folder + name).c_str(), whole));
        for (size_t size = 1; size < whole.size(); ++size) {
            ASSERT_TRUE(os::WriteFileAtomic(pattern, whole.data(), size));
            EXPECT_LT(LoadMeshFromX(pattern, MESH_SYSTEMMEM, nullptr, nullptr, nullptr, nullptr, &mesh), 0)
                << name << " cut to " << size << " bytes";
            EXPECT_EQ(mesh, nullptr);
        }
    }
    std::remove(pattern);
}

}  // namespace
}  // namespace gfx
