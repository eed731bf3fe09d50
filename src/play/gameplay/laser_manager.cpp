/*
 * Owns the beams in flight and ties pairs of them to lost balls. New beams pass through Create,
 * which appends only those that initialised; Update then moves all of them before RemoveExpired
 * takes out at most one. A beam's hit happens inside its own update, while the removal of a lost
 * ball waits here for the last beam of its pair. The list may be null, after a failed allocation
 * or Release, and the methods check for that.
 */
#include "play/gameplay/laser_manager.h"

#include <new>

#include "platform/os/message_box.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/field_drawing.h"
#include "state/app_state.h"

LaserManager g_lasers;

LaserManager::LaserManager() : beams(new (std::nothrow) LinkedList<LaserBeam>) {}

LaserManager::~LaserManager() {
    delete beams;
}

bool LaserManager::Init(gfx::Device* /*device*/) {
    return true;
}

// The list owns the returned beam, so callers may fill in its fields but must not delete it. The
// colour index is read at this moment; changing it later leaves flying beams as they are.
LaserBeam* LaserManager::Create(const gfx::Vec3& start, const gfx::Vec3& end, Block* target) {
    if (beams == nullptr) {
        return nullptr;
    }
    auto* beam = new (std::nothrow) LaserBeam;
    if (beam == nullptr || !beam->Init(start, end, target, colour_index)) {
        delete beam;
        os::ShowMessageBox("Can't create explosion", g_app.title);
        return nullptr;
    }
    beams->Append(beam);
    ++count;
    return beam;
}

bool LaserManager::Add(gfx::Device* /*device*/, const gfx::Vec3& start, const gfx::Vec3& end, Block* target) {
    return Create(start, end, target) != nullptr;
}

bool LaserManager::AddLostBallPair(gfx::Device* /*device*/, const gfx::Vec3& first_start,
                                   const gfx::Vec3& second_start, const gfx::Vec3& end, const Ball* ball) {
    // Numbers start at 1, which keeps them apart from the 0 that unpaired beams carry.
    const std::int32_t pair = ++next_pair_;
    bool added = false;
    for (const gfx::Vec3* from : {&first_start, &second_start}) {
        // If only one beam can be made, it forms the pair alone and still takes the ball with it.
        if (LaserBeam* beam = Create(*from, end, nullptr)) {
            beam->lost_ball = ball;
            beam->pair = pair;
            added = true;
        }
    }
    return added;
}

void LaserManager::Update(float dt) {
    if (beams == nullptr) {
        return;
    }
    for (ListNode<LaserBeam>* node = beams->head; node != nullptr; node = node->next) {
        node->value->Update(dt);
    }
    RemoveExpired();
}

void LaserManager::RemoveExpired() {
    if (beams == nullptr) {
        return;
    }
    ListNode<LaserBeam>* spent = beams->head;
    // Takes the first spent beam in list order; a second one spent in the same step waits for the
    // next call.
    while (spent != nullptr && !spent->value->Spent()) {
        spent = spent->next;
    }
    if (spent == nullptr) {
        return;
    }
    const LaserBeam& beam = *spent->value;
    if (beam.target == nullptr && beam.lost_ball != nullptr) {
        // The ball goes with the last beam of its pair, however the pair's removals interleave with
        // other beams'.
        bool partner_left = false;
        for (ListNode<LaserBeam>* node = beams->head; node != nullptr; node = node->next) {
            // The spent beam carries the same number, so it must be left out or it would count as
            // its own partner.
            partner_left = partner_left || (node != spent && node->value->pair == beam.pair);
        }
        if (!partner_left) {
            g_ballManager.RemoveLostBall(beam.lost_ball);
            // Only an arrival raises the towers' flag again; a pair that ran out of life before it got
            // there would leave any other lost ball unshot and the game waiting on it for ever.
            if (!beam.arrived) {
                g_laserTowers.lost_ball_shot = 1;
            }
        }
    }
    // Must stay last, because `beam` refers to the object inside this node.
    beams->Remove(spent);
    if (count > 0) {
        --count;
    }
}

bool LaserManager::Draw(gfx::Device* device) {
    if (device == nullptr || beams == nullptr) {
        return true;
    }
    // The point-sprite states and the texture are set once for all beams and restored after the
    // last.
    SetPointSpriteStates(device);
    device->SetTexture(0, g_sceneTextures.sprite);
    for (ListNode<LaserBeam>* node = beams->head; node != nullptr; node = node->next) {
        node->value->Draw(device);
    }
    RestorePointSpriteStates(device);
    return true;
}

// Drops beams without their effects: no block is hit and no lost ball is removed.
bool LaserManager::Clear() {
    if (beams != nullptr) {
        beams->Clear();
    }
    count = 0;
    return true;
}

// Nulling the pointer keeps the destructor from deleting the list twice and makes later Create
// calls return null.
bool LaserManager::Release() {
    Clear();
    delete beams;
    beams = nullptr;
    return true;
}
