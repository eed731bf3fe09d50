#include "app/backdrop_picture.h"

#include <cstring>
#include <vector>

#include "platform/gfx/texture.h"

bool BackdropKey::operator==(const BackdropKey& other) const {
    return device_serial == other.device_serial && slot == other.slot && sky == other.sky &&
           sky_top == other.sky_top && field == other.field && colour == other.colour &&
           width == other.width && height == other.height && look == other.look &&
           std::memcmp(scales, other.scales, sizeof scales) == 0 &&
           std::memcmp(camera, other.camera, sizeof camera) == 0 &&
           std::memcmp(&view, &other.view, sizeof view) == 0 &&
           std::memcmp(&projection, &other.projection, sizeof projection) == 0;
}

namespace {

struct Slot {
    BackdropKey kept;     // what the picture holds
    BackdropKey seen;     // the key of the last frame that asked
    BackdropKey refused;  // a sky and field found not to be opaque, or with no room for their picture
    bool has_refused = false;
};

Slot g_slots[3];  // by BackdropSlot

// The back buffer (of the key's size) after `draw` over a clear to `colour`, rows top first.
bool DrawAndRead(const BackdropKey& key, gfx::Color colour, const std::function<void()>& draw,
                 std::vector<std::uint32_t>& pixels) {
    std::uint32_t w = key.width;
    std::uint32_t h = key.height;
    pixels.assign(std::size_t(w) * h, 0);
    key.device->Clear(0, nullptr, gfx::CLEAR_TARGET, colour, 1.0f, 0);
    draw();
    return key.device->ReadBackBuffer(&w, &h, pixels.data()) && w == key.width && h == key.height;
}

// A texture of the back buffer's size holding `pixels`, opaque.
gfx::Texture* MakePicture(gfx::Device* device, const BackdropKey& key,
                          const std::vector<std::uint32_t>& pixels) {
    gfx::Texture* t = nullptr;
    if (device->CreateTexture(key.width, key.height, 1, 0, gfx::FMT_A8R8G8B8, gfx::POOL_MANAGED, &t) < 0 ||
        t == nullptr) {
        return nullptr;
    }
    gfx::LockedRect locked;
    if (t->LockRect(0, &locked, nullptr, 0) < 0) {
        t->Release();
        return nullptr;
    }
    for (std::uint32_t y = 0; y < key.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch);
        const std::uint32_t* from = pixels.data() + std::size_t(y) * key.width;
        for (std::uint32_t x = 0; x < key.width; ++x) {
            row[x] = from[x] | 0xFF000000u;
        }
    }
    t->UnlockRect(0);
    return t;
}

}  // namespace

gfx::Texture* BackdropPicture(const BackdropKey& asked, gfx::Texture*& picture,
                              const std::function<void()>& draw) {
    // A device made after another may take its address: the serial tells them apart.
    BackdropKey key = asked;
    key.device_serial = asked.device->Serial();
    Slot& s = g_slots[static_cast<int>(key.slot)];
    if (picture != nullptr && s.kept == key) {
        s.seen = key;
        return picture;
    }
    // A key that changes from frame to frame (a slider being dragged, say) is drawn directly until it
    // settles; one whose pictures are not opaque always.
    const bool settled = s.seen == key;
    s.seen = key;
    if (!settled || (s.has_refused && s.refused == key)) {
        return nullptr;
    }
    std::vector<std::uint32_t> over_black;
    std::vector<std::uint32_t> over_white;
    const bool read =
        DrawAndRead(key, 0xFF000000u, draw, over_black) && DrawAndRead(key, 0xFFFFFFFFu, draw, over_white);
    // The frame goes on from its clear.
    key.device->Clear(0, nullptr, gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    if (!read) {
        return nullptr;
    }
    gfx::SafeRelease(picture);
    if (over_black == over_white) {
        picture = MakePicture(key.device, key, over_black);
    }
    if (picture == nullptr) {
        s.refused = key;
        s.has_refused = true;
        return nullptr;
    }
    s.kept = key;
    return picture;
}
