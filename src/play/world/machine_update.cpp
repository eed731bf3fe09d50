// The machine's fixed step: timers and pulses, the weapon, the charged shot, launching held balls,
// steering, the width, catching capsules, the tilts, dip, recoil and gun swing, the shots and the
// machine's own emitter.
#include <cmath>

#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "platform/gfx/math.h"
#include "platform/input/key_codes.h"
#include "platform/os/clock.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_drops.h"
#include "play/gameplay/debris.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/app_state.h"
#include "state/current_game.h"

namespace {

using gfx::kPi;

// value += rate x direction x dt; at either limit the value takes the limit and the direction flips.
void Bounce(float& value, float& direction, float rate, float low, float high, float dt) {
    // The overshoot is dropped and not reflected: 0.86 plus 0.03 with a high limit of 0.875 gives
    // 0.875, and the next step moves down from there.
    value += rate * direction * dt;
    if (value > high) {
        value = high;
        direction = -direction;
    } else if (value < low) {
        value = low;
        direction = -direction;
    }
}

gfx::Vec3 Half(const gfx::Vec3& v) {
    return v * 0.5f;
}

}  // namespace

// Marks whole layers for removal and returns how many blocks it marked. The blocks stay in the
// list, and PlayOutChargedShot then asks for one removal per marked block, so the count has to
// match the marks.
int BlastNearestLayers() {
    int counted = 0;
    for (int layer = 0;; ++layer) {
        for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
            Block& block = *node->value;
            if (block.Layer() == layer) {
                block.collidable = 0.0f;
                block.hits = 0;
                ++counted;
            }
        }
        // Layers 0 and 1 are taken in any case, then whole layers until 80 blocks or layer 7. With
        // 30 blocks in each layer the count goes 30, 60, 90 and stops after layer 2.
        if (layer >= 1 && (counted >= 80 || layer >= 7)) {
            break;
        }
    }
    return counted;
}

// Fires at most one salvo per step and gives the weapon up with its last round. Shots, flashes and
// debris start here, and the recoil set here is played out by AnimateTilts.
void Machine::RunWeapon(bool fire_press) {
    // The magnet carries no ammo and leaves here. So does a full charge, because then the press
    // belongs to the charged shot.
    if (weapon == WeaponKind::None || ammo == 0 || charge_pieces >= 3) {
        return;
    }
    gfx::Device* device = g_app.device;
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;
    switch (weapon) {
        case WeaponKind::MissileLauncher:
            if (fire_press) {
                SpawnShot(gfx::Vec3(0.0f, 1.0f, 0.0f), gfx::Vec3(x, y + 3.8f, z - 1.0f), ShotKind::Missile);
                emitter.Add(device, Half(gfx::Vec3(x, y - 13.3f, z - 1.0f)), 0xFFFF7700u,
                            kExplosionMissileTrail, 0);
                --ammo;
            }
            break;
        case WeaponKind::Gun:
            if (fire_press) {
                os::Srand(os::Milliseconds());
                const int r1 = os::Rand();
                const int r2 = os::Rand();
                const int r3 = os::Rand();
                std::uint32_t trail = 0xFFFF00DDu;
                // Later tests overwrite earlier ones. With even draws the last colour comes up in
                // 1/4 of the shots, the second in 3/16, the first in 9/64 and the default in
                // 27/64.
                if (r1 % 4 == 0) {
                    trail = 0xFF0044FFu;
                }
                if (r2 % 4 == 1) {
                    trail = 0xFF00FF00u;
                }
                if (r3 % 4 == 2) {
                    trail = 0xFFFFFF00u;
                }
                const float a = gun_swing + gun_angle;
                // At angle 0 the shell flies straight up. The gun swings to negative angles, which
                // make x positive and send the shell to the right.
                gfx::Vec3 u(-std::sin(a), 1.0f, 0.0f);
                gfx::Vec3Normalize(&u, &u);
                const gfx::Vec3 v(2.5f * u.x, u.y, u.z);
                // s is v turned a quarter clockwise and carries the sideways offset of the barrel.
                // At angle 0 v is (0, 1) and s is (1, 0), so the muzzle sits 7 right of and 6.5
                // above the base.
                const gfx::Vec3 s(v.y, -v.x, 0.0f);
                const gfx::Vec3 base(x, y, z - 3.0f);
                const gfx::Vec3 muzzle = base + s * 7.0f + v * 6.5f;
                g_explosions.Add(device, muzzle, 0xFFFF8800u, kExplosionFlash, 2);
                g_explosions.Add(device, muzzle + gfx::Vec3(-0.25f, 0.25f, 0.0f), 0xFFFF8800u,
                                 kExplosionFlash, 2);
                g_explosions.Add(device, muzzle + gfx::Vec3(0.25f, 0.25f, 0.0f), 0xFFFF8800u, kExplosionFlash,
                                 2);
                Shot* shell = SpawnShot(u, muzzle, ShotKind::Shell);
                emitter.AddDirected(device, Half(base + s * 7.0f + v * 5.5f), u, trail, kExplosionShellTrail,
                                    0);
                if (shell != nullptr) {
                    // LastSerial refers to the trail just added, so it has to be read before the
                    // emitter adds another one.
                    shell->trail = emitter.LastSerial();
                }
                g_debris.Spawn(device, muzzle + gfx::Vec3(0.0f, 0.0f, 0.5f), 0xFFFF8800u, 0, 0, 0,
                               6);  // the cartridge
                recoil_direction = -1;
                dip_direction = -1;
                gun_swing_direction = -1;
                // The current swing is folded into the angle before it is zeroed, so the gun does
                // not jump: an angle of -0.2 with a swing of -0.1 becomes -0.3 and 0. Quick shots
                // therefore turn the gun further each time.
                gun_angle = gun_swing + gun_angle;
                gun_swing = 0.0f;
                gun_swing_speed = 3.0f;
                recoil_speed = 25.0f;
                --ammo;
            }
            break;
        case WeaponKind::MachineGun:
            // Uses the repeat state and not fire_press, so holding the button or key keeps firing.
            // One round pays for both bullets.
            if (g_input.MouseButtonRepeat(0) || g_input.KeyRepeat(DIK_SPACE)) {
                SpawnShot(up, gfx::Vec3(x - 10.5f, y + 5.5f, z - 2.7f), ShotKind::Bullet);
                SpawnShot(up, gfx::Vec3(x + 10.5f, y + 5.5f, z - 2.7f), ShotKind::Bullet);
                g_explosions.Add(device, gfx::Vec3(x - 10.5f, y + 6.5f, z - 2.7f), 0xFFFF8800u,
                                 kExplosionFlash, 2);
                g_explosions.Add(device, gfx::Vec3(x + 10.5f, y + 6.5f, z - 2.7f), 0xFFFF8800u,
                                 kExplosionFlash, 2);
                g_audio.Play(20, false, true);
                g_debris.Spawn(device, gfx::Vec3(x - 10.5f, y - 8.6f, z - 4.5f), 0xFFFFFFAAu, 0, 0, 0, 5);
                g_debris.Spawn(device, gfx::Vec3(x + 10.5f, y - 8.6f, z - 4.5f), 0xFFFFFFAAu, 0, 0, 0, 5);
                --ammo;
                recoil_direction = -1;
                recoil_speed = 15.0f;
            }
            break;
        case WeaponKind::IonCannon:
            // Without a block above there is no shot, and the round is kept. The height is the one
            // found by the last Draw.
            if (fire_press && ion_target_height != 1000.0f) {
                SpawnShot(gfx::Vec3(0.0f, 0.0f, 1.0f), gfx::Vec3(x, ion_target_height + 3.0f, -200.0f),
                          ShotKind::IonBeam);
                --ammo;
            }
            break;
        default:
            break;
    }
    if (ammo == 0) {
        weapon = WeaponKind::None;
    }
}

// Sets up the shot and nothing more. PlayOutChargedShot then runs the shake and the blast, and
// Draw shows the rings.
void Machine::FireChargedShot() {
    charge_origin = position;
    ring_growth = 0.0f;
    ring_count = 0;
    ring_burst_pending = 0;
    ring_alpha = 1.0f;
    charge_pieces = 0;
    // Doubles as the running flag: Update and Draw treat the shot as active until this count
    // reaches 0.
    charge_bounces = 12;
    charge_blast_pending = 1;
    interval_pending = 1;
    g_audio.Play(35, false, true);
    g_explosions.Add(g_app.device, position, 0xFFFFFFFFu, kExplosionGravityBurst, 0);
}

void Machine::PlayOutChargedShot(float dt) {
    ring_growth += 20.0f * dt;
    // The swing shrinks with the square of the bounces left, from 0.05 x 144 = 7.2 at 12 bounces
    // down to 0.05 at the last.
    const float high = 0.05f * static_cast<float>(charge_bounces * charge_bounces);
    charge_shake += 50.0f * charge_shake_direction * dt;
    if (charge_shake > high) {
        charge_shake = high;
        charge_shake_direction = -1.0f;
    } else if (charge_shake < -0.05f) {
        charge_shake = -0.05f;
        charge_shake_direction = 1.0f;
        // A bounce is counted at the low end only, so one is a full swing up and down.
        --charge_bounces;
    }
    // The blast comes after three full bounces. The count stays at 9 for many steps, so the flag
    // is what keeps it to a single blast.
    if (charge_bounces == 9 && charge_blast_pending != 0) {
        charge_blast_pending = 0;
        const int counted = BlastNearestLayers();
        for (int i = 0; i < counted; ++i) {
            g_playField.RemoveDestroyedBlock();
        }
    }
    if (charge_bounces == 1 && interval_pending != 0) {
        interval_pending = 0;
        // The countdown to the next bonus is restarted near the end of the shot, again just once
        // thanks to its flag.
        g_currentGame.bonus_countdown = GetBonusDropInterval(true);
    }
}

// Mouse and key movement add up within a step, then the walls limit the result. Both input paths
// are shut during the camera intro and while the machine is in pieces.
void Machine::Steer(float dt) {
    const float x0 = position.x;
    bool steered = false;
    if (g_currentGame.camera_intro == 0 && breaking_apart == 0) {
        const int mouse = g_input.mouse_state.x;
        if (!g_input.IsMouseButtonDown(1) && mouse != 0) {
            const float moved = static_cast<float>(mouse) * mouse_factor;
            position.x += moved;
            // The machine leans against its movement: 10 to the right changes the tilt by -0.1, up
            // to the limit.
            steer_tilt -= moved * 0.01f;
            steer_tilt = steer_tilt < -steer_tilt_limit
                             ? -steer_tilt_limit
                             : (steer_tilt > steer_tilt_limit ? steer_tilt_limit : steer_tilt);
            steered = true;
        }
        if (g_input.IsKeyDown(DIK_RIGHT)) {
            position.x += dt * key_speed;
            steer_tilt -= dt * key_speed * 0.01f;
            if (steer_tilt < -steer_tilt_limit) {
                steer_tilt = -steer_tilt_limit;
            }
            steered = true;
        }
        if (g_input.IsKeyDown(DIK_LEFT)) {
            position.x -= dt * key_speed;
            steer_tilt += dt * key_speed * 0.01f;
            if (steer_tilt > steer_tilt_limit) {
                steer_tilt = steer_tilt_limit;
            }
            steered = true;
        }
    }
    const float w = g_playfieldFrame.half_width;
    // The whole width has to stay inside the walls: with w = 100 and a half width of 15 the centre
    // stays between -85 and 85.
    if (position.x > w - half_width) {
        position.x = w - half_width;
    }
    if (position.x < half_width - w) {
        position.x = half_width - w;
    }
    // Taken after the limits, so this is the real movement and is 0 when the machine is pushed
    // against a wall.
    move_x = position.x - x0;
    if (!steered) {
        if (steer_tilt > 0.0f) {
            // Without steering the tilt returns at 0.5 per unit of dt. It stops at 0, as
            // overshooting would make it swing from side to side.
            steer_tilt = steer_tilt - 0.5f * dt > 0.0f ? steer_tilt - 0.5f * dt : 0.0f;
        } else if (steer_tilt < 0.0f) {
            steer_tilt = steer_tilt + 0.5f * dt < 0.0f ? steer_tilt + 0.5f * dt : 0.0f;
        }
    }
}

// Each motion has its own direction: -1 moves away from rest, 1 comes back and 0 is at rest. Other
// code starts one by setting -1, and this method brings it home.
void Machine::AnimateTilts(float dt) {
    left_tilt += 2.0f * dt * static_cast<float>(left_tilt_direction);
    if (left_tilt < -end_tilt_limit) {
        left_tilt = -end_tilt_limit;
        left_tilt_direction = 1;
    } else if (left_tilt > 0.0f) {
        left_tilt = 0.0f;
        left_tilt_direction = 0;
    }
    // The right tilt is the mirror image. The subtraction lets -1 mean outwards here as well,
    // although this tilt is positive.
    right_tilt -= 2.0f * dt * static_cast<float>(right_tilt_direction);
    if (right_tilt > end_tilt_limit) {
        right_tilt = end_tilt_limit;
        right_tilt_direction = 1;
    } else if (right_tilt < 0.0f) {
        right_tilt = 0.0f;
        right_tilt_direction = 0;
    }

    dip_offset += 30.0f * dt * static_cast<float>(dip_direction);
    // The dip just turns round here and is not cut to -1.5, so a long step can take it a little
    // lower.
    if (dip_offset < -1.5f) {
        dip_direction = 1;
    } else if (dip_offset > 0.0f) {
        dip_offset = 0.0f;
        dip_direction = 0;
    }

    recoil_offset += 2.0f * dt * static_cast<float>(recoil_direction) * recoil_speed;
    // The gun kicks back at 2 x 25 = 50 per unit of dt and returns at 16. The machine gun keeps 30
    // both ways.
    if (weapon == WeaponKind::Gun && recoil_offset < -2.75f) {
        recoil_speed = 8.0f;
        recoil_direction = 1;
    } else if (weapon == WeaponKind::MachineGun && recoil_offset < -1.75f) {
        recoil_direction = 1;
    }
    if (recoil_offset > 0.0f) {
        recoil_offset = 0.0f;
        recoil_direction = 0;
    }

    // Quick shots add up in gun_angle, so the total is held near -45 degrees by turning the swing
    // back early.
    if (gun_swing + gun_angle <= -kPi / 4.0f) {
        gun_swing_speed = 2.0f;
        gun_swing_direction = 1;
    }
    gun_swing += dt * static_cast<float>(gun_swing_direction) * gun_swing_speed;
    if (gun_swing >= 0.0f && gun_swing_direction == 1) {
        gun_swing = 0.0f;
        gun_swing_direction = 0;
    }
    // A single swing reaches 18 degrees before it returns.
    if (gun_swing <= -0.1f * kPi && gun_swing_direction == -1) {
        gun_swing_speed = 2.0f;
        gun_swing_direction = 1;
    }
    // The angle gathered by earlier shots unwinds after the current swing has come home, so the
    // two never return at once.
    if (gun_swing == 0.0f && gun_angle != 0.0f) {
        gun_angle += dt * gun_swing_speed;
        if (gun_angle > 0.0f) {
            gun_angle = 0.0f;
        }
    }
}

// The order of the steps matters: the weapon runs before the charged shot, steering before
// catching, and the shots and the emitter come last.
void Machine::Update(float dt) {
    // A fire press is sampled once per step, so one click both fires the charged shot and launches.
    const bool clicked = g_input.MouseClicked(0);
    const bool space = g_input.KeyPressed(DIK_SPACE);
    const bool fire_press = clicked || space;

    // 1, 2, 3: the charge clock, the net and the aiming line.
    charge_time = charge_bounces != 0 ? charge_time + dt : 0.0f;
    net_timer = net_timer - dt > 0.0f ? net_timer - dt : 0.0f;
    if (net_timer < 1.0f) {
        // In its last unit of time the net's alpha equals the time left, so it fades to nothing as
        // the timer ends. Before that it fades in by dt up to 0.75.
        net_material.diffuse.a = net_material.ambient.a = net_timer;
    } else {
        const float alpha = net_material.diffuse.a + dt > 0.75f ? 0.75f : net_material.diffuse.a + dt;
        net_material.diffuse.a = net_material.ambient.a = alpha;
    }
    float green = net_material.diffuse.g;
    Bounce(green, net_pulse_direction, 1.0f, 0.125f, 0.875f, dt);
    net_material.diffuse.g = net_material.ambient.g = green;
    net_material.diffuse.b = net_material.ambient.b = 1.0f - green;
    float aim_green = aim_material.ambient.g;
    Bounce(aim_green, aim_pulse_direction, 0.75f, 0.0f, 0.25f, dt);
    aim_material.ambient.g = aim_material.diffuse.g = aim_green;
    // The alpha falls from 0.9 at green 0 to 0.4 at green 0.25, so the line dims as its colour
    // shifts.
    aim_material.diffuse.a = aim_material.ambient.a = 0.9f - 2.0f * aim_green;

    // 4: sway and the shots' swing.
    Bounce(sway, sway_direction, sway_rate, -sway_limit, sway_limit, dt);
    Bounce(shot_swing, shot_swing_direction, 2.0f, -0.2f, 0.2f, dt);

    // 5: the magnet runs out.
    if (magnet != 0) {
        magnet_timer -= dt;
        if (magnet_timer < 0.0f) {
            magnet = 0;
            magnet_timer = 0.0f;
            // This is why each weapon capsule clears the magnet: expiry takes away whatever weapon
            // is held.
            weapon = WeaponKind::None;
            g_ballManager.ApplyToAll(BallCommand::Release);
        }
    }

    // 6 to 10: the weapon, the charge light, the charged shot and the launch.
    RunWeapon(fire_press);
    // After firing, the pulse runs on until Bounce stops it at exactly 1, so the charge light ends
    // white and not at some shade between.
    if (charge_pieces == 3 || charge_pulse != 1.0f) {
        Bounce(charge_pulse, charge_pulse_direction, 5.0f, 0.0f, 1.0f, dt);
    }
    if (charge_pieces == 3 && fire_press) {
        // This clears charge_pieces, so it has to come after RunWeapon. There the full count has
        // already kept the same press from firing a weapon.
        FireChargedShot();
    }
    if (charge_bounces != 0) {
        PlayOutChargedShot(dt);
    }
    if (fire_press) {
        g_ballManager.ApplyToAll(BallCommand::Release);
    }

    // 11 to 14: steering, the limits and the width.
    Steer(dt);
    AnimateWidth(dt);

    // 15: a caught next-level capsule ends the step.
    if (CatchCapsules()) {
        // Skips the tilts, the clock, the shots and the emitter for this step, since the level has
        // just been completed.
        return;
    }

    // 16 to 20.
    Bounce(weapon_wobble, weapon_wobble_direction, 0.5f, -0.12f * kPi, 0.12f * kPi, dt);
    AnimateTilts(dt);

    // 21.
    clock += dt;
    UpdateShots(dt);
    emitter.Update(dt);
}
