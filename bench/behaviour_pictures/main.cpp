// Pictures of the first generated level with moving blocks, as its behaviours run: one at the start
// and one after each further second of fixed steps, so that the movement can be looked at.
//
//   behaviour_pictures [OUTPUT_FOLDER]     (default: behaviour_pictures in the current folder)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../offscreen_device.h"
#include "app/game_app.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "play/world/field_drawing.h"
#include "play/world/level_file.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

const std::string kGame = KORVALINTH_GAME_DIR;
constexpr std::uint32_t kWidth = 640, kHeight = 480;

gfx::Texture* Load(gfx::Device* device, const char* name) {
    gfx::Texture* t = nullptr;
    if (gfx::CreateTextureFromFileEx(device, (kGame + "/" + name).c_str(), 0, nullptr, &t) != gfx::S_OK) {
        std::fprintf(stderr, "cannot load %s\n", name);
    }
    return t;
}

bool HasMovingBlock() {
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        if (node->value->moving && node->value->hits != 0) {
            return true;
        }
    }
    return false;
}

// The first level of the packs that has a moving block; false when there is none.
bool LoadLevelWithMovers(std::string& name) {
    for (int pack = 1; pack <= 4; ++pack) {
        const std::string folder = kGame + "/LevelPack_" + std::to_string(pack) + "/levels/";
        for (int index = 0;; ++index) {
            g_playField.Clear();
            if (!LoadLevel(folder.c_str(), index)) {
                break;
            }
            if (HasMovingBlock()) {
                name = "pack " + std::to_string(pack) + " level " + std::to_string(index + 1);
                g_currentGame.level = static_cast<std::uint8_t>(index + 1);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "behaviour_pictures";
    std::filesystem::create_directories(out);
    gfx::Device* device = CreateOffscreenDevice(kWidth, kHeight, "behaviour_pictures");
    if (device == nullptr) {
        return 1;
    }
    g_gameApp.device = device;
    g_gameApp.state = GameState::Playing;
    os::SetBaseFolder(kGame);
    g_playField.LoadBlockMeshes();
    std::string name;
    if (!LoadLevelWithMovers(name)) {
        std::fprintf(stderr, "no generated level has a moving block\n");
        return 1;
    }
    MeshCollection machine_models;
    g_machine.models = &machine_models;
    g_machine.LoadModels();
    g_sceneTextures.bt_1 = Load(device, "graphics/textures/bt_1.jpg");
    g_sceneTextures.bt_2 = Load(device, "graphics/textures/bt_2.jpg");
    g_sceneTextures.pb = Load(device, "graphics/textures/pb.jpg");
    g_sceneTextures.pad = Load(device, "graphics/textures/pad.jpg");
    FrameArt art;
    art.models = &machine_models;
    art.base = Load(device, "graphics/textures/base.jpg");
    art.base_1 = art.base;
    for (gfx::Texture*& plane : art.planes) {
        plane = Load(device, "graphics/textures/plane/plane.jpg");
    }

    g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
    gfx::Matrix view, projection;
    gfx::Vec3 eye{0.0f, -10.0f, -230.0f}, at{0.0f, -10.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    gfx::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4.0f, static_cast<float>(kWidth) / kHeight, 50.0f,
                                5000.0f);
    device->SetTransform(gfx::TS_VIEW, &view);
    device->SetTransform(gfx::TS_PROJECTION, &projection);
    device->SetRenderState(gfx::RS_ZENABLE, gfx::ZB_TRUE);
    gfx::Light light;
    light.type = gfx::LIGHT_DIRECTIONAL;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.direction = {0.2f, -0.3f, 1.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, true);
    device->SetRenderState(gfx::RS_AMBIENT, 0xFF606060);

    for (int second = 0; second <= 3; ++second) {
        if (second > 0) {
            for (int step = 0; step < 50; ++step) {
                g_playField.Update(0.02f);
            }
        }
        device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        g_playfieldFrame.Draw(device, art);
        g_playField.Draw(0.0f);
        device->EndScene();
        std::uint32_t width = 0, height = 0;
        device->ReadBackBuffer(&width, &height, nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        device->ReadBackBuffer(&width, &height, pixels.data());
        const std::filesystem::path file = out / ("second_" + std::to_string(second) + ".png");
        gfx::SavePng(file.c_str(), gfx::Image{width, height, true, pixels});
        std::printf("%s after %d s: %s\n", name.c_str(), second, file.c_str());
    }
    g_playField.Release();
    machine_models.DestroyAll();
    g_machine.models = nullptr;
    device->Release();
    return 0;
}
