// The two block atlases: 8 x 8 cells of 128 pixels, light grey patterns that the block's colour
// tints. A few cells of the first atlas serve capsules, mixers and crates and are painted for them.
#include <cmath>

#include "pictures_noise.h"
#include "pictures_patterns.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

constexpr int kCell = 128;
Color Grey(float k) {
    k = Clamp01(k);
    return {k, k, k, 1};
}

// A soft bevel round every cell, so that each block face reads as a tile.
Color Framed(Color c, float u, float v) {
    float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    bool lit = std::min(u, v) <= std::min(1 - u, 1 - v);  // top and left edges catch the light
    float k = 1 - SmoothStep(0.0f, 0.06f, edge);
    return lit ? Mix(c, Rgb(255, 255, 255), k * 0.35f) : Mix(c, Rgb(90, 90, 96), k * 0.45f);
}

// The painted cells of the first atlas.
Color Special(int col, int row, float u, float v) {
    if (row == 0 && col == 0) {  // plain: the default look of blocks, capsules and bursts
        return Framed(Grey(0.95f - 0.12f * v + 0.04f * (TileNoise(u, v, 1, 4, 3) - 0.5f)), u, v);
    }
    if (row == 1 && col == 0) {  // smooth with a soft sheen across
        float sheen = std::exp(-std::pow((u + v - 0.8f) * 3, 2.0f));
        return Grey(0.82f + 0.18f * sheen - 0.08f * v);
    }
    if (row == 0 && col == 1) {  // fine dimples
        float d = Length(std::fmod(u * 16, 1.0f) - 0.5f, std::fmod(v * 16, 1.0f) - 0.5f);
        return Grey(0.93f - 0.12f * (1 - SmoothStep(0.2f, 0.35f, d)));
    }
    switch (col) {
        case 0:  // frost
            return Crackle(u, v, Rgb(225, 235, 245), Rgb(255, 255, 255), 5, 700);
        case 1: {  // ribbed glass
            float rib = 0.5f + 0.5f * std::sin(u * kPi * 16);
            return Grey(0.78f + 0.22f * rib);
        }
        case 2: {  // spiral shell
            float du = u - 0.5f, dv = v - 0.5f;
            float r = Length(du, dv), a = std::atan2(dv, du);
            float s = std::sin(r * 40 - a * 2);
            return Grey(0.72f + 0.25f * s * s);
        }
        case 3: {  // rubber tread
            float t = std::fmod(v * 8 + std::fabs(u - 0.5f) * 4, 1.0f);
            return Grey(t < 0.5f ? 0.7f : 0.92f);
        }
        default: {  // crate: planks in a frame
            float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            Color wood =
                Wood(u, v * 0.25f + std::floor(v * 4) * 0.31f, Rgb(240, 205, 150), Rgb(170, 120, 70), 701);
            float seam = std::fabs(std::fmod(v * 4, 1.0f) - 0.5f);
            wood = seam > 0.46f ? Scale(wood, 0.6f) : wood;
            if (edge < 0.12f || std::fabs(u - v) < 0.06f) {
                wood = Scale(Wood(u * 0.3f, v, Rgb(230, 190, 130), Rgb(150, 100, 60), 702), 0.9f);
                wood = edge < 0.015f ? Scale(wood, 0.6f) : wood;
            }
            return wood;
        }
    }
}

// A generated cell: one of sixteen pattern kinds with its own seed, all light greys.
Color Generated(int kind, std::uint32_t seed, float u, float v) {
    const Color light = Rgb(245, 245, 248), mid = Rgb(196, 198, 204), soft = Rgb(220, 222, 226);
    paint::Rng rng(seed);
    int n = 2 + static_cast<int>(rng.Uniform() * 4);
    Color c;
    switch (kind) {
        case 0:
            c = Bricks(u, v, light, mid, 2 * n, seed);
            break;
        case 1:
            c = Checker(u, v, light, mid, 2 * n);
            break;
        case 2:
            c = Stripes(u, v, light, mid, n);
            break;
        case 3: {
            float d = Length(std::fmod(u * n * 2, 1.0f) - 0.5f, std::fmod(v * n * 2, 1.0f) - 0.5f);
            c = Mix(light, mid, 1 - SmoothStep(0.25f, 0.3f, d));
            break;
        }
        case 4: {
            float r = Length(u - 0.5f, v - 0.5f);
            c = Mix(light, mid, SmoothStep(0.45f, 0.55f, 0.5f + 0.5f * std::sin(r * kPi * (6 + 2 * n))));
            break;
        }
        case 5:
            c = HexTiles(u, v, light, mid, 2 * n);
            break;
        case 6:
            c = Plates(u, v, soft, n, seed);
            break;
        case 7:
            c = Marble(u, v, light, mid, seed);
            break;
        case 8:
            c = Carbon(u, v, light, 4 * n);
            break;
        case 9: {
            float z = std::fabs(std::fmod(u * n * 2, 1.0f) - 0.5f) * 0.5f;
            float s = std::fmod(v * n * 2 + z * 2, 1.0f);
            c = Mix(light, mid, SmoothStep(0.45f, 0.5f, s) * (1 - SmoothStep(0.95f, 1.0f, s)));
            break;
        }
        case 10: {
            auto star = paint::StarPoints(0.5f, 0.5f, 0.36f, 0.15f, 5);
            float su = std::fmod(u * n, 1.0f), sv = std::fmod(v * n, 1.0f);
            c = Mix(light, mid, paint::Coverage(paint::DistPolygon(su, sv, star) * kCell / n));
            break;
        }
        case 11: {
            float w = std::sin((u * n * 2 + 0.15f * std::sin(v * kPi * 2 * n)) * kPi * 2);
            c = Mix(light, mid, SmoothStep(-0.2f, 0.2f, w));
            break;
        }
        case 12:
            c = Crackle(u, v, light, mid, 2 + n, seed);
            break;
        case 13:
            c = Wood(u, v, light, mid, seed);
            break;
        case 14:
            c = DiamondPlate(u, v, soft, 2 * n);
            break;
        default: {
            // Fish scales.
            float y = v * n * 2, x = u * n * 2 + (static_cast<int>(std::floor(y)) % 2) * 0.5f;
            float d = Length(std::fmod(x, 1.0f) - 0.5f, std::fmod(y, 1.0f));
            c = Mix(light, mid, SmoothStep(0.4f, 0.5f, d) * 0.8f + 0.2f * d);
            break;
        }
    }
    return Framed(c, u, v);
}

void Atlas(const std::string& root, const std::string& name, int atlas) {
    Canvas c(8 * kCell, 8 * kCell);
    c.Shade([atlas](float x, float y) {
        int col = static_cast<int>(x) / kCell, row = static_cast<int>(y) / kCell;
        float u = (x - col * kCell) / kCell, v = (y - row * kCell) / kCell;
        bool special =
            atlas == 0 && ((row == 0 && col <= 1) || (row == 1 && col == 0) || (row == 7 && col <= 4));
        if (special) {
            return Special(col, row, u, v);
        }
        int index = row * 8 + col;
        int kind = (index * 11 + (index / 8) * 5 + atlas * 7) % 16;
        return Generated(kind, static_cast<std::uint32_t>(1000 + atlas * 100 + index), u, v);
    });
    paint::SaveJpeg(root, "graphics/textures/" + name, c, 8, 94);
}

}  // namespace

void WriteBlockAtlases(const std::string& root) {
    Atlas(root, "bt_1.jpg", 0);
    Atlas(root, "bt_2.jpg", 1);
}

}  // namespace datagen::pictures
