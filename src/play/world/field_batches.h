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
// The scene keeps what stands still (app/scene_pass.cpp): the batches of the opaque passes that lead the
// drawing come first, and can be drawn apart from the rest, before the things drawn between them and
// the field.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/mesh.h"
#include "play/world/block_model_shapes.h"
#include "play/world/block_pass_draw.h"

class FieldBatches {
public:
    // Draws the frame's passes, in the device states of the field's drawing. `depth_sorted`: the depth
    // test keeps the nearest surface of each pixel.
    void Draw(gfx::Device* device, const BlockPassDraws& draws, const BlockModelShapes& models,
              gfx::Matrix& water_matrix, const gfx::Matrix& camera, bool depth_sorted);
    // Draw in three steps, in this order. Prepare finds the frame's passes in the batches.
    void Prepare(gfx::Device* device, const BlockPassDraws& draws, const BlockModelShapes& models);
    // The batches of the opaque passes before the first see-through one, nearest first, but for those
    // that scroll their texture (water): what looks the same while nothing in the field moves. Draws the
    // same each time it is called in a frame.
    void DrawStill(gfx::Device* device, gfx::Matrix& water_matrix, const gfx::Matrix& camera,
                   bool depth_sorted);
    // All the rest, in the field's order; then builds again the batches that changed.
    void DrawMoving(gfx::Device* device, const BlockModelShapes& models, gfx::Matrix& water_matrix,
                    const gfx::Matrix& camera, bool depth_sorted);
    // Forgets every batch and every pass seen (the blocks are gone).
    void Clear();

    // Passes of the last frame drawn from batches, for tests and benches.
    int batched_passes = 0;
    std::size_t BatchCount() const { return batches_.size(); }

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
    struct Batch {
        int pass = 0;
        gfx::Material material;
        TextureKey texture;
        std::vector<Member> members;  // see-through ones in the field's order, opaque ones nearest first
        std::vector<Member> joining;  // passes to add at the next build
        gfx::Ref<gfx::VertexBuffer> vertices;
        gfx::Ref<gfx::IndexBuffer> indices;
        std::vector<std::uint32_t> picked;  // while drawing: the members of the opaque passes waiting
        gfx::Matrix eye;                    // the camera and view it was built for
    };
    // The frame's passes: the batch and member that draw one, or -1 for one drawn on its own.
    struct Entry {
        const BlockPassDraw* draw = nullptr;
        int batch = -1;
        std::uint32_t member = 0;
        PassLook look;         // of a pass that can be batched
        bool settled = false;  // drawn alone and looking as in the frame before
    };
    struct Run {
        int batch;
        std::uint32_t first, end;
    };

    // What one frame's drawing works with.
    struct Frame {
        gfx::Device* device;
        const BlockModelShapes* models;  // null where no pass is drawn alone
        gfx::Matrix& water_matrix;
        const gfx::Matrix& camera;
    };

    void Match(const BlockPassDraws& draws, const BlockModelShapes& models);
    void Join(const PassLook& look, std::uint32_t order);
    void DrawEntries(const Frame& frame, std::size_t first, bool depth_sorted);
    void SplitLeading(bool depth_sorted);
    void CollectRuns(const std::vector<std::size_t>& opaque, std::vector<Run>& runs);
    void FlushOpaque(const Frame& frame);
    void DrawAloneAmong(const Frame& frame, const std::vector<std::size_t>& opaque);
    void FlushRun(const Frame& frame);
    void DrawRun(const Frame& frame, const Run& run);
    void DrawAlone(const Frame& frame, const Entry& entry);
    void UseMaterial(gfx::Device* device, const gfx::Material& material);
    void UseTexture(gfx::Device* device, const TextureKey& texture, gfx::Matrix& water_matrix);
    void Rebuild(gfx::Device* device, const gfx::Matrix& camera);
    bool Build(gfx::Device* device, Batch& batch, const gfx::Matrix& eye);
    void Index();

    std::uint64_t device_ = 0;  // the serial of the device the batches' buffers are of
    bool failed_ = false;       // a batch could not be built: every pass is drawn alone
    std::uint64_t frame_ = 0;
    gfx::Matrix last_eye_;  // the camera and view of the frame before
    std::vector<Batch> batches_;
    std::unordered_map<PassKey, std::pair<int, std::uint32_t>, PassKeyHash> where_;
    // The look of each pass drawn alone, and the frame that last drew it so.
    struct AloneLook {
        PassLook look;
        std::uint64_t frame = 0;
    };
    std::unordered_map<PassKey, AloneLook, PassKeyHash> alone_;
    std::vector<gfx::Ref<gfx::Mesh>> held_;  // the models copied, kept so that none takes another's address
    std::vector<Entry> entries_;
    // The frame's leading opaque passes (see DrawStill): their entries, runs and how many of those runs
    // are still, the entry after them, and the frame they were found for.
    std::vector<std::size_t> leading_;
    std::vector<Run> leading_runs_;
    std::size_t still_runs_ = 0, leading_end_ = 0;
    std::uint64_t leading_frame_ = 0;
    // While drawing: the opaque entries waiting, the open run of see-through ones, the batches with
    // members picked, and what the device was last given.
    std::vector<std::size_t> opaque_;
    Run run_{-1, 0, 0};
    std::vector<int> touched_;
    std::vector<Run> runs_;
    bool material_known_ = false, texture_known_ = false, world_is_camera_ = false;
    gfx::Material material_{};
    TextureKey texture_;
};
