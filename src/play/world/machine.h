#pragma once
// The player's machine: a flat box that moves along the bottom of the field, carries a weapon, holds
// balls with its magnet, spreads the safety net, fires the charged shot and breaks apart when a falling
// block crushes it. It also owns the shots in flight, its own particle emitter and the model collection
// that holds the models of the balls, towers and shots as well. Settings from data\rockets.ini.
#include <cstdint>

#include "engine/linked_list.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/shot.h"
#include "play/world/collision.h"

enum class WeaponKind : std::int32_t {
    None = 0,
    MissileLauncher = 1,
    Gun = 2,
    MachineGun = 3,
    Magnet = 4,
    IonCannon = 5,
};

class Machine {
public:
    static constexpr int kMaterialCount = 34;
    static constexpr int kModelCount = 32;
    // Model ids of the collection.
    enum ModelId : int {
        kBodyModel = 0,
        kPadModel = 1,
        kPlainBallModel = 7,
        kCurveBallModel = 8,
        kZigzagBallModel = 12,
    };

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // rockets.ini; values that would divide by zero keep their defaults.
    void ReadConfig();
    bool LoadModels();
    void InitMaterials();
    static void MakeMaterial(gfx::Material& material, std::uint32_t argb);
    static void MakeMaterialSpecular(gfx::Material& material, std::uint32_t argb, float level);
    void SetPosition(float x, float y, float z);
    void StepWidth(bool wider);
    // One step of the width animation toward the width of width_steps.
    void AnimateWidth(float dt);
    // The control sliders, 0..100.
    void ApplyControlSettings(int key_setting, int mouse_setting_);
    void ClearShots();
    // The charged shot as a new game starts it, holding `pieces` (0..3) pieces.
    void ResetChargedShot(int pieces);
    // A new shot at the end of the list with its kind's speed, size and sound; null (nothing added)
    // when it cannot be allocated.
    Shot* SpawnShot(const gfx::Vec3& direction, const gfx::Vec3& at, ShotKind kind);
    // One fixed step of every shot: flight, blocks, removal of the dead, then the trails.
    void UpdateShots(float dt);
    // Every shot of the list, on g_app's device.
    void DrawShots();
    // A mill (3), airplane (4), bomb (5), builder plane (7) or block under a parachute (8) at (x, y, z)
    // for the title scene and the help pages; any other code draws nothing.
    void DrawHelpModel(float x, float y, float z, int code, float scale);
    void Release();
    void Update(float dt);

    // Built by the machine's drawing and break-apart code.
    void Draw(gfx::Device* device, float dt);
    void DrawSafetyNet(gfx::Device* device);
    void UpdateBreakApart(float dt);
    void DrawBreakApart(gfx::Device* device, float dt);
    // The materials that fade while the machine is apart, opaque again (diffuse and ambient alpha 1).
    void MakeFadingMaterialsOpaque();
    void CompleteLevel();
    // The effect of a caught capsule of kind `value` (low 8 bits), its sound and points; the colour
    // of the message that names it. Kinds above 28 do nothing (green).
    std::uint32_t ApplyBonus(int value);

    Box CollisionBox() const { return {position.x, position.y, position.z, half_width, half_height}; }

    gfx::Vec3 position;
    float half_width = 15.0f;
    float half_height = 1.4f;
    gfx::Material materials[kMaterialCount]{};
    MeshCollection* models = nullptr;  // the machine's own collection unless a caller lends another
    float charge_time = 0.0f;
    float net_timer = 0.0f;
    gfx::Material net_material{};
    float net_pulse_direction = 1.0f;
    gfx::Material aim_material{};
    float aim_pulse_direction = 1.0f;
    float sway_direction = 1.0f;
    float sway_limit = 0.06f * 3.14159265f;
    float sway_rate = 0.2f;
    float sway = 0.0f;
    float shot_swing = 0.0f;
    float shot_swing_direction = 1.0f;
    float base_half_width = 15.0f;
    float width_step = 2.0f;
    float max_half_width = 20.0f;
    float min_half_width = 4.0f;
    float pad_scale = 1.5f;
    float pending_width = 0.0f;
    float move_x = 0.0f;
    float change_speed = 20.0f;
    std::int32_t width_steps = 0;
    float delta_time = 10.0f;  // read and not used
    float dip_offset = 0.0f;
    std::int32_t dip_direction = 0;
    std::uint8_t magnet = 0;
    float magnet_timer = 0.0f;
    WeaponKind weapon = WeaponKind::None;
    std::int32_t ammo = 0;
    float recoil_offset = 0.0f;
    std::int32_t recoil_direction = 0;
    float recoil_speed = 0.0f;
    float charge_shake_direction = 1.0f;
    float charge_shake = 0.0f;
    std::int32_t charge_bounces = 0;
    std::uint8_t charge_blast_pending = 0;
    std::int32_t charge_pieces = 0;
    float charge_display = 20.0f;
    float ring_alpha = 1.0f;
    std::uint8_t interval_pending = 0;
    float ring_growth = 0.0f;
    std::int32_t ring_count = 0;
    std::uint8_t ring_burst_pending = 0;
    gfx::Vec3 charge_origin;
    float charge_pulse_direction = -1.0f;
    float charge_pulse = 1.0f;
    // The break-apart animation's state (its own code owns its meaning).
    float break_timer = 0.0f;
    float break_alpha = 255.0f;
    float break_direction = 1.0f;
    float break_speed = 1.0f;
    gfx::Vec3 break_positions[4];
    gfx::Vec3 break_velocities[4] = {
        {1.0f, 0.4f, -2.0f}, {6.0f, 50.0f, -30.0f}, {2.0f, -0.75f, -2.0f}, {-2.0f, -1.0f, -3.0f}};
    float break_angles[4] = {};  // the parts' turns; the fourth stays 0
    std::uint8_t breaking_apart = 0;
    float steer_tilt_limit = 3.14159265f / 20.0f;
    float steer_tilt = 0.0f;
    float end_tilt_limit = 3.14159265f / 20.0f;
    float left_tilt = 0.0f;
    std::int32_t left_tilt_direction = 0;
    float right_tilt = 0.0f;
    std::int32_t right_tilt_direction = 0;
    float gun_angle = 0.0f;
    float gun_swing = 0.0f;
    float gun_swing_speed = 10.0f;
    std::int32_t gun_swing_direction = 0;
    float weapon_wobble = 0.0f;
    float weapon_wobble_direction = 1.0f;
    float clock = 0.0f;
    float help_clock = 0.0f;
    std::uint8_t airplane_in_flight = 0;
    std::uint8_t missile_in_flight = 0;
    std::uint8_t beam_in_flight = 0;
    float ion_target_height = 0.0f;
    float key_speed = 200.0f;
    std::int32_t key_speed_setting = 50;
    float mouse_factor = 0.5f;
    std::int32_t mouse_setting = 37;
    gfx::Vec3 up{0.0f, 1.0f, 0.0f};
    gfx::Vec3 down{0.0f, -1.0f, 0.0f};
    gfx::Vec3 right{1.0f, 0.0f, 0.0f};
    gfx::Vec3 left{-1.0f, 0.0f, 0.0f};
    LinkedList<Shot>* shots = nullptr;
    ExplosionManager emitter;

private:
    void RunWeapon(bool fire_press);
    void FireChargedShot();
    void PlayOutChargedShot(float dt);
    void Steer(float dt);
    void AnimateTilts(float dt);
    // Takes out up to `count` dead shots, first in the list first; a dead shell stops its own trail.
    void RemoveDeadShots(int count);
    // A weapon capsule: another kind throws the old weapon and its rounds away, the same adds to them.
    void TakeWeapon(WeaponKind kind, std::int32_t rounds);
    // Step 15: the capsules that meet the machine. True when a caught next-level capsule ends the step.
    bool CatchCapsules();

    MeshCollection own_models_;
};

extern Machine g_machine;

// Sets every block of layer 0, 1, ... (at least two layers, at most eight, stopping once 80 are counted)
// destroyed; the caller removes that many. Returns the count.
int BlastNearestLayers();
