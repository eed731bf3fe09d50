/*
 * Turns the field's block list into draws. PrepareDraw walks the blocks, steps their animation,
 * records a matrix, material and texture key for each pass in frame_draws, and has batches make
 * draw_plan from them. DrawStill and DrawMoving then set the block states, draw their share of
 * that plan and put states back. The plan, the texture matrix and frame_complete are handed from
 * the first step to the other two, so PrepareDraw must run before them in each frame.
 */
#include "play/world/field_drawing.h"

#include "platform/gfx/math.h"
#include "play/world/block_pass_draw.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

using gfx::kPi;
constexpr int kParachuteModel = 24;
// The blocks show their outer faces alone.
constexpr gfx::CullMode kBlockCulling = gfx::CULL_CCW;

using gfx::Scaling;
using gfx::Translation;
using gfx::YawPitchRoll;

// Returns a reference, not a copy, because PrepareDraw keeps its address in the draw. In pass 1
// the shape is tested before the type, so a block of shape 32 is light grey even when its type is
// 100.
const gfx::Material& PassMaterial(const Block& block, int pass, const BlockPassMaterials& m) {
    if (pass == 1) {
        if (block.shape == 15) {
            return block.material;
        }
        if (block.shape == 34) {
            return block.switch_material;
        }
        if (block.shape == 32) {
            return m.light_grey;
        }
        if (block.type == 100 || block.type == 151) {
            return m.yellow;
        }
        return m.lavender;
    }
    if (pass == 2) {
        return m.green;
    }
    return block.material;
}

// The world matrix of one pass before the camera's rotation (every rule ends with t, then the camera);
// the last matching rule of the table wins, so they run in order.
gfx::Matrix PassField(Block& block, int pass, const gfx::Matrix& a, const gfx::Matrix& r,
                      const gfx::Matrix& t, float dt) {
    // Factors act from left to right: the pass animation a happens in the block's own space, then
    // r turns the block and t moves it to its place.
    gfx::Matrix w = a * r * t;
    const gfx::Matrix s = Scaling(block.pulse_scale);
    const bool hits_left = block.hits > 0;
    const bool pass1_alive = pass == 1 && hits_left;
    const gfx::Matrix rz = YawPitchRoll(0.0f, 0.0f, block.spin_angle);
    if (block.shape == 32 && pass == 1) {
        w = Translation(block.arrow_offset, 0.0f, 0.0f) * r * t;
    }
    // Leaves out r, so this shape ignores the block's yaw, pitch and roll.
    if (block.shape == 15) {
        w = a * t;
    }
    if (block.shape == 34 && block.active != 0 && pass == 1) {
        gfx::Matrix pulse;
        gfx::MatrixScaling(&pulse, block.switch_pulse, block.switch_pulse, block.switch_pulse);
        w = pulse * r * t;
    }
    if (block.shape == 20 || block.shape == 21 || block.shape == 22 || block.type == 237) {
        w = s * a * t;
    }
    // A destroyed large block shrinks or grows by pulse_scale. The rules below that need hits left
    // cannot override this one, since hits is 0 here.
    if (block.IsLarge() && block.hits == 0) {
        w = s * r * a * t;
    }
    if ((block.type == 100 || block.type == 151 || block.type == 158 || block.type == 159) && pass1_alive) {
        w = r * rz * a * t;
    }
    if (block.type == 164 && pass1_alive) {
        w = s * r * rz * a * t;
    }
    // This rule changes the block as well as the matrix: with anim_speed 1 and dt 0.02 the angle
    // grows by 0.1 radians. Calling PassField twice for pass 1 in a frame would double the speed.
    if ((block.type == 160 || block.type == 161) && pass1_alive) {
        block.spin_angle += dt * block.anim_speed * 5.0f;
        w = r * YawPitchRoll(block.spin_angle, 0.0f, 0.0f) * a * t;
    }
    // These offsets hold for every pass and drop a. For types 162 and 163 the spin comes before
    // the shift, so the block turns about its own origin and not about the shifted point.
    if (hits_left) {
        const gfx::Matrix rx = YawPitchRoll(0.0f, block.spin_angle, 0.0f);
        switch (block.type) {
            case 156:
                w = r * Translation(-3.0f, -3.0f, -3.0f) * t;
                break;
            case 157:
                w = r * Translation(3.0f, -3.0f, -3.0f) * t;
                break;
            case 162:
                w = r * rx * Translation(-3.0f, -3.0f, -3.0f) * t;
                break;
            case 163:
                w = r * rx * Translation(3.0f, -3.0f, -3.0f) * t;
                break;
            default:
                break;
        }
    }
    return w;
}

// The offset follows the scale: at pulse_scale 0 it is 6 - 9.5 = -3.5 along z, at 1 it is -9.5, so
// the parachute moves away from the block as it grows. The wobble tilts it before the shift.
gfx::Matrix ParachuteField(const Block& block, const gfx::Matrix& t) {
    return Scaling(block.pulse_scale) * YawPitchRoll(0.0f, -kPi / 2.0f, 0.0f) *
           YawPitchRoll(0.0f, 2.0f * block.wobble, 2.0f * block.wobble + kPi / 2.0f) *
           Translation(0.0f, -3.0f, 6.0f * (1.0f - block.pulse_scale) - 9.5f) * t;
}

}  // namespace

// Switches the texture off, so the colours come from the materials alone, and leaves it off.
// Whoever draws a textured surface next must set its texture again.
void DrawParachute(gfx::Device* device, const Block& block, const gfx::Matrix& world) {
    device->SetTexture(0, nullptr);
    device->SetTransform(gfx::TS_WORLD, &world);
    if (g_machine.models == nullptr) {
        return;
    }
    // multi_materials: white, blue, red, dark grey.
    const int materials[5] = {0, 2, 1, 0, 3};
    // Subsets 0 and 3 share material 0, so five subsets use four materials.
    for (int subset = 0; subset < 5; ++subset) {
        device->SetMaterial(&block.multi_materials[materials[subset]]);
        g_machine.models->DrawSubset(kParachuteModel, static_cast<std::uint32_t>(subset));
    }
}

// Built on the first call and kept for the whole run, so pointers to these materials in the
// recorded draws stay valid.
const BlockPassMaterials& BlockPassMaterialSet() {
    static const BlockPassMaterials materials = [] {
        BlockPassMaterials m;
        Machine::MakeMaterial(m.light_grey, 0xFFDDDDDD);
        Machine::MakeMaterial(m.yellow, 0xFFFFFF00);
        Machine::MakeMaterial(m.lavender, 0xFFBBBBFF);
        Machine::MakeMaterial(m.green, 0xFF00FF00);
        return m;
    }();
    return materials;
}

void SetBlockDrawStates(gfx::Device* device) {
    device->SetRenderState(gfx::RS_CULLMODE, kBlockCulling);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCALPHA);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    // Alpha comes from the material alone; the texture's own alpha has no say in how see-through a
    // block is.
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_SELECTARG1);
    device->SetTextureStageState(0, gfx::TSS_ALPHAARG1, gfx::TA_DIFFUSE);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_ANISOTROPIC);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_ANISOTROPIC);
    // The pulse matrices scale the normals too, and without this the lighting would change with
    // the block's size.
    device->SetRenderState(gfx::RS_NORMALIZENORMALS, 1);
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_COUNT2);
    device->SetTexture(0, g_sceneTextures.bt_1);
}

// Only these states are put back. Cull mode, blend factors, filters and normal scaling stay as
// SetBlockDrawStates left them.
void RestoreBlockDrawStates(gfx::Device* device) {
    device->SetTextureStageState(0, gfx::TSS_TEXTURETRANSFORMFLAGS, gfx::TTFF_DISABLE);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetTexture(0, nullptr);
}

// An empty field is complete. PrepareDraw asks this only when there is no device; otherwise its
// own walk over the blocks finds the answer.
bool PlayField::IsComplete() const {
    for (const ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        if (node->value->NeededToComplete()) {
            return false;
        }
    }
    return true;
}

// A field that stays complete is reported with each draw, so nothing happens once the end
// countdown runs or the game is over.
void PlayField::ReportCompletion(bool complete) const {
    if (complete && g_currentGame.end_countdown == 0.0f && !g_currentGame.game_over) {
        g_machine.CompleteLevel();
    }
}

void PlayField::Draw(float dt, bool depth_sorted) {
    PrepareDraw(dt, depth_sorted);
    DrawStill();
    DrawMoving();
}

void PlayField::PrepareDraw(float dt, bool depth_sorted) {
    gfx::Device* device = g_app.device;
    // Comes before the device test, so blocks go on falling when there is nothing to draw on.
    UpdateFalling(dt);
    frame_draws.clear();
    if (device == nullptr) {
        // Without a device the old plan must not linger, and DrawMoving will return before its
        // report, so completion is reported here.
        draw_plan.Clear();
        ReportCompletion(IsComplete());
        return;
    }
    // The drawing sets the matrix with each water surface.
    ScrollTexture(nullptr, texture_matrix, texture_scroll.x, texture_scroll.y, dt * 0.25f);

    const BlockPassMaterials& pass_materials = BlockPassMaterialSet();
    bool complete = true;
    // The key SetBlockTexture would remember, and the cell whose texture is set.
    TextureKey key;
    TextureKey in_use;
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        // Stands before the visibility test on purpose of order: a block skipped below as
        // invisible or destroyed still keeps the level open while it is in the list.
        if (block.shape != 22 && block.type != 164 && block.type != 237) {
            complete = false;
        }
        // Skipped blocks do not reach AnimateBlock or PassField either, so their pass animation
        // stands still.
        if ((block.colour >> 24) == 0 || (block.hits == 0 && block.visible_when_destroyed <= 0.0f)) {
            continue;
        }
        const gfx::Matrix r = block.shape == 14 ? YawPitchRoll(0.0f, block.spin_angle, 0.0f)
                                                : YawPitchRoll(block.yaw, block.pitch, block.roll);
        // The bounce is taken off only in the matrix; block.position keeps its resting value.
        const gfx::Matrix t =
            Translation(block.position.x, block.position.y, block.position.z - block.bounce_height);
        for (int pass = 0; pass < block.passes; ++pass) {
            BlockPassDraw draw;
            draw.block = &block;
            draw.pass = pass;
            draw.shape = block.shape;
            draw.material = &PassMaterial(block, pass, pass_materials);
            gfx::Matrix a = gfx::Matrix::Identity();
            AnimateBlock(block, pass, a, dt);
            draw.field = PassField(block, pass, a, r, t, dt);
            const TextureKey wanted{block.texture_cell_x, block.texture_cell_y, block.texture_file};
            // The two keys part after a strip cell: for cell (86, 2) in_use becomes (86, 2) but
            // key becomes (10, 10), so the next strip block counts as a change again.
            if (wanted != key) {
                in_use = wanted;
                key = KeyAfterSetting(key, wanted);
            }
            draw.texture = in_use;
            frame_draws.push_back(draw);
            if (block.type == 237 && block.fade > 0.0f) {
                // The parachute is drawn without a texture, so the remembered key is forgotten and
                // the next block names its texture anew.
                key = TextureKey{};
                BlockPassDraw parachute;
                parachute.block = &block;
                parachute.parachute = true;
                parachute.field = ParachuteField(block, t);
                frame_draws.push_back(parachute);
            }
        }
    }
    frame_complete = complete;
    // Must come before LeaveOut and Prepare, which both read the shapes.
    model_shapes.Refresh(block_meshes);
    enclosed.LeaveOut(frame_draws, model_shapes, depth_sorted);
    FieldView view;
    view.camera = CameraRotation();
    device->GetTransform(gfx::TS_VIEW, &view.view);
    device->GetTransform(gfx::TS_PROJECTION, &view.projection);
    view.depth_sorted = depth_sorted;
    view.cull = kBlockCulling;
    // The previous plan is moved in and the result takes its place, so draw_plan must not be read
    // between the two.
    draw_plan = batches.Prepare(device, frame_draws, model_shapes, view, std::move(draw_plan));
}

// Returns null before touching any state when there is no device, so callers skip both the drawing
// and the restoring.
gfx::Device* PlayField::BeginBlockDrawing() {
    gfx::Device* device = g_app.device;
    if (device == nullptr) {
        return nullptr;
    }
    SetBlockDrawStates(device);
    device->SetTransform(gfx::TS_TEXTURE0, &texture_matrix);
    return device;
}

void PlayField::DrawStill() {
    if (gfx::Device* device = BeginBlockDrawing()) {
        batches.DrawStill(device, draw_plan, texture_matrix);
        RestoreBlockDrawStates(device);
    }
}

// Uses the completion found by the last PrepareDraw and reports it after the moving blocks are
// drawn.
void PlayField::DrawMoving() {
    if (gfx::Device* device = BeginBlockDrawing()) {
        batches.DrawMoving(device, draw_plan, model_shapes, texture_matrix);
        ReportCompletion(frame_complete);
        RestoreBlockDrawStates(device);
    }
}

// The order of these four colours must match the index table in DrawParachute.
void PlayField::ResetMultiMaterials() {
    for (ListNode<Block>* node = blocks.head; node != nullptr; node = node->next) {
        Block& block = *node->value;
        if (block.type != 237) {
            continue;
        }
        Machine::MakeMaterial(block.multi_materials[0], 0xFFFFFFFF);
        Machine::MakeMaterial(block.multi_materials[1], 0xFF0000FF);
        Machine::MakeMaterial(block.multi_materials[2], 0xFFFF0000);
        Machine::MakeMaterial(block.multi_materials[3], 0xFF111111);
    }
}
