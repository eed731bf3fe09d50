// The title scene's two sets: day\ under a bright sky, night\ under the moon and stars. Same files,
// same sizes, different light.
#include <algorithm>
#include <cmath>

#include "pictures_noise.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

// Rolling hills along the bottom: height of ridge `layer` at x.
float Ridge(float x, int layer) {
    float s = static_cast<float>(layer);
    return 600 + 40 * s - 40 * std::sin(x * (0.004f + 0.002f * s) + s * 1.7f) -
           22 * std::sin(x * (0.011f + 0.003f * s) + s) - 30 * Fbm(x / 90, s, 300 + layer, 4);
}

// The sun and the moon stand in the gaps between the title and the makers' marks in the top corners:
// clear of the marks and of the word the paused menu writes under each of them.
constexpr float kSunX = 300, kSunY = 62;
constexpr float kMoonX = 724, kMoonY = 62;

void MenuSky(const std::string& root, const std::string& dir, bool night) {
    Canvas c(1024, 768);
    // The ridges depend on x only: one row of heights per hill.
    std::vector<float> ridges(3 * 1024);
    for (int layer = 0; layer < 3; ++layer) {
        for (int x = 0; x < 1024; ++x) {
            ridges[layer * 1024 + x] = Ridge(x + 0.5f, layer);
        }
    }
    c.Shade([&](float x, float y) {
        float t = y / 768;
        Color sky =
            night ? paint::Ramp({{0, Rgb(8, 10, 34)}, {0.6f, Rgb(24, 36, 90)}, {1, Rgb(60, 60, 120)}}, t)
                  : paint::Ramp(
                        {{0, Rgb(40, 110, 220)}, {0.55f, Rgb(120, 185, 245)}, {1, Rgb(220, 236, 250)}}, t);
        float haze = Fbm(x / 260, y / 90, night ? 401 : 402, 5);
        sky = Over(sky, night ? Rgb(70, 80, 150) : Rgb(255, 255, 255), SmoothStep(0.55f, 0.85f, haze) * 0.3f);
        // Sun high on the left, or the moon on the right.
        float lx = night ? kMoonX : kSunX, ly = night ? kMoonY : kSunY;
        float d = Length(x - lx, y - ly);
        sky = Over(sky, night ? Rgb(120, 140, 220) : Rgb(255, 250, 220),
                   std::exp(-d / (night ? 140 : 220)) * 0.6f);
        if (night) {
            float moon = paint::Clamp01(38 - d);
            float crater = Fbm(x / 9, y / 9, 405, 3);
            float shadowed = paint::Clamp01(38 - Length(x - lx - 14, y - ly + 6));
            Color m = Mix(Rgb(250, 250, 235), Rgb(200, 205, 210), SmoothStep(0.4f, 0.7f, crater));
            sky = Over(sky, m, moon * (1 - 0.85f * shadowed));
        } else {
            sky = Over(sky, Rgb(255, 255, 245), paint::Clamp01(34 - d));
        }
        // Hills, farther ones paler.
        // Only the nearest hill that hides everything behind it and those in front of it are painted.
        int first = 0;
        for (int layer = 2; layer > 0; --layer) {
            if (y - ridges[layer * 1024 + static_cast<int>(x)] >= 0.5f) {
                first = layer;
                break;
            }
        }
        for (int layer = first; layer < 3; ++layer) {
            float h = ridges[layer * 1024 + static_cast<int>(x)];
            float k = paint::Clamp01(y - h + 0.5f);
            if (k <= 0) {
                continue;
            }
            float depth = paint::Clamp01((y - h) / 160);
            Color hill = night ? Mix(Rgb(30, 40, 80), Rgb(14, 18, 40), layer / 2.0f)
                               : Mix(Rgb(120, 180, 150), Rgb(50, 130, 70), layer / 2.0f);
            hill = Mix(hill, paint::Scale(hill, 0.75f), depth);
            float grass = Fbm(x / 14, y / 10, 410 + layer, 3);
            hill = Mix(hill, paint::Scale(hill, 0.85f), grass * 0.5f);
            sky = Mix(sky, paint::WithAlpha(hill, 1), k);
        }
        return sky;
    });
    if (night) {
        // Stars above the hills, and a few lit windows in the nearest valley.
        paint::Rng rng(420);
        for (int i = 0; i < 700; ++i) {
            float x = rng.Uniform() * 1024, y = rng.Uniform() * 600;
            float b = std::pow(rng.Uniform(), 3.0f);
            if (y > Ridge(x, 0) - 10 || Length(x - kMoonX, y - kMoonY) < 60) {
                continue;
            }
            if (b > 0.6f) {
                paint::Glow(c, x, y, 6, Rgb(220, 230, 255, 0.3f));
            }
            paint::FillDisc(c, x, y, 0.5f + b, Rgb(255, 255, 255, 0.4f + 0.6f * b));
        }
        for (int i = 0; i < 26; ++i) {
            float x = rng.Uniform() * 1024;
            float y = Ridge(x, 2) + 14 + rng.Uniform() * 60;
            paint::Glow(c, x, y, 10, Rgb(255, 200, 110, 0.45f));
            paint::FillRoundRect(c, x - 1.5f, y - 1.5f, x + 1.5f, y + 1.5f, 0.5f, Rgb(255, 225, 150));
        }
    } else {
        // Birds far away.
        paint::Rng rng(430);
        for (int i = 0; i < 7; ++i) {
            float x = 420 + rng.Uniform() * 300, y = 330 + rng.Uniform() * 120, s = 4 + rng.Uniform() * 4;
            paint::StrokeLine(c, x - s, y - s * 0.4f, x, y, 1.4f, Rgb(60, 80, 110, 0.8f));
            paint::StrokeLine(c, x, y, x + s, y - s * 0.5f, 1.4f, Rgb(60, 80, 110, 0.8f));
        }
    }
    paint::SaveJpeg(root, dir + "menu_sky.jpg", c);
}

// The plate behind the page contents: 890 x 440 glass with a bevelled rim.
void BackField(const std::string& root, const std::string& dir, bool night) {
    Canvas c(890, 440);
    c.Shade([night](float x, float y) {
        float t = y / 440;
        Color body =
            night ? Mix(Rgb(34, 30, 80), Rgb(14, 14, 40), t) : Mix(Rgb(40, 100, 190), Rgb(14, 40, 110), t);
        float n = Fbm(x / 120, y / 120, night ? 440 : 441, 5);
        body = Over(body, night ? Rgb(90, 70, 160) : Rgb(110, 170, 240), SmoothStep(0.45f, 0.8f, n) * 0.3f);
        // Fine diagonal sheen.
        float sheen = std::exp(-std::pow((x * 0.6f - y - 60) / 140, 2.0f)) * 0.12f;
        body = Over(body, Rgb(255, 255, 255), sheen);
        float border = std::min(std::min(x, 890 - x), std::min(y, 440 - y));
        Color rim = night ? Rgb(170, 150, 255) : Rgb(190, 225, 255);
        body = Over(body, rim, (1 - SmoothStep(2, 5, border)) * 0.85f);
        body = Over(body, Rgb(8, 10, 30), (1 - SmoothStep(5, 12, border)) * SmoothStep(4, 6, border) * 0.35f);
        return body;
    });
    if (night) {
        paint::Rng rng(445);
        for (int i = 0; i < 90; ++i) {
            paint::FillDisc(c, 12 + rng.Uniform() * 866, 12 + rng.Uniform() * 416, 0.7f + rng.Uniform(),
                            Rgb(220, 220, 255, 0.25f + 0.3f * rng.Uniform()));
        }
    }
    paint::SaveJpeg(root, dir + "back_field.jpg", c);
}

// A cumulus puff of overlapping soft discs standing on a flat base, lit from above by day, rimmed with
// moonlight by night. Every puff stays clear of the picture's edges, so that no side is cut straight.
Canvas CloudPicture(int width, int height, std::uint32_t seed, bool night, float wispy) {
    Canvas density(width, height, Color{1, 1, 1, 0});
    paint::Rng rng(seed);
    const int blur = std::max(2, static_cast<int>(height * (0.03f + wispy * 0.08f)));
    // The blur spreads each edge by about its radius; the puffs keep that far and a little more inside.
    const float margin = 1.5f * blur + 4;
    // The middle puff is the tallest: it stands on the base and its top just clears the margin. A puff
    // sinks at most 15 % of its radius below the base.
    const float tallest = (height - 2 * margin) / 2.15f;
    const float base = height - margin - 0.15f * tallest;
    // A few domes of different sizes make the top; smaller puffs along the base fill in beneath them.
    const int domes = 5;
    for (int i = 0; i < domes; ++i) {
        float t = (i + 0.5f) / domes;
        float hump = std::pow(std::sin(t * 3.14159f), 0.6f);
        float r = tallest * (0.5f + 0.5f * hump) * rng.Range(0.8f, 1.0f);
        float x = std::clamp(width * (0.2f + 0.6f * t) + rng.Range(-8, 8), margin + r, width - margin - r);
        float y = base - r * rng.Range(0.85f, 1.0f);
        paint::FillDisc(density, x, y, r, Color{1, 1, 1, 1});
    }
    const int fill = 9;
    for (int i = 0; i < fill; ++i) {
        float t = (i + 0.5f) / fill;
        float r = tallest * 0.42f * rng.Range(0.85f, 1.0f);
        float x = std::clamp(width * (0.12f + 0.76f * t), margin + r, width - margin - r);
        paint::FillDisc(density, x, base - r, r, Color{1, 1, 1, 1});
    }
    density.Blur(blur);
    Canvas c(width, height, night ? Rgb(60, 70, 110, 0) : Rgb(255, 255, 255, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float d = density.At(x, y).a;
            float n = Fbm(x / 18.0f, y / 18.0f, seed + 1, 4);
            float a = SmoothStep(0.15f, 0.6f, d * (0.75f + 0.5f * n)) * (1 - wispy * 0.35f);
            if (a <= 0) {
                continue;
            }
            // Light from above: the upper side bright, the belly shaded.
            float above = density.Sample(x, y - 8).a;
            float lit = paint::Clamp01(1.2f - above * 0.9f + (n - 0.5f) * 0.4f);
            float belly = paint::Clamp01(static_cast<float>(y) / height - 0.45f) * 1.6f;
            Color col = night ? Mix(Rgb(50, 60, 100), Rgb(190, 200, 235), lit * (1 - belly * 0.6f))
                              : Mix(Rgb(175, 190, 215), Rgb(255, 255, 255), lit * (1 - belly * 0.5f));
            c.At(x, y) = paint::WithAlpha(col, a);
        }
    }
    c.BleedEdges();
    return c;
}

// The high-score row: 500 x 40.
void PanelBack(const std::string& root, const std::string& dir, bool night) {
    Canvas c(500, 40, Rgb(60, 100, 200, 0));
    GlassPanel(c, 1, 2, 499, 38, 14, night ? Rgb(110, 80, 200, 0.7f) : Rgb(90, 160, 250, 0.7f),
               night ? Rgb(30, 16, 80, 0.75f) : Rgb(16, 50, 140, 0.75f),
               night ? Rgb(200, 180, 255, 0.9f) : Rgb(210, 235, 255, 0.9f), 1.8f);
    c.BleedEdges();
    paint::SavePng(root, dir + "panel_back.png", c);
}

// The blade under the title: a long tapered band of polished steel across the screen, 1024 x 48. Nothing
// stands out of the band: the root page writes its greeting right under its middle.
void Blade(const std::string& root, const std::string& dir, bool night) {
    Canvas c(1024, 48, Rgb(200, 210, 230, 0));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 1024; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float s = px / 1024;
            // Half thickness swells toward the middle and narrows to points at both ends.
            float half = 2 + 10 * std::pow(std::sin(s * 3.14159f), 0.6f);
            float centre = 24 + 3 * std::sin(s * 6.2832f);
            float d = std::fabs(py - centre) - half;
            float k = paint::Coverage(d);
            if (k <= 0) {
                continue;
            }
            float v = (py - (centre - half)) / (2 * half);
            Color steel = night ? paint::Ramp({{0, Rgb(150, 230, 255)},
                                               {0.45f, Rgb(60, 90, 170)},
                                               {0.5f, Rgb(200, 240, 255)},
                                               {1, Rgb(30, 40, 100)}},
                                              v)
                                : paint::Ramp({{0, Rgb(255, 255, 255)},
                                               {0.45f, Rgb(150, 165, 190)},
                                               {0.5f, Rgb(250, 252, 255)},
                                               {1, Rgb(90, 100, 130)}},
                                              v);
            c.Blend(x, y, steel, k);
        }
    }
    c.BleedEdges();
    paint::SavePng(root, dir + "blade.png", c);
}

}  // namespace

void WriteTitleSets(const std::string& root) {
    for (int night = 0; night < 2; ++night) {
        const std::string dir = night ? "graphics/textures/night/" : "graphics/textures/day/";
        MenuSky(root, dir, night);
        BackField(root, dir, night);
        paint::SavePng(root, dir + "cloud.png", CloudPicture(260, 130, 450 + night, night, 0));
        paint::SavePng(root, dir + "cloud_1.png", CloudPicture(340, 150, 460 + night, night, 1));
        paint::SavePng(root, dir + "Korvalinth2.png", TitleLogo(310, 250, night));
        PanelBack(root, dir, night);
        Blade(root, dir, night);
    }
}

}  // namespace datagen::pictures
