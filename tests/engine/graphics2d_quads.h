#pragma once
// The sprite quads a null device recorded: where each was drawn, which texels it showed, its colour.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/game_app.h"
#include "engine/graphics2d.h"
#include "platform/gfx/null_device.h"

struct SpriteQuad {
    const gfx::Texture* texture = nullptr;
    float x = 0, y = 0;           // top-left corner in back-buffer pixels
    float width = 0, height = 0;  // drawn size (unrotated quads)
    gfx::Rect source;             // texels, from the coordinates and the texture's size
    gfx::Color colour = 0;
};

// Every quad of the recorded screen-space draws, in drawing order. `size_of` gives a recorded texture's
// width and height (the records keep only its identity).
template <typename SizeOf>
std::vector<SpriteQuad> RecordedQuads(const gfx::NullDevice& device, SizeOf size_of) {
    std::vector<SpriteQuad> quads;
    for (const gfx::DrawRecord& d : device.draws) {
        if (d.fvf != gfx::FVF_SCREEN) {
            continue;
        }
        std::vector<gfx::ScreenVertex> v(d.vertices.size() / sizeof(gfx::ScreenVertex));
        std::memcpy(v.data(), d.vertices.data(), v.size() * sizeof(gfx::ScreenVertex));
        for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
            float tw = 0, th = 0;
            size_of(d.texture, tw, th);
            SpriteQuad q;
            q.texture = d.texture;
            // The sprite moves texel centres onto pixel centres by half a pixel.
            q.x = v[i].x + 0.5f;
            q.y = v[i].y + 0.5f;
            q.width = v[i + 2].x - v[i].x;
            q.height = v[i + 2].y - v[i].y;
            q.source =
                gfx::Rect{static_cast<int>(v[i].u * tw + 0.5f), static_cast<int>(v[i].v * th + 0.5f),
                          static_cast<int>(v[i + 2].u * tw + 0.5f), static_cast<int>(v[i + 2].v * th + 0.5f)};
            q.colour = v[i].color;
            quads.push_back(q);
        }
    }
    return quads;
}

// A null device of 1024 x 768 that g_gameApp draws on, and g_graphics2D's sprite object on it.
struct NullDeviceScope {
    void Open() {
        device = gfx::NullDevice::Create(1024, 768);
        g_gameApp.device = device;
        g_gameApp.current_mode = gfx::DisplayMode{1024, 768, 0, gfx::FMT_X8R8G8B8};
        gfx::CreateSprite(device, &g_graphics2D.sprite_object);
    }
    void Close() {
        g_graphics2D.ReleaseTextures();
        g_gameApp.device = nullptr;
        device->Release();
    }
    // A blank texture; put it in a slot of g_graphics2D, which releases it.
    gfx::Texture* MakeTexture(uint32_t width, uint32_t height) {
        gfx::Texture* t = nullptr;
        device->CreateTexture(width, height, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &t);
        made.push_back(t);
        return t;
    }
    std::vector<SpriteQuad> Quads() {
        return RecordedQuads(*device, [this](const gfx::Texture* t, float& w, float& h) {
            for (gfx::Texture* m : made) {
                if (m == t) {
                    w = static_cast<float>(m->Width());
                    h = static_cast<float>(m->Height());
                }
            }
        });
    }
    // The textures of the loading picture, at the sizes of the game's files.
    void MakeLoadingPicture() {
        Graphics2D& g = g_graphics2D;
        g.load_sky = MakeTexture(1024, 768);
        g.load_picture = MakeTexture(256, 192);
        g.load_bar = MakeTexture(256, 64);
        g.developer_logo = MakeTexture(368, 368);
        g.publisher_logo = MakeTexture(368, 368);
    }

    gfx::NullDevice* device = nullptr;
    std::vector<gfx::Texture*> made;
};

class NullDeviceTest : public ::testing::Test, public NullDeviceScope {
public:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};
