// Point-sprite textures (white glows on black, coloured by each effect) and the animated snail of
// the title scene: 48 cells of 128 x 128 in 8 columns and 6 rows.
#include <cmath>

#include "pictures_noise.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

// A point sprite's texel of the given strength. The glow is in the colour: trails take their alpha from
// the vertex alone, so only the colour can round them. Alpha is full wherever the colour is not black
// once stored, so the bursts, which multiply both, fade exactly as the colour does.
Color Glow(float strength) {
    const float a = paint::Clamp01(strength);
    return Color{a, a, a, a * 255.0f >= 0.5f ? 1.0f : 0.0f};
}

void PointSprites(const std::string& root) {
    // 0: a round glow with a hot core, for trails, lasers and bursts.
    Canvas glow(64, 64);
    glow.Shade([](float x, float y) {
        float d = Length(x - 32, y - 32) / 31;
        float a = d >= 1 ? 0 : std::pow(1 - d, 2.2f) * 0.85f + std::exp(-d * d * 40) * 0.15f;
        return Glow(a);
    });
    paint::SavePng(root, "graphics/textures/sprite.png", glow);
    // 1: a puff of smoke, ragged at the edge.
    Canvas smoke(64, 64);
    smoke.Shade([](float x, float y) {
        float d = Length(x - 32, y - 32) / 30;
        float n = paint::Fbm(x / 9, y / 9, 801, 4);
        float a = (1 - SmoothStep(0.35f, 1.0f, d + (n - 0.5f) * 0.5f)) * (0.45f + 0.4f * n);
        return Glow(a);
    });
    paint::SavePng(root, "graphics/textures/sprite_1.png", smoke);
    // 2: a sparkle: bright core, four long rays and four short ones.
    Canvas star(64, 64);
    star.Shade([](float x, float y) {
        float dx = (x - 32) / 31, dy = (y - 32) / 31;
        float d = Length(dx, dy);
        float core = std::exp(-d * d * 18);
        float halo = d >= 1 ? 0 : std::pow(1 - d, 3.0f) * 0.45f;
        float long_rays = std::exp(-std::fabs(dx) * 30) + std::exp(-std::fabs(dy) * 30);
        float short_rays = std::exp(-std::fabs(dx - dy) * 26) + std::exp(-std::fabs(dx + dy) * 26);
        float rays = (long_rays * 0.8f + short_rays * 0.4f) * (1 - SmoothStep(0.2f, 1.0f, d));
        return Glow(core + halo + rays);
    });
    paint::SavePng(root, "graphics/textures/sprite_2.png", star);
}

// One cell of the snail: t runs 0..1 over the 48 cells; it stretches, lifts its shell and raises its eyes.
void SnailCell(Canvas& c, int ox, int oy, float t) {
    float stretch = std::sin(t * kPi);
    float eyes = SmoothStep(0.1f, 0.7f, t);
    Canvas cell(128, 128, Rgb(200, 230, 120, 0));
    // Shadow on the ground.
    Canvas shadow(128, 128, Rgb(0, 0, 0, 0));
    paint::FillRoundRect(shadow, 14, 104, 112 + 6 * stretch, 114, 5, Rgb(10, 16, 8, 0.35f));
    shadow.Blur(2);
    cell.Paste(shadow, 0, 0);
    // Body: a long rounded foot with a raised head at the front.
    float tail = 12, front = 100 + 10 * stretch;
    std::vector<float> body = {tail,       108,       tail + 10,     94,        front - 18,
                               92,         front - 6, 80 - 4 * eyes, front + 4, 78 - 4 * eyes,
                               front + 10, 90,        front + 6,     108};
    paint::FillPolygon(cell, body, Rgb(70, 110, 30));
    std::vector<float> inner;
    for (std::size_t i = 0; i < body.size(); i += 2) {
        float cx = (tail + front) * 0.5f, cy = 96;
        inner.push_back(cx + (body[i] - cx) * 0.95f);
        inner.push_back(cy + (body[i + 1] - cy) * 0.88f);
    }
    paint::FillPolygon(cell, inner, Rgb(170, 220, 90));
    paint::StrokeLine(cell, tail + 8, 104, front, 104, 2, Rgb(220, 250, 150, 0.6f));
    // Eye stalks and eyes.
    float hx = front - 2, hy = 82 - 4 * eyes;
    for (int side = 0; side < 2; ++side) {
        float ex = hx + (side == 0 ? -6 : 6) + 4 * eyes, ey = hy - 10 - 14 * eyes;
        paint::StrokeLine(cell, hx + (side == 0 ? -3 : 3), hy, ex, ey, 3, Rgb(120, 170, 60));
        paint::FillDisc(cell, ex, ey, 4.5f, Rgb(60, 90, 30));
        paint::FillDisc(cell, ex, ey, 3.6f, Rgb(255, 255, 255));
        paint::FillDisc(cell, ex + 1.2f, ey + 0.5f, 1.7f, Rgb(20, 20, 30));
    }
    // A smile.
    cell.Cover(static_cast<int>(hx), static_cast<int>(hy), static_cast<int>(hx + 14),
               static_cast<int>(hy + 12), Rgb(50, 80, 20), [&](float x, float y) {
                   float d = std::fabs(paint::DistDisc(x, y, hx + 4, hy + 1, 5)) - 0.8f;
                   return y > hy + 2 ? paint::Coverage(d) : 0.0f;
               });
    // Shell: a spiral, bobbing as the body stretches; its glint turns with t.
    float sx = 48 + 6 * stretch, sy = 66 - 4 * stretch, sr = 32;
    paint::FillDisc(cell, sx, sy, sr + 1.5f, Rgb(110, 50, 16));
    for (int y = static_cast<int>(sy - sr); y <= static_cast<int>(sy + sr); ++y) {
        for (int x = static_cast<int>(sx - sr); x <= static_cast<int>(sx + sr); ++x) {
            float px = x + 0.5f - sx, py = y + 0.5f - sy;
            float r = Length(px, py);
            float k = paint::Coverage(r - sr);
            if (k <= 0) {
                continue;
            }
            float a = std::atan2(py, px);
            float spiral = std::fmod(r / sr * 3 - (a + kPi) / (2 * kPi) + 3 + t * 0.5f, 1.0f);
            Color col = Mix(Rgb(250, 180, 70), Rgb(200, 90, 30), r / sr);
            col = Mix(col, Rgb(120, 50, 16), SmoothStep(0.85f, 0.95f, spiral));
            float glint = std::exp(-std::pow(Length(px + 12 - 6 * std::cos(t * kPi), py + 12), 2.0f) / 40);
            col = Mix(col, Rgb(255, 250, 220), glint * 0.8f);
            cell.Blend(x, y, col, k);
        }
    }
    c.Paste(cell, ox, oy);
}

void Snail(const std::string& root) {
    Canvas sheet(1024, 768, Rgb(200, 230, 120, 0));
    for (int i = 0; i < 48; ++i) {
        SnailCell(sheet, (i % 8) * 128, (i / 8) * 128, i / 47.0f);
    }
    sheet.BleedEdges();
    paint::SavePng(root, "graphics/textures/snail.png", sheet);
}

}  // namespace

void WriteSprites(const std::string& root) {
    PointSprites(root);
    Snail(root);
}

}  // namespace datagen::pictures
