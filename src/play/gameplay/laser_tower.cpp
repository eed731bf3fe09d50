/*
 * Turns the two laser towers, decides when they fire and draws them. Update serves a lost ball
 * first, then an armed bonus shot at a block, and with neither lowers the barrels to rest. The
 * flags `lost_ball_shot` and `armed` are shared with the beams: firing clears them, and a beam's
 * arrival can raise them again, so shots follow one another instead of streaming. Directions are
 * unit vectors between updates, which both the line-up test and the drawing angles need.
 */
#include "play/gameplay/laser_tower.h"

#include <cmath>

#include "platform/gfx/math.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/point_sprite_system.h"
#include "play/world/ball_manager.h"
#include "play/world/field_drawing.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/camera.h"
#include "state/current_game.h"
#include "state/level_size.h"

LaserTowers g_laserTowers;

namespace {

using gfx::kPi;
constexpr float kLinedUp = 0.0001f;
constexpr int kDotModel = 13;
constexpr int kTowerModel = 14;
constexpr int kTowerBaseModel = 15;

float LengthSquared(const gfx::Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

gfx::Vec3 UnitTowards(const gfx::Vec3& from, const gfx::Vec3& to) {
    gfx::Vec3 d = to - from;
    gfx::Vec3Normalize(&d, &d);
    return d;
}

// Turns `direction` toward `target` at `rate`; true once it is lined up.
bool Turn(gfx::Vec3& direction, const gfx::Vec3& target, float rate, float dt) {
    if (LengthSquared(direction - target) > kLinedUp) {
        // Adds a share of the target direction, which bends the vector but spoils its length, so
        // callers normalise afterwards. From straight down towards +x, a share of 0.1 gives (0.1,
        // -1, 0), a turn of nearly 6 degrees. The steps shrink as the two directions close.
        direction += target * (rate * dt);
        return false;
    }
    return true;
}

// Starts 16 units out along the barrel, from a point one unit off in z from the origin used for
// aiming.
gfx::Vec3 BeamStart(bool right, const gfx::Vec3& direction) {
    const gfx::Vec3 origin = LaserTowers::AimOrigin(right);
    return gfx::Vec3(origin.x, origin.y, -22.5f) + direction * 16.0f;
}

Ball* FirstLostBall() {
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
        if (!node->value->in_play) {
            return node->value;
        }
    }
    return nullptr;
}

// The block with hits left nearest to `from`; of equal distances the earlier one.
Block* NearestBlock(const gfx::Vec3& from) {
    Block* best = nullptr;
    float best_distance = 0.0f;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        Block* block = node->value;
        if (block->hits <= 0) {
            continue;
        }
        // Squared distances order the blocks just as true ones would, without the square root.
        const float d = LengthSquared(block->position - from);
        if (best == nullptr || d < best_distance) {
            best = block;
            best_distance = d;
        }
    }
    return best;
}

using gfx::RotationX;
using gfx::RotationZ;
using gfx::Translation;

void DrawModel(gfx::Device* device, const gfx::Matrix& world, int model, int subset) {
    device->SetTransform(gfx::TS_WORLD, &world);
    if (g_machine.models != nullptr) {
        g_machine.models->DrawSubset(model, subset);
    }
}

}  // namespace

// Compares addresses and never reads through `block`, so it can be asked about a pointer whose
// block may already be gone.
bool IsInPlayField(const Block* block) {
    if (block == nullptr) {
        return false;
    }
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        if (node->value == block) {
            return true;
        }
    }
    return false;
}

LaserTowers::LaserTowers() = default;

bool LaserTowers::Init(gfx::Device* device) {
    return InitMaterials(device);
}

bool LaserTowers::InitMaterials(gfx::Device* device) {
    if (device == nullptr) {
        return false;
    }
    return gfx::Succeeded(device->SetRenderState(gfx::RS_SPECULARMATERIALSOURCE, gfx::MCS_MATERIAL));
}

// The targets are borrowed from the play field, so they are forgotten here, not deleted.
void LaserTowers::Release() {
    right_target = nullptr;
    left_target = nullptr;
}

// Without `point_down` the barrels keep their present directions; the timer, flags and targets are
// cleared either way.
void LaserTowers::Reset(bool point_down) {
    if (point_down) {
        right_direction = gfx::Vec3(0.0f, -1.0f, 0.0f);
        left_direction = gfx::Vec3(0.0f, -1.0f, 0.0f);
    }
    bonus_timer = 0.0f;
    armed = 0;
    lost_ball_shot = 0;
    right_target = nullptr;
    left_target = nullptr;
}

float LaserTowers::RightX() {
    return g_playfieldFrame.half_width + 13.5f + 0.44f * static_cast<float>(g_levelSize.field_size_x - 10);
}

// Gives 25 for 10 rows and 32.8 for 15.
float LaserTowers::HeadY() {
    return 25.0f + 1.56f * static_cast<float>(g_levelSize.field_size_y - 10);
}

gfx::Vec3 LaserTowers::AimOrigin(bool right) {
    return {right ? RightX() : -RightX(), HeadY(), -23.5f};
}

void LaserTowers::Update(float dt) {
    dot_spin += 6.0f * dt;
    bonus_timer -= dt;
    // Clamped to exactly zero, which is what lets the comparison with 0.0f further down work.
    if (bonus_timer <= 0.0f) {
        bonus_timer = 0.0f;
        armed = 0;
    }

    Ball* lost = FirstLostBall();
    if (g_ballManager.balls.head == nullptr) {
        lost_ball_shot = 0;
    }
    if (lost != nullptr && lost_ball_shot != 0) {
        const float rate = static_cast<float>(ball_turn_rate);
        for (const bool right : {true, false}) {
            gfx::Vec3& direction = right ? right_direction : left_direction;
            const gfx::Vec3 t = UnitTowards(AimOrigin(right), lost->position);
            // The flag is tested again because the right tower may have fired in this same loop;
            // the left one then goes on turning but sends no second pair.
            if (Turn(direction, t, rate, dt) && lost_ball_shot != 0) {
                // The tower that lines up first fires both beams, itself first.
                const gfx::Vec3& other = right ? left_direction : right_direction;
                g_lasers.AddLostBallPair(g_app.device, BeamStart(right, direction), BeamStart(!right, other),
                                         lost->position, lost);
                // Stays down until the pair is dealt with, so one lost ball does not draw a new
                // pair at every step.
                lost_ball_shot = 0;
            }
            gfx::Vec3Normalize(&direction, &direction);
        }
    } else {
        // A request with no lost ball to serve is dropped here and does not wait for a later one.
        lost_ball_shot = 0;
        // While the bonus runs, the barrels are left where they are, so that aiming at blocks does
        // not have to start from rest each time.
        if (bonus_timer == 0.0f) {
            const gfx::Vec3 rest(0.0f, -1.0f, 0.0f);
            const float rate = static_cast<float>(ball_turn_rate);
            Turn(right_direction, rest, rate, dt);
            gfx::Vec3Normalize(&right_direction, &right_direction);
            Turn(left_direction, rest, rate, dt);
            gfx::Vec3Normalize(&left_direction, &left_direction);
        }
    }

    // A lost ball still being aimed at holds back the bonus shots, since both would steer the same
    // barrels.
    if (armed == 0 || lost_ball_shot != 0) {
        return;
    }
    // With no blocks on the field, the rest of the bonus time is given up.
    if (g_playField.blocks.head == nullptr) {
        bonus_timer = 0.0f;
        armed = 0;
        return;
    }
    // False means that no block has hits left, so the left tower would find nothing either.
    if (!AimAtBlock(right_direction, right_target, true, dt)) {
        return;
    }
    // If the right tower has just fired, `armed` is already 0 and this call only turns the left
    // barrel, so one arming gives at most one shot.
    AimAtBlock(left_direction, left_target, false, dt);
}

// Keeps its target from step to step until it lines up, even if another block becomes nearer, so
// the barrel does not swing to and fro. Returns false only when there is nothing to aim at.
bool LaserTowers::AimAtBlock(gfx::Vec3& direction, Block*& target, bool right, float dt) {
    const gfx::Vec3 origin = AimOrigin(right);
    // A target that left the field some other way than through block removal is dropped, not followed.
    if (target != nullptr && !IsInPlayField(target)) {
        target = nullptr;
    }
    if (target == nullptr) {
        target = NearestBlock(origin);
        if (target == nullptr) {
            return false;
        }
    }
    const gfx::Vec3 t = UnitTowards(origin, target->position);
    if (Turn(direction, t, static_cast<float>(block_turn_rate), dt) && armed != 0) {
        if (target->hits > 0) {
            g_lasers.Add(g_app.device, BeamStart(right, direction), target->position, target);
        }
        // The beam carries its own pointer to the block, so the tower can choose afresh for the
        // next shot.
        target = nullptr;
        armed = 0;
    }
    gfx::Vec3Normalize(&direction, &direction);
    return true;
}

namespace {

void BeginTowerStates(gfx::Device* device) {
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    // Textured parts show the texel alone, without the lit material colour.
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_NONE);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_NONE);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSU, gfx::TADDRESS_WRAP);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSV, gfx::TADDRESS_WRAP);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSW, gfx::TADDRESS_WRAP);
    // Both drawing loops switch to another material for one part and then back to this one, so
    // each tower starts alike.
    device->SetMaterial(&g_machine.materials[15]);
}

void EndTowerStates(gfx::Device* device) {
    device->SetTexture(0, nullptr);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
}

// Even levels use one base texture, odd levels the other.
gfx::Texture* TowerBase() {
    return g_currentGame.level % 2 == 0 ? g_sceneTextures.base : g_sceneTextures.base_1;
}

}  // namespace

// Each half sets and ends its own states, so either can also be drawn alone.
void LaserTowers::Draw(gfx::Device* device) {
    DrawHeads(device);
    DrawStands(device);
}

void LaserTowers::DrawHeads(gfx::Device* device) {
    if (device == nullptr) {
        return;
    }
    BeginTowerStates(device);
    const gfx::Matrix r = CameraRotation();
    gfx::Texture* base = TowerBase();
    const float y = HeadY();
    for (const bool right : {true, false}) {
        const gfx::Vec3& dir = right ? right_direction : left_direction;
        const float x = right ? RightX() : -RightX();
        // Rounding can push a unit component just past 1, where acos would give NaN, hence the
        // clamp.
        const float ay = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.y)));
        const float az = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.z)));
        // An arc cosine gives the size of the angle but not its side, so `right` picks the sense
        // of the turn and the two heads mirror each other. At rest, with direction (0, -1, 0),
        // `ay` is pi and `az` half of it: the x turn is zero, and the z turn is a full circle on
        // the right and zero on the left.
        const gfx::Matrix aim = RotationX(az - kPi / 2.0f) * RotationZ(right ? ay + kPi : kPi - ay) *
                                Translation(x, y, -23.5f) * r;
        device->SetTexture(0, base);
        DrawModel(device, aim, kDotModel, 0);
        DrawModel(device, aim, kDotModel, 2);
        device->SetTexture(0, nullptr);
        device->SetMaterial(&g_machine.materials[6]);
        DrawModel(device, aim, kDotModel, 1);
        device->SetMaterial(&g_machine.materials[15]);
        device->SetTexture(0, g_sceneTextures.radar);
        // Spins about its own axis, then moves to its mount on the head, then takes the head's
        // matrix, so it follows the aim.
        DrawModel(device, RotationZ(dot_spin) * Translation(4.1f, 6.2f, 0.0f) * aim, kDotModel, 3);
    }
    EndTowerStates(device);
}

void LaserTowers::DrawStands(gfx::Device* device) {
    if (device == nullptr) {
        return;
    }
    BeginTowerStates(device);
    const gfx::Matrix r = CameraRotation();
    gfx::Texture* base = TowerBase();
    const float rows = static_cast<float>(g_levelSize.field_size_y - 10);
    const float y = HeadY();
    for (const bool right : {false, true}) {
        const float x = right ? RightX() : -RightX();
        gfx::Matrix stand;
        // Only the height is stretched, to match the frame; the tower drawn below keeps its size.
        gfx::MatrixScaling(&stand, 1.0f, g_playfieldFrame.scale_y, 1.0f);
        if (right) {
            gfx::Matrix yaw;
            gfx::MatrixRotationYawPitchRoll(&yaw, -kPi, 0.0f, 0.0f);
            // The half turn makes the right stand face the other way and reverses its depth, so
            // its z offset differs from the left one's. Both stands sit 4 above the head height
            // and rise with the rows at the same rate.
            stand = stand * yaw * Translation(x, 29.0f + 1.56f * rows, -9.5f) * r;
        } else {
            stand = stand * Translation(x, 29.0f + 1.56f * rows, 7.0f) * r;
        }
        device->SetTexture(0, base);
        DrawModel(device, stand, kTowerBaseModel, 0);
        const gfx::Matrix tower = Translation(x, y, -5.0f) * r;
        DrawModel(device, tower, kTowerModel, 0);
        device->SetTexture(0, nullptr);
        device->SetMaterial(&g_machine.materials[6]);
        DrawModel(device, tower, kTowerModel, 1);
        device->SetMaterial(&g_machine.materials[15]);
    }
    EndTowerStates(device);
}
