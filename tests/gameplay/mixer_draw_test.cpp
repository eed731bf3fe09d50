// The mixers on the recording device: each kind's parts, the bob of game mixers, and the parts that
// keep the previous part's material and transform.
#include "mixer_fixture.h"

namespace {

class MixerDrawTest : public MixerTest {
public:
    void SetUp() override {
        MixerTest::SetUp();
        os::SetBaseFolder(KORVALINTH_GAME_DIR);
        ASSERT_TRUE(g_mixers.Load());
    }
    void TearDown() override {
        g_mixers.Release();
        MixerTest::TearDown();
    }

    // The draw used material `m` (its diffuse colour).
    static bool SameMaterial(const gfx::DrawRecord& a, const gfx::Material& m) {
        return a.material.diffuse.r == m.diffuse.r && a.material.diffuse.g == m.diffuse.g &&
               a.material.diffuse.b == m.diffuse.b;
    }
};

TEST_F(MixerDrawTest, EachKindDrawsItsPartsAndOnlyGameMixersBob) {
    const int parts[Mixer::kKinds] = {4, 4, 10, 2, 3, 3};
    for (int kind = 0; kind < Mixer::kKinds; ++kind) {
        for (const std::uint8_t placed : {0, 1}) {
            g_mixers.Clear();
            Mixer& m = AddMixer(10.0f, 20.0f, {1, 0, 0}, g_mixers, kind, placed);
            m.bob_pulse = 1.5f;
            m.angles = gfx::Vec3(0.3f, 0.7f, 1.1f);
            device->draws.clear();
            g_mixers.Draw(device);
            ASSERT_EQ(device->draws.size(), static_cast<std::size_t>(parts[kind])) << kind;
            // Every part turns about z through the mixer's centre, which no rotation moves.
            const float z = m.position.z - (placed != 0 ? 0.0f : 1.5f);
            const gfx::DrawRecord& last = device->draws.back();
            EXPECT_FLOAT_EQ(last.world.m[3][0], 10.0f) << kind;
            EXPECT_FLOAT_EQ(last.world.m[3][1], 20.0f) << kind;
            EXPECT_FLOAT_EQ(last.world.m[3][2], z) << kind << " placed " << int(placed);
        }
    }
    // A kind the table does not know is drawn as kind 0.
    g_mixers.Clear();
    const Mixer& unknown = AddMixer(0, 0, {1, 0, 0}, g_mixers, 9);
    EXPECT_EQ(unknown.kind, 0);
    EXPECT_EQ(unknown.parts, 4);
    EXPECT_EQ(device->draws.back().State(gfx::RS_ALPHABLENDENABLE), 1u);
    std::uint32_t blending = 1;
    device->GetRenderState(gfx::RS_ALPHABLENDENABLE, &blending);
    EXPECT_EQ(blending, 0u) << "blending off afterwards";
}

TEST_F(MixerDrawTest, PartsMarkedAsBeforeKeepThePreviousMaterialAndTransform) {
    const gfx::Material* materials = g_mixers.materials;  // blue, red, yellow, green
    Mixer& m = AddMixer(0, 0, {1, 0, 0}, g_mixers, 1);
    m.shift_pulse = 2.0f;
    device->draws.clear();
    g_mixers.Draw(device);
    ASSERT_EQ(device->draws.size(), 4u);
    EXPECT_TRUE(SameMaterial(device->draws[0], materials[2]));
    EXPECT_TRUE(SameMaterial(device->draws[1], materials[2])) << "kind 1's second shell stays yellow";
    EXPECT_TRUE(SameMaterial(device->draws[2], materials[1]));
    EXPECT_TRUE(SameMaterial(device->draws[3], materials[0]));
    // The two shells slide apart along x by the shift pulse.
    EXPECT_FLOAT_EQ(device->draws[0].world.m[3][0], 2.0f);
    EXPECT_FLOAT_EQ(device->draws[1].world.m[3][0], -2.0f);

    g_mixers.Clear();
    Mixer& wheel = AddMixer(0, 0, {1, 0, 0}, g_mixers, 2);
    wheel.angles = gfx::Vec3(0.3f, 0.7f, 1.1f);
    device->draws.clear();
    g_mixers.Draw(device);
    ASSERT_EQ(device->draws.size(), 10u);
    for (int part = 5; part < 10; ++part) {
        EXPECT_TRUE(SameMaterial(device->draws[part], materials[1])) << part;
        EXPECT_EQ(device->draws[part].world, device->draws[4].world) << part;
    }
    EXPECT_NE(device->draws[4].world, device->draws[0].world);
}

}  // namespace
