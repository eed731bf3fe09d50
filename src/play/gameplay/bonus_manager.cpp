/*
 * Owns the capsules in play, their models and their materials, and creates and removes capsules.
 * ReadConfig has to run before capsules are added, because AddCapsule copies the box sizes into
 * each one. LoadModels fills the materials and the mesh collection that drawing uses. Release
 * drops the capsule list but keeps the empty collection object, and LoadModels or AddCapsule makes
 * a new list when needed.
 */
#include "play/gameplay/bonus_manager.h"

#include <new>

#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/profile.h"
#include "platform/os/random.h"
#include "play/gameplay/bonus_kind.h"
#include "play/world/material.h"
#include "state/app_state.h"

BonusManager g_bonusManager;
BonusManager g_bonusLegend;

namespace {

constexpr const char* kIniFile = "data\\bonuses.ini";

// The order is fixed by BonusModelOf, which turns a kind into an index here. The shadow at index
// 20 belongs to no kind.
const char* const kModelFiles[BonusManager::kModelCount] = {
    "graphics\\models\\bonuses\\magnet.x",      "graphics\\models\\bonuses\\rocket_launcher.x",
    "graphics\\models\\bonuses\\triple.x",      "graphics\\models\\bonuses\\lamp.x",
    "graphics\\models\\bonuses\\machine_gun.x", "graphics\\models\\bonuses\\bak.x",
    "graphics\\models\\bonuses\\normal.x",      "graphics\\models\\bonuses\\large_ball.x",
    "graphics\\models\\bonuses\\increase.x",    "graphics\\models\\bonuses\\decrease.x",
    "graphics\\models\\bonuses\\boots.x",       "graphics\\models\\bonuses\\snail.x",
    "graphics\\models\\bonuses\\bomber.x",      "graphics\\models\\bonuses\\life.x",
    "graphics\\models\\bonuses\\wave.x",        "graphics\\models\\bonuses\\radar.x",
    "graphics\\models\\bonuses\\randomize.x",   "graphics\\models\\bonuses\\mill.x",
    "graphics\\models\\bonuses\\score.x",       "graphics\\models\\bonuses\\cup.x",
    "graphics\\models\\scene\\shadow.x",        "graphics\\models\\bonuses\\cold_lamp.x",
    "graphics\\models\\bonuses\\top.x",         "graphics\\models\\bonuses\\shield.x",
    "graphics\\models\\bonuses\\coin.x",        "graphics\\models\\bonuses\\coin_euro.x",
    "graphics\\models\\bonuses\\double_ball.x", "graphics\\models\\bonuses\\polyhedron.x",
    "graphics\\models\\bonuses\\satellite.x",   "graphics\\models\\bonuses\\battery.x",
};

// ARGB colours; the drawing code picks materials by their index in this table, so reordering it
// recolours the capsules.
const std::uint32_t kMaterialColours[BonusManager::kMaterialCount] = {
    0xffffffbb, 0xffffff00, 0xffffbb00, 0xffff0000, 0xff0000ff, 0xff00ffff, 0xff00ddff, 0xff0066ff,
    0xff00bbff, 0xff00ff00, 0xff00bb00, 0xff00dd00, 0xffbbbbbb, 0xff888888, 0xff444444, 0xffffffff,
};

// The kinds with the smaller height and the wider box (h_2, w_2); the others take h_1 and w_1.
bool InSecondSizeGroup(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 13:
        case 14:
        case 17:
        case 20:
        case 21:
        case 22:
        case 26:
        case 27:
        case 28:
            return true;
        default:
            return false;
    }
}

// The settings are whole numbers of tenths: 45 in the file means 4.5.
float ReadTenths(const char* key, int fallback) {
    return static_cast<float>(os::GetProfileInt("options", key, fallback, kIniFile)) * 0.1f;
}

}  // namespace

// Maps a kind to its place in kModelFiles. The magnet comes first there, which pushes kinds 0 and
// 1 up by one, and the shadow at 20 does the same to the kinds from 20 on: Missile 0 gives 1,
// FireBall 3 stays 3, ColdBall 20 gives 21, Battery 28 gives 29.
int BonusModelOf(int kind) {
    if (kind == BonusKind::Magnet) {
        return 0;
    }
    if (kind < BonusKind::Magnet || kind >= BonusKind::ColdBall) {
        return kind + 1;
    }
    return kind;
}

// The globals are built before the working folder is known: bonuses.ini is read by ReadConfig at
// start-up.
BonusManager::BonusManager()
    : models(new (std::nothrow) MeshCollection), capsules(new (std::nothrow) LinkedList<BonusCapsule>) {}

BonusManager::~BonusManager() {
    delete capsules;
    capsules = nullptr;
    delete models;
    models = nullptr;
}

void BonusManager::ReadConfig() {
    h_1 = ReadTenths("h_1", 40);
    h_2 = ReadTenths("h_2", 25);
    w_1 = ReadTenths("w_1", 45);
    w_2 = ReadTenths("w_2", 60);
}

void BonusManager::InitMaterials() {
    for (int i = 0; i < kMaterialCount; ++i) {
        MakeMaterialSpecular(materials[i], kMaterialColours[i], 0.25f);
    }
}

bool BonusManager::LoadModels() {
    InitMaterials();
    if (capsules == nullptr) {
        // Loaded again after a release.
        capsules = new (std::nothrow) LinkedList<BonusCapsule>;
    }
    if (models == nullptr) {
        return false;
    }
    for (const char* file : kModelFiles) {
        // Models are added in table order, as their index is how they are found later. The first
        // failure ends the loading with a message.
        if (!models->Add(file)) {
            os::ShowMessageBox("Could't load the bonuses models", g_app.title);
            return false;
        }
    }
    return models->RestoreAll();
}

// Appends one capsule, either placed (still, for display) or falling. The result is true even if
// memory ran out and nothing was added, so it does not tell whether a capsule exists.
bool BonusManager::AddCapsule(gfx::Device* device, float x, float y, float z, std::uint8_t kind,
                              bool placed) {
    if (capsules == nullptr) {
        // Released at shutdown: a game started again in the same process gets a new list.
        capsules = new (std::nothrow) LinkedList<BonusCapsule>;
        if (capsules == nullptr) {
            return true;
        }
    }
    auto* c = new (std::nothrow) BonusCapsule;
    if (c == nullptr) {
        return true;
    }
    // The z argument is not used: a capsule starts at height 0.
    c->position = gfx::Vec3(x, y, 0.0f);
    if (placed) {
        c->direction = gfx::Vec3(0.0f, 0.0f, 0.0f);
        c->hops_total = c->hops_left = 0;
        c->scale = 0.85f;
        c->state = CapsuleState::Placed;
    } else {
        c->direction = gfx::Vec3(0.0f, -1.0f, 0.0f);
        // A falling capsule starts at a quarter of its size with all nine hops ahead of it.
        c->hops_total = c->hops_left = 9;
        c->scale = 0.25f;
        c->state = CapsuleState::Falling;
    }
    c->kind = c->shown_kind = kind;
    os::Srand(os::Milliseconds() * os::Milliseconds());
    // A falling capsule gets a speed from 11 to 15, never 0; DrawCapsule takes a speed of 0 as the
    // sign of a placed one.
    c->fall_speed = placed ? 0.0f : static_cast<float>(15 - os::Rand() % 5);
    // A kind past the catalogue is still appended, but no box size is assigned to it here.
    if (kind < kBonusKindCount) {
        const bool second = InSecondSizeGroup(kind);
        c->height = second ? h_2 : h_1;
        c->width = second ? w_2 : w_1;
    }
    capsules->Append(c);
    return true;
}

void BonusManager::DropBonus(gfx::Device* device, float x, float y, float z, std::int32_t kind, bool placed) {
    // A block without a bonus passes -1; a value past the catalogue would be cut to a byte.
    if (kind < 0 || kind >= kBonusKindCount) {
        return;
    }
    AddCapsule(device, x, y, z, static_cast<std::uint8_t>(kind), placed);
}

// Removes at most one dead capsule per call, so several dead ones take several calls. Returning at
// once also means the loop never steps on from a removed node.
void BonusManager::RemoveFirstDead() {
    if (capsules == nullptr) {
        return;
    }
    for (ListNode<BonusCapsule>* node = capsules->head; node != nullptr; node = node->next) {
        if (node->value->state == CapsuleState::Dead) {
            capsules->Remove(node);
            return;
        }
    }
}

// Empties the list but keeps it, unlike Release, which deletes it.
void BonusManager::Clear() {
    if (capsules != nullptr) {
        capsules->Clear();
    }
}

void BonusManager::InvalidateModels() {
    if (models != nullptr) {
        models->InvalidateAll();
    }
}

void BonusManager::RestoreModels() {
    if (models != nullptr) {
        // The result is dropped here, whereas LoadModels passes it on to its caller.
        models->RestoreAll();
    }
}

void BonusManager::Release() {
    if (models != nullptr) {
        models->DestroyAll();
    }
    delete capsules;
    // The null pointer is what the other methods test for, so drawing, clearing and removing do
    // nothing after a release.
    capsules = nullptr;
}
