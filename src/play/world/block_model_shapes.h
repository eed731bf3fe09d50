#pragma once
// What the field's drawing needs to know of its block models' geometry: the box each subset lies in,
// and which faces of the model's box its body covers whole from inside. A face is covered when subset 0
// is a closed body (every edge met by two faces, every part turned outward) whose faces in the plane of
// that side of its box tile the whole side: a ray that reaches the side from the body's side has passed
// through the body, and so has met a face of it that the camera sees first.
#include <cstdint>
#include <vector>

#include "engine/mesh_object.h"
#include "platform/gfx/math.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/resource.h"

class MeshCollection;

struct ModelBox {
    gfx::Vec3 min, max;
    bool empty = true;  // no face: nothing is drawn

    // Grows the box to hold `p`.
    void Include(const gfx::Vec3& p);
};

struct ModelShape {
    std::vector<ModelBox> subsets;  // by subset number
    bool closed = false;            // subset 0 is a closed body turned outward
    // Bit 2 k covers the side at the box's minimum along axis k (x, y, z), bit 2 k + 1 the side at its
    // maximum. The box is subset 0's.
    std::uint8_t covered_sides = 0;
};

// Finds the facts of one model (a system-memory mesh of the model format).
ModelShape AnalyseModelShape(const gfx::Mesh& mesh);

// The field's models by shape, looked up once a frame, and the facts of each, found once per model.
class BlockModelShapes {
public:
    // Takes the models of the collection afresh; a model that changed since is analysed again.
    void Refresh(MeshCollection& meshes);
    // The model of the shape; null when there is none.
    MeshObject* Model(int shape) const;
    // The facts of the shape's model; null when it has no system copy to read.
    const ModelShape* Shape(int shape);
    // Lets go of every model (they are being destroyed).
    void Clear();

private:
    struct Entry {
        gfx::Ref<gfx::Mesh> analysed;  // held, so that no other model can take its address
        ModelShape shape;
    };
    std::vector<MeshObject*> models_;
    std::vector<Entry> entries_;
};
