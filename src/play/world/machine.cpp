/*
 * Sets up and tears down the player's machine and keeps its width, control speeds and charged-shot
 * state. LoadModels fills the model collection, the particle buffer and the materials, and Release
 * empties them again, so the two can alternate. The shot list exists from construction until
 * Release, and the methods here that touch it after that test for null. A width change takes two
 * stages: StepWidth counts the step and queues its size, then AnimateWidth plays it out over later
 * calls.
 */
#include "play/world/machine.h"

#include <new>

#include "platform/os/message_box.h"
#include "platform/os/profile.h"
#include "play/world/material.h"
#include "state/app_state.h"

Machine g_machine;

namespace {

constexpr const char* kIniFile = "data\\rockets.ini";

// The position in this table is the model id, so entries 7, 8 and 12 must stay the three ball
// models that ModelId names. An entry too few would leave a null path for LoadModels to pass on.
const char* const kModelFiles[Machine::kModelCount] = {
    "graphics\\models\\machine\\rocket.x",
    "graphics\\models\\machine\\pad.x",
    "graphics\\models\\machine\\upgrade_launcher.x",
    "graphics\\models\\machine\\upgrade_gun.x",
    "graphics\\models\\machine\\upgrade_machine_gun.x",
    "graphics\\models\\machine\\upgrade_ion_cannon.x",
    "graphics\\models\\machine\\blade.x",
    "graphics\\models\\scene\\ball_1.x",
    "graphics\\models\\scene\\ball_2.x",
    "graphics\\models\\scene\\skybox_cube.x",
    "graphics\\models\\scene\\skybox_sphere.x",
    "graphics\\models\\scene\\plane.x",
    "graphics\\models\\scene\\ball_3.x",
    "graphics\\models\\scene\\dot.x",
    "graphics\\models\\scene\\tower.x",
    "graphics\\models\\scene\\tower_base.x",
    "graphics\\models\\scene\\single_missile.x",
    "graphics\\models\\scene\\shell.x",
    "graphics\\models\\scene\\bullet.x",
    "graphics\\models\\scene\\mill.x",
    "graphics\\models\\scene\\airplane.x",
    "graphics\\models\\scene\\bomb.x",
    "graphics\\models\\scene\\line.x",
    "graphics\\models\\scene\\airplane_1.x",
    "graphics\\models\\scene\\parachute.x",
    "graphics\\models\\scene\\splinter_1.x",
    "graphics\\models\\scene\\splinter_2.x",
    "graphics\\models\\scene\\splinter_3.x",
    "graphics\\models\\scene\\splinter_4.x",
    "graphics\\models\\scene\\target_line.x",
    "graphics\\models\\scene\\beam.x",
    "graphics\\models\\scene\\rings.x",
};

// Entry i colours materials[i], so the order matters.
const std::uint32_t kMaterialColours[Machine::kMaterialCount] = {
    0xFFFFEE00, 0xFFFFD000, 0xFFFFBB00, 0xFF0044FF, 0xFF00BB00, 0xFF880000, 0xFFFF2200,
    0xFFFF2200, 0xFFFF2200, 0x88FF2200, 0xFFFFFF00, 0xFFDDDDDD, 0xFFDDDDDD, 0xFFDDDDDD,
    0xFF00FF00, 0xFF888888, 0xFFDDDDDD, 0xFFBBBBFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000,
    0xFF00FFFF, 0xFFFFDD00, 0xFF222222, 0x88FFFFFF, 0x8800FF00, 0xFFFFFF00, 0xFF0000FF,
    0xFF111111, 0x8800FFFF, 0x0000FFFF, 0xFF00FFFF, 0xFFFFFFFF, 0xFFBBFFFF,
};

// A tenth of the key's value; a value that would make a divisor zero keeps the default.
float ReadTenths(const char* key, int fallback, bool divisor) {
    const float value = static_cast<float>(os::GetProfileInt("config", key, fallback, kIniFile)) * 0.1f;
    // The exact comparison is enough, because only a stored integer 0 gives 0.0f here.
    return divisor && value == 0.0f ? static_cast<float>(fallback) * 0.1f : value;
}

}  // namespace

// The global is built before the working folder is known: rockets.ini is read by ReadConfig at start-up.
Machine::Machine() : models(&own_models_), shots(new (std::nothrow) LinkedList<Shot>) {}

void Machine::ReadConfig() {
    half_height = ReadTenths("height", 14, false);
    base_half_width = ReadTenths("base_width", 150, true);
    // The width starts at the base while width_steps and pending_width stay as they are, so this
    // belongs before the first StepWidth.
    half_width = base_half_width;
    width_step = ReadTenths("delta_width", 20, true);
    max_half_width = ReadTenths("max_width", 200, false);
    min_half_width = ReadTenths("min_width", 40, false);
    change_speed = ReadTenths("change_speed", 200, false);
    delta_time = ReadTenths("delta_time", 100, false);
    pad_scale = base_half_width * 0.1f;
}

Machine::~Machine() {
    // The shots go first; the model collection, a member, follows.
    delete shots;
    shots = nullptr;
}

// The leading :: picks the free function; without it the method would call itself.
void Machine::MakeMaterial(gfx::Material& material, std::uint32_t argb) {
    ::MakeMaterial(material, argb);
}

void Machine::MakeMaterialSpecular(gfx::Material& material, std::uint32_t argb, float level) {
    ::MakeMaterialSpecular(material, argb, level);
}

void Machine::InitMaterials() {
    for (int i = 0; i < kMaterialCount; ++i) {
        MakeMaterial(materials[i], kMaterialColours[i]);
    }
    MakeMaterial(net_material, 0x44000000u);
    MakeMaterial(aim_material, 0x88FF0000u);
}

bool Machine::LoadModels() {
    if (models == nullptr) {
        return false;
    }
    if (shots == nullptr) {
        // Loaded again after a release.
        shots = new (std::nothrow) LinkedList<Shot>;
    }
    for (const char* file : kModelFiles) {
        // The first failure ends loading: models already added stay in the collection, and the
        // particle buffer and materials are not set up.
        if (!models->Add(file)) {
            os::ShowMessageBox("Could't load the machine models", g_app.title);
            return false;
        }
    }
    models->RestoreAll();
    emitter.CreateBuffer(g_app.device);
    InitMaterials();
    return true;
}

void Machine::SetPosition(float x, float y, float z) {
    position = gfx::Vec3(x, y, z);
}

// The limit test uses the current half_width, which lags behind width_steps while an animation
// runs. The queued amount is a share of the base width: a step of 2 on a base of 15 adds 2/15,
// about 0.133.
void Machine::StepWidth(bool wider) {
    const float inverse = 1.0f / width_step;
    if (!wider) {
        if ((min_half_width - half_width) * inverse < static_cast<float>(width_steps)) {
            --width_steps;
            pending_width -= width_step / base_half_width;
        }
        return;
    }
    if ((max_half_width - half_width) * inverse + 2.0f > static_cast<float>(width_steps)) {
        ++width_steps;
        pending_width += width_step / base_half_width;
    }
}

void Machine::AnimateWidth(float dt) {
    const float s = dt * change_speed;
    // Recomputing from the whole step count removes the overshoot of the last call, so errors do
    // not build up over many changes.
    const auto settle = [this] {
        pending_width = 0.0f;
        half_width = base_half_width + static_cast<float>(width_steps) * width_step;
        pad_scale = half_width / base_half_width;
    };
    // With change_speed 20 and dt 0.001, s is 0.02 and half_width grows by 0.3 a call; a queued
    // 0.133 is used up on the seventh call and 15 settles at 17. Opposite requests cancel in
    // pending_width, so its sign gives the direction.
    if (pending_width > 0.0f) {
        pad_scale += s;
        half_width += s * base_half_width;
        pending_width -= s;
        if (pending_width <= 0.0f) {
            settle();
        }
    } else if (pending_width < 0.0f) {
        pad_scale -= s;
        half_width -= s * base_half_width;
        pending_width += s;
        if (pending_width >= 0.0f) {
            settle();
        }
    }
}

void Machine::ApplyControlSettings(int key_setting, int mouse_setting_) {
    key_speed_setting = key_setting;
    mouse_setting = mouse_setting_;
    // Sliders of 0..100 give 100..300 here and 0.2..1.0 for the mouse; values outside are not
    // clamped.
    key_speed = 100.0f + 2.0f * static_cast<float>(key_speed_setting);
    mouse_factor = 0.2f + 0.008f * static_cast<float>(mouse_setting);
}

void Machine::ClearShots() {
    if (shots != nullptr) {
        shots->Clear();
    }
    emitter.Clear();
}

void Machine::ResetChargedShot(int pieces) {
    charge_bounces = 0;
    charge_blast_pending = 0;
    interval_pending = 0;
    charge_shake_direction = 1.0f;
    charge_shake = 0.0f;
    charge_pieces = pieces;
    ring_alpha = 1.0f;
    charge_display = 20.0f;
    // Only a full charge restarts the pulse; with fewer pieces the pulse fields keep their old
    // values.
    if (pieces == 3) {
        charge_pulse = 1.0f;
        charge_pulse_direction = -1.0f;
    }
}

void Machine::Release() {
    if (models != nullptr) {
        // This empties whichever collection models points to, a lent one included, and the pointer
        // stays for the next LoadModels.
        models->DestroyAll();
    }
    if (shots != nullptr) {
        shots->Clear();
    }
    emitter.Clear();
    emitter.Release();
    delete shots;
    // Null tells LoadModels to allocate a new list and makes the destructor's later delete
    // harmless.
    shots = nullptr;
}
