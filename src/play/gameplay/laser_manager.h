#pragma once
// Every laser beam in flight: updated each fixed step, at most one spent beam removed per step, drawn
// in the point-sprite pass.
#include <cstdint>

#include "engine/linked_list.h"
#include "platform/gfx/device.h"
#include "play/gameplay/laser_beam.h"

class LaserManager {
public:
    LaserManager();
    ~LaserManager();
    LaserManager(const LaserManager&) = delete;
    LaserManager& operator=(const LaserManager&) = delete;

    bool Init(gfx::Device* device);
    bool Add(gfx::Device* device, const gfx::Vec3& start, const gfx::Vec3& end, Block* target);
    // Both towers' beams at a lost ball, tied to it: the ball is removed once, with the pair's last beam.
    bool AddLostBallPair(gfx::Device* device, const gfx::Vec3& first_start, const gfx::Vec3& second_start,
                         const gfx::Vec3& end, const Ball* ball);
    void Update(float dt);
    void RemoveExpired();
    bool Draw(gfx::Device* device);
    bool Clear();
    bool Release();

    std::int32_t colour_index = 0;
    std::int32_t count = 0;
    LinkedList<LaserBeam>* beams = nullptr;

private:
    LaserBeam* Create(const gfx::Vec3& start, const gfx::Vec3& end, Block* target);
    std::int32_t next_pair_ = 0;
};

extern LaserManager g_lasers;
