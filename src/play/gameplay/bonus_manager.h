#pragma once
// Bonus capsules: the small animated models that fall from destroyed blocks, hop toward the viewer,
// spin and are caught by the machine or fall out of the field. A manager owns its capsules, their sizes
// from data\bonuses.ini, 16 colour materials and the 30 models. The game's manager also drops a
// next-level capsule every 10 s while few blocks are left and launches the builder plane; the legend
// manager holds one motionless capsule of each kind for the help pages and the HUD icons.
#include <cstdint>

#include "engine/linked_list.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

enum class CapsuleState : std::int32_t {
    Dead = 0,
    Leaving = 1,
    Falling = 2,
    Placed = 3,
};

struct BonusCapsule {
    gfx::Vec3 position;
    gfx::Vec3 direction{0.0f, -1.0f, 0.0f};
    std::uint8_t kind = 0;        // the catch may redraw it
    std::uint8_t shown_kind = 0;  // the look, fixed at creation
    float height = 2.5f;          // half-extents of the catch and floor tests
    float width = 6.0f;
    CapsuleState state = CapsuleState::Falling;
    float fall_speed = 0.0f;
    float spin = 0.0f;
    std::int32_t hops_total = 9;
    std::int32_t hops_left = 9;
    gfx::Vec3 hop_vector{0.0f, 0.0f, -1.0f};
    float hop = 0.0f;
    float swing = 0.0f;
    float swing_direction = 1.0f;
    float pulse = 0.7f;
    float pulse_direction = 1.0f;
    float shadow = 0.4f;  // the blob shadow's size
    float shadow_direction = 1.0f;
    float scale = 0.25f;
    float wobble = 0.0f;
    float wobble_direction = 1.0f;
};

class BonusManager {
public:
    static constexpr int kMaterialCount = 16;
    static constexpr int kModelCount = 30;
    static constexpr int kShadowModel = 20;

    BonusManager();
    ~BonusManager();
    BonusManager(const BonusManager&) = delete;
    BonusManager& operator=(const BonusManager&) = delete;

    // data\bonuses.ini, section "options", tenths.
    void ReadConfig();
    bool LoadModels();
    void InitMaterials();
    // A capsule of `kind` at (x, y), z forced to 0; always true.
    bool AddCapsule(gfx::Device* device, float x, float y, float z, std::uint8_t kind, bool placed);
    // AddCapsule for kinds 0..28; a negative kind (no bonus) and kinds above 28 drop nothing.
    void DropBonus(gfx::Device* device, float x, float y, float z, std::int32_t kind, bool placed);
    void DropBonus(gfx::Device* device, const gfx::Vec3& at, std::int32_t kind, bool placed) {
        DropBonus(device, at.x, at.y, at.z, kind, placed);
    }
    // One step of every capsule, then the dead are removed; the game's manager (legend false) also
    // runs the next-level drop and the builder plane.
    void Update(gfx::Device* device, float dt, bool legend);
    void RemoveFirstDead();
    void Clear();
    void Draw(gfx::Device* device);
    // Every capsule of `kind` moved to (x, y, z) with `scale` and drawn.
    void DrawKindAt(gfx::Device* device, float x, float y, float z, std::int32_t kind, float scale);
    void DrawCapsule(gfx::Device* device, const BonusCapsule& capsule, const gfx::Matrix& scene_rotation);
    void Release();
    // Around a device reset.
    void InvalidateModels();
    void RestoreModels();

    float h_1 = 4.0f;
    float h_2 = 2.5f;
    float w_1 = 4.5f;
    float w_2 = 6.0f;
    gfx::Material materials[kMaterialCount]{};
    float next_level_countdown = 3.5f;
    MeshCollection* models = nullptr;
    LinkedList<BonusCapsule>* capsules = nullptr;
};

extern BonusManager g_bonusManager;
extern BonusManager g_bonusLegend;

// The model of each kind's capsule.
int BonusModelOf(int kind);

// The course of an airplane across the field (the bomber and the builder plane): a unit vector in the
// x-y plane from the clock, never quite horizontal.
gfx::Vec3 DrawAirplaneDirection();
