#include "flying_sheet.h"

#include <cstdio>
#include <vector>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "state/camera.h"

namespace {

constexpr std::uint32_t kCell = 320;

// The builder plane keeps scale 1 as the game draws it (its propellers sit at unscaled offsets), so it
// stands farther back to fit.
struct FlyingCell {
    int code;
    float scale;
    float z;
};
constexpr FlyingCell kCells[] = {
    {3, 1.5f, 0.0f}, {4, 0.6f, 0.0f}, {5, 2.0f, 0.0f}, {7, 1.0f, 40.0f}, {8, 0.6f, 0.0f}};

gfx::Texture* LoadTexture(gfx::Device* device, const char* path) {
    gfx::Texture* texture = nullptr;
    return gfx::CreateTextureFromFileEx(device, path, 0, nullptr, &texture) >= 0 ? texture : nullptr;
}

}  // namespace

bool RenderFlyingSheet(gfx::Device* device, const std::string& root, const std::string& out) {
    os::SetBaseFolder(root);
    g_gameApp.device = device;
    g_cameraYaw = g_cameraPitch = g_cameraRoll = 0.0f;
    if (!g_machine.LoadModels() || !g_playField.LoadBlockMeshes()) {
        std::fprintf(stderr, "model_sheet: the game's models did not load\n");
        return false;
    }
    g_bonusManager.InitMaterials();
    g_graphics2D.airplane = LoadTexture(device, "graphics\\textures\\airplane.jpg");
    g_graphics2D.cabin = LoadTexture(device, "graphics\\textures\\cabin.jpg");
    g_graphics2D.bt_1 = LoadTexture(device, "graphics\\textures\\bt_1.jpg");

    const std::uint32_t count = sizeof kCells / sizeof kCells[0];
    const gfx::Viewport all{0, 0, kCell * count, kCell, 0, 1};
    device->SetViewport(&all);
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF303440, 1, 0);
    device->BeginScene();
    for (std::uint32_t i = 0; i < count; ++i) {
        const gfx::Viewport cell{i * kCell, 0, kCell, kCell, 0, 1};
        device->SetViewport(&cell);
        g_machine.DrawHelpModel(0.0f, 0.0f, kCells[i].z, kCells[i].code, kCells[i].scale);
    }
    device->EndScene();

    bool saved = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (device->ReadBackBuffer(&width, &height, nullptr)) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        device->ReadBackBuffer(&width, &height, pixels.data());
        gfx::Image image{kCell * count, kCell, false, {}};
        for (std::uint32_t y = 0; y < image.height; ++y) {
            const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            image.pixels.insert(image.pixels.end(), row, row + image.width);
        }
        saved = gfx::SavePng(out.c_str(), image);
    }
    gfx::SafeRelease(g_graphics2D.airplane);
    gfx::SafeRelease(g_graphics2D.cabin);
    gfx::SafeRelease(g_graphics2D.bt_1);
    g_playField.Release();
    g_machine.Release();
    g_gameApp.device = nullptr;
    return saved;
}
