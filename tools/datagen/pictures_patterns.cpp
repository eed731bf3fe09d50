/*
 * Computes the colour of one point of a surface pattern from its u and v, without any stored
 * state. Most patterns split the unit square into n cells, take the position inside the cell for
 * edges and bevels, and use the cell's number or a noise field to vary the colour. BrushedMetal is
 * the base of Plates and DiamondPlate, and TileNoise supplies most of the broad variation.
 * Repeating without a seam depends on whole cell counts, and on even ones where neighbouring cells
 * or rows alternate.
 */
#include "pictures_patterns.h"

#include <cmath>

#include "pictures_noise.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

// Using floor keeps the result non-negative below zero too: -0.25 gives 0.75.
float Frac(float x) {
    return x - std::floor(x);
}

// Light and shadow of a bevel: +1 lit edge (top/left), -1 shaded edge, 0 flat; `d` distance to the
// nearest edge in cell units, `w` bevel width.
float Bevel(float fu, float fv, float w) {
    // With w = 0.035, a point at 0.01 from the left edge gets 1 - 0.01/0.035, about 0.71. Where a
    // lit and a shaded edge meet in a corner the two parts offset each other.
    float lit = std::max(1 - fu / w, 1 - fv / w);
    float dark = std::max(1 - (1 - fu) / w, 1 - (1 - fv) / w);
    return Clamp01(lit) - Clamp01(dark);
}

}  // namespace

float TileNoise(float u, float v, std::uint32_t seed, int cells, int octaves) {
    // The cell count is both scale and period, which is what makes the noise repeat over 0 to 1.
    return paint::Fbm(u * cells, v * cells, seed, octaves, 0.5f, cells, cells);
}

Color BrushedMetal(float u, float v, Color base, std::uint32_t seed) {
    // With 4 cells along u and 256 along v, the noise is drawn out 64 times into fine streaks
    // along u.
    float streak = paint::Fbm(u * 4, v * 256, seed, 3, 0.5f, 4, 256);
    float broad = TileNoise(u, v, seed + 3, 4, 3);
    // The factor stays between about 0.76 and 1.10.
    float k = 0.82f + 0.22f * streak + 0.12f * (broad - 0.5f);
    return Scale(base, k);
}

Color Plates(float u, float v, Color base, int n, std::uint32_t seed) {
    float fu = Frac(u * n), fv = Frac(v * n);
    // Numbers the plates; with up to 17 columns no two share a number. It shifts the grain, picks
    // one of five seeds and sets the brightness, so neighbouring plates do not look like one
    // sheet.
    int cell = static_cast<int>(u * n) + 17 * static_cast<int>(v * n);
    Color c = BrushedMetal(fu * 0.999f + cell * 0.37f, v, base, seed + static_cast<std::uint32_t>(cell % 5));
    c = Scale(c, 0.92f + 0.12f * paint::Hash(cell, 1, seed));
    float bevel = Bevel(fu, fv, 0.035f);
    c = bevel > 0 ? Mix(c, Rgb(255, 255, 255), bevel * 0.35f) : Mix(c, Rgb(10, 10, 14), -bevel * 0.55f);
    // Rivets near each corner.
    for (float ru : {0.09f, 0.91f}) {
        for (float rv : {0.09f, 0.91f}) {
            // Scaled so that the radius of 5 depends on n: with n = 2 a rivet reaches 5/128, about
            // 0.04 of a plate.
            float d = Length(fu - ru, fv - rv) * n * 64;
            if (d < 5) {
                // Brighter towards the top left, matching the lit edges of the bevel. The last
                // unit of the radius then fades into a dark rim.
                float light = Clamp01(0.5f + ((ru - fu) + (rv - fv)) * n * 64 / 8);
                c = Mix(Scale(base, 0.5f), Rgb(250, 250, 255), light);
                c = Mix(c, Scale(base, 0.4f), SmoothStep(4, 5, d));
            }
        }
    }
    return c;
}

Color Marble(float u, float v, Color base, Color vein, std::uint32_t seed) {
    float n = TileNoise(u, v, seed, 4, 6);
    // The sine makes two whole turns along each axis, so it meets itself at the edges, while the
    // noise bends the lines. Veins lie where it crosses zero, and the eighth power makes them
    // thin.
    float s = std::sin((u + v) * 2 * kPi * 2 + n * 9);
    float veins = std::pow(1 - std::fabs(s), 8.0f);
    float cloud = TileNoise(u, v, seed + 9, 8, 4);
    Color c = Mix(base, Scale(base, 0.82f), cloud);
    return Mix(c, vein, veins * 0.85f);
}

Color Wood(float u, float v, Color light, Color dark, std::uint32_t seed) {
    float n = TileNoise(u, v, seed, 3, 4);
    float rings = Frac(v * 9 + n * 2.5f + 0.3f * std::sin(u * 2 * kPi));
    float grain = paint::Fbm(u * 64, v * 4, seed + 2, 3, 0.5f, 64, 4);
    // Rises over the first half of a ring and falls from 0.6 on, so it is 0 at both ends and the
    // jump of Frac from 1 to 0 does not show.
    float k = SmoothStep(0.0f, 0.5f, rings) * (1 - SmoothStep(0.6f, 1.0f, rings));
    return Mix(dark, light, 0.25f + 0.6f * k + 0.25f * (grain - 0.5f));
}

Color Carbon(float u, float v, Color base, int n) {
    float fu = Frac(u * n), fv = Frac(v * n);
    int iu = static_cast<int>(std::floor(u * n)), iv = static_cast<int>(std::floor(v * n));
    // Threads change direction from cell to cell like a chessboard. An odd n would put two equal
    // cells side by side at the seam.
    bool along = ((iu + iv) % 2) == 0;
    float across = along ? fv : fu;
    float shine = std::pow(std::sin(across * kPi), 3.0f);
    float weave = along ? std::sin(fu * kPi) : std::sin(fv * kPi);
    return Mix(Scale(base, 0.35f), Mix(base, Rgb(255, 255, 255), 0.2f), shine * (0.5f + 0.5f * weave));
}

Color NeonGrid(float u, float v, Color field, Color line, int n) {
    float fu = Frac(u * n), fv = Frac(v * n);
    // The two n cancel out, so d runs from 0 on a line to 8 in the middle of a cell for any n, and
    // lines thicken as cells grow.
    float d = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * 64 / n * n / 4;
    float core = 1 - SmoothStep(0.6f, 1.4f, d);
    float glow = std::exp(-d * 0.45f);
    Color c = Mix(field, line, glow * 0.55f);
    return Mix(c, Mix(line, Rgb(255, 255, 255), 0.6f), core);
}

Color HexTiles(float u, float v, Color tile, Color grout, int n) {
    // Hexagon centres on a lattice that repeats over the unit square (n columns, 2n/sqrt3 rows fitted).
    float x = u * n, y = v * n;
    int rows = n;  // squashed slightly so the pattern tiles
    float sy = static_cast<float>(rows) / n;
    float best = 1e9f, second = 1e9f;
    int best_id = 0;
    // The loops go one cell beyond the square so that points near an edge also find the centres
    // outside it.
    for (int j = -1; j <= rows; ++j) {
        for (int i = -1; i <= n; ++i) {
            // Odd rows move half a tile. The double remainder makes row -1 count as odd; a plain
            // one would give -1 and shift it the wrong way.
            float cx = i + ((j % 2 + 2) % 2) * 0.5f, cy = (j + 0.5f) * sy;
            float d = Length(x - cx, (y - cy) * 1.15f);
            if (d < best) {
                second = best;
                best = d;
                // Wrapped indices give a tile cut by the edge the same shade on both sides: with n
                // = 8, column -1 becomes 7 and column 8 becomes 0.
                best_id = ((i % n + n) % n) * 31 + ((j % rows + rows) % rows);
            } else if (d < second) {
                second = d;
            }
        }
    }
    // Zero midway between two centres, so small values mark the grout.
    float edge = second - best;
    float shade = 0.85f + 0.2f * paint::Hash(best_id, 3, 77);
    Color c = Scale(tile, shade);
    c = Mix(c, Rgb(255, 255, 255), Clamp01(0.35f - best) * 0.6f);
    return Mix(grout, c, SmoothStep(0.04f, 0.09f, edge));
}

Color Bricks(float u, float v, Color brick, Color mortar, int rows, std::uint32_t seed) {
    float y = v * rows;
    int row = static_cast<int>(std::floor(y));
    // Half as many bricks across as rows, so each is twice as wide as high; 8 rows have 4 bricks
    // each. Odd rows move half a brick.
    float x = u * rows / 2 + (row % 2) * 0.5f;
    float fu = Frac(x), fv = Frac(y);
    int id = static_cast<int>(std::floor(x)) * 7 + row * 13;
    Color c = Scale(brick, 0.8f + 0.3f * paint::Hash(id, row, seed));
    c = Scale(c, 0.9f + 0.2f * TileNoise(u, v, seed, 16, 3));
    // The distance along u is doubled to make up for the brick's shape, which keeps upright and
    // level joints equally thick.
    float gap = std::min(std::min(fu, 1 - fu) * 2, std::min(fv, 1 - fv));
    float bevel = Bevel(fu, fv, 0.08f);
    c = bevel > 0 ? Mix(c, Rgb(255, 255, 255), bevel * 0.2f) : Mix(c, Rgb(0, 0, 0), -bevel * 0.3f);
    return Mix(mortar, c, SmoothStep(0.03f, 0.06f, gap));
}

Color Stripes(float u, float v, Color a, Color b, int n) {
    // Adding u and v makes the stripes diagonal, and a whole n lets them continue across the
    // edges.
    float s = Frac((u + v) * n);
    float k = SmoothStep(0.47f, 0.53f, s) - SmoothStep(0.97f, 1.0f, s) + (1 - SmoothStep(0.0f, 0.03f, s));
    return Mix(a, b, Clamp01(k));
}

Color Checker(float u, float v, Color a, Color b, int n) {
    int iu = static_cast<int>(std::floor(u * n)), iv = static_cast<int>(std::floor(v * n));
    float fu = Frac(u * n), fv = Frac(v * n);
    Color c = ((iu + iv) % 2 == 0) ? a : b;
    float bevel = Bevel(fu, fv, 0.06f);
    return bevel > 0 ? Mix(c, Rgb(255, 255, 255), bevel * 0.25f) : Mix(c, Rgb(0, 0, 0), -bevel * 0.25f);
}

Color Crackle(float u, float v, Color a, Color b, int n, std::uint32_t seed) {
    float second = 0;
    float first = paint::Cellular(u * n, v * n, seed, &second, n, n);
    // Full on the border between two cells, where both distances are equal, and gone at a
    // difference of 0.09.
    float crack = 1 - SmoothStep(0.0f, 0.09f, second - first);
    float body = TileNoise(u, v, seed + 1, n, 3);
    Color c = Mix(a, Scale(a, 0.8f), body);
    c = Mix(c, Mix(a, Rgb(255, 255, 255), 0.4f), Clamp01(0.3f - first) * 1.5f);
    return Mix(c, b, crack);
}

Color Camo(float u, float v, Color a, Color b, Color c, std::uint32_t seed) {
    float n1 = TileNoise(u, v, seed, 4, 4), n2 = TileNoise(u, v, seed + 5, 4, 4);
    Color out = a;
    // The narrow threshold turns smooth noise into patches with crisp edges. The third colour has
    // its own noise and goes on last, so it may cover either of the others.
    out = Mix(out, b, SmoothStep(0.5f, 0.53f, n1));
    return Mix(out, c, SmoothStep(0.56f, 0.59f, n2));
}

Color DiamondPlate(float u, float v, Color base, int n) {
    Color c = BrushedMetal(u, v, base, 91);
    float x = Frac(u * n), y = Frac(v * n);
    // Neighbouring cells get lozenges leaning opposite ways: a runs along the lozenge and b across
    // it, and flip swaps the diagonals.
    bool flip = (static_cast<int>(std::floor(u * n)) + static_cast<int>(std::floor(v * n))) % 2 == 0;
    float a = flip ? (x - 0.5f) + (y - 0.5f) : (x - 0.5f) - (y - 0.5f);
    float b = flip ? (x - 0.5f) - (y - 0.5f) : (x - 0.5f) + (y - 0.5f);
    // The unequal weights stretch the shape: it ends at a = 0.57 but already at b = 0.125.
    float d = Length(a * 0.35f, b * 1.6f);
    if (d < 0.2f) {
        // In both directions a + b is twice the offset in x, so every lozenge is lit from the
        // left.
        float light = Clamp01(0.5f - (a + b) * 2);
        c = Mix(Scale(base, 0.6f), Mix(base, Rgb(255, 255, 255), 0.5f), light);
    }
    return c;
}

}  // namespace datagen::pictures
