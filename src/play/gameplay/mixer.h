#pragma once
// The flying enemies: spinning, pulsing bodies of coloured parts that leave the generator blocks, drift
// across the field, bounce off the walls, the blocks and each other, and die on the balls, the shots,
// the machine and the safety net. Two sets exist: g_mixers, the game's, and g_helpMixers, one
// motionless mixer of each kind for the help page about blocks.
#include <cstdint>
#include <vector>

#include "engine/linked_list.h"
#include "engine/mesh_collection.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"
#include "play/world/collision.h"

struct Mixer {
    static constexpr int kKinds = 6;
    // StepApart's mode when the other object is a mixer, the only one in use.
    static constexpr int kApartFromMixer = 4;

    // Backs the mixer out along its direction, 0.005 x step_speed a step, until it no longer overlaps
    // `other` or 200 steps have passed; gives the steps taken. Other modes take no step.
    int StepApart(int mode, const Mixer& other);
    // Clears `alive` with a burst at `burst_at` and sound 1. True only for the death of a live game
    // mixer, that is a kill to count: a dead one cannot die twice, and a help-page mixer's death counts
    // nothing.
    bool Die(gfx::Device* device, const gfx::Vec3& burst_at);
    Sphere AsSphere() const { return {position.x, position.y, position.z, radius}; }

    gfx::Vec3 position;
    float radius = 5.5f;
    gfx::Vec3 direction;  // unit vector, 20 units per second
    gfx::Vec3 angles;     // spin, radians
    float scale_pulse = 1.0f;
    float shift_pulse = 0.0f;
    float bob_pulse = 0.0f;
    float scale_pulse_direction = 1.0f;
    float shift_pulse_direction = 1.0f;
    float bob_pulse_direction = 1.0f;
    std::uint8_t placed = 0;  // a help-page mixer: keeps its z, does not bob, never collides
    float step_speed = 10.0f;
    std::uint8_t alive = 1;
    std::int32_t kind = 0;   // 0..5, also the id of its model
    std::int32_t parts = 0;  // model subsets drawn
};

class MixerSet {
public:
    static constexpr std::uint32_t kBurstColour = 0xFFFFBB00u;
    static constexpr int kKillScore = 200;

    MixerSet() = default;
    ~MixerSet() = default;
    MixerSet(const MixerSet&) = delete;
    MixerSet& operator=(const MixerSet&) = delete;

    // The four materials, then the six models; false (with a message box) when a model record cannot
    // be added, else whether every model reached the device.
    bool Load();
    // A kind above 5 is taken as 0. A placed mixer sits at the given z plus its kind's offset, any
    // other at the offset alone. Nothing is added when memory runs out.
    void Spawn(std::int32_t kind, const gfx::Vec3& direction, const gfx::Vec3& position, std::uint8_t placed);
    // One step: every mixer moves (when `move`), spins and pulses; the live game mixers then meet the
    // walls, the floor or the net, each other, the machine and the blocks of layers 0 and 1, and the
    // dead are swept out, one RemoveDeadMixer per kill.
    void Update(gfx::Device* device, float dt, bool move);
    // Counts one kill and takes the first dead mixer out with its score, "+200", debris and sound; every
    // fourth kill drops a score capsule. The field's enemies_out falls by one.
    void RemoveDeadMixer();
    void Clear();
    void Draw(gfx::Device* device);
    // Material and world transform of one part; `transform` holds what the previous part left.
    void DrawMixer(gfx::Device* device, const Mixer& mixer, int part, const gfx::Matrix& placement,
                   gfx::Matrix& transform);
    void Release();

    gfx::Material materials[4] = {};  // blue, red, yellow, green
    MeshCollection meshes;
    std::int32_t kill_count = 0;
    LinkedList<Mixer> mixers;

private:
    // The faces of one block a mixer bounces off, copied once per Update.
    struct BlockFaces {
        float left, right, bottom, top;
    };
    void CollectBlockFaces();
    // True when the mixer died inside a block.
    bool BounceOffBlocks(gfx::Device* device, Mixer& mixer);
    // Bounces the node's mixer off every live one after it; true when it died backing out of one.
    bool MeetOthers(gfx::Device* device, ListNode<Mixer>* node);

    std::vector<BlockFaces> block_faces_;
};

extern MixerSet g_mixers;
extern MixerSet g_helpMixers;
