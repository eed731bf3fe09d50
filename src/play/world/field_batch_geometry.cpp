/*
 * Bakes mesh subsets, each with its own placing matrix, into one shared vertex and index buffer so
 * that they can be drawn without a matrix per subset. A first pass gives each subset its range and
 * sums the sizes; a second transforms the vertices and rebases the indices into a memory copy,
 * which is then written to the locked buffers.
 */
#include "play/world/field_batch_geometry.h"

#include <cstring>

#include "platform/gfx/math.h"

namespace {

// A normal under the inverse transpose of the matrix's upper 3 x 3, as the device turns normals.
gfx::Vec3 Normal(const gfx::Matrix& inverse, float x, float y, float z) {
    // Reading the inverse by rows applies its transpose. The result is not brought to unit length:
    // a field that scales by 2 halves the normal.
    return {x * inverse.m[0][0] + y * inverse.m[0][1] + z * inverse.m[0][2],
            x * inverse.m[1][0] + y * inverse.m[1][1] + z * inverse.m[1][2],
            x * inverse.m[2][0] + y * inverse.m[2][1] + z * inverse.m[2][2]};
}

const gfx::AttributeRange* FacesOf(const PlacedSubset& s) {
    const std::vector<gfx::AttributeRange>& table = s.mesh->GetAttributeTable();
    if (s.subset >= table.size() || table[s.subset].face_count == 0) {
        return nullptr;
    }
    return &table[s.subset];
}

}  // namespace

// The position counts indices, not bytes. The narrow form drops the upper 16 bits, so the caller
// must pick the width from the vertex total.
void PutIndex(void* indices, bool wide, std::uint32_t at, std::uint32_t index) {
    if (wide) {
        static_cast<std::uint32_t*>(indices)[at] = index;
    } else {
        static_cast<std::uint16_t*>(indices)[at] = static_cast<std::uint16_t>(index);
    }
}

bool BuildPlacedSubsets(gfx::Device* device, std::vector<PlacedSubset>& subsets,
                        gfx::Ref<gfx::VertexBuffer>& vertices, gfx::Ref<gfx::IndexBuffer>& indices,
                        PlacedGeometry& copy) {
    // Old contents go first, so after any failure both buffers and the copy are empty.
    vertices.Reset();
    indices.Reset();
    copy.vertices.clear();
    copy.indices.clear();
    std::uint32_t vertex_total = 0, index_total = 0;
    for (PlacedSubset& s : subsets) {
        const gfx::AttributeRange* faces = FacesOf(s);
        // Subsets of 4 vertices with 2 faces and 8 vertices with 4 faces start at vertices 0 and 4
        // and at indices 0 and 6. One without faces gets zero counts and takes no room.
        s.first_vertex = vertex_total;
        s.first_index = index_total;
        s.vertex_count = faces != nullptr ? faces->vertex_count : 0;
        s.index_count = faces != nullptr ? faces->face_count * 3 : 0;
        vertex_total += s.vertex_count;
        index_total += s.index_count;
    }
    if (index_total == 0) {
        // Having nothing to build counts as success, with both buffers left null.
        return true;
    }
    // The highest narrow index is thus 65534; 65536 vertices already take 32 bits.
    const bool wide = vertex_total > 0xFFFF;
    gfx::VertexBuffer* vb = nullptr;
    gfx::IndexBuffer* ib = nullptr;
    if (device->CreateVertexBuffer(vertex_total * sizeof(gfx::MeshVertex), gfx::USAGE_WRITEONLY,
                                   gfx::FVF_MESH, gfx::POOL_MANAGED, &vb) < 0) {
        return false;
    }
    vertices = gfx::Ref<gfx::VertexBuffer>(vb);
    if (device->CreateIndexBuffer(index_total * (wide ? 4u : 2u), gfx::USAGE_WRITEONLY,
                                  wide ? gfx::FMT_INDEX32 : gfx::FMT_INDEX16, gfx::POOL_MANAGED, &ib) < 0) {
        vertices.Reset();
        return false;
    }
    indices = gfx::Ref<gfx::IndexBuffer>(ib);
    void* vertex_bytes = nullptr;
    void* index_bytes = nullptr;
    if (vb->Lock(0, 0, &vertex_bytes, gfx::LOCK_DISCARD) < 0 ||
        ib->Lock(0, 0, &index_bytes, gfx::LOCK_DISCARD) < 0) {
        vertices.Reset();
        indices.Reset();
        return false;
    }
    copy.vertices.resize(vertex_total);
    copy.indices.resize(index_total);
    for (const PlacedSubset& s : subsets) {
        const gfx::AttributeRange* faces = FacesOf(s);
        if (faces == nullptr) {
            continue;
        }
        gfx::Matrix inverse = gfx::Matrix::Identity();
        float determinant = 0.0f;
        gfx::MatrixInverse(&inverse, &determinant, &s.field);
        // Mesh vertices are held as raw bytes, so the start is scaled by the vertex size, and each
        // one is copied out before its fields are read.
        const std::uint8_t* in =
            s.mesh->Vertices().data() + std::size_t(faces->vertex_start) * sizeof(gfx::MeshVertex);
        for (std::uint32_t v = 0; v < faces->vertex_count; ++v) {
            gfx::MeshVertex vertex;
            std::memcpy(&vertex, in + std::size_t(v) * sizeof vertex, sizeof vertex);
            const gfx::Vec3 model{vertex.x, vertex.y, vertex.z};
            gfx::Vec3 p;
            gfx::Vec3TransformCoord(&p, &model, &s.field);
            const gfx::Vec3 n = Normal(inverse, vertex.nx, vertex.ny, vertex.nz);
            copy.vertices[s.first_vertex + v] =
                gfx::MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, vertex.u, vertex.v};
        }
        const std::uint32_t* from = s.mesh->Indices().data() + std::size_t(faces->face_start) * 3;
        for (std::uint32_t i = 0; i < s.index_count; ++i) {
            // Moves an index from the mesh's numbering to the shared one: index 103 in a range
            // starting at 100 becomes 7 when the subset starts at vertex 4.
            copy.indices[s.first_index + i] = from[i] - faces->vertex_start + s.first_vertex;
        }
    }
    std::memcpy(vertex_bytes, copy.vertices.data(), copy.vertices.size() * sizeof(gfx::MeshVertex));
    // Indices go one by one because the copy is always 32 bits wide while the buffer may be 16.
    for (std::uint32_t i = 0; i < index_total; ++i) {
        PutIndex(index_bytes, wide, i, copy.indices[i]);
    }
    vb->Unlock();
    ib->Unlock();
    return true;
}
