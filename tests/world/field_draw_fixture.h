#pragma once
// The play field drawn on the recording device with the generated block models: a 10 x 10 field in
// play, emptied around each test, blocks placed on whole cells, and the draws of one frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/gfx/null_device.h"
#include "platform/os/paths.h"
#include "play/world/field_drawing.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

// The game's device and its generated block models, for drawing the field on `device`.
inline bool BeginFieldDrawing(gfx::Device* device) {
    g_gameApp.device = device;
    os::SetBaseFolder(KORVALINTH_GAME_DIR);
    g_playField.Clear();
    return g_playField.LoadBlockMeshes();
}

// Lets go of the field, its models, the scene's textures and the device.
template <class Device>
void EndFieldDrawing(Device*& device) {
    g_playField.Clear();
    g_playField.block_meshes.DestroyAll();
    g_sceneTextures = SceneTextures{};
    g_gameApp.device = nullptr;
    gfx::SafeRelease(device);
    os::SetBaseFolder("");
}

class FieldDrawFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        device_ = gfx::NullDevice::Create(320, 240);
        ASSERT_TRUE(BeginFieldDrawing(device_));
    }
    static void TearDownTestSuite() { EndFieldDrawing(device_); }
    void SetUp() override {
        g_playField.Clear();
        g_playfieldFrame.SetFieldSize(10, 10);
        g_currentGame = CurrentGame{};
        g_gameApp.state = GameState::Playing;
        g_cameraYaw = 0.1f;
        g_cameraPitch = -0.4f;
        g_cameraRoll = 0.0f;
    }
    void TearDown() override { g_playField.Clear(); }

    static Block* Add(int column, int row, int layer, std::uint32_t colour = 0xFF336699, int shape = 0) {
        const gfx::Vec3 p =
            CellCentre(static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer));
        Block* b = g_playField.AddBlock(p.x, p.y, p.z);
        b->cell = {static_cast<float>(column), static_cast<float>(row), static_cast<float>(layer)};
        b->shape = shape;
        b->SetColour(colour);
        MarkBlockCells(*b);
        return b;
    }

    // The draws of one frame of the field.
    static std::vector<gfx::DrawRecord> Frame(float dt = 0.0f, bool depth_sorted = true) {
        device_->draws.clear();
        g_playField.Draw(dt, depth_sorted);
        return device_->draws;
    }

    static std::uint32_t Triangles(const std::vector<gfx::DrawRecord>& draws) {
        std::uint32_t n = 0;
        for (const gfx::DrawRecord& d : draws) {
            n += d.primitive_count;
        }
        return n;
    }

    static inline gfx::NullDevice* device_ = nullptr;
};
