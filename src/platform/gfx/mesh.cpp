/*
 * Holds triangle meshes split into subsets by face attribute, and draws one subset at a time.
 * FromData checks raw arrays and makes a system-memory mesh, OptimizeInplace reorders its faces
 * and vertices, and CloneMeshFVF converts the vertex format or moves the data into device buffers
 * for DrawSubset. The attribute table links these steps: it is rebuilt after reordering, copied by
 * a clone and read for the draw ranges. Optimising has to come before cloning to the device,
 * because a mesh that owns buffers refuses both operations.
 */
#include "platform/gfx/mesh.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace gfx {

Mesh::~Mesh() {
    SafeRelease(vertex_buffer_);
    SafeRelease(index_buffer_);
    // Set only once a device copy has been filled, together with its AddRef. A clone that fails
    // while creating buffers therefore has no device reference to give back.
    if (device_)
        device_->Release();
}

// Returns null when the arrays do not fit together. The caller owns the returned mesh.
Mesh* Mesh::FromData(uint32_t fvf, std::vector<uint8_t> vertices, std::vector<uint32_t> indices,
                     std::vector<uint32_t> face_attributes, uint32_t attribute_count) {
    uint32_t stride = VertexSize(fvf);
    // The zero test comes first because the stride is a divisor in the next one. Six indices, for
    // example, make two faces and need exactly two attributes.
    if (stride == 0 || vertices.size() % stride != 0 || indices.size() % 3 != 0 ||
        face_attributes.size() != indices.size() / 3) {
        return nullptr;
    }
    uint32_t vertex_count = uint32_t(vertices.size() / stride);
    // Later steps use indices to address vertex arrays without checking them again, so an index
    // past the last vertex is refused here.
    for (uint32_t i : indices) {
        if (i >= vertex_count)
            return nullptr;
    }
    // Raises the subset count to cover the highest attribute in use: attributes 0 and 3 with a
    // count of 2 give four subsets. BuildAttributeTable relies on this when it indexes by
    // attribute.
    for (uint32_t a : face_attributes)
        attribute_count = std::max(attribute_count, a + 1);
    auto* mesh = new Mesh;
    mesh->fvf_ = fvf;
    mesh->stride_ = stride;
    mesh->vertices_ = std::move(vertices);
    mesh->indices_ = std::move(indices);
    mesh->vertex_count_ = vertex_count;
    mesh->face_count_ = uint32_t(mesh->indices_.size() / 3);
    mesh->face_attributes_ = std::move(face_attributes);
    mesh->BuildAttributeTable(attribute_count);
    return mesh;
}

// Needs indices_ and face_attributes_ in their final order, since it derives both face and vertex
// ranges from them.
void Mesh::BuildAttributeTable(uint32_t attribute_count) {
    attributes_.assign(attribute_count, AttributeRange{});
    for (uint32_t a = 0; a < attribute_count; ++a)
        attributes_[a].attribute_id = a;
    // Ranges are exact after an attribute sort; before it they span from the first to the last face.
    std::vector<uint32_t> vmin(attribute_count, UINT32_MAX), vmax(attribute_count, 0);
    std::vector<bool> seen(attribute_count, false);
    for (uint32_t f = 0; f < face_attributes_.size(); ++f) {
        uint32_t a = face_attributes_[f];
        AttributeRange& r = attributes_[a];
        if (!seen[a]) {
            r.face_start = f;
            seen[a] = true;
        }
        // Counts from the first face seen up to this one, so faces of other attributes in between
        // are included. With attributes 0, 1, 0, subset 0 gets a count of 3.
        r.face_count = f + 1 - r.face_start;
        for (int k = 0; k < 3; ++k) {
            vmin[a] = std::min(vmin[a], indices_[3 * f + k]);
            vmax[a] = std::max(vmax[a], indices_[3 * f + k]);
        }
    }
    for (uint32_t a = 0; a < attribute_count; ++a) {
        if (seen[a]) {
            attributes_[a].vertex_start = vmin[a];
            // Both ends are included: vertices 4, 5 and 9 give start 4 and count 6. An attribute
            // with no faces keeps its zeros, which DrawSubset treats as nothing to draw.
            attributes_[a].vertex_count = vmax[a] - vmin[a] + 1;
        }
    }
}

int Mesh::OptimizeInplace(uint32_t flags, const uint32_t* adjacency_in, uint32_t* adjacency_out) {
    // A device copy has given up its memory arrays, so there is nothing here to reorder.
    if (vertex_buffer_)
        return ERR_INVALIDCALL;
    uint32_t faces = GetNumFaces();
    // order[new face] = old face. Without the sort flag it stays the identity, and the faces keep
    // their places.
    std::vector<uint32_t> order(faces);
    std::iota(order.begin(), order.end(), 0u);
    if (flags & MESHOPT_ATTRSORT) {
        // Being stable, it keeps the existing order within an attribute: attributes 1, 0, 1 give
        // the order 1, 0, 2.
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return face_attributes_[a] < face_attributes_[b]; });
    }
    std::vector<uint32_t> indices(indices_.size()), attributes(faces);
    for (uint32_t f = 0; f < faces; ++f) {
        for (int k = 0; k < 3; ++k)
            indices[3 * f + k] = indices_[3 * order[f] + k];
        attributes[f] = face_attributes_[order[f]];
    }
    if (adjacency_out) {
        // The inverse of `order`. Moving a face's three entries uses `order`, but the neighbour
        // numbers inside them are old faces and need this map: the order 2, 0, 1 gives 1, 2, 0.
        std::vector<uint32_t> new_of_old(faces);
        for (uint32_t f = 0; f < faces; ++f)
            new_of_old[order[f]] = f;
        std::vector<uint32_t> adjacency(3 * size_t(faces), UINT32_MAX);
        if (adjacency_in) {
            for (uint32_t f = 0; f < faces; ++f) {
                for (int k = 0; k < 3; ++k) {
                    uint32_t n = adjacency_in[3 * order[f] + k];
                    // An entry that is not a valid face number, such as the UINT32_MAX that marks
                    // an open edge, becomes UINT32_MAX.
                    adjacency[3 * f + k] = n < faces ? new_of_old[n] : UINT32_MAX;
                }
            }
        }
        // Copied only at the end, so both adjacency pointers may name the same array. Without an
        // input, every entry written is UINT32_MAX.
        std::copy(adjacency.begin(), adjacency.end(), adjacency_out);
    }
    // Compaction and cache order together: vertices are renumbered in the order the faces first use
    // them, which drops unused ones and keeps each subset's vertices close together.
    if (flags & (MESHOPT_COMPACT | MESHOPT_VERTEXCACHE)) {
        uint32_t count = GetNumVertices();
        std::vector<uint32_t> remap(count, UINT32_MAX);
        uint32_t next = 0;
        for (uint32_t& i : indices) {
            // The first use hands out the next number and later uses repeat it: indices 7, 2, 7
            // become 0, 1, 0.
            if (remap[i] == UINT32_MAX)
                remap[i] = next++;
            i = remap[i];
        }
        bool keep_unused = !(flags & MESHOPT_COMPACT);
        // Without the compact flag, unused vertices are numbered after the used ones, so the
        // vertex count does not change.
        if (keep_unused) {
            for (uint32_t& r : remap) {
                if (r == UINT32_MAX)
                    r = next++;
            }
        }
        std::vector<uint8_t> vertices(size_t(next) * stride_);
        for (uint32_t v = 0; v < count; ++v) {
            if (remap[v] != UINT32_MAX) {
                std::memcpy(&vertices[size_t(remap[v]) * stride_], &vertices_[size_t(v) * stride_], stride_);
            }
        }
        vertices_ = std::move(vertices);
        vertex_count_ = next;
    }
    indices_ = std::move(indices);
    face_attributes_ = std::move(attributes);
    // Passes the old subset count so that subsets without faces keep their entries.
    BuildAttributeTable(uint32_t(attributes_.size()));
    return S_OK;
}

namespace {
// Offsets of the fields of a vertex format; -1 when absent.
struct Layout {
    int position = -1, rhw = -1, normal = -1, size = -1, diffuse = -1, specular = -1, tex = -1;
    int position_bytes = 0;
};
// Adds up field sizes in a fixed order, so the order of the tests determines the offsets.
// Position, normal and texture coordinates together give offsets 0, 12 and 24.
Layout LayoutOf(uint32_t fvf) {
    Layout l;
    int at = 0;
    if (fvf & FVF_XYZ)
        l.position = at, l.position_bytes = 12, at += 12;
    if (fvf & FVF_XYZRHW)
        l.position = at, l.position_bytes = 12, l.rhw = at + 12, at += 16;
    if (fvf & FVF_NORMAL)
        l.normal = at, at += 12;
    if (fvf & FVF_PSIZE)
        l.size = at, at += 4;
    if (fvf & FVF_DIFFUSE)
        l.diffuse = at, at += 4;
    if (fvf & FVF_SPECULAR)
        l.specular = at, at += 4;
    if (fvf & FVF_TEX1)
        l.tex = at, at += 8;
    return l;
}
void CopyField(uint8_t* dst, int dst_at, const uint8_t* src, int src_at, int bytes) {
    // A field missing on either side is skipped, leaving the destination bytes as they were;
    // CloneMeshFVF has zeroed them beforehand.
    if (dst_at >= 0 && src_at >= 0)
        std::memcpy(dst + dst_at, src + src_at, size_t(bytes));
}
}  // namespace

// On success the caller owns the new mesh. If creating a buffer fails, the device's error is
// returned and `*out` is null.
int Mesh::CloneMeshFVF(uint32_t options, uint32_t fvf, Device* device, Mesh** out) const {
    if (!out || VertexSize(fvf) == 0 || vertex_buffer_)
        return ERR_INVALIDCALL;
    *out = nullptr;
    // MESH_SYSTEMMEM is made of two bits, so the whole mask is compared rather than tested for any
    // bit.
    bool on_device = (options & MESH_SYSTEMMEM) != MESH_SYSTEMMEM;
    if (on_device && !device)
        return ERR_INVALIDCALL;
    auto* copy = new Mesh;
    copy->fvf_ = fvf;
    copy->stride_ = VertexSize(fvf);
    copy->options_ = options;
    copy->indices_ = indices_;
    copy->vertex_count_ = vertex_count_;
    copy->face_count_ = face_count_;
    copy->face_attributes_ = face_attributes_;
    copy->attributes_ = attributes_;
    uint32_t count = GetNumVertices();
    if (fvf == fvf_) {
        copy->vertices_ = vertices_;
    } else {
        Layout from = LayoutOf(fvf_), to = LayoutOf(fvf);
        copy->vertices_.assign(size_t(count) * copy->stride_, 0);
        for (uint32_t v = 0; v < count; ++v) {
            const uint8_t* s = &vertices_[size_t(v) * stride_];
            uint8_t* d = &copy->vertices_[size_t(v) * copy->stride_];
            CopyField(d, to.position, s, from.position, 12);
            CopyField(d, to.normal, s, from.normal, 12);
            CopyField(d, to.size, s, from.size, 4);
            CopyField(d, to.specular, s, from.specular, 4);
            CopyField(d, to.tex, s, from.tex, 8);
            if (to.diffuse >= 0) {
                // A source without a diffuse colour gets opaque white; the zero fill would mean
                // transparent black.
                Color white = 0xFFFFFFFF;
                if (from.diffuse >= 0) {
                    CopyField(d, to.diffuse, s, from.diffuse, 4);
                } else {
                    std::memcpy(d + to.diffuse, &white, 4);
                }
            }
        }
    }
    if (on_device) {
        // 16-bit indices are used up to 65535 vertices, whose highest index is 65534; 65536
        // vertices switch to 32 bits.
        bool wide = count > 0xFFFF;
        uint32_t index_size = wide ? 4 : 2;
        // An empty mesh still asks for one byte, because a device may refuse a zero length, as
        // NullDevice does.
        uint32_t vb_bytes = std::max<uint32_t>(1, uint32_t(copy->vertices_.size()));
        uint32_t ib_bytes = std::max<uint32_t>(1, uint32_t(copy->indices_.size() * index_size));
        Pool pool = (options & MESH_MANAGED) == MESH_MANAGED ? POOL_MANAGED : POOL_DEFAULT;
        int r = device->CreateVertexBuffer(vb_bytes, USAGE_WRITEONLY, fvf, pool, &copy->vertex_buffer_);
        if (r >= 0) {
            r = device->CreateIndexBuffer(ib_bytes, USAGE_WRITEONLY, wide ? FMT_INDEX32 : FMT_INDEX16, pool,
                                          &copy->index_buffer_);
        }
        if (r < 0) {
            // Dropping the half-built copy also lets go of a vertex buffer created before the
            // index buffer failed.
            copy->Release();
            return r;
        }
        void* p = nullptr;
        copy->vertex_buffer_->Lock(0, 0, &p, 0);
        if (!copy->vertices_.empty())
            std::memcpy(p, copy->vertices_.data(), copy->vertices_.size());
        copy->vertex_buffer_->Unlock();
        copy->index_buffer_->Lock(0, 0, &p, 0);
        if (wide) {
            if (!copy->indices_.empty())
                std::memcpy(p, copy->indices_.data(), copy->indices_.size() * 4);
        } else {
            auto* dst = static_cast<uint16_t*>(p);
            for (size_t i = 0; i < copy->indices_.size(); ++i)
                dst[i] = uint16_t(copy->indices_[i]);
        }
        copy->index_buffer_->Unlock();
        // Swapping with an empty vector gives the memory back, which clear() need not do. The
        // counts live in their own fields, so GetNumVertices and GetNumFaces still answer.
        std::vector<uint8_t>().swap(copy->vertices_);
        std::vector<uint32_t>().swap(copy->indices_);
        copy->device_ = device;
        device->AddRef();
    }
    *out = copy;
    return S_OK;
}

int Mesh::DrawSubset(uint32_t attribute_id) {
    if (!device_ || !vertex_buffer_)
        return E_FAIL;
    if (attribute_id >= attributes_.size())
        return S_OK;  // no faces carry that attribute: nothing to draw
    const AttributeRange& r = attributes_[attribute_id];
    if (r.face_count == 0)
        return S_OK;
    // Binds everything on each call, since another mesh may have been drawn in between.
    device_->SetFVF(fvf_);
    device_->SetStreamSource(0, vertex_buffer_, 0, stride_);
    device_->SetIndices(index_buffer_);
    // Converts faces to indices, so face 10 starts at index 30. The base vertex is 0 because the
    // stored indices already count from the start of the vertex buffer.
    return device_->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, r.vertex_start, r.vertex_count, r.face_start * 3,
                                         r.face_count);
}

}  // namespace gfx
