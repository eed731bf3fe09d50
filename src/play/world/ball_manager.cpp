/*
 * Keeps the list of balls and the state they share: current speed, size and fire mode, the curve
 * and zigzag timers and the wobble. Init loads the speeds and radii that the rest relies on.
 * Update winds the shared timers, steps each ball between BeginStep and EndStep of the block
 * cache, and takes a life once the field has been empty long enough. A ball that is lost stays in
 * the list until a separate call removes it. New balls get the mode's radius and trail only
 * through SetMode, and ball_count has to follow each change of the list.
 */
#include "play/world/ball_manager.h"

#include <cmath>
#include <new>

#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/query_timer.h"
#include "platform/os/profile.h"
#include "play/gameplay/bonus_manager.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/world/ball_block_cache.h"
#include "play/world/machine.h"
#include "state/app_state.h"
#include "state/camera.h"
#include "state/current_game.h"
#include "state/shell.h"

BallManager g_ballManager;

namespace {

constexpr const char* kIniFile = "data\\balls.ini";
// ball_count is a byte: the list never holds more balls than it can count.
constexpr int kMaxBalls = 255;

// The file holds whole numbers in tenths, and so do the fallbacks: 28 becomes 2.8.
float ReadTenths(const char* key, int fallback) {
    return static_cast<float>(os::GetProfileInt("ball", key, fallback, kIniFile)) * 0.1f;
}

gfx::Vec3 Normalised(const gfx::Vec3& v) {
    gfx::Vec3 out;
    gfx::Vec3Normalize(&out, &v);
    return out;
}

}  // namespace

// The globals are built before the working folder is known: balls.ini is read by Init.
BallManager::BallManager() = default;

void BallManager::ReadConfig() {
    start_speed = ReadTenths("start_speed", 100);
    inc_speed = ReadTenths("inc_speed", 200);
    dec_speed = ReadTenths("dec_speed", 200);
    max_speed = ReadTenths("max_speed", 2000);
    min_speed = ReadTenths("min_speed", 300);
    radius_1 = ReadTenths("radius_1", 28);
    radius_2 = ReadTenths("radius_2", 36);
    current_speed = start_speed;
}

void BallManager::Init() {
    ReadConfig();
    InitMaterial();
}

// Called by Init and again by RestoreDeviceObjects, since the two render states belong to the
// device and not to this object. Without a device only the material is filled in.
void BallManager::InitMaterial() {
    material = gfx::Material{};
    material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    material.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    material.power = 100.0f;
    if (gfx::Device* device = g_app.device) {
        device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
        device->SetRenderState(gfx::RS_SPECULARMATERIALSOURCE, gfx::MCS_MATERIAL);
    }
}

void BallManager::RestoreDeviceObjects() {
    InitMaterial();
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        node->value->trail.RestoreDeviceObjects();
    }
}

void BallManager::Release() {
    balls.Clear();
    ball_count = 0;
}

void BallManager::ResetForLife() {
    current_speed = start_speed;
    curve_timer = 0.0f;
    zigzag_timer = 0.0f;
    mode = kBallNormal;
}

int BallManager::TrailKind() const {
    const bool big = HasMode(kBallBig);
    const bool fire = HasMode(kBallFire);
    return big && fire ? 3 : (fire ? 2 : (big ? 1 : 0));
}

// Any length of direction but zero will do, as it is normalised here. The ball starts with the
// default radius 2.5 whatever the mode, which is why TripleBall and SplitBalls end with SetMode.
// At 255 balls, or without memory, nothing is added and the caller is not told.
void BallManager::AddBall(const gfx::Vec3& direction, const gfx::Vec3& position, bool served) {
    if (ball_count >= kMaxBalls) {
        return;
    }
    auto* ball = new (std::nothrow) Ball;
    if (ball == nullptr) {
        return;
    }
    ball->direction = Normalised(direction);
    ball->position = position;
    ball->previous_position = position;
    ball->speed = current_speed;
    ball->held = served;
    ball->served = served;
    if (balls.Append(ball) == nullptr) {
        return;
    }
    ++ball_count;
    if (served) {
        g_audio.Play(26, false, true);
        g_explosions.Add(g_app.device, position, 0xFF0088FFu, kExplosionRingOut, 2);
    }
    ball->trail.Create(g_app.device, position, ball->direction, ball->speed);
}

// Takes out one lost ball a call: the given one if it is out of play, or the first found when the
// argument is null. Returning straight after Remove keeps the loop off a node that is gone.
void BallManager::RemoveLostBall(const Ball* only) {
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        if (ball.in_play || (only != nullptr && &ball != only)) {
            continue;
        }
        g_audio.Play(0, false, true);
        ball.trail.Release();
        g_debris.Spawn(g_app.device, ball.position, 0xFFFFFFCC, 0, 0, 0, 0);
        balls.Remove(node);
        if (ball_count > 0) {
            --ball_count;
        }
        return;
    }
}

void BallManager::RemoveAllBalls() {
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        g_debris.Spawn(g_app.device, node->value->position, 0xFFFFFFCC, 0, 0, 0, 2);
        node->value->trail.Release();
    }
    balls.Clear();
    ball_count = 0;
}

// Codes 2 and 4 set big and fire, 1 and 8 clear them. Another code changes no bit but still gives
// each ball the radius, trail and burst of the current mode.
void BallManager::SetMode(std::uint8_t code) {
    switch (code) {
        case 1:
            mode &= static_cast<std::uint8_t>(~kBallBig);
            break;
        case 2:
            mode |= kBallBig;
            break;
        case 8:
            mode &= static_cast<std::uint8_t>(~kBallFire);
            break;
        case 4:
            mode |= kBallFire;
            break;
        default:
            break;
    }
    const float radius = HasMode(kBallBig) ? radius_2 : radius_1;
    const int kind = TrailKind();
    const std::uint32_t ring = HasMode(kBallFire) ? 0xFFFF4400u : 0xFF0044FFu;
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        if (ball.radius != radius) {
            ball.held = false;
        }
        ball.radius = radius;
        // Lifted by 0.75 to make room below for the larger radius, which is 0.8 more with the
        // fallback values of 2.8 and 3.6.
        if (code == 2 && ball.served) {
            ball.position.y += 0.75f;
        }
        // The trail's settings depend on the kind, so the old trail is released before the new
        // settings are read and it is built again.
        ball.trail.Release();
        ball.trail.ReadConfig(kind);
        ball.trail.Create(g_app.device, ball.position, ball.direction, ball.speed);
        g_explosions.Add(g_app.device, ball.position, ring, kExplosionModeBurst, 0);
    }
}

// With the fallback values, up from 190 reaches 210 and is cut to 200, while down from 40 reaches
// 20 and is raised to 30. Lost balls are passed over so that they go on slowing down.
void BallManager::StepSpeed(bool up) {
    current_speed += up ? inc_speed : -dec_speed;
    if (current_speed > max_speed) {
        current_speed = max_speed;
    }
    if (current_speed < min_speed) {
        current_speed = min_speed;
    }
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        if (node->value->in_play) {
            node->value->speed = current_speed;
        }
    }
}

void BallManager::ApplyToAll(BallCommand command) {
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        switch (command) {
            case BallCommand::Release:
                ball.held = false;
                break;
            case BallCommand::Hold:
                ball.held = true;
                break;
            case BallCommand::Flash:
                g_explosions.Add(g_app.device, ball.position, HasMode(kBallFire) ? 0xFFFF2200u : 0xFF0044FFu,
                                 kExplosionSpinBurst, 2);
                break;
            case BallCommand::ResetZigzag:
                ball.zigzag_phase = 0;
                break;
        }
    }
}

// Acts on the first ball in play alone. Direction (0, 1) gives the new balls (2, -1) and (-2, -1),
// so the three part at angles of about 117, 127 and 117 degrees.
void BallManager::TripleBall() {
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        const Ball& ball = *node->value;
        if (!ball.in_play) {
            continue;
        }
        const gfx::Vec3 d = ball.direction;
        const gfx::Vec3 at = ball.position;
        AddBall(gfx::Vec3(d.y, -d.x, 0.0f) * 2.0f - d, at, false);
        AddBall(gfx::Vec3(-d.y, d.x, 0.0f) * 2.0f - d, at, false);
        SetMode(mode);
        // The new balls stand behind this one in the list; walking on would triple them as well.
        return;
    }
}

// Splits each ball in play, as long as there is room, into two that lie about 27 degrees either
// side of the old course: (0, 1) becomes (-0.5, 1) for the ball itself and (0.5, 1) for its twin.
// The first loop notes the twins, the second adds them. The ball's own direction gets its unit
// length back at the start of Ball::Update.
void BallManager::SplitBalls() {
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        if (!ball.in_play) {
            continue;
        }
        const gfx::Vec3 d = ball.direction;
        ball.split_direction = d + gfx::Vec3(d.y, -d.x, 0.0f) * 0.5f;
        ball.direction = d + gfx::Vec3(-d.y, d.x, 0.0f) * 0.5f;
    }
    // The balls added here are appended behind the walk with no split pending: they do not split again.
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        const gfx::Vec3 zero(0.0f, 0.0f, 0.0f);
        if (!ball.in_play || ball.split_direction == zero) {
            continue;
        }
        AddBall(ball.split_direction, ball.position, false);
        ball.split_direction = zero;
    }
    SetMode(mode);
}

void BallManager::Update(float dt) {
    // The timers stop at exactly 0, because Ball compares them with 0 to see whether curve or
    // zigzag is on.
    curve_timer = curve_timer > 0.0f ? (curve_timer - dt > 0.0f ? curve_timer - dt : 0.0f) : 0.0f;
    zigzag_timer = zigzag_timer > 0.0f ? (zigzag_timer - dt > 0.0f ? zigzag_timer - dt : 0.0f) : 0.0f;
    // Swings between -0.08 and 0.08. The value is set to the bound before the direction turns:
    // left outside, it could turn again in the next step and stick there.
    wobble += 0.18f * wobble_direction * dt;
    if (wobble > 0.08f) {
        wobble = 0.08f;
        wobble_direction = -wobble_direction;
    } else if (wobble < -0.08f) {
        wobble = -0.08f;
        wobble_direction = -wobble_direction;
    }
    // A block broken by one ball is already gone when the next one steps, since Invalidate makes
    // the next lookup rebuild the extents.
    g_ballBlockCache.BeginStep();
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        node->value->Update(dt);
    }
    g_ballBlockCache.EndStep();
    if (balls.head != nullptr) {
        // A field with balls forgets any earlier empty spell, so a new game never inherits one.
        empty_since = 0.0;
        return;
    }
    const CurrentGame& game = g_currentGame;
    // During the intro, the end countdown or the machine's breaking up no empty spell is started
    // or ended; one already running keeps its start, so this time counts towards it.
    if (game.camera_intro != 0 || game.end_countdown != 0.0f || g_machine.breaking_apart != 0) {
        return;
    }
    const double now = QueryTimer(kTimerGetAppTime);
    if (empty_since == 0.0) {
        empty_since = now;
    }
    if (now - empty_since > static_cast<double>(new_ball_delay) && !game.game_over) {
        // Cleared before LoseLife so that the next wait starts afresh instead of costing a life in
        // every step.
        empty_since = 0.0;
        g_shell->LoseLife();
    }
}

void BallManager::DrawBalls(float dt) {
    draw_clock += dt;
    gfx::Device* device = g_app.device;
    if (device == nullptr || g_machine.models == nullptr) {
        return;
    }
    device->SetRenderState(gfx::RS_SPECULARENABLE, 1);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_DISABLE);
    // The world matrix scales the model by 1.12 or 1.44, which would stretch its normals and upset
    // the lighting.
    device->SetRenderState(gfx::RS_NORMALIZENORMALS, 1);
    device->SetMaterial(&material);
    const bool big = HasMode(kBallBig);
    const bool fire = HasMode(kBallFire);
    // The curve and zigzag balls wear the capsules' own colours.
    const gfx::Material* capsule = g_bonusManager.materials;
    const gfx::Matrix camera = CameraRotation();
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        // Speed over radius is the rate of true rolling, and half of it is used: speed 30 and
        // radius 3 give 5 radians a second.
        ball.roll_angle -= 0.5f * dt * ball.speed / ball.radius;
        const float scale = big ? 1.44f : 1.12f;
        // The dip is added for drawing only; the held ball's position does not change.
        const float y = ball.held ? ball.position.y + g_machine.dip_offset : ball.position.y;
        const float z = big ? ball.position.z - 0.9f : ball.position.z - 0.1f;
        gfx::Matrix scaling;
        gfx::Matrix rotation;
        gfx::Matrix translation;
        gfx::MatrixScaling(&scaling, scale, scale, scale);
        gfx::MatrixTranslation(&translation, ball.position.x, y, z);
        if (curve_timer > 0.0f) {
            gfx::MatrixRotationZ(&rotation, 12.0f * draw_clock);
        } else if (zigzag_timer > 0.0f) {
            gfx::MatrixRotationZ(&rotation, (ball.zigzag_phase <= 1 ? 8.0f : -8.0f) * draw_clock);
        } else {
            const gfx::Vec3 axis(-ball.direction.y, ball.direction.x, 0.0f);
            gfx::MatrixRotationAxis(&rotation, &axis, ball.roll_angle);
        }
        // Read from the left: size, spin about the ball's own centre, place, then camera. Spinning
        // after the translation would swing the ball around the origin.
        const gfx::Matrix world = scaling * rotation * translation * camera;
        device->SetTransform(gfx::TS_WORLD, &world);
        if (curve_timer > 0.0f) {
            device->SetTexture(0, nullptr);
            // One capsule material per subset; fire swaps the last two, 7 and 9, for 1 and 3.
            const int materials[3] = {4, fire ? 1 : 7, fire ? 3 : 9};
            for (std::uint32_t subset = 0; subset < 3; ++subset) {
                device->SetMaterial(&capsule[materials[subset]]);
                g_machine.models->DrawSubset(Machine::kCurveBallModel, subset);
            }
        } else if (zigzag_timer > 0.0f) {
            device->SetTexture(0, nullptr);
            if (fire) {
                device->SetMaterial(&capsule[1]);
                g_machine.models->DrawSubset(Machine::kZigzagBallModel, 1);
                device->SetMaterial(&capsule[3]);
                g_machine.models->DrawSubset(Machine::kZigzagBallModel, 0);
            } else {
                device->SetMaterial(&capsule[4]);
                g_machine.models->DrawSubset(Machine::kZigzagBallModel, 0);
                device->SetMaterial(&capsule[6]);
                g_machine.models->DrawSubset(Machine::kZigzagBallModel, 1);
            }
        } else {
            device->SetTexture(0, fire ? g_graphics2D.ball_1 : g_graphics2D.ball);
            device->SetMaterial(&material);
            g_machine.models->DrawSubset(Machine::kPlainBallModel, 0);
        }
        device->SetMaterial(&material);
    }
    device->SetTexture(0, nullptr);
}

void BallManager::DrawTrails() {
    gfx::Device* device = g_app.device;
    if (device == nullptr) {
        return;
    }
    device->SetRenderState(gfx::RS_POINTSPRITEENABLE, 1);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    // The sprites' light is added to the picture, so overlapping ones grow brighter, and with
    // depth writes off they do not hide one another.
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_SRCALPHA);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_ONE);
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 0);
    device->SetRenderState(gfx::RS_LIGHTING, 0);
    device->SetRenderState(gfx::RS_SHADEMODE, gfx::SHADE_FLAT);
    device->SetRenderState(gfx::RS_POINTSCALEENABLE, 1);
    device->SetRenderState(gfx::RS_POINTSIZE, gfx::FloatBits(0.04f));
    device->SetRenderState(gfx::RS_POINTSIZE_MIN, gfx::FloatBits(0.0f));
    // With A and B at 0 and C at 1 the sprite size falls with the distance: twice as far away is
    // half as large.
    device->SetRenderState(gfx::RS_POINTSCALE_A, gfx::FloatBits(0.0f));
    device->SetRenderState(gfx::RS_POINTSCALE_B, gfx::FloatBits(0.0f));
    device->SetRenderState(gfx::RS_POINTSCALE_C, gfx::FloatBits(1.0f));
    device->SetRenderState(gfx::RS_CULLMODE, gfx::CULL_CCW);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
    device->SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
    device->SetTextureStageState(1, gfx::TSS_ALPHAOP, gfx::TOP_DISABLE);
    device->SetTexture(0, SpriteTexture(0));
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetTextureStageState(0, gfx::TSS_COLORARG2, gfx::TA_DIFFUSE);
    // Alpha from the diffuse colour alone; the first argument stays on the texture for later passes.
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_SELECTARG2);
    device->SetTextureStageState(0, gfx::TSS_ALPHAARG2, gfx::TA_DIFFUSE);
    const bool big = HasMode(kBallBig);
    for (ListNode<Ball>* node = balls.head; node != nullptr; node = node->next) {
        Ball& ball = *node->value;
        if (ball.trail.count > 0) {
            ball.trail.Draw(device, static_cast<int>(ball.radius - radius_1), big);
        }
    }
    // Only these states are put back. Culling, sampler, point scale and alpha stage settings stay
    // as set here, so a later pass that needs others has to set its own.
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
    device->SetRenderState(gfx::RS_LIGHTING, 1);
    device->SetRenderState(gfx::RS_SHADEMODE, gfx::SHADE_GOURAUD);
    device->SetRenderState(gfx::RS_POINTSPRITEENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetTexture(0, nullptr);
}
