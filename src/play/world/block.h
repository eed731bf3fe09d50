#pragma once
// One block of a level: where it stands, its size and look, its hits, and the state of its
// animations and movements. The field's list owns every block; others keep plain pointers only while
// the block is in the list.
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

class Explosion;

struct Block {
    Block();

    // colour := `colour`, then the material from it.
    void SetColour(std::uint32_t new_colour);
    // Diffuse and ambient from the ARGB colour, a faint specular of power 100.
    void SetMaterialFromColour(std::uint32_t argb);
    // Green when switched on (`active`), red when off.
    void SetSwitchMaterial();

    // Whole cells covered from the first cell: half-extents x / 6, y / 3, z / 3, truncated.
    int Columns() const { return static_cast<int>(half_extents.x / 6.0f); }
    int Rows() const { return static_cast<int>(half_extents.y / 3.0f); }
    int Layers() const { return static_cast<int>(half_extents.z / 3.0f); }
    // Larger than one cell in any direction.
    bool IsLarge() const { return half_extents.x > 6.0f || half_extents.y > 3.0f || half_extents.z > 3.0f; }
    // Shapes 20 and 21 explode when destroyed.
    bool IsExplosive() const { return shape == 20 || shape == 21; }
    int Column() const { return static_cast<int>(cell.x); }
    int Row() const { return static_cast<int>(cell.y); }
    int Layer() const { return static_cast<int>(cell.z); }
    // Blocks that must go before a level counts as complete: not the indestructible shape, type 164
    // or the bouncing type 237.
    bool NeededToComplete() const { return shape != 22 && type != 164 && type != 237; }

    gfx::Vec3 position;               // centre of the first cell
    gfx::Vec3 half_extents{6, 3, 3};  // from the size table
    gfx::Material material{};         // own colour
    gfx::Material switch_material{};  // second material of a switch
    gfx::Vec3 cell;                   // column, row, layer of the first cell, whole numbers
    gfx::Vec3 move_dir;               // (-1, 0, 0) or (1, 0, 0) while moving, sliding or pushed
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float arrow_offset = 0.0f;           // slider arrow: 0..1.5 (type 80), -1.5..0 (type 81)
    std::uint8_t moving = 0;             // moves sideways on its own
    std::int32_t water = 0;              // drawn as water (texture cell x 87)
    std::int32_t texture_file = 0;       // texture cell from the second atlas
    gfx::Material multi_materials[4]{};  // builder-plane block: white, blue, red, dark grey
    float generator_timer = 0.0f;        // seconds to a generator's next mixer
    float generator_period = 3.5f;
    std::uint8_t generator_exit_free = 1;
    std::int32_t type = 0;    // 0..311
    std::int32_t shape = 0;   // mesh id 0..99
    std::int32_t passes = 0;  // drawing passes
    std::uint8_t active = 0;  // switch on / dropper dropping / slider sliding
    float switch_pulse = 1.0f;
    float slide_offset = 0.0f;
    float drop_offset = 0.0f;
    std::int32_t cells_travelled = 0;
    std::uint8_t in_grid = 1;           // the block's cells are counted in the grid
    std::uint32_t colour = 0xFFFFFFFF;  // alpha 0: invisible, 0x78: revealed
    std::uint32_t saved_colour = 0;     // the editor's copy
    std::uint32_t texture_word = 0;     // as read from the level file
    std::int32_t bonus = -1;            // own bonus kind; the editor also keeps 29..57 for local ones
    std::uint8_t bonus_dropped = 0;     // its own bonus has dropped (DropOwnBonus)
    float fall_speed = 12.0f;           // units per second
    float fall_left = 0.0f;
    float spin_angle = 0.0f;
    float anim_speed = 5.0f;
    float swing = 0.0f;
    float pulse_scale = 1.0f;
    float collidable = 0.2f;  // above 0 while it can be hit; an explosive block's fuse
    std::uint8_t flash = 0;
    std::int32_t hits = 1;  // 0 is destroyed
    float visible_when_destroyed = 1.0f;
    std::int32_t texture_cell_x = 0;  // 0..7, 86 indestructible, 87 water
    std::int32_t texture_cell_y = 0;
    float wobble = 0.0f;
    float wobble_dir = 1.0f;
    float fade = 0.0f;
    float bounce_wait = 3.0f;
    float bounce_period = 3.0f;
    std::int32_t bounce_count = 0;
    std::int32_t bounces_left = 0;  // -2 until landed, -1 while waiting
    float bounce_height = 0.0f;
    gfx::Vec3 bounce_dir;
    // Its own smoke emitter in g_explosions (types 58 and 66); looked up in that list before use.
    Explosion* smoke = nullptr;
};
