#pragma once
// Meshes: an indexed triangle list with an attribute (material number) per face and a table of subsets,
// one per attribute, each a contiguous range of faces after optimisation. A mesh in the system pool keeps
// its data in memory only; a device copy (CloneMeshFVF onto the default or managed pool) keeps its
// vertices and indices in one vertex and one index buffer alone, and draws a subset as one ranged draw
// call. Cloning and optimising work on system meshes, which is what models keep for a device reset.
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"

namespace gfx {

// A block of bytes handed out by the loader (adjacency, materials).
class DataBuffer : public Resource {
public:
    explicit DataBuffer(uint32_t size) : bytes_(size) {}
    void* GetBufferPointer() { return bytes_.data(); }
    uint32_t GetBufferSize() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

// One entry of the material buffer LoadMeshFromX gives. The texture name points into the same buffer
// (null when the file names none); the game does not use it.
struct XMaterial {
    Material material;
    const char* texture_filename;
};

struct AttributeRange {
    uint32_t attribute_id = 0;
    uint32_t face_start = 0, face_count = 0;
    uint32_t vertex_start = 0, vertex_count = 0;
};

enum MeshOptions : uint32_t {
    MESH_32BIT = 0x001,
    MESH_MANAGED = 0x220,
    MESH_SYSTEMMEM = 0x110,
};
enum MeshOptimize : uint32_t {
    MESHOPT_COMPACT = 0x01000000,
    MESHOPT_ATTRSORT = 0x02000000,
    MESHOPT_VERTEXCACHE = 0x04000000,
};

class Mesh : public Resource {
public:
    uint32_t GetFVF() const { return fvf_; }
    uint32_t GetNumVertices() const { return vertex_count_; }
    uint32_t GetNumFaces() const { return face_count_; }
    uint32_t GetNumBytesPerVertex() const { return stride_; }
    uint32_t GetOptions() const { return options_; }
    // Subsets in attribute order; valid after OptimizeInplace with attribute sort (LoadMeshFromX does it).
    const std::vector<AttributeRange>& GetAttributeTable() const { return attributes_; }
    // Draws the faces of attribute `attribute_id` with the device's current state. A subset that exists but
    // has no faces draws nothing and succeeds; the device copy is needed (E_FAIL in the system pool).
    int DrawSubset(uint32_t attribute_id);
    // A copy with the same or another vertex format; options 0 or MESH_MANAGED put it on the device.
    // ERR_INVALIDCALL for a device copy, as for OptimizeInplace.
    int CloneMeshFVF(uint32_t options, uint32_t fvf, Device* device, Mesh** out) const;
    // Sorts faces by attribute (stable), removes unused vertices and orders the faces for the vertex cache;
    // `adjacency` (3 per face, may be null) is remapped with the faces.
    int OptimizeInplace(uint32_t flags, const uint32_t* adjacency_in, uint32_t* adjacency_out);

    // Memory copies of a system mesh, for loaders, tools and tests (empty for a device copy).
    const std::vector<uint8_t>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<uint32_t>& Attributes() const { return face_attributes_; }

    // Builds a system-memory mesh from data. `face_attributes` has one entry per face; `attribute_count`
    // subsets exist even when some have no faces.
    static Mesh* FromData(uint32_t fvf, std::vector<uint8_t> vertices, std::vector<uint32_t> indices,
                          std::vector<uint32_t> face_attributes, uint32_t attribute_count);

protected:
    ~Mesh() override;

private:
    Mesh() = default;
    void BuildAttributeTable(uint32_t attribute_count);

    uint32_t fvf_ = 0, stride_ = 1, options_ = MESH_SYSTEMMEM;
    uint32_t vertex_count_ = 0, face_count_ = 0;
    std::vector<uint8_t> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> face_attributes_;
    std::vector<AttributeRange> attributes_;
    Device* device_ = nullptr;
    VertexBuffer* vertex_buffer_ = nullptr;
    IndexBuffer* index_buffer_ = nullptr;
};

// Loads a .x model (text, binary or compressed; path written Windows-style) into a system-memory mesh of
// format FVF_MESH: frames flattened, left-handed as stored, one subset per material in material order (a
// material with no faces gives an empty subset). `adjacency` gets 3 uint32 per face, `materials` an array
// of XMaterial; either may be null. `material_count` is the file's material count.
int LoadMeshFromX(const char* path, uint32_t options, Device* device, DataBuffer** adjacency,
                  DataBuffer** materials, uint32_t* material_count, Mesh** out);

}  // namespace gfx
