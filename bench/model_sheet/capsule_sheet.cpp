#include "capsule_sheet.h"

#include <cstdio>
#include <vector>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/os/paths.h"
#include "play/gameplay/bonus_kind.h"
#include "play/gameplay/bonus_manager.h"

namespace {

constexpr std::uint32_t kCell = 120;
constexpr std::uint32_t kColumns = 10;
constexpr std::uint32_t kRows = 3;

bool Save(gfx::Device* device, const std::string& file) {
    std::uint32_t width = 0, height = 0;
    if (!device->ReadBackBuffer(&width, &height, nullptr)) {
        return false;
    }
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    device->ReadBackBuffer(&width, &height, pixels.data());
    gfx::Image image{kColumns * kCell, kRows * kCell, false, {}};
    for (std::uint32_t y = 0; y < image.height; ++y) {
        image.pixels.insert(image.pixels.end(), pixels.begin() + std::size_t(y) * width,
                            pixels.begin() + std::size_t(y) * width + image.width);
    }
    return gfx::SavePng(file.c_str(), image) && (std::printf("%s: 29 capsules\n", file.c_str()), true);
}

bool RenderSheet(gfx::Device* device, BonusManager& manager, bool placed, const std::string& file) {
    // Close enough that a capsule, about 12 units wide, fills most of its cell.
    gfx::Matrix view;
    const gfx::Vec3 eye{0, 0, -20}, at{0, 0, 0}, up{0, 1, 0};
    gfx::MatrixLookAtLH(&view, &eye, &at, &up);
    device->SetTransform(gfx::TS_VIEW, &view);
    gfx::Viewport all{0, 0, kColumns * kCell, kRows * kCell, 0, 1};
    device->SetViewport(&all);
    device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF303440, 1, 0);
    device->BeginScene();
    for (int kind = 0; kind < kBonusKindCount; ++kind) {
        gfx::Viewport cell{static_cast<std::uint32_t>(kind) % kColumns * kCell,
                           static_cast<std::uint32_t>(kind) / kColumns * kCell,
                           kCell,
                           kCell,
                           0,
                           1};
        device->SetViewport(&cell);
        manager.Clear();
        manager.AddCapsule(device, 0, 0, 0, static_cast<std::uint8_t>(kind), placed);
        if (placed) {
            manager.DrawKindAt(device, 0, 0, 0, kind, 0.85f);
        } else {
            manager.capsules->head->value->scale = 1.0f;
            manager.Draw(device);
        }
    }
    device->EndScene();
    return Save(device, file);
}

}  // namespace

bool RenderCapsuleSheets(gfx::Device* device, const std::string& root, const std::string& out) {
    os::SetBaseFolder(root);
    g_gameApp.device = device;
    gfx::CreateTextureFromFileEx(device, "graphics\\textures\\bt_1.jpg", 0, nullptr, &g_graphics2D.bt_1);
    gfx::CreateTextureFromFileEx(device, "graphics\\textures\\airplane.jpg", 0, nullptr,
                                 &g_graphics2D.airplane);
    BonusManager manager;
    manager.ReadConfig();
    if (!manager.LoadModels()) {
        std::fprintf(stderr, "model_sheet: a capsule model is missing\n");
    }
    const bool ok = RenderSheet(device, manager, false, out + "/capsules.png") &&
                    RenderSheet(device, manager, true, out + "/capsules_placed.png");
    manager.Release();
    gfx::SafeRelease(g_graphics2D.bt_1);
    gfx::SafeRelease(g_graphics2D.airplane);
    g_gameApp.device = nullptr;
    return ok;
}
