#include "play/world/field_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/mesh_object.h"
#include "play/world/field_batch_geometry.h"

namespace {

bool SameMaterial(const gfx::Material& a, const gfx::Material& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool FieldBatches::PassLook::operator==(const PassLook& o) const {
    return key == o.key && mesh == o.mesh && texture == o.texture && field == o.field &&
           SameMaterial(material, o.material);
}

void FieldBatches::Clear() {
    batches_.clear();
    where_.clear();
    alone_.clear();
    held_.clear();
    device_ = 0;
    failed_ = false;
}

FieldDrawPlan FieldBatches::Prepare(gfx::Device* device, const BlockPassDraws& draws,
                                    const BlockModelShapes& models, const FieldView& view,
                                    FieldDrawPlan reuse) {
    // A new device may sit where the old one did: its serial tells them apart.
    if (device->Serial() != device_) {
        Clear();
        device_ = device->Serial();
    }
    // What the frame before found changed, as it saw the field.
    Rebuild(device, frame_eye_);
    frame_eye_ = view.camera * view.view;
    ++frame_;
    FieldDrawPlan plan = std::move(reuse);
    plan.Clear();
    plan.camera = view.camera;
    Match(draws, models, plan);
    Plan(view.depth_sorted, plan);
    LeaveOutBackFaces(device, view, plan);
    return plan;
}

// Finds the eye in the batches' space and which side of a triangle the device keeps, then gives each run
// what faces the eye: written again only where the eye or the batch's runs changed, so that a still
// frame draws from the very buffers the frame before drew from.
void FieldBatches::LeaveOutBackFaces(gfx::Device* device, const FieldView& view, FieldDrawPlan& plan) {
    const gfx::Matrix& p = view.projection;
    // Without a perspective there is no eye point: the device alone culls.
    if (!leave_out_back_faces || view.cull == gfx::CULL_NONE || p.m[2][3] == 0.0f || p.m[3][3] != 0.0f) {
        return;
    }
    gfx::Matrix inverse;
    gfx::Matrix unused;
    float determinant = 0.0f;
    const gfx::Matrix whole = frame_eye_ * p;
    if (gfx::MatrixInverse(&inverse, nullptr, &frame_eye_) == nullptr ||
        gfx::MatrixInverse(&unused, &determinant, &whole) == nullptr) {
        return;
    }
    const gfx::Vec3 eye{inverse.m[3][0], inverse.m[3][1], inverse.m[3][2]};
    // A triangle wound clockwise on the screen has its normal toward the eye while the transforms keep
    // their handedness (the whole one's determinant is then positive).
    const float side = (view.cull == gfx::CULL_CCW) == (determinant > 0.0f) ? 1.0f : -1.0f;

    batch_steps_.clear();
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        if (plan.steps[i].alone == nullptr && plan.steps[i].batch >= 0) {
            batch_steps_.emplace_back(plan.steps[i].batch, i);
        }
    }
    std::stable_sort(batch_steps_.begin(), batch_steps_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto same_run = [](const Step& a, const Step& b) { return a.first == b.first && a.end == b.end; };
    for (std::size_t i = 0; i < batch_steps_.size();) {
        std::size_t j = i;
        facing_scratch_.clear();
        for (; j < batch_steps_.size() && batch_steps_[j].first == batch_steps_[i].first; ++j) {
            facing_scratch_.push_back(plan.steps[batch_steps_[j].second]);
        }
        Batch& batch = batches_[batch_steps_[i].first];
        const bool written = batch.facing_side == side && batch.facing_eye == eye &&
                             std::equal(facing_scratch_.begin(), facing_scratch_.end(),
                                        batch.facing_runs.begin(), batch.facing_runs.end(), same_run);
        if (written || WriteFacing(device, batch, eye, side)) {
            for (std::size_t k = i; k < j; ++k) {
                Step& step = plan.steps[batch_steps_[k].second];
                step.culled = true;
                step.facing = batch.facing_runs[k - i].facing;
                step.vertices = batch.facing_runs[k - i].vertices;
            }
        }
        i = j;
    }
}

// Writes what faces the eye of each of the runs in facing_scratch_, and keeps the runs with their counts.
// False, with nothing kept, where the buffers can't be made or written.
bool FieldBatches::WriteFacing(gfx::Device* device, Batch& batch, const gfx::Vec3& eye, float side) {
    batch.facing_side = 0.0f;
    batch.facing_runs.clear();
    if (batch.indices.Get() == nullptr || batch.vertices.Get() == nullptr) {
        return false;
    }
    const bool wide = batch.indices->IndexFormat() == gfx::FMT_INDEX32;
    if (batch.facing.Get() == nullptr) {
        gfx::VertexBuffer* vb = nullptr;
        gfx::IndexBuffer* ib = nullptr;
        const std::uint32_t usage = gfx::USAGE_WRITEONLY | gfx::USAGE_DYNAMIC;
        if (device->CreateVertexBuffer(batch.vertices->Length(), usage, gfx::FVF_MESH, gfx::POOL_DEFAULT,
                                       &vb) < 0) {
            return false;
        }
        batch.facing_vertices = gfx::Ref<gfx::VertexBuffer>(vb);
        if (device->CreateIndexBuffer(batch.indices->Length(), usage,
                                      wide ? gfx::FMT_INDEX32 : gfx::FMT_INDEX16, gfx::POOL_DEFAULT,
                                      &ib) < 0) {
            batch.facing_vertices.Reset();
            return false;
        }
        batch.facing = gfx::Ref<gfx::IndexBuffer>(ib);
    }
    void* vertex_bytes = nullptr;
    void* index_bytes = nullptr;
    if (batch.facing_vertices->Lock(0, 0, &vertex_bytes, gfx::LOCK_DISCARD) < 0) {
        return false;
    }
    if (batch.facing->Lock(0, 0, &index_bytes, gfx::LOCK_DISCARD) < 0) {
        batch.facing_vertices->Unlock();
        return false;
    }
    for (Step& run : facing_scratch_) {
        FindFacing(batch, eye, side, run, static_cast<gfx::MeshVertex*>(vertex_bytes), index_bytes);
    }
    const bool written = batch.facing_vertices->Unlock() >= 0;
    if (batch.facing->Unlock() < 0 || !written) {
        return false;
    }
    batch.facing_eye = eye;
    batch.facing_side = side;
    batch.facing_runs = facing_scratch_;
    return true;
}

// The run's triangles that face the eye, in their order, where the run's indices begin, over the vertices
// they use, in their order, where the run's vertices begin.
void FieldBatches::FindFacing(Batch& batch, const gfx::Vec3& eye, float side, Step& run,
                              gfx::MeshVertex* vertices, void* indices) {
    const Member& first = batch.members[run.first];
    const Member& last = batch.members[run.end - 1];
    const std::uint32_t first_vertex = first.first_vertex;
    const std::uint32_t end_vertex = last.first_vertex + last.vertex_count;
    const std::uint32_t end_index = last.first_index + last.index_count;
    constexpr std::uint32_t kUnused = ~0u;
    moved_to_.assign(end_vertex - first_vertex, kUnused);
    kept_.clear();
    for (std::uint32_t t = first.first_index; t < end_index; t += 3) {
        const Face& face = batch.faces[t / 3];
        const gfx::Vec3 to_eye = eye - face.corner;
        const float toward = side * gfx::Vec3Dot(&face.normal, &to_eye);
        // Away by more than about half a degree from edge-on.
        if (toward < 0.0f && toward * toward > 1e-4f * gfx::Vec3Dot(&to_eye, &to_eye)) {
            continue;
        }
        kept_.push_back(t);
        for (std::uint32_t c = 0; c < 3; ++c) {
            moved_to_[batch.triangles[t + c] - first_vertex] = 0;
        }
    }
    std::uint32_t used = first_vertex;
    for (std::uint32_t v = 0; v < moved_to_.size(); ++v) {
        if (moved_to_[v] != kUnused) {
            moved_to_[v] = used;
            vertices[used++] = batch.vertex_copy[first_vertex + v];
        }
    }
    std::uint32_t out = first.first_index;
    const bool wide = batch.indices->IndexFormat() == gfx::FMT_INDEX32;
    for (const std::uint32_t t : kept_) {
        for (std::uint32_t c = 0; c < 3; ++c, ++out) {
            PutIndex(indices, wide, out, moved_to_[batch.triangles[t + c] - first_vertex]);
        }
    }
    run.facing = out - first.first_index;
    run.vertices = used - first_vertex;
}

void FieldBatches::DrawStill(gfx::Device* device, const FieldDrawPlan& plan,
                             gfx::Matrix& water_matrix) const {
    // The still steps are runs of batches only.
    DrawSteps(Frame{device, nullptr, water_matrix, plan.camera}, plan, 0, plan.still);
}

void FieldBatches::DrawMoving(gfx::Device* device, const FieldDrawPlan& plan, const BlockModelShapes& models,
                              gfx::Matrix& water_matrix) const {
    DrawSteps(Frame{device, &models, water_matrix, plan.camera}, plan, plan.still, plan.steps.size());
}

// Finds the batch member that draws each pass as it looks now. A block with a pass drawn alone draws all
// its passes alone, so that they keep their order; a block whose passes all look as they did in the
// frame before, or are batched, has the others join a batch when the next frame is prepared.
void FieldBatches::Match(const BlockPassDraws& draws, const BlockModelShapes& models, FieldDrawPlan& plan) {
    entries_.clear();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const BlockPassDraw& draw = draws[i];
        Entry entry;
        entry.draw = &draw;
        const MeshObject* model = draw.parachute ? nullptr : models.Model(draw.shape);
        // A model without a device copy draws nothing, and one in another format is not copied.
        if (!failed_ && model != nullptr && model->device_mesh != nullptr && model->system_mesh != nullptr &&
            model->system_mesh->GetFVF() == gfx::FVF_MESH) {
            entry.look = PassLook{
                {draw.block, draw.pass}, model->system_mesh, draw.field, *draw.material, draw.texture};
            const auto at = where_.find(entry.look.key);
            if (at != where_.end() &&
                batches_[at->second.first].members[at->second.second].look == entry.look) {
                entry.batch = at->second.first;
                entry.member = at->second.second;
            } else {
                AloneLook& last = alone_[entry.look.key];
                entry.settled = last.frame + 1 == frame_ && last.look == entry.look;
                last = {entry.look, frame_};
            }
        }
        entries_.push_back(entry);
    }
    for (std::size_t i = 0; i < entries_.size();) {
        std::size_t j = i + 1;
        while (j < entries_.size() && entries_[j].draw->block == entries_[i].draw->block) {
            ++j;
        }
        const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(j);
        const bool alone = std::any_of(first, last, [](const Entry& e) { return e.batch < 0; });
        const bool still = std::all_of(first, last, [](const Entry& e) { return e.batch >= 0 || e.settled; });
        for (std::size_t k = i; k < j; ++k) {
            Entry& e = entries_[k];
            if (e.batch >= 0) {
                Member& member = batches_[e.batch].members[e.member];
                member.drawn = frame_;
                member.order = static_cast<std::uint32_t>(k);
            } else if (still) {
                Join(e.look, static_cast<std::uint32_t>(k));
            }
            if (alone) {
                e.batch = -1;
            }
            plan.batched_passes += e.batch >= 0 ? 1 : 0;
        }
        i = j;
    }
    // Passes no longer drawn alone are forgotten now and then, not every frame.
    if (alone_.size() > 2 * entries_.size() + 64) {
        std::erase_if(alone_, [this](const auto& entry) { return entry.second.frame != frame_; });
    }
}

void FieldBatches::Join(const PassLook& look, std::uint32_t order) {
    const auto old = where_.find(look.key);
    if (old != where_.end()) {
        batches_[old->second.first].members[old->second.second].replaced = true;
    }
    auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
        return b.pass == look.key.pass && b.texture == look.texture &&
               SameMaterial(b.material, look.material);
    });
    if (batch == batches_.end()) {
        batches_.emplace_back();
        batch = batches_.end() - 1;
        batch->pass = look.key.pass;
        batch->material = look.material;
        batch->texture = look.texture;
    }
    Member member;
    member.look = look;
    member.drawn = frame_;
    member.order = order;
    batch->joining.push_back(member);
}

// Lays the frame's passes out in the order they are drawn. The opaque passes that open the field's order
// come first, as AddOpaque lays out a group of them but with the still runs before the others; then the
// rest in the field's order.
void FieldBatches::Plan(bool depth_sorted, FieldDrawPlan& plan) {
    std::vector<Step>& steps = plan.steps;
    opaque_.clear();
    std::size_t i = 0;
    while (depth_sorted && i < entries_.size() && entries_[i].draw->Opaque()) {
        opaque_.push_back(i++);
    }
    // Water scrolls every frame, and so goes after the still runs, each side in its order. Every pass of
    // a block takes the block's texture, so a block with water has no other passes whose order this
    // could change.
    const std::vector<Step>& leading = CollectRuns(opaque_);
    for (const bool water : {false, true}) {
        for (const Step& run : leading) {
            if (IsScrollingTexture(batches_[run.batch].texture) == water) {
                steps.push_back(run);
            }
        }
        if (!water) {
            plan.still = steps.size();
        }
    }
    AddAloneAmong(opaque_, steps);
    opaque_.clear();

    // The open run of see-through passes, which neighbours of one batch go on.
    Step open;
    auto close = [&] {
        if (open.batch >= 0) {
            steps.push_back(open);
            open = Step{};
        }
    };
    for (; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (depth_sorted && entry.draw->Opaque()) {
            close();
            opaque_.push_back(i);
            continue;
        }
        AddOpaque(steps);
        if (entry.batch >= 0 && open.batch == entry.batch && open.end == entry.member) {
            ++open.end;
            continue;
        }
        close();
        if (entry.batch >= 0) {
            open = Step{entry.batch, entry.member, entry.member + 1, nullptr};
        } else {
            steps.push_back(Step{-1, 0, 0, entry.draw});
        }
    }
    AddOpaque(steps);
    close();
}

// The opaque passes since the last see-through one: each batch's members in runs of neighbours, pass by
// pass (a block's later parts win where they meet its earlier ones at equal depth) and the nearest run
// first, then the blocks drawn alone in the field's order.
void FieldBatches::AddOpaque(std::vector<Step>& steps) {
    if (opaque_.empty()) {
        return;
    }
    const std::vector<Step>& runs = CollectRuns(opaque_);
    steps.insert(steps.end(), runs.begin(), runs.end());
    AddAloneAmong(opaque_, steps);
    opaque_.clear();
}

// The passes drawn alone of the `opaque` entries, in the field's order.
void FieldBatches::AddAloneAmong(const std::vector<std::size_t>& opaque, std::vector<Step>& steps) const {
    for (std::size_t i : opaque) {
        if (entries_[i].batch < 0) {
            steps.push_back(Step{-1, 0, 0, entries_[i].draw});
        }
    }
}

// The batched ones of the `opaque` entries in runs of neighbours, pass by pass and the nearest first.
const std::vector<FieldBatches::Step>& FieldBatches::CollectRuns(const std::vector<std::size_t>& opaque) {
    touched_.clear();
    for (std::size_t i : opaque) {
        const Entry& entry = entries_[i];
        if (entry.batch >= 0) {
            std::vector<std::uint32_t>& picked = batches_[entry.batch].picked;
            if (picked.empty()) {
                touched_.push_back(entry.batch);
            }
            picked.push_back(entry.member);
        }
    }
    runs_.clear();
    for (int b : touched_) {
        std::vector<std::uint32_t>& picked = batches_[b].picked;
        std::sort(picked.begin(), picked.end());
        for (std::size_t i = 0; i < picked.size();) {
            std::size_t j = i + 1;
            while (j < picked.size() && picked[j] == picked[j - 1] + 1) {
                ++j;
            }
            runs_.push_back(Step{b, picked[i], picked[j - 1] + 1, nullptr});
            i = j;
        }
        picked.clear();
    }
    std::sort(runs_.begin(), runs_.end(), [this](const Step& a, const Step& b) {
        const Batch& x = batches_[a.batch];
        const Batch& y = batches_[b.batch];
        return x.pass != y.pass ? x.pass < y.pass : x.members[a.first].depth < y.members[b.first].depth;
    });
    return runs_;
}

// Each drawing step begins knowing nothing of the device: other things were drawn since the last.
void FieldBatches::DrawSteps(const Frame& frame, const FieldDrawPlan& plan, std::size_t first,
                             std::size_t end) const {
    Given given;
    for (std::size_t i = first; i < end; ++i) {
        const Step& step = plan.steps[i];
        if (step.alone != nullptr) {
            DrawAlone(frame, given, *step.alone);
        } else {
            DrawRun(frame, given, step);
        }
    }
}

void FieldBatches::DrawRun(const Frame& frame, Given& given, const Step& run) const {
    const Batch& batch = batches_[run.batch];
    const Member& first = batch.members[run.first];
    const Member& last = batch.members[run.end - 1];
    const std::uint32_t indices =
        run.culled ? run.facing : last.first_index + last.index_count - first.first_index;
    if (indices == 0) {
        return;
    }
    gfx::Device* device = frame.device;
    given.UseMaterial(device, batch.material);
    given.UseTexture(device, batch.texture, frame.water_matrix);
    if (!given.world_is_camera) {
        device->SetTransform(gfx::TS_WORLD, &frame.camera);
        given.world_is_camera = true;
    }
    device->SetFVF(gfx::FVF_MESH);
    const std::uint32_t vertices =
        run.culled ? run.vertices : last.first_vertex + last.vertex_count - first.first_vertex;
    device->SetStreamSource(0, (run.culled ? batch.facing_vertices : batch.vertices).Get(), 0,
                            sizeof(gfx::MeshVertex));
    device->SetIndices((run.culled ? batch.facing : batch.indices).Get());
    device->DrawIndexedPrimitive(gfx::PT_TRIANGLELIST, 0, first.first_vertex, vertices, first.first_index,
                                 indices / 3);
}

void FieldBatches::DrawAlone(const Frame& frame, Given& given, const BlockPassDraw& draw) const {
    gfx::Device* device = frame.device;
    const gfx::Matrix world = draw.field * frame.camera;
    given.world_is_camera = false;
    if (draw.parachute) {
        DrawParachute(device, *draw.block, world);
        given.material_known = false;
        given.texture_known = false;
        return;
    }
    given.UseMaterial(device, *draw.material);
    device->SetTransform(gfx::TS_WORLD, &world);
    given.UseTexture(device, draw.texture, frame.water_matrix);
    if (MeshObject* model = frame.models->Model(draw.shape)) {
        model->DrawSubset(device, static_cast<std::uint32_t>(draw.pass));
    }
}

void FieldBatches::Given::UseMaterial(gfx::Device* device, const gfx::Material& wanted) {
    if (!material_known || !SameMaterial(wanted, material)) {
        device->SetMaterial(&wanted);
        material = wanted;
        material_known = true;
    }
}

void FieldBatches::Given::UseTexture(gfx::Device* device, const TextureKey& wanted,
                                     gfx::Matrix& water_matrix) {
    if (!texture_known || wanted != texture) {
        ApplyBlockTexture(device, wanted, water_matrix);
        texture = wanted;
        texture_known = true;
    }
}

// After the frame prepared last, seen with `eye` (its camera and view): builds again the batches that
// gained passes or lost a quarter of theirs, and the opaque ones whose order no longer runs from the eye
// once the camera has come to rest elsewhere; drops the empty ones.
void FieldBatches::Rebuild(gfx::Device* device, const gfx::Matrix& eye) {
    // Rotation within about a degree, place within a unit: the order still holds well enough.
    auto moved = [](const gfx::Matrix& a, const gfx::Matrix& b, float turn, float shift) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (std::fabs(a.m[r][c] - b.m[r][c]) > (r < 3 ? turn : shift)) {
                    return true;
                }
            }
        }
        return false;
    };
    const bool at_rest = !moved(eye, last_eye_, 1e-4f, 1e-3f);
    last_eye_ = eye;
    bool changed = false;
    for (Batch& batch : batches_) {
        auto kept = [this](const Member& m) { return m.drawn == frame_ && !m.replaced; };
        const std::size_t lost =
            batch.members.size() -
            static_cast<std::size_t>(std::count_if(batch.members.begin(), batch.members.end(), kept));
        const bool turned = at_rest && batch.material.diffuse.a >= 1.0f && moved(eye, batch.eye, 0.02f, 1.0f);
        if (batch.joining.empty() && !turned && lost * 4 < std::max<std::size_t>(batch.members.size(), 1)) {
            continue;
        }
        batch.members.erase(std::remove_if(batch.members.begin(), batch.members.end(),
                                           [&](const Member& m) { return !kept(m); }),
                            batch.members.end());
        batch.members.insert(batch.members.end(), batch.joining.begin(), batch.joining.end());
        batch.joining.clear();
        changed = true;
        if (!Build(device, batch, eye)) {
            failed_ = true;
            break;
        }
    }
    if (!changed) {
        return;
    }
    if (failed_) {
        batches_.clear();
    }
    batches_.erase(
        std::remove_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.members.empty(); }),
        batches_.end());
    Index();
}

// Lays the members out in the order they are drawn: see-through ones in the field's order, opaque ones
// nearest first.
bool FieldBatches::Build(gfx::Device* device, Batch& batch, const gfx::Matrix& eye) {
    batch.eye = eye;
    for (Member& m : batch.members) {
        const gfx::Vec3 origin{m.look.field.m[3][0], m.look.field.m[3][1], m.look.field.m[3][2]};
        gfx::Vec3 seen;
        gfx::Vec3TransformCoord(&seen, &origin, &eye);
        m.depth = seen.z;
    }
    if (batch.material.diffuse.a >= 1.0f) {
        std::stable_sort(batch.members.begin(), batch.members.end(),
                         [](const Member& a, const Member& b) { return a.depth < b.depth; });
    } else {
        std::sort(batch.members.begin(), batch.members.end(),
                  [](const Member& a, const Member& b) { return a.order < b.order; });
    }
    std::vector<PlacedSubset> placed(batch.members.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PassLook& look = batch.members[i].look;
        placed[i].mesh = look.mesh;
        placed[i].subset = static_cast<std::uint32_t>(look.key.pass);
        placed[i].field = look.field;
    }
    PlacedGeometry geometry;
    batch.facing_vertices.Reset();
    batch.facing.Reset();
    batch.facing_side = 0.0f;
    batch.facing_runs.clear();
    if (!BuildPlacedSubsets(device, placed, batch.vertices, batch.indices, geometry)) {
        return false;
    }
    batch.vertex_copy = std::move(geometry.vertices);
    batch.triangles = std::move(geometry.indices);
    batch.faces.resize(batch.triangles.size() / 3);
    for (std::size_t t = 0; t < batch.faces.size(); ++t) {
        const gfx::MeshVertex& a = batch.vertex_copy[batch.triangles[3 * t]];
        const gfx::MeshVertex& b = batch.vertex_copy[batch.triangles[3 * t + 1]];
        const gfx::MeshVertex& c = batch.vertex_copy[batch.triangles[3 * t + 2]];
        const gfx::Vec3 corner{a.x, a.y, a.z};
        const gfx::Vec3 ab = gfx::Vec3{b.x, b.y, b.z} - corner;
        const gfx::Vec3 ac = gfx::Vec3{c.x, c.y, c.z} - corner;
        gfx::Vec3 normal;
        gfx::Vec3Cross(&normal, &ab, &ac);
        gfx::Vec3Normalize(&normal, &normal);
        batch.faces[t] = Face{normal, corner};
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Member& m = batch.members[i];
        m.first_index = placed[i].first_index;
        m.index_count = placed[i].index_count;
        m.first_vertex = placed[i].first_vertex;
        m.vertex_count = placed[i].vertex_count;
        // The model stays while the batch has its copy, so no other model can take its address.
        if (std::none_of(held_.begin(), held_.end(),
                         [&](const gfx::Ref<gfx::Mesh>& h) { return h.Get() == m.look.mesh; })) {
            held_.emplace_back();
            held_.back().Reset(const_cast<gfx::Mesh*>(m.look.mesh));
        }
    }
    return true;
}

// Where each pass's member is, for the next frame.
void FieldBatches::Index() {
    where_.clear();
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        for (std::uint32_t m = 0; m < batches_[b].members.size(); ++m) {
            const Member& member = batches_[b].members[m];
            if (!member.replaced) {
                where_[member.look.key] = {static_cast<int>(b), m};
            }
        }
    }
}
