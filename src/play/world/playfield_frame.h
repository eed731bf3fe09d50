#pragma once
// The box in which a level is played: its size follows the level's columns and rows, its four walls
// are what balls, capsules and mixers bounce off, and it holds the level's two looks, the background
// (0..10) and the block texture set (0..15).
#include <cstdint>

#include "play/world/collision.h"

namespace gfx {
class Device;
class Texture;
}  // namespace gfx
class MeshCollection;

// The models and textures the frame and the background are drawn with: the machine's model collection
// (11 the plane, 9 the sky cube, 10 the sky sphere) and textures of the 2-D graphics. A missing entry
// draws nothing.
struct FrameArt {
    static constexpr int kPlaneCount = 16;
    static constexpr int kBackgroundCount = 13;  // two sky-box pictures for each of 0 and 1, then bg_1..bg_9
    MeshCollection* models = nullptr;
    gfx::Texture* base = nullptr;    // even levels
    gfx::Texture* base_1 = nullptr;  // odd levels
    gfx::Texture* planes[kPlaneCount] = {};
    gfx::Texture* backgrounds[kBackgroundCount] = {};
};

// The pictures of `FrameArt` that the current level's frame and background are drawn with.
struct LevelPictures {
    gfx::Texture* base = nullptr;     // by the level's parity
    gfx::Texture* plane = nullptr;    // of the block texture set
    gfx::Texture* sky = nullptr;      // the sky sphere, or a sky box's sides and bottom
    gfx::Texture* sky_top = nullptr;  // a sky box's top; none for a sphere
};

class PlayfieldFrame {
public:
    static constexpr int kBackgroundMax = 10;
    static constexpr int kTextureSetMax = 15;
    enum WallIndex : int { kTopWall = 0, kFloorWall = 1, kRightWall = 2, kLeftWall = 3 };

    PlayfieldFrame();

    // Sizes the frame for a level of `columns` x `rows` cells and places the walls.
    void SetFieldSize(int columns, int rows);
    // Places the walls from half_width and half_height.
    void UpdateWalls();
    // The frame model, 7.2 units behind the plane of play, stretched to the field, textured with the
    // level's block texture set.
    void Draw(gfx::Device* device, const FrameArt& art) const;
    // Draw's parts in the reverse order. Drawn with a depth test that passes nearer surfaces only, after
    // opaque things drawn with one that passes equal ones too, it gives what Draw gives drawn before
    // them: where two of its parts, or a part and one of those things, meet at the same depth, the one
    // drawn later in that order keeps the pixel. (Of the model, only different parts share a plane.)
    void DrawAfter(gfx::Device* device, const FrameArt& art) const;
    // The states Draw leaves, without drawing.
    void SetDrawStates(gfx::Device* device) const;

    // The looks as stored may be out of range (a level file can hold anything); drawing uses these.
    int BackgroundIndex() const;
    int TextureSetIndex() const;
    LevelPictures Pictures(const FrameArt& art) const;

    Wall walls[4];
    std::int32_t background = 0;
    std::int32_t block_texture_set = 0;
    std::int32_t extra_rows = 8;  // room below the blocks for the machine
    float margin = 2.0f;          // gap between a wall and the first or last cell
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float half_width = 63.0f;   // W: the right wall's x
    float half_height = 63.0f;  // H: the top wall's y
    float floor_offset = 5.5f;  // the floor lies at 5.5 - H

private:
    static constexpr int kParts = 3;  // the model's subsets, the base first

    void BeginDraw(gfx::Device* device) const;
    // Draw's states, then its parts in their order or the reverse.
    void DrawParts(gfx::Device* device, const FrameArt& art, bool reversed) const;
};

extern PlayfieldFrame g_playfieldFrame;

// The level's background: a sky box for 0 and 1, a sky sphere for 2..10, turned with the camera.
void DrawBackground(gfx::Device* device, const FrameArt& art);
// The states DrawBackground leaves set, for a frame that copies the sky from a picture instead.
void SetBackgroundStates(gfx::Device* device);
// The background only where the depth buffer still holds the clear, as it comes out drawn first under
// opaque drawing that writes its depth: drawn after that drawing, it shades no pixel that the drawing
// covers. In the states DrawBackground is drawn in, and leaves the states it leaves.
void DrawBackgroundBehind(gfx::Device* device, const FrameArt& art);
