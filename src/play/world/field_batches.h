#pragma once
// The field's still block passes, drawn from shared buffers. A pass that looks the same as in the frame
// before (model, place, material, texture) joins the batch of its pass, material and texture: its model's
// subset is copied there already placed, and a run of the batch's passes is drawn at once with the
// camera's rotation alone. A pass that moves or changes is drawn on its own as before, with the block's
// other passes, and its old copy is skipped until the batch is built again.
//
// Draw order: while the depth test keeps the nearest surface, opaque passes may be drawn in any order,
// so the opaque passes between two see-through ones (or parachutes) go batch by batch: pass by pass (a
// block's parts meet at equal depth, where the later one wins), the nearest first, each batch's passes
// nearest first as the camera stood when it was built (built again once the camera rests elsewhere): a
// software renderer then spends little on what lies behind. See-through passes keep their place in the
// field's order; of those only neighbours of one batch share a draw.
//
// A run's triangles that face away from the eye are left out before the draw, as the device's culling
// would leave them out after it (the field is drawn with it on), and so are the vertices only they use:
// a software renderer then spends nothing on them. The others keep their order and their values, so the
// picture is the same. A triangle seen nearly edge-on is left to the device.
//
// The scene keeps what stands still (app/scene_pass.cpp): the batches of the opaque passes that lead the
// drawing come first, and can be drawn apart from the rest, before the things drawn between them and
// the field.
//
// A frame goes in three steps. Prepare builds again what the frame before found changed, finds the
// frame's passes in the batches and returns the frame's plan: every draw in its order. DrawStill and
// DrawMoving draw their parts of the plan and change nothing, so either may be drawn again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/mesh.h"
#include "play/world/block_model_shapes.h"
#include "play/world/block_pass_draw.h"

// How a frame draws the field.
struct FieldView {
    gfx::Matrix camera = gfx::Matrix::Identity();  // the camera's rotation, a batch's world transform
    gfx::Matrix view = gfx::Matrix::Identity();
    gfx::Matrix projection = gfx::Matrix::Identity();
    bool depth_sorted = true;             // the depth test keeps the nearest surface of each pixel
    gfx::CullMode cull = gfx::CULL_NONE;  // the culling the field is drawn with
};

// What one frame draws of the field's passes, in order: made by FieldBatches::Prepare for the batches
// as they stand until the next Prepare.
struct FieldDrawPlan {
    // A run of one batch's members [first, end), or (batch -1) one pass drawn on its own.
    struct Step {
        int batch = -1;
        std::uint32_t first = 0, end = 0;
        const BlockPassDraw* alone = nullptr;
        // A run drawn from the batch's buffers of what faces the eye: its `facing` indices and `vertices`
        // vertices, each where the run's own begin in the batch's buffers.
        bool culled = false;
        std::uint32_t facing = 0, vertices = 0;
    };
    std::vector<Step> steps;
    std::size_t still = 0;  // the first `still` steps are DrawStill's, the others DrawMoving's
    gfx::Matrix camera = gfx::Matrix::Identity();
    int batched_passes = 0;  // passes drawn from batches, for tests and benches

    // Draws nothing; keeps the room the steps had.
    void Clear() {
        steps.clear();
        still = 0;
        batched_passes = 0;
    }
};

class FieldBatches {
public:
    // Builds again the batches the frame before found changed, then makes the plan of this frame's
    // passes (`draws`, with the models that draw them), drawn as `view` says. `reuse`: a plan done with,
    // whose room the new one takes.
    FieldDrawPlan Prepare(gfx::Device* device, const BlockPassDraws& draws, const BlockModelShapes& models,
                          const FieldView& view, FieldDrawPlan reuse);
    // In the device states of the field's drawing, in this order. DrawStill: the batches of the opaque
    // passes before the first see-through one, nearest first, but for those that scroll their texture
    // (water): what looks the same while nothing in the field moves. DrawMoving: all the rest, in the
    // field's order.
    void DrawStill(gfx::Device* device, const FieldDrawPlan& plan, gfx::Matrix& water_matrix) const;
    void DrawMoving(gfx::Device* device, const FieldDrawPlan& plan, const BlockModelShapes& models,
                    gfx::Matrix& water_matrix) const;
    // Forgets every batch and every pass seen (the blocks are gone).
    void Clear();

    std::size_t BatchCount() const { return batches_.size(); }

    // Off, every run draws all its triangles and leaves culling to the device: for tests and benches.
    bool leave_out_back_faces = true;

private:
    struct PassKey {
        const void* block;
        int pass;
        bool operator==(const PassKey&) const = default;
    };
    struct PassKeyHash {
        std::size_t operator()(const PassKey& k) const {
            return std::hash<const void*>()(k.block) ^
                   (static_cast<std::size_t>(k.pass) * 0x9E3779B97F4A7C15ull);
        }
    };
    // Everything that decides a pass's pixels besides the states all blocks share.
    struct PassLook {
        PassKey key;
        const gfx::Mesh* mesh = nullptr;  // the model's system copy
        gfx::Matrix field;
        gfx::Material material;
        TextureKey texture;
        bool operator==(const PassLook& o) const;
    };
    struct Member {
        PassLook look;
        bool replaced = false;    // a newer look of the pass joined some batch
        std::uint64_t drawn = 0;  // the frame that last drew it
        std::uint32_t order = 0;  // its place in that frame
        float depth = 0.0f;       // how far before the eye it stood when the batch was built
        std::uint32_t first_index = 0, index_count = 0, first_vertex = 0, vertex_count = 0;
    };
    // A triangle's unit normal, as its winding gives it (zero for one without area), and a corner.
    struct Face {
        gfx::Vec3 normal, corner;
    };
    struct Batch {
        int pass = 0;
        gfx::Material material;
        TextureKey texture;
        std::vector<Member> members;  // see-through ones in the field's order, opaque ones nearest first
        std::vector<Member> joining;  // passes to add at the next build
        gfx::Ref<gfx::VertexBuffer> vertices;
        gfx::Ref<gfx::IndexBuffer> indices;
        std::vector<std::uint32_t> picked;  // while planning: the members of the opaque passes waiting
        gfx::Matrix eye;                    // the camera and view it was built for
        // What the buffers hold, and each triangle's plane; then what faces the eye of the runs last
        // written, with the eye they were found for (each run's counts are in its step).
        std::vector<gfx::MeshVertex> vertex_copy;
        std::vector<std::uint32_t> triangles;
        std::vector<Face> faces;
        gfx::Ref<gfx::VertexBuffer> facing_vertices;
        gfx::Ref<gfx::IndexBuffer> facing;
        gfx::Vec3 facing_eye;
        float facing_side = 0.0f;  // 0 while nothing is written
        std::vector<FieldDrawPlan::Step> facing_runs;
    };
    // The frame's passes: the batch and member that draw one, or -1 for one drawn on its own.
    struct Entry {
        const BlockPassDraw* draw = nullptr;
        int batch = -1;
        std::uint32_t member = 0;
        PassLook look;         // of a pass that can be batched
        bool settled = false;  // drawn alone and looking as in the frame before
    };
    using Step = FieldDrawPlan::Step;
    // What the device was last given in one drawing step.
    struct Given {
        bool material_known = false, texture_known = false, world_is_camera = false;
        gfx::Material material{};
        TextureKey texture;
        void UseMaterial(gfx::Device* device, const gfx::Material& wanted);
        void UseTexture(gfx::Device* device, const TextureKey& wanted, gfx::Matrix& water_matrix);
    };
    // What one drawing step works with.
    struct Frame {
        gfx::Device* device;
        const BlockModelShapes* models;  // null where no pass is drawn alone
        gfx::Matrix& water_matrix;
        const gfx::Matrix& camera;
    };

    void Rebuild(gfx::Device* device, const gfx::Matrix& eye);
    bool Build(gfx::Device* device, Batch& batch, const gfx::Matrix& eye);
    void Index();
    void Match(const BlockPassDraws& draws, const BlockModelShapes& models, FieldDrawPlan& plan);
    void Join(const PassLook& look, std::uint32_t order);
    void Plan(bool depth_sorted, FieldDrawPlan& plan);
    void LeaveOutBackFaces(gfx::Device* device, const FieldView& view, FieldDrawPlan& plan);
    bool WriteFacing(gfx::Device* device, Batch& batch, const gfx::Vec3& eye, float side);
    void FindFacing(Batch& batch, const gfx::Vec3& eye, float side, Step& run, gfx::MeshVertex* vertices,
                    void* indices);
    const std::vector<Step>& CollectRuns(const std::vector<std::size_t>& opaque);
    void AddOpaque(std::vector<Step>& steps);
    void AddAloneAmong(const std::vector<std::size_t>& opaque, std::vector<Step>& steps) const;
    void DrawSteps(const Frame& frame, const FieldDrawPlan& plan, std::size_t first, std::size_t end) const;
    void DrawRun(const Frame& frame, Given& given, const Step& run) const;
    void DrawAlone(const Frame& frame, Given& given, const BlockPassDraw& draw) const;

    std::uint64_t device_ = 0;  // the serial of the device the batches' buffers are of
    bool failed_ = false;       // a batch could not be built: every pass is drawn alone
    std::uint64_t frame_ = 0;
    gfx::Matrix frame_eye_;  // the camera and view of the frame last prepared
    gfx::Matrix last_eye_;   // of the frame before it
    std::vector<Batch> batches_;
    std::unordered_map<PassKey, std::pair<int, std::uint32_t>, PassKeyHash> where_;
    // The look of each pass drawn alone, and the frame that last drew it so.
    struct AloneLook {
        PassLook look;
        std::uint64_t frame = 0;
    };
    std::unordered_map<PassKey, AloneLook, PassKeyHash> alone_;
    std::vector<gfx::Ref<gfx::Mesh>> held_;  // the models copied, kept so that none takes another's address
    // Prepare's working room, kept for its capacity: the frame's passes, the opaque ones waiting for a
    // see-through one, the batches with members picked and the runs found among them.
    std::vector<Entry> entries_;
    std::vector<std::size_t> opaque_;
    std::vector<int> touched_;
    std::vector<Step> runs_;
    // LeaveOutBackFaces's: the plan's runs by batch, each in its order; a batch's runs; each vertex's
    // place among those drawn; the triangles kept.
    std::vector<std::pair<int, std::size_t>> batch_steps_;
    std::vector<Step> facing_scratch_;
    std::vector<std::uint32_t> moved_to_;
    std::vector<std::uint32_t> kept_;
};
