// Still block passes drawn a batch at a time: what shares a draw, what is drawn alone, and the order the
// picture needs; and on the GL device the batched picture against the one drawn pass by pass, and with the
// back faces left out before the draw against the one the device culls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../../bench/offscreen_device.h"
#include "field_draw_fixture.h"
#include "platform/gfx/texture.h"
#include "play/world/field_drawing.h"
#include "play/world/level_file.h"

namespace {

using FieldBatchesTest = FieldDrawFixture;

std::uint32_t Rgb(const gfx::Material& m) {
    auto c = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    return (c(m.diffuse.r) << 16) | (c(m.diffuse.g) << 8) | c(m.diffuse.b);
}

std::vector<std::uint32_t> Colours(const std::vector<gfx::DrawRecord>& draws) {
    std::vector<std::uint32_t> colours;
    for (const gfx::DrawRecord& d : draws) {
        colours.push_back(Rgb(d.material));
    }
    return colours;
}

TEST_F(FieldBatchesTest, StillPassesShareOneDrawPerMaterialAndTexture) {
    for (int c = 0; c < 4; ++c) {
        Add(c, 0, 0, 0xFF336699);
    }
    for (int c = 0; c < 3; ++c) {
        Add(c, 1, 0, 0xFF993366);
    }
    Block* shelled = Add(5, 0, 0, 0xFF336699, 19);
    shelled->type = 59;
    shelled->passes = 3;
    Block* other_cell = Add(6, 0, 0, 0xFF336699);
    other_cell->texture_cell_x = 3;

    const auto first = Frame();
    ASSERT_EQ(first.size(), 11u) << "every pass alone at first";
    EXPECT_EQ(Frame().size(), 11u) << "a pass joins a batch once it looked the same in two frames";
    const auto batched = Frame();
    const std::vector<std::uint32_t> drawn = Colours(batched);
    const std::set<std::uint32_t> colours(drawn.begin(), drawn.end());
    EXPECT_EQ(batched.size(), 5u) << "two colours, lavender, green, and the colour on another cell";
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x336699, 0x993366, 0xBBBBFF, 0x00FF00}));
    EXPECT_EQ(Triangles(batched), Triangles(first));
    const gfx::Matrix camera = CameraRotation();
    for (const gfx::DrawRecord& d : batched) {
        EXPECT_EQ(d.world, camera) << "placed already: the camera's rotation alone";
    }
    const auto on_cell_3 = std::count_if(batched.begin(), batched.end(), [](const gfx::DrawRecord& d) {
        return std::fabs(d.texture0.m[2][0] - 3 * 0.125f) < 1e-6f;
    });
    EXPECT_EQ(on_cell_3, 1) << "a texture cell of its own";
    EXPECT_EQ(Frame().size(), 5u) << "and so on while nothing changes";
}

TEST_F(FieldBatchesTest, APassThatChangesIsDrawnAloneAndItsCopySkipped) {
    std::vector<Block*> row;
    for (int c = 0; c < 5; ++c) {
        row.push_back(Add(c, 0, 0, 0xFF336699));
    }
    Block* spinner = Add(7, 0, 0, 0xFF336699, 14);
    for (int f = 0; f < 3; ++f) {
        spinner->spin_angle += 0.1f;
        Frame();
    }
    spinner->spin_angle += 0.1f;
    const auto still = Frame();
    ASSERT_EQ(still.size(), 2u) << "the row in one draw, the spinning block alone";
    const std::uint32_t all = Triangles(still);

    row[2]->SetColour(0xFF00CC00);
    const auto changed = Frame();
    EXPECT_EQ(Triangles(changed), all) << "its old copy is skipped";
    const auto alone = std::find_if(changed.begin(), changed.end(),
                                    [](const gfx::DrawRecord& d) { return Rgb(d.material) == 0x00CC00; });
    ASSERT_NE(alone, changed.end());
    EXPECT_NE(alone->world, CameraRotation()) << "drawn on its own, in its place";
    Frame();
    const auto settled = Frame();
    EXPECT_EQ(Triangles(settled), all);
    const auto joined = std::find_if(settled.begin(), settled.end(),
                                     [](const gfx::DrawRecord& d) { return Rgb(d.material) == 0x00CC00; });
    ASSERT_NE(joined, settled.end());
    EXPECT_EQ(joined->world, CameraRotation()) << "in a batch of its new colour";

    // A destroyed block that is no longer shown: the batch draws the others only.
    row[4]->hits = 0;
    row[4]->visible_when_destroyed = 0.0f;
    const auto gone = Frame();
    EXPECT_EQ(Triangles(gone), all - alone->primitive_count);
}

TEST_F(FieldBatchesTest, ABlocksPassesKeepTheirOrder) {
    // A block's shells meet its body at equal depth, where the pass drawn later shows.
    std::vector<Block*> shelled;
    for (int row : {0, 9}) {
        Block* b = Add(4, row, 0, 0xFF336699, 19);
        b->type = 59;
        b->passes = 3;
        shelled.push_back(b);
    }
    Frame();
    Frame();
    EXPECT_EQ(Colours(Frame()), (std::vector<std::uint32_t>{0x336699, 0xBBBBFF, 0x00FF00}));
    // Its body changes while its shells stay: the whole block is drawn alone, in its order.
    shelled[1]->SetColour(0xFFCC8800);
    const auto draws = Frame();
    const gfx::Matrix camera = CameraRotation();
    std::vector<std::uint32_t> alone;
    for (const gfx::DrawRecord& d : draws) {
        if (d.world != camera) {
            alone.push_back(Rgb(d.material));
        }
    }
    EXPECT_EQ(alone, (std::vector<std::uint32_t>{0xCC8800, 0xBBBBFF, 0x00FF00}));
}

// The scene keeps what DrawStill draws while the field stands still: the batched opaque passes that lead
// the field's order, but never water, whose texture scrolls every frame. DrawMoving draws the rest, and
// the two draw what Draw does.
TEST_F(FieldBatchesTest, WaterIsNeverAmongTheStillPasses) {
    for (int c = 0; c < 3; ++c) {
        Add(c, 0, 0, 0xFF336699);
    }
    for (int c = 4; c < 6; ++c) {
        Add(c, 0, 0, 0xFF336699)->texture_cell_x = 87;
    }
    Frame();
    Frame();
    const auto whole = Frame();
    auto is_water = [](const gfx::DrawRecord& d) { return d.texture0.m[0][0] == 1.0f; };
    ASSERT_EQ(std::count_if(whole.begin(), whole.end(), is_water), 1) << "the water shares a batch";

    device_->draws.clear();
    g_playField.PrepareDraw(0.0f, true);
    g_playField.DrawStill();
    const auto still = device_->draws;
    device_->draws.clear();
    g_playField.DrawStill();
    EXPECT_EQ(device_->draws.size(), still.size()) << "the same again in a frame";
    device_->draws.clear();
    g_playField.DrawMoving();
    const auto moving = device_->draws;

    ASSERT_FALSE(still.empty());
    EXPECT_EQ(std::count_if(still.begin(), still.end(), is_water), 0);
    EXPECT_EQ(std::count_if(moving.begin(), moving.end(), is_water), 1);
    EXPECT_EQ(Triangles(still) + Triangles(moving), Triangles(whole));
}

// What a draw shows, without the buffers it reads (each run makes its own).
struct Shown {
    std::uint32_t primitives, start, colour;
    gfx::Matrix world, texture;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> ShownBy(const std::vector<gfx::DrawRecord>& draws) {
    std::vector<Shown> shown;
    for (const gfx::DrawRecord& d : draws) {
        shown.push_back({d.primitive_count, d.start, Rgb(d.material), d.world, d.texture0});
    }
    return shown;
}

// The scene may draw the still part of a frame twice (once to see whether its kept copy still holds):
// drawing either part of the plan again draws the same, and the frames after come out as if each had
// been drawn once, through a change of colour, a spinning block and the camera turning and resting.
TEST_F(FieldBatchesTest, DrawingAPartAgainDrawsTheSameAndChangesNothing) {
    auto run = [&](int times) {
        g_playField.Clear();
        g_cameraPitch = -0.4f;
        for (int c = 0; c < 3; ++c) {
            Add(c, 0, 0, 0xFF336699);
        }
        Add(3, 0, 0, 0x80CC8800);
        Add(4, 0, 0, 0xFF336699)->texture_cell_x = 87;
        Add(5, 0, 0, 0xFF336699);
        Block* spinner = Add(7, 0, 0, 0xFF336699, 14);
        Block* changing = Add(1, 4, 0, 0xFF993366);
        std::vector<std::vector<Shown>> frames;
        for (int f = 0; f < 9; ++f) {
            spinner->spin_angle += 0.1f;
            if (f == 3) {
                changing->SetColour(0xFF00CC00);
                g_cameraPitch = 0.3f;
            }
            g_playField.PrepareDraw(0.0f, true);
            std::vector<Shown> frame;
            for (const bool still : {true, false}) {
                std::vector<Shown> first;
                for (int t = 0; t < times; ++t) {
                    device_->draws.clear();
                    still ? g_playField.DrawStill() : g_playField.DrawMoving();
                    if (t == 0) {
                        first = ShownBy(device_->draws);
                    } else {
                        EXPECT_EQ(ShownBy(device_->draws), first) << "frame " << f << (still ? " still" : "");
                    }
                }
                frame.insert(frame.end(), first.begin(), first.end());
            }
            frames.push_back(frame);
        }
        EXPECT_GT(g_playField.draw_plan.batched_passes, 0);
        EXPECT_GT(g_playField.draw_plan.still, 0u);
        return frames;
    };
    const auto once = run(1);
    EXPECT_EQ(run(3), once);
}

TEST_F(FieldBatchesTest, ABlockWithAMovingPartStaysOutOfTheBatches) {
    Add(4, 0, 0);
    Block* turning = Add(4, 4, 0, 0xFF336699, 19);
    turning->type = 100;  // its second part turns
    turning->passes = 2;
    Add(4, 9, 0);
    for (int f = 0; f < 3; ++f) {
        turning->spin_angle += 0.1f;
        Frame();
    }
    turning->spin_angle += 0.1f;
    EXPECT_EQ(Frame().size(), 3u) << "the two still blocks in one draw, the turning block's two passes alone";
}

TEST_F(FieldBatchesTest, SeeThroughPassesKeepTheirPlace) {
    Add(0, 0, 0, 0xFF336699);
    Add(1, 0, 0, 0x80CC8800);
    Add(2, 0, 0, 0x80CC8800);
    Add(3, 0, 0, 0xFF336699);
    Add(4, 0, 0, 0xFF336699);
    Frame();
    Frame();
    EXPECT_EQ(Colours(Frame()), (std::vector<std::uint32_t>{0x336699, 0xCC8800, 0x336699}))
        << "the opaque block before the see-through pair, the pair in one draw, the two opaque after it";
}

TEST_F(FieldBatchesTest, WithoutTheDepthTestTheFieldsOrderStays) {
    Add(0, 0, 0, 0xFF336699);
    Add(1, 0, 0, 0xFF993366);
    Add(2, 0, 0, 0xFF336699);
    Frame();
    Frame();
    EXPECT_EQ(Frame().size(), 2u) << "opaque passes go batch by batch";
    device_->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_FALSE);
    const auto ordered = Frame(0.0f, false);
    device_->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
    EXPECT_EQ(Colours(ordered), (std::vector<std::uint32_t>{0x336699, 0x993366, 0x336699}));
}

// The place of the first vertex the last draw read.
gfx::Vec3 FirstVertexDrawn(gfx::NullDevice* device, const gfx::DrawRecord& draw) {
    const gfx::DeviceState& state = device->state();
    void* indices = nullptr;
    void* vertices = nullptr;
    EXPECT_EQ(state.indices->Lock(0, 0, &indices, gfx::LOCK_READONLY), gfx::S_OK);
    EXPECT_EQ(state.stream->Lock(0, 0, &vertices, gfx::LOCK_READONLY), gfx::S_OK);
    const std::uint32_t first = state.indices->IndexFormat() == gfx::FMT_INDEX16
                                    ? static_cast<const std::uint16_t*>(indices)[draw.start]
                                    : static_cast<const std::uint32_t*>(indices)[draw.start];
    const gfx::MeshVertex v = static_cast<const gfx::MeshVertex*>(vertices)[first];
    state.indices->Unlock();
    state.stream->Unlock();
    return {v.x, v.y, v.z};
}

TEST_F(FieldBatchesTest, OpaquePassesRunFromTheEyeAlsoAfterTheCameraTurns) {
    Block* top = Add(4, 0, 0);
    Block* bottom = Add(4, 9, 0);
    // Eye depth before the view, which the test leaves as it is: the camera's rotation alone.
    auto nearer = [&] {
        const gfx::Matrix c = CameraRotation();
        gfx::Vec3 a, b;
        gfx::Vec3TransformCoord(&a, &top->position, &c);
        gfx::Vec3TransformCoord(&b, &bottom->position, &c);
        return a.z < b.z ? top : bottom;
    };
    auto first_drawn = [&] {
        const auto draws = Frame();
        EXPECT_EQ(draws.size(), 1u);
        const float y = FirstVertexDrawn(device_, draws.front()).y;
        return std::fabs(y - top->position.y) < std::fabs(y - bottom->position.y) ? top : bottom;
    };
    Frame();
    Frame();
    EXPECT_EQ(first_drawn(), nearer());
    Block* before = nearer();
    g_cameraPitch = 0.4f;
    ASSERT_NE(nearer(), before);
    Frame();  // the camera has moved
    Frame();  // and rests: the batch is laid out again
    EXPECT_EQ(first_drawn(), nearer());
}

std::vector<std::uint32_t> Picture(gfx::Device* device) {
    std::uint32_t width = 0, height = 0;
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    g_playField.Draw(0.0f);
    device->EndScene();
    device->ReadBackBuffer(&width, &height, nullptr);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    device->ReadBackBuffer(&width, &height, pixels.data());
    return pixels;
}

// The busiest generated level on the GL device, lit, with the block atlas, seen from `distance` before
// the field.
class BusiestLevelOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        device_ = CreateOffscreenDevice(400, 300, "test_world");
        if (device_ == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 context here";
        }
        const std::string game = KORVALINTH_GAME_DIR;
        ASSERT_TRUE(BeginFieldDrawing(device_));
        ASSERT_TRUE(LoadLevel((game + "/LevelPack_4/levels/").c_str(), 24));
        ASSERT_EQ(gfx::CreateTextureFromFileEx(device_, (game + "/graphics/textures/bt_1.jpg").c_str(), 0,
                                               nullptr, &atlas_),
                  gfx::S_OK);
        g_sceneTextures.bt_1 = atlas_;
        gfx::Light light;
        light.type = gfx::LIGHT_DIRECTIONAL;
        light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.specular = {1.0f, 1.0f, 1.0f, 1.0f};
        light.direction = {0.2f, -0.3f, 1.0f};
        device_->SetLight(0, &light);
        device_->LightEnable(0, true);
        device_->SetRenderState(gfx::RS_AMBIENT, 0xFF484848);
        g_playField.batches.Clear();
    }
    void TearDown() override {
        g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
        gfx::SafeRelease(atlas_);
        if (device_ != nullptr) {
            EndFieldDrawing(device_);
        }
    }
    void Look(float distance, float near) {
        gfx::Matrix view, projection;
        const gfx::Vec3 eye{0.0f, 0.0f, -distance}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
        gfx::MatrixLookAtLH(&view, &eye, &at, &up);
        gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 400.0f / 300.0f, near, 5000.0f);
        device_->SetTransform(gfx::TS_VIEW, &view);
        device_->SetTransform(gfx::TS_PROJECTION, &projection);
    }

    gfx::Device* device_ = nullptr;
    gfx::Texture* atlas_ = nullptr;
};

// The busiest generated level, batched, against the same frame drawn pass by pass: placing the vertices
// before the draw rounds a little differently, which may move a colour by a level or an edge by a pixel.
TEST_F(BusiestLevelOffscreen, BatchedPictureMatchesThePassByPassOne) {
    g_cameraYaw = 0.0f;
    g_cameraPitch = -0.5f;
    g_cameraRoll = 0.0f;
    Look(250.0f, 50.0f);
    const std::vector<std::uint32_t> pass_by_pass = Picture(device_);
    Picture(device_);
    const std::vector<std::uint32_t> batched = Picture(device_);
    EXPECT_GT(g_playField.draw_plan.batched_passes, 300);
    // One block left out or misplaced would change some hundreds of pixels by far more.
    std::size_t differ = 0, lit = 0;
    for (std::size_t i = 0; i < batched.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((batched[i] >> shift) & 0xFF);
            const int b = static_cast<int>((pass_by_pass[i] >> shift) & 0xFF);
            most = std::max(most, std::abs(a - b));
        }
        differ += most > 2 ? 1 : 0;
        lit += (pass_by_pass[i] & 0xFFFFFF) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, batched.size() / 10) << "the blocks fill the picture";
    EXPECT_LE(differ, 60u) << "pixels that differ by more than rounding";
}

// The passes the frame's runs draw, and how many runs are drawn from what faces the eye.
std::pair<std::uint32_t, std::uint32_t> BatchedPassesAndCulledRuns() {
    std::uint32_t all = 0, facing = 0;
    for (const FieldDrawPlan::Step& step : g_playField.draw_plan.steps) {
        if (step.alone == nullptr) {
            all += step.end - step.first;
            facing += step.culled ? 1 : 0;
        }
    }
    return {all, facing};
}

// The busiest generated level seen from a camera turning around it, from above, the side and below: with
// the back faces and their vertices left out before the draw, every pixel is as the device's own culling
// leaves it, also where the batches were laid out for another place of the camera.
TEST_F(BusiestLevelOffscreen, LeavingOutTheBackFacesChangesNoPixel) {
    Look(120.0f, 10.0f);
    g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
    Picture(device_);
    Picture(device_);  // batched, laid out for this place of the camera
    struct Place {
        float yaw, pitch, roll;
    };
    for (const Place& place : {Place{0.0f, 0.0f, 0.0f}, Place{0.7f, -0.5f, 0.2f}, Place{-1.2f, 0.3f, 0.0f},
                               Place{2.8f, -1.1f, -0.4f}, Place{0.3f, 1.2f, 0.0f}}) {
        g_cameraYaw = place.yaw;
        g_cameraPitch = place.pitch;
        g_cameraRoll = place.roll;
        g_playField.batches.leave_out_back_faces = false;
        const std::vector<std::uint32_t> whole = Picture(device_);
        g_playField.batches.leave_out_back_faces = true;
        const std::vector<std::uint32_t> facing = Picture(device_);
        const auto [passes, culled] = BatchedPassesAndCulledRuns();
        EXPECT_GT(passes, 300u) << "the passes are batched";
        EXPECT_GT(culled, 0u) << "the runs are drawn from what faces the eye";
        EXPECT_TRUE(facing == whole) << "at yaw " << place.yaw << ", pitch " << place.pitch;
    }
}

}  // namespace
