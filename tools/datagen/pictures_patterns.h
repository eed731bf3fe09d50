#pragma once
// Seamless surface patterns over the unit square (u, v in [0, 1), wrapping), shared by the frame,
// rail, machine and block textures.
#include <cstdint>

#include "pictures_canvas.h"

namespace datagen::pictures {

// Fractal noise that wraps at the unit square, with `cells` lattice cells across.
float TileNoise(float u, float v, std::uint32_t seed, int cells, int octaves = 5);

// Brushed metal: fine streaks along u.
paint::Color BrushedMetal(float u, float v, paint::Color base, std::uint32_t seed);
// Metal plates in a `n` x `n` grid with seams and rivets, over brushed metal.
paint::Color Plates(float u, float v, paint::Color base, int n, std::uint32_t seed);
// Veined marble.
paint::Color Marble(float u, float v, paint::Color base, paint::Color vein, std::uint32_t seed);
// Wood grain with rings along u.
paint::Color Wood(float u, float v, paint::Color light, paint::Color dark, std::uint32_t seed);
// Woven carbon fibre, `n` tows across.
paint::Color Carbon(float u, float v, paint::Color base, int n);
// Glowing grid lines over a dark field.
paint::Color NeonGrid(float u, float v, paint::Color field, paint::Color line, int n);
// Hexagonal tiles, `n` across.
paint::Color HexTiles(float u, float v, paint::Color tile, paint::Color grout, int n);
// Bricks in `rows` courses.
paint::Color Bricks(float u, float v, paint::Color brick, paint::Color mortar, int rows, std::uint32_t seed);
// Diagonal stripes, `n` pairs across.
paint::Color Stripes(float u, float v, paint::Color a, paint::Color b, int n);
// Checkerboard, `n` squares across.
paint::Color Checker(float u, float v, paint::Color a, paint::Color b, int n);
// Cellular crystals (ice, lava crust): cells of `a` with glowing or dark cracks of `b`.
paint::Color Crackle(float u, float v, paint::Color a, paint::Color b, int n, std::uint32_t seed);
// Camouflage blotches of three colours.
paint::Color Camo(float u, float v, paint::Color a, paint::Color b, paint::Color c, std::uint32_t seed);
// Raised diamond tread plate.
paint::Color DiamondPlate(float u, float v, paint::Color base, int n);

// Fills a canvas with a pattern over its unit square.
template <class F>
paint::Canvas Tile(int width, int height, F pattern) {
    paint::Canvas c(width, height);
    c.Shade([&](float x, float y) { return pattern(x / width, y / height); });
    return c;
}

}  // namespace datagen::pictures
