/*
 * Works out which block models are closed bodies and which sides of their bounding box they cover
 * completely. Corners at equal positions are first merged into numbers, so faces can be matched
 * edge by edge; the closed test comes next, and the side tests run only on a body that passed it.
 * BlockModelShapes looks models up by id and keeps each result until the model's mesh changes, so
 * Refresh has to run before a lookup can find anything.
 */
#include "play/world/block_model_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "engine/mesh_collection.h"

namespace {

using gfx::Vec3;

// The faces' corners as numbers of distinct positions, so that faces meet where their corners coincide.
struct Corners {
    std::vector<Vec3> positions;          // by number
    std::vector<std::uint32_t> of_index;  // the number of each index's vertex
};

// Vertices that differ only in normal or texture data get one number, otherwise the seams between
// faces would look like open edges. Each vertex must begin with its position, which
// AnalyseModelShape checks through the vertex format.
Corners NumberCorners(const gfx::Mesh& mesh) {
    Corners c;
    const std::uint32_t stride = mesh.GetNumBytesPerVertex();
    const std::vector<std::uint8_t>& bytes = mesh.Vertices();
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> by_hash;
    std::vector<std::uint32_t> of_vertex(mesh.GetNumVertices());
    for (std::uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        Vec3 p;
        std::memcpy(&p, &bytes[static_cast<std::size_t>(v) * stride], sizeof p);
        // +0 and -0 are one place.
        p.x += 0.0f, p.y += 0.0f, p.z += 0.0f;
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        const std::uint64_t hash = (std::uint64_t(bits[0]) * 73856093u) ^
                                   (std::uint64_t(bits[1]) * 19349663u) ^
                                   (std::uint64_t(bits[2]) * 83492791u);
        // Different positions may share a hash, so the bucket is searched by comparing the
        // positions themselves.
        std::vector<std::uint32_t>& bucket = by_hash[hash];
        auto same =
            std::find_if(bucket.begin(), bucket.end(), [&](std::uint32_t n) { return c.positions[n] == p; });
        if (same != bucket.end()) {
            of_vertex[v] = *same;
        } else {
            of_vertex[v] = static_cast<std::uint32_t>(c.positions.size());
            bucket.push_back(of_vertex[v]);
            c.positions.push_back(p);
        }
    }
    for (std::uint32_t i : mesh.Indices()) {
        c.of_index.push_back(of_vertex[i]);
    }
    return c;
}

float Axis(const Vec3& v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// The first corner sits in the high 32 bits and the second in the low; CoversSide takes the key
// apart the same way.
std::uint64_t EdgeKey(std::uint32_t from, std::uint32_t to) {
    return (std::uint64_t(from) << 32) | to;
}

// Per edge, the times it is run one way less the times it is run back: all zero for a closed surface.
using EdgeBalance = std::unordered_map<std::uint64_t, int>;

// The key has the smaller number first and the sign holds the direction. A face running 3 to 7
// adds one and its neighbour running 7 to 3 takes it away, leaving zero. An edge whose two corners
// merged into one number is ignored.
void AddEdges(EdgeBalance& balance, const std::uint32_t* corner) {
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t a = corner[k], b = corner[(k + 1) % 3];
        if (a < b) {
            ++balance[EdgeKey(a, b)];
        } else if (b < a) {
            --balance[EdgeKey(b, a)];
        }
    }
}

// Finds the representative of a connected part, shortening the chain on the way so that later
// searches stay quick.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t n) {
    while (parent[n] != n) {
        parent[n] = parent[parent[n]];
        n = parent[n];
    }
    return n;
}

// Every edge of the faces is met twice, once each way, and every connected part encloses a positive
// volume: its faces turn outward, the way the device sees front faces.
bool IsClosedBody(const Corners& c, const std::vector<std::uint32_t>& faces) {
    if (faces.empty()) {
        return false;
    }
    EdgeBalance balance;
    std::vector<std::uint32_t> parent(c.positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::uint32_t f : faces) {
        const std::uint32_t* corner = &c.of_index[3 * std::size_t(f)];
        AddEdges(balance, corner);
        // Joining the three corners of each face makes faces that share a corner one part.
        parent[Root(parent, corner[1])] = Root(parent, corner[0]);
        parent[Root(parent, corner[2])] = Root(parent, corner[0]);
    }
    if (std::any_of(balance.begin(), balance.end(), [](const auto& e) { return e.second != 0; })) {
        return false;
    }
    // Volumes are summed per part, so a part turned inside out cannot hide behind a larger one
    // that is correct.
    std::unordered_map<std::uint32_t, double> volume;
    for (std::uint32_t f : faces) {
        const std::uint32_t* corner = &c.of_index[3 * std::size_t(f)];
        const Vec3& p0 = c.positions[corner[0]];
        const Vec3& p1 = c.positions[corner[1]];
        const Vec3& p2 = c.positions[corner[2]];
        // p0 . (p1 x p2), six times the volume under the face.
        const double cross_x = double(p1.y) * p2.z - double(p1.z) * p2.y;
        const double cross_y = double(p1.z) * p2.x - double(p1.x) * p2.z;
        const double cross_z = double(p1.x) * p2.y - double(p1.y) * p2.x;
        volume[Root(parent, corner[0])] += p0.x * cross_x + p0.y * cross_y + p0.z * cross_z;
    }
    return std::all_of(volume.begin(), volume.end(), [](const auto& part) { return part.second > 0.0; });
}

// The faces lying in the side of the box across axis k at its maximum (or minimum) all face outward and
// tile the whole side: their area is the side's and the only edges not met again run along its rim.
bool CoversSide(const Corners& c, const std::vector<std::uint32_t>& faces, const ModelBox& box, int k,
                bool max) {
    // Taking the other two axes in cyclic order makes a positive normal point along +k. For k = 1
    // they are z and x, and z cross x is +y.
    const int u = (k + 1) % 3, w = (k + 2) % 3;
    const float plane = Axis(max ? box.max : box.min, k);
    const float u0 = Axis(box.min, u), u1 = Axis(box.max, u);
    const float w0 = Axis(box.min, w), w1 = Axis(box.max, w);
    const float size = std::max({u1 - u0, w1 - w0, std::fabs(plane), 1.0f});
    // The tolerance grows with the model: a side 12 wide, with its plane no farther out than that,
    // allows 0.00012.
    const float eps = 1e-5f * size;
    auto near = [&](float a, float b) { return std::fabs(a - b) <= eps; };
    EdgeBalance balance;
    double area = 0.0;
    for (std::uint32_t f : faces) {
        const std::uint32_t* corner = &c.of_index[3 * std::size_t(f)];
        const Vec3& p0 = c.positions[corner[0]];
        const Vec3& p1 = c.positions[corner[1]];
        const Vec3& p2 = c.positions[corner[2]];
        if (!near(Axis(p0, k), plane) || !near(Axis(p1, k), plane) || !near(Axis(p2, k), plane)) {
            continue;
        }
        // The face's normal along k, twice its area.
        const double du1 = double(Axis(p1, u)) - Axis(p0, u), dw1 = double(Axis(p1, w)) - Axis(p0, w);
        const double du2 = double(Axis(p2, u)) - Axis(p0, u), dw2 = double(Axis(p2, w)) - Axis(p0, w);
        const double normal = du1 * dw2 - dw1 * du2;
        // Slivers without real area have no reliable direction, so they add neither area nor
        // edges.
        if (std::fabs(normal) <= double(eps) * eps) {
            continue;
        }
        if ((normal > 0.0) != max) {
            return false;  // a face turned into the body
        }
        area += std::fabs(normal) / 2.0;
        AddEdges(balance, corner);
    }
    const double side = (double(u1) - u0) * (double(w1) - w0);
    // A flat box has no side to cover. The area alone is not proof, since an overlap could make up
    // for a gap; the edge check below catches that.
    if (side <= 0.0 || std::fabs(area - side) > 1e-4 * side) {
        return false;
    }
    for (const auto& [key, left] : balance) {
        if (left == 0) {
            continue;
        }
        const Vec3& a = c.positions[key >> 32];
        const Vec3& b = c.positions[key & 0xFFFFFFFFu];
        // Both ends must lie on the same rim line; an edge running across the side from one rim to
        // another does not qualify.
        const bool on_rim = (near(Axis(a, u), u0) && near(Axis(b, u), u0)) ||
                            (near(Axis(a, u), u1) && near(Axis(b, u), u1)) ||
                            (near(Axis(a, w), w0) && near(Axis(b, w), w0)) ||
                            (near(Axis(a, w), w1) && near(Axis(b, w), w1));
        if (!on_rim) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The first point sets both corners, so the initial values of min and max never enter the result.
void ModelBox::Include(const gfx::Vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

ModelShape AnalyseModelShape(const gfx::Mesh& mesh) {
    ModelShape shape;
    const std::uint32_t fvf = mesh.GetFVF();
    // Without plain untransformed positions the default shape is returned.
    if ((fvf & gfx::FVF_XYZ) == 0 || (fvf & gfx::FVF_XYZRHW) != 0 || mesh.Vertices().empty()) {
        return shape;
    }
    const Corners corners = NumberCorners(mesh);
    const std::vector<std::uint32_t>& attributes = mesh.Attributes();
    shape.subsets.resize(mesh.GetAttributeTable().size());
    std::vector<std::uint32_t> body;
    for (std::uint32_t f = 0; f < attributes.size(); ++f) {
        const std::uint32_t a = attributes[f];
        // A face may carry a number beyond the attribute table, so the list grows to hold its box.
        if (a >= shape.subsets.size()) {
            shape.subsets.resize(a + 1);
        }
        for (int k = 0; k < 3; ++k) {
            shape.subsets[a].Include(corners.positions[corners.of_index[3 * std::size_t(f) + k]]);
        }
        // Only subset 0 forms the body that is tested; the others just get their boxes.
        if (a == 0) {
            body.push_back(f);
        }
    }
    shape.closed = !shape.subsets.empty() && IsClosedBody(corners, body);
    if (!shape.closed) {
        return shape;
    }
    for (int k = 0; k < 3; ++k) {
        for (int side = 0; side < 2; ++side) {
            if (CoversSide(corners, body, shape.subsets[0], k, side == 1)) {
                // Each axis has two bits, minimum first: the maximum y side is k = 1, side = 1, so
                // bit 3, value 8.
                shape.covered_sides |= static_cast<std::uint8_t>(1u << (2 * k + side));
            }
        }
    }
    return shape;
}

void BlockModelShapes::Refresh(MeshCollection& meshes) {
    // Old pointers are dropped first, so an id that has left the collection finds nothing. The
    // analysed entries stay and are reused if the mesh is still the same.
    std::fill(models_.begin(), models_.end(), nullptr);
    if (meshes.meshes == nullptr) {
        return;
    }
    for (ListNode<MeshObject>* node = meshes.meshes->head; node != nullptr; node = node->next) {
        MeshObject* model = node->value;
        if (model->id < 0) {
            continue;
        }
        const std::size_t id = static_cast<std::size_t>(model->id);
        if (id >= models_.size()) {
            models_.resize(id + 1, nullptr);
        }
        // The first of an id, as the collection's own lookup finds it.
        if (models_[id] == nullptr) {
            models_[id] = model;
        }
    }
}

void BlockModelShapes::Clear() {
    models_.clear();
    entries_.clear();
}

MeshObject* BlockModelShapes::Model(int shape) const {
    return shape >= 0 && static_cast<std::size_t>(shape) < models_.size() ? models_[shape] : nullptr;
}

// Analysis happens on first request and again when the model has another mesh object; changes made
// inside the same object are not noticed. Do not hold the returned pointer across a call that may
// grow the entries, or across Clear.
const ModelShape* BlockModelShapes::Shape(int shape) {
    MeshObject* model = Model(shape);
    if (model == nullptr || model->system_mesh == nullptr) {
        return nullptr;
    }
    if (static_cast<std::size_t>(shape) >= entries_.size()) {
        entries_.resize(shape + 1);
    }
    Entry& entry = entries_[shape];
    if (entry.analysed.Get() != model->system_mesh) {
        entry.analysed.Reset(model->system_mesh);
        entry.shape = AnalyseModelShape(*model->system_mesh);
    }
    return &entry.shape;
}
