// The blocks in their passes on the recording device, and a generated level drawn offscreen: its blocks
// in their colours inside the frame, the machine below them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "field_draw_fixture.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/field_drawing.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

// Drives the same global play field in two ways. The first test draws hand-made blocks on a
// recording device and checks each record's material, texture and texture matrix; the second
// renders a loaded level and compares pixels read back from pictures taken with one camera. Both
// work through process-wide globals for the device, scene textures and field, so each has to fill
// them before drawing and empty them again before its device goes. The two helpers below serve the
// second test: one loads textures and remembers them for the clean-up, the other fetches a
// finished picture.
const std::string kGame = KORVALINTH_GAME_DIR;

TEST(FieldDraw, PassesMaterialsAndTextureChanges) {
    gfx::NullDevice* device = gfx::NullDevice::Create(320, 240);
    ASSERT_TRUE(BeginFieldDrawing(device));
    gfx::Texture* atlas = nullptr;
    // One pixel is enough: the checks compare texture pointers and never look at what is in them.
    device->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &atlas);
    g_sceneTextures.bt_1 = atlas;
    g_currentGame = CurrentGame{};

    Block* shelled = g_playField.AddBlock(0, 0, 0);
    shelled->type = 59;
    shelled->shape = 19;
    shelled->passes = 3;
    shelled->SetColour(0xFF336699);
    Block* hidden = g_playField.AddBlock(12, 0, 0);
    // Alpha is the top byte, so this white has alpha 0 and the block must leave no draw record at
    // all.
    hidden->SetColour(0x00FFFFFF);
    hidden->passes = 1;
    Block* wreck = g_playField.AddBlock(24, 0, 0);
    // No hits left, yet visible_when_destroyed at 1 keeps it in the picture; with 0 it would not
    // be drawn.
    wreck->hits = 0;
    wreck->visible_when_destroyed = 1.0f;
    wreck->passes = 1;
    // The device keeps appending records, so the list is emptied before each frame that is
    // counted.
    device->draws.clear();
    g_playField.Draw(0.0f);
    // An ASSERT, because the lines below index records 0 to 3. This is the field's first frame, so
    // no pass has joined a batch yet and each gives a record of its own.
    ASSERT_EQ(device->draws.size(), 4u) << "three passes, no invisible block, the destroyed one still shown";
    EXPECT_FLOAT_EQ(device->draws[0].material.diffuse.b, 0x99 / 255.0f) << "its own colour";
    EXPECT_FLOAT_EQ(device->draws[1].material.diffuse.r, 0xBB / 255.0f) << "lavender";
    EXPECT_FLOAT_EQ(device->draws[2].material.diffuse.r, 0.0f) << "green";
    EXPECT_FLOAT_EQ(device->draws[2].material.diffuse.g, 1.0f);
    EXPECT_EQ(device->draws[3].texture, atlas);
    // One atlas cell is an eighth of the texture wide, so the scale is 0.125; the cell's offset
    // sits in m[2][0], where cell 3 would give 0.375.
    EXPECT_FLOAT_EQ(device->draws[3].texture0.m[0][0], 0.125f);
    // After one hit the green shell is gone.
    shelled->passes = 2;
    device->draws.clear();
    // Only the second frame, still too early for batches: two passes of the shelled block plus the
    // wreck make 3.
    g_playField.Draw(0.0f);
    EXPECT_EQ(device->draws.size(), 3u);

    // A parachute unbinds the texture: the next block sets its own again, though its cell is the same.
    g_playField.Clear();
    Block* builder = g_playField.AddBlock(0, 0, 0);
    builder->type = 237;
    builder->passes = 1;
    builder->fade = 1.0f;
    Block* after = g_playField.AddBlock(12, 0, 0);
    after->passes = 1;
    device->draws.clear();
    g_playField.Draw(0.0f);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[1].texture, atlas);
    EXPECT_EQ(g_currentGame.end_countdown, 0.0f) << "blocks are left";

    // The help page's examples: the indestructible one on its strip row, the pulse kept
    // within 0.75..1 and the arrow within 0..1.5.
    gfx::Texture* strip = nullptr;
    device->CreateTexture(1, 1, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &strip);
    g_sceneTextures.pb = strip;
    device->draws.clear();
    g_playField.DrawHelpBlocks(0.5f);
    std::size_t on_strip = 0;
    for (std::size_t i = 0; i < device->draws.size(); ++i) {
        if (device->draws[i].texture == strip) {
            ++on_strip;
            EXPECT_FLOAT_EQ(device->draws[i].texture0.m[2][1], 0.25f);
            // Guards the read of record i + 1, and so also demands that something is drawn after
            // the strip block.
            ASSERT_LT(i + 1, device->draws.size());
            EXPECT_EQ(device->draws[i + 1].texture, atlas) << "the atlas again after the strip";
        }
    }
    EXPECT_EQ(on_strip, 1u);
    // A hundred steps of 0.1 give both values time to reach their limits; checking after each step
    // catches an overshoot that a look at the end alone could miss.
    for (int i = 0; i < 100; ++i) {
        g_playField.DrawHelpBlocks(0.1f);
        EXPECT_GE(g_playField.help_pulse, 0.75f);
        EXPECT_LE(g_playField.help_pulse, 1.0f);
        EXPECT_GE(g_playField.help_arrow, 0.0f);
        EXPECT_LE(g_playField.help_arrow, 1.5f);
    }
    // g_sceneTextures still points at both textures until EndFieldDrawing empties it, so nothing
    // may be drawn from here on.
    strip->Release();

    atlas->Release();
    EndFieldDrawing(device);
}

// The caller borrows the result: the reference is released through `all` at the end of the test. A
// failed load is recorded as null too, so that loop has to check. EXPECT is used since ASSERT
// cannot return from a function that yields a value.
gfx::Texture* Load(gfx::Device* device, const std::string& name, std::vector<gfx::Texture*>& all) {
    gfx::Texture* t = nullptr;
    EXPECT_EQ(gfx::CreateTextureFromFileEx(device, (kGame + "/" + name).c_str(), 0, nullptr, &t), gfx::S_OK)
        << name;
    all.push_back(t);
    return t;
}

std::vector<std::uint32_t> Read(gfx::Device* device, std::uint32_t& width, std::uint32_t& height) {
    // The first call, without a buffer, only asks for the size; the second fills the pixels, row
    // by row, so (x, y) is at y * width + x.
    device->ReadBackBuffer(&width, &height, nullptr);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    device->ReadBackBuffer(&width, &height, pixels.data());
    return pixels;
}

TEST(FieldDrawOffscreen, GeneratedLevelBlocksAndMachine) {
    gfx::Direct3D* d3d = gfx::CreateDirect3D();
    ASSERT_NE(d3d, nullptr);
    gfx::PresentParameters pp;
    pp.back_buffer_width = 320;
    pp.back_buffer_height = 240;
    pp.back_buffer_format = gfx::FMT_X8R8G8B8;
    pp.enable_auto_depth_stencil = true;
    pp.auto_depth_stencil_format = gfx::FMT_D16;
    gfx::Device* device = nullptr;
    if (d3d->CreateDevice(0, gfx::DEVTYPE_HAL, nullptr, gfx::CREATE_MIXED_VERTEXPROCESSING, &pp, &device) <
        0) {
        // GTEST_SKIP returns from the test at once, so the interface is released first. No global
        // has been set yet, so nothing else needs undoing.
        d3d->Release();
        GTEST_SKIP() << "no OpenGL 3.3 context here";
    }
    g_gameApp.device = device;
    os::SetBaseFolder(kGame);
    g_playField.Clear();
    ASSERT_TRUE(g_playField.LoadBlockMeshes());
    const std::string pack = kGame + "/LevelPack_1/levels/";
    ASSERT_TRUE(LoadLevel(pack.c_str(), 0));
    ASSERT_NE(g_playField.blocks.head, nullptr);
    g_currentGame.level = 1;
    // The machine is lent a collection that lives on this test's stack. The old pointer has to be
    // put back before the test ends, or the global would point at a dead object.
    MeshCollection* saved_models = g_machine.models;
    MeshCollection machine_models;
    g_machine.models = &machine_models;
    ASSERT_TRUE(g_machine.LoadModels());
    g_machine.SetPosition(0.0f, -g_playfieldFrame.half_height + 14.0f, 0.0f);

    std::vector<gfx::Texture*> textures;
    g_sceneTextures.bt_1 = Load(device, "graphics/textures/bt_1.jpg", textures);
    g_sceneTextures.bt_2 = Load(device, "graphics/textures/bt_2.jpg", textures);
    g_sceneTextures.pb = Load(device, "graphics/textures/pb.jpg", textures);
    g_sceneTextures.pad = Load(device, "graphics/textures/pad.jpg", textures);
    FrameArt art;
    art.models = &machine_models;
    art.base = Load(device, "graphics/textures/base.jpg", textures);
    // Both names share one texture, listed once and so released once; each plane below is loaded
    // separately and has its own entry.
    art.base_1 = art.base;
    for (gfx::Texture*& plane : art.planes) {
        plane = Load(device, "graphics/textures/plane/plane.jpg", textures);
    }

    // With no camera rotation a block's position can be projected further down with an identity
    // world matrix; any other angle would make the test sample the wrong pixels.
    g_cameraYaw = 0.0f;
    g_cameraPitch = 0.0f;
    g_cameraRoll = 0.0f;
    gfx::Matrix view, projection;
    // A level look along +z from 190 away. With the 45 degree field of view half the visible
    // height at z = 0 is 190 * tan(22.5), about 79, so the picture spans roughly y = -89 to 69.
    gfx::Vec3 eye{0.0f, -10.0f, -190.0f}, at{0.0f, -10.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, 320.0f / 240.0f, 50.0f, 5000.0f);
    device->SetTransform(gfx::TS_VIEW, &view);
    device->SetTransform(gfx::TS_PROJECTION, &projection);
    device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
    gfx::Light light;
    light.type = gfx::LIGHT_DIRECTIONAL;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    // The direction is the way the light travels: away from the eye and slightly down, so the
    // faces turned to the camera are lit.
    light.direction = {0.2f, -0.3f, 1.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, true);
    device->SetRenderState(gfx::RS_AMBIENT, 0xFF606060);

    std::uint32_t width = 0, height = 0;
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    // The reference picture: same camera and light but no blocks or machine, so a pixel that
    // differs later was changed by what was added.
    g_playfieldFrame.Draw(device, art);
    device->EndScene();
    const std::vector<std::uint32_t> frame_only = Read(device, width, height);

    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    g_playfieldFrame.Draw(device, art);
    g_playField.Draw(0.0f);
    g_machine.Draw(device, 0.0f);
    device->EndScene();
    const std::vector<std::uint32_t> scene = Read(device, width, height);
    gfx::SavePng((kGame + "/../field_blocks_and_machine.png").c_str(),
                 gfx::Image{width, height, true, scene});

    // Where a block stands the picture takes on the block's own hue.
    const gfx::Viewport viewport{0, 0, width, height, 0.0f, 1.0f};
    const gfx::Matrix identity = gfx::Matrix::Identity();
    int blocks_seen = 0;
    int blocks_checked = 0;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        const Block& b = *node->value;
        // Leaves out blocks less than half opaque, which may hardly change the pixel, and texture
        // cells from 86 up. Alpha 0x80 itself is still checked.
        if ((b.colour >> 24) < 0x80 || b.texture_cell_x >= 86) {
            continue;
        }
        gfx::Vec3 p;
        gfx::Vec3Project(&p, &b.position, &viewport, &projection, &view, &identity);
        const auto x = static_cast<std::uint32_t>(p.x);
        const auto y = static_cast<std::uint32_t>(p.y);
        // A centre past the right or bottom edge has no pixel to read; the block is left out of
        // both counts, so they can still be equal.
        if (x >= width || y >= height) {
            continue;
        }
        ++blocks_checked;
        const std::uint32_t c = scene[y * width + x];
        // One pixel at the projected centre is compared, and being different from the empty frame
        // is enough; the colour itself is not checked.
        if (c != frame_only[y * width + x]) {
            ++blocks_seen;
        }
    }
    // Without this, a level with no block to check would pass the next line as 0 == 0.
    EXPECT_GT(blocks_checked, 0);
    EXPECT_EQ(blocks_seen, blocks_checked) << "every opaque block shows where it stands";
    // The machine below the blocks.
    gfx::Vec3 m;
    gfx::Vec3Project(&m, &g_machine.position, &viewport, &projection, &view, &identity);
    const auto mx = static_cast<std::uint32_t>(m.x);
    const auto my = static_cast<std::uint32_t>(m.y);
    ASSERT_LT(my, height);
    EXPECT_NE(scene[my * width + mx], frame_only[my * width + mx]) << "the machine's body";

    // A destroyed block bursts into splinters of its own texture where it stood; the towers stand
    // beside the frame.
    Block* broken = g_playField.blocks.head->value;
    // Copied by value before the removal, since `broken` must not be read once the block has been
    // taken out of the field.
    const gfx::Vec3 broken_at = broken->position;
    broken->hits = 0;
    broken->collidable = 0.0f;
    g_playField.RemoveDestroyedBlock();
    ASSERT_NE(g_debris.bursts->head, nullptr);
    // Ten steps of 0.02 move the burst on by 0.2, so the splinters have left their starting point
    // when drawn.
    for (int i = 0; i < 10; ++i) {
        g_debris.Update(device, 0.02f);
    }
    g_laserTowers.Reset(true);
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    g_playfieldFrame.Draw(device, art);
    g_laserTowers.Draw(device);
    g_playField.Draw(0.0f);
    g_debris.Draw(device);
    device->EndScene();
    const std::vector<std::uint32_t> burst = Read(device, width, height);
    gfx::SavePng((kGame + "/../field_debris_and_towers.png").c_str(), gfx::Image{width, height, true, burst});
    gfx::Vec3 b;
    gfx::Vec3Project(&b, &broken_at, &viewport, &projection, &view, &identity);
    int changed = 0;
    // A window of 13 rows by 21 columns, 273 pixels, around the old centre; more than 10 must
    // differ from the empty frame. The sums are made on signed values so that negative offsets
    // work.
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const std::size_t i = static_cast<std::size_t>(static_cast<int>(b.y) + dy) * width +
                                  static_cast<std::size_t>(static_cast<int>(b.x) + dx);
            changed += burst[i] != frame_only[i] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 10) << "splinters where the block stood";
    // The splinters carry a block's texture, so they go before the textures are released.
    g_debris.Clear();

    g_machine.models = saved_models;
    machine_models.DestroyAll();
    g_playField.Clear();
    g_playField.block_meshes.DestroyAll();
    // The globals let go of the textures before the loop below releases them, and the device goes
    // after everything made on it.
    g_sceneTextures = SceneTextures{};
    for (gfx::Texture* t : textures) {
        if (t != nullptr) {
            t->Release();
        }
    }
    g_gameApp.device = nullptr;
    gfx::SafeRelease(device);
    gfx::SafeRelease(d3d);
    os::SetBaseFolder("");
}

}  // namespace
