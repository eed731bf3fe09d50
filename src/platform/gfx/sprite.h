#pragma once
// The 2-D sprite: textured quads in back-buffer pixels. Each Begin ... End batch draws alpha-blended
// (source alpha, inverse source alpha), texture times colour, linear filtering, with no depth test, no
// culling and no lighting whatever the device state, and End puts the device state back as it was.
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"

namespace gfx {

class Sprite : public Resource {
public:
    int Begin();
    // Draws `source` of the texture (null: all of it). The quad is scaled by `scaling` (null: 1, 1), then
    // rotated by `rotation` radians about `rotation_center` (in scaled pixels, null: the origin), then
    // moved to `translation` (null: 0, 0). `color` modulates the texels.
    int Draw(Texture* texture, const Rect* source, const Vec2* scaling, const Vec2* rotation_center,
             float rotation, const Vec2* translation, Color color);
    // The same quad as Draw without rotation, filled instead from `screen`, a picture of the back buffer
    // at its size: each pixel takes the texel under it, unfiltered and unblended. What an opaque picture
    // drew there before comes back exactly, for a texel fetch instead of a filtered, blended sample.
    int DrawFromScreen(Texture* screen, const Texture* texture, const Rect* source, const Vec2* scaling,
                       const Vec2* translation);
    // The back-buffer pixels that DrawFromScreen with these arguments fills.
    static Rect ScreenPixels(const Texture* screen, const Texture* texture, const Rect* source,
                             const Vec2* scaling, const Vec2* translation);
    // Sends what was drawn since Begin or the last Flush as one draw; the batch stays open.
    int Flush();
    // Sends what was drawn since Begin and restores the device state.
    int End();
    // Around a device reset: the sprite holds no device resources of the default pool beyond its state
    // block, which it drops and re-creates.
    int OnLostDevice();
    int OnResetDevice();

private:
    friend int CreateSprite(Device* device, Sprite** out);
    explicit Sprite(Device* device);
    ~Sprite() override;

    // Copies the pixels of the quad at `corners` from `screen` with the device's own copy, where it has
    // one, after what the batch holds; false when the quad is to be drawn instead.
    bool CopyFromScreen(Texture* screen, const float corners[4][2]);
    // The pixels whose centres lie inside the quad at `corners`, on a screen of the given size.
    static Rect CoveredPixels(const float corners[4][2], float width, float height);
    // The corners of a quad in back-buffer pixels, as both kinds of draw place them.
    static void PlaceQuad(float w, float h, const Vec2* scaling, const Vec2* rotation_center, float rotation,
                          const Vec2* translation, float out[4][2]);
    // Starts a new draw when the texture or the kind of fill changes, or the batch is full.
    void Prepare(Texture* texture, bool from_screen);
    static bool VisiblePart(const Texture& texture, const Vec2* scaling, Rect& r, Vec2& at);
    void Add(const float corners[4][2], const float uv[4][2], Color color);

    Device* device_;
    StateBlock* saved_ = nullptr;
    bool begun_ = false;
    Texture* batch_texture_ = nullptr;
    bool batch_from_screen_ = false;
    static constexpr uint32_t kMaxQuads = 256;
    ScreenVertex vertices_[kMaxQuads * 6];
    uint32_t quad_count_ = 0;
};

int CreateSprite(Device* device, Sprite** out);

}  // namespace gfx
