// The game's own marks: the title logo, the edition badge, the publisher's and the developer's
// emblems, the loading picture, the two splash pictures and the menu's picture link.
#include <cmath>

#include "pictures_noise.h"
#include "pictures_sets.h"
#include "pictures_text.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

const paint::Typeface& BoldFace() {
    static paint::Typeface face("DejaVu Sans:style=Bold");
    return face;
}
const paint::Typeface& CondensedFace() {
    static paint::Typeface face("DejaVu Sans:style=Condensed Bold");
    return face;
}
const paint::Typeface& SerifFace() {
    static paint::Typeface face("DejaVu Serif:style=Bold");
    return face;
}

// A word with a vertical gradient fill, an outline and a soft drop shadow, centred on (cx, baseline).
void Lettering(Canvas& c, const paint::Typeface& face, const std::u32string& text, float size, float cx,
               float baseline, Color top, Color bottom, Color outline, float outline_width,
               float tracking = 0, Color glow = Color{0, 0, 0, 0}, float max_width = 0) {
    if (max_width > 0) {
        float wide = face.Advance(text, size, tracking) + 2 * outline_width;
        if (wide > max_width) {
            tracking *= max_width / wide;
            outline_width *= std::max(0.6f, max_width / wide);
            size *= max_width / wide;
        }
    }
    int pad = static_cast<int>(outline_width) + 12;
    int base = 0;
    Canvas layer = paint::TextLayer(face, text, size, pad, &base, tracking);
    float top_row = base - size * 0.75f, bottom_row = static_cast<float>(base);
    paint::Tint(layer, [&](float, float y) {
        float t = paint::Clamp01((y - top_row) / (bottom_row - top_row));
        Color col = Mix(top, bottom, t);
        // A thin bright line just above the middle, like a polished edge.
        float gloss = std::exp(-std::pow((t - 0.42f) * 12, 2.0f)) * 0.35f;
        return Mix(col, Color{1, 1, 1, 1}, gloss);
    });
    int x = static_cast<int>(std::lround(cx - layer.Width() * 0.5f));
    int y = static_cast<int>(std::lround(baseline - base));
    Canvas rim = paint::Outline(layer, outline_width, outline);
    if (glow.a > 0) {
        c.Paste(paint::Shadow(rim, 5, glow), x, y);
    }
    c.Paste(paint::Shadow(rim, 3, Rgb(10, 10, 30, 0.55f)), x + 3, y + 4);
    c.Paste(rim, x, y);
    c.Paste(layer, x, y);
}

// A soft drop shadow below and right of an emblem of radius r about (cx, cy); `shape` paints the
// emblem's outline into a small layer, offset by (dx, dy) from the canvas.
template <class F>
void DropShadow(Canvas& c, float cx, float cy, float r, F shape) {
    int pad = static_cast<int>(r * 0.25f) + 4;
    int x0 = static_cast<int>(cx - r) - pad, y0 = static_cast<int>(cy - r) - pad;
    int size = static_cast<int>(2 * r) + 2 * pad;
    Canvas layer(size, size, Rgb(0, 0, 20, 0));
    shape(layer, static_cast<float>(-x0), static_cast<float>(-y0));
    layer.Blur(static_cast<int>(r * 0.06f) + 1);
    c.Paste(layer, x0 + static_cast<int>(r * 0.05f), y0 + static_cast<int>(r * 0.08f));
}

// Publisher's emblem: a rounded hexagon of steel with a brick-built B.
void BramikEmblem(Canvas& c, float cx, float cy, float r) {
    std::vector<float> hex;
    for (int i = 0; i < 6; ++i) {
        float a = kPi / 6 + i * kPi / 3;
        hex.push_back(cx + r * std::cos(a));
        hex.push_back(cy + r * std::sin(a));
    }
    DropShadow(c, cx, cy, r, [&](Canvas& layer, float dx, float dy) {
        std::vector<float> moved = hex;
        for (std::size_t i = 0; i < moved.size(); i += 2) {
            moved[i] += dx;
            moved[i + 1] += dy;
        }
        FillPolygon(layer, moved, Rgb(8, 8, 30, 0.5f));
    });
    for (int y = static_cast<int>(cy - r - 2); y < static_cast<int>(cy + r + 3); ++y) {
        for (int x = static_cast<int>(cx - r - 2); x < static_cast<int>(cx + r + 3); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = paint::DistPolygon(px, py, hex);
            float k = paint::Coverage(d);
            if (k <= 0) {
                continue;
            }
            float t = (py - (cy - r)) / (2 * r);
            Color col = Mix(Rgb(70, 140, 230), Rgb(16, 36, 110), t);
            float rim = paint::Clamp01(1 + d / (r * 0.09f));
            col = Mix(col, Mix(Rgb(230, 240, 255), Rgb(120, 150, 200), t), rim);
            c.Blend(x, y, col, k);
        }
    }
    // The B: bricks in three courses with two bowls on the right.
    float u = r / 100;
    Color brick_top = Rgb(255, 214, 90), brick_bottom = Rgb(230, 120, 20);
    auto brick = [&](float x0, float y0, float x1, float y1) {
        FillRoundRect(c, x0, y0, x1, y1, 3 * u, Rgb(120, 50, 10));
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1) + 1; ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1) + 1; ++x) {
                float k = Coverage(DistRoundRect(x + 0.5f, y + 0.5f, x0 + 1.5f * u, y0 + 1.5f * u,
                                                 x1 - 1.5f * u, y1 - 1.5f * u, 2 * u));
                if (k > 0) {
                    c.Blend(x, y, Mix(brick_top, brick_bottom, (y - y0) / (y1 - y0)), k);
                }
            }
        }
    };
    float left = cx - 42 * u, stem = cx - 18 * u;
    brick(left, cy - 56 * u, stem, cy - 20 * u);
    brick(left, cy - 18 * u, stem, cy + 18 * u);
    brick(left, cy + 20 * u, stem, cy + 56 * u);
    brick(stem + 2 * u, cy - 56 * u, cx + 26 * u, cy - 38 * u);
    brick(stem + 2 * u, cy - 9 * u, cx + 30 * u, cy + 9 * u);
    brick(stem + 2 * u, cy + 38 * u, cx + 32 * u, cy + 56 * u);
    for (int i = 0; i < 2; ++i) {
        float by = i == 0 ? cy - 28 * u : cy + 28 * u, br = i == 0 ? 22 * u : 24 * u;
        float bx = cx + (i == 0 ? 22 : 26) * u;
        c.Cover(static_cast<int>(bx - 2), static_cast<int>(by - br - 10 * u),
                static_cast<int>(bx + br + 10 * u), static_cast<int>(by + br + 10 * u), Rgb(255, 170, 50),
                [&](float x, float y) {
                    float d = std::fabs(paint::DistDisc(x, y, bx, by, br)) - 8 * u;
                    d = std::max(d, bx - x);
                    return paint::Coverage(d);
                });
    }
    // A ball resting in the upper bowl's gap.
    paint::FillDisc(c, cx + 1 * u, cy - 28 * u, 9 * u, Rgb(235, 245, 255));
    paint::Glow(c, cx - 2 * u, cy - 31 * u, 6 * u, Rgb(255, 255, 255, 0.9f));
}

// Developer's emblem: a disc with three sea-waves curling into a spiral.
void MarvosineEmblem(Canvas& c, float cx, float cy, float r) {
    DropShadow(c, cx, cy, r, [&](Canvas& layer, float dx, float dy) {
        FillDisc(layer, cx + dx, cy + dy, r, Rgb(8, 8, 30, 0.5f));
    });
    for (int y = static_cast<int>(cy - r - 2); y < static_cast<int>(cy + r + 3); ++y) {
        for (int x = static_cast<int>(cx - r - 2); x < static_cast<int>(cx + r + 3); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = paint::DistDisc(px, py, cx, cy, r);
            float k = paint::Coverage(d);
            if (k <= 0) {
                continue;
            }
            float t = (py - (cy - r)) / (2 * r);
            Color col = Mix(Rgb(40, 200, 190), Rgb(10, 60, 100), t);
            float rim = paint::Clamp01(1 + d / (r * 0.08f));
            col = Mix(col, Rgb(255, 220, 120), rim);
            c.Blend(x, y, col, k);
        }
    }
    // Three waves: arcs that narrow into a curl.
    for (int w = 0; w < 3; ++w) {
        float wy = cy - r * 0.35f + w * r * 0.33f;
        c.Cover(static_cast<int>(cx - r), static_cast<int>(wy - r * 0.3f), static_cast<int>(cx + r),
                static_cast<int>(wy + r * 0.3f), Mix(Rgb(255, 255, 255), Rgb(200, 240, 255), w / 2.0f),
                [&](float x, float y) {
                    if (paint::DistDisc(x, y, cx, cy, r * 0.86f) > 0) {
                        return 0.0f;
                    }
                    float s = (x - cx) / r;
                    float crest = wy + r * 0.1f * std::sin(s * 5.5f + w);
                    float thick = r * (0.05f + 0.035f * (s + 1));
                    return paint::Coverage(std::fabs(y - crest) - thick);
                });
    }
}

void TitleLogoInto(Canvas& c, float cx, float top, float scale, bool night) {
    Color a = night ? Rgb(190, 255, 255) : Rgb(255, 246, 170);
    Color b = night ? Rgb(120, 90, 255) : Rgb(235, 110, 20);
    Color edge = night ? Rgb(30, 12, 70) : Rgb(18, 40, 120);
    Color glow = night ? Rgb(90, 220, 255, 0.9f) : Color{0, 0, 0, 0};
    Lettering(c, CondensedFace(), U"KORVALINTH", 50 * scale, cx, top + 66 * scale, a, b, edge, 3.5f * scale,
              1.5f * scale, glow, 296 * scale);
    // The big 2 with a ball orbiting it.
    Color two_a = night ? Rgb(255, 170, 250) : Rgb(255, 120, 110);
    Color two_b = night ? Rgb(200, 40, 160) : Rgb(170, 10, 40);
    Lettering(c, BoldFace(), U"2", 150 * scale, cx, top + 222 * scale, two_a, two_b,
              night ? Rgb(255, 240, 255) : Rgb(255, 255, 255), 4.5f * scale, 0,
              night ? Rgb(255, 90, 220, 0.9f) : Rgb(255, 255, 255, 0.6f));
    float bx = cx + 80 * scale, by = top + 112 * scale;
    for (int i = 0; i < 14; ++i) {
        float t = i / 14.0f;
        paint::FillDisc(c, bx - (60 - 60 * t) * scale, by + (44 - 44 * t * t) * scale, (2 + 7 * t) * scale,
                        night ? Rgb(120, 220, 255, 0.05f + 0.25f * t) : Rgb(255, 255, 255, 0.05f + 0.3f * t));
    }
    paint::FillDisc(c, bx, by, 12 * scale, night ? Rgb(40, 80, 170) : Rgb(60, 90, 180));
    paint::FillDisc(c, bx, by, 10.5f * scale, night ? Rgb(170, 230, 255) : Rgb(210, 225, 250));
    paint::Glow(c, bx - 4 * scale, by - 4 * scale, 7 * scale, Rgb(255, 255, 255, 0.95f), 1.5f);
}

// A paddle of `scale` x 184 by 24 centred at (px, py) and a glowing ball at (bx, by) with a trail
// rising from the paddle's right.
void PaddleAndBall(Canvas& c, float px, float py, float scale, float bx, float by, float radius) {
    float hw = 92 * scale, hh = 12 * scale;
    GlassPanel(c, px - hw, py - hh, px + hw, py + hh, hh, Rgb(235, 240, 250), Rgb(80, 90, 120),
               Rgb(255, 255, 255), 2 * scale);
    for (int i = 0; i < 16; ++i) {
        float t = i / 16.0f;
        float tx = bx + (px + hw * 0.6f - bx) * (1 - t), ty = by + (py - hh - by) * (1 - t);
        paint::FillDisc(c, tx, ty, radius * (0.2f + 0.6f * t), Rgb(255, 255, 255, 0.05f + 0.15f * t));
    }
    paint::FillDisc(c, bx, by, radius, Rgb(245, 248, 255));
    paint::Glow(c, bx, by, radius * 3.3f, Rgb(210, 230, 255, 0.6f));
}

// The loading picture: a little scene of the game in a rounded frame.
void LoadPicture(const std::string& root) {
    Canvas c(256, 192, Rgb(40, 60, 120, 0));
    Canvas scene(256, 192);
    scene.Shade([](float x, float y) {
        Color sky =
            paint::Ramp({{0, Rgb(30, 50, 130)}, {0.6f, Rgb(90, 120, 210)}, {1, Rgb(200, 150, 200)}}, y / 192);
        float n = paint::Fbm(x / 50, y / 30, 7, 4);
        return Mix(sky, Rgb(220, 220, 255), SmoothStep(0.55f, 0.8f, n) * 0.3f);
    });
    // Bricks in five coloured courses.
    const Color courses[] = {Rgb(240, 60, 60), Rgb(250, 160, 40), Rgb(250, 230, 60), Rgb(80, 210, 90),
                             Rgb(70, 160, 250)};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 8; ++col) {
            if ((row == 3 && col == 5) || (row == 4 && (col == 4 || col == 5 || col == 6))) {
                continue;  // the ball has broken through here
            }
            float x0 = 12 + col * 29.0f + (row % 2) * 6, y0 = 60 + row * 15.0f;
            GlassPanel(scene, x0, y0, x0 + 26, y0 + 12, 3, Mix(courses[row], Rgb(255, 255, 255), 0.35f),
                       paint::Scale(courses[row], 0.7f), Rgb(255, 255, 255, 0.6f), 1.2f);
        }
    }
    // Paddle and ball with its trail.
    PaddleAndBall(scene, 128, 171, 0.35f, 128, 122, 6);
    Canvas title(256, 192, Rgb(255, 255, 255, 0));
    Lettering(title, CondensedFace(), U"KORVALINTH 2", 30, 128, 42, Rgb(255, 246, 170), Rgb(235, 110, 20),
              Rgb(18, 40, 120), 2.5f, 1, Color{0, 0, 0, 0}, 236);
    scene.Paste(title, 0, 0);
    // Rounded frame: the scene inside, a light rim.
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) {
            float d = paint::DistRoundRect(x + 0.5f, y + 0.5f, 1, 1, 255, 191, 18);
            float k = paint::Coverage(d);
            if (k <= 0) {
                continue;
            }
            Color col = scene.At(x, y);
            float rim = paint::Clamp01(1 + d / 4);
            col = Mix(col, Mix(Rgb(230, 240, 255), Rgb(120, 140, 200), y / 192.0f), rim);
            c.Blend(x, y, paint::WithAlpha(col, 1), k);
        }
    }
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/load.png", c);
}

// The two marks share one layout, so that they stand alike side by side on the loading screen. The
// caption ends well above the picture's foot: the credits page writes its last lines level with the lower
// part of the publisher's mark.
constexpr float kMarkCentreY = 128, kMarkRadius = 108, kMarkBaseline = 298;

void Marks(const std::string& root) {
    {
        Canvas c(368, 368, Rgb(60, 120, 220, 0));
        BramikEmblem(c, 184, kMarkCentreY, kMarkRadius);
        Lettering(c, BoldFace(), U"BRAMIK", 50, 184, kMarkBaseline, Rgb(255, 255, 255), Rgb(170, 200, 240),
                  Rgb(16, 30, 90), 4, 3);
        c.BleedEdges();
        paint::SavePng(root, "graphics/textures/Bramik.png", c);
    }
    {
        Canvas c(368, 368, Rgb(40, 180, 170, 0));
        MarvosineEmblem(c, 184, kMarkCentreY, kMarkRadius);
        Lettering(c, SerifFace(), U"MARVOSINE", 40, 184, kMarkBaseline, Rgb(255, 240, 190), Rgb(230, 160, 40),
                  Rgb(10, 50, 80), 3.5f, 1);
        c.BleedEdges();
        paint::SavePng(root, "graphics/textures/Marvosine.png", c);
    }
    {
        // Edition badge: a bright many-rayed star beside the edition's name.
        Canvas c(256, 160, Rgb(255, 230, 150, 0));
        paint::Glow(c, 52, 70, 50, Rgb(255, 230, 140, 0.7f), 1.8f);
        auto star = paint::StarPoints(52, 70, 40, 12, 8);
        paint::FillPolygon(c, star, Rgb(200, 110, 20));
        auto inner = paint::StarPoints(52, 70, 36, 10.5f, 8);
        paint::FillPolygon(c, inner, Rgb(255, 230, 120));
        paint::FillDisc(c, 52, 70, 12, Rgb(255, 255, 230));
        Lettering(c, CondensedFace(), U"LUMIRA", 46, 170, 84, Rgb(255, 255, 255), Rgb(255, 200, 90),
                  Rgb(90, 40, 10), 3, 1.5f, Color{0, 0, 0, 0}, 150);
        Lettering(c, CondensedFace(), U"EDITION", 22, 170, 118, Rgb(255, 240, 200), Rgb(240, 170, 80),
                  Rgb(90, 40, 10), 2, 4);
        c.BleedEdges();
        paint::SavePng(root, "graphics/textures/Lumira.png", c);
    }
}

void Splashes(const std::string& root) {
    {
        // Shown first: the publisher's card.
        Canvas c(1024, 768);
        c.Shade([](float x, float y) {
            float d = Length(x - 512, y - 360) / 640;
            Color col = Mix(Rgb(40, 70, 150), Rgb(8, 12, 36), SmoothStep(0, 1, d));
            float a = std::atan2(y - 360, x - 512);
            float ray = std::pow(0.5f + 0.5f * std::sin(a * 18), 8.0f) * (1 - SmoothStep(0.1f, 1.0f, d));
            return Mix(col, Rgb(120, 160, 255), ray * 0.2f);
        });
        Canvas mark(1024, 768, Rgb(60, 120, 220, 0));
        BramikEmblem(mark, 512, 320, 200);
        Lettering(mark, BoldFace(), U"BRAMIK", 96, 512, 640, Rgb(255, 255, 255), Rgb(170, 200, 240),
                  Rgb(16, 30, 90), 5, 6);
        c.Paste(mark, 0, 0);
        paint::SaveJpeg(root, "fsdata/splash2.jpg", c);
    }
    {
        // Then the game's own title over a wall of bricks at sunset.
        Canvas c(1024, 768);
        c.Shade([](float x, float y) {
            Color sky = paint::Ramp({{0, Rgb(20, 24, 80)},
                                     {0.45f, Rgb(130, 70, 150)},
                                     {0.75f, Rgb(250, 130, 80)},
                                     {1, Rgb(255, 210, 130)}},
                                    y / 768);
            float n = paint::Fbm(x / 220, y / 60, 17, 5);
            return Mix(sky, Rgb(255, 170, 170), SmoothStep(0.55f, 0.8f, n) * 0.35f * (y / 768));
        });
        const Color colours[] = {Rgb(240, 60, 70),  Rgb(250, 150, 40), Rgb(250, 225, 60),
                                 Rgb(80, 210, 100), Rgb(60, 170, 250), Rgb(170, 90, 240)};
        paint::Rng rng(5);
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 12; ++col) {
                float x0 = 40 + col * 80.0f + (row % 2) * 20, y0 = 380 + row * 34.0f;
                if (rng.Uniform() < 0.12f || x0 + 74 > 1010) {
                    continue;
                }
                Color base = colours[(row + col) % 6];
                GlassPanel(c, x0, y0, x0 + 74, y0 + 30, 6, Mix(base, Rgb(255, 255, 255), 0.35f),
                           paint::Scale(base, 0.65f), Rgb(255, 255, 255, 0.6f), 2);
            }
        }
        PaddleAndBall(c, 512, 712, 1.0f, 540, 540, 18);
        Canvas logo(1024, 768, Rgb(255, 255, 255, 0));
        TitleLogoInto(logo, 512, 20, 1.6f, false);
        c.Paste(logo, 0, 0);
        paint::SaveJpeg(root, "fsdata/splash1.jpg", c);
    }
}

// The menu's picture link, 209 x 86, active and inactive; its colour key is 0xFF111111.
void PictureLink(const std::string& root) {
    constexpr std::uint32_t kKey = 0xFF111111u;
    for (int active = 0; active < 2; ++active) {
        Canvas c(209, 86, Rgb(17, 17, 17, 0));
        if (active) {
            paint::Glow(c, 104, 43, 110, Rgb(90, 230, 220, 0.35f), 1.2f);
        }
        GlassPanel(c, 4, 8, 205, 78, 16, active ? Rgb(60, 200, 200, 0.95f) : Rgb(70, 90, 110, 0.9f),
                   active ? Rgb(10, 60, 110, 0.95f) : Rgb(30, 40, 56, 0.9f),
                   active ? Rgb(255, 230, 150) : Rgb(150, 160, 170), 2);
        MarvosineEmblem(c, 38, 43, 26);
        Color top = active ? Rgb(255, 250, 210) : Rgb(190, 195, 200);
        Color bottom = active ? Rgb(250, 180, 60) : Rgb(130, 135, 140);
        Lettering(c, SerifFace(), U"MARVOSINE", 17, 130, 42, top, bottom, Rgb(10, 40, 60), 1.5f, 0,
                  Color{0, 0, 0, 0}, 132);
        Lettering(c, CondensedFace(), U"MORE GAMES", 15, 130, 64, top, bottom, Rgb(10, 40, 60), 1.5f, 2,
                  Color{0, 0, 0, 0}, 132);
        c.BleedEdges();
        paint::SavePng(root, active ? "fsdata/logo_a.png" : "fsdata/logo_na.png", c, kKey);
    }
}

}  // namespace

Canvas TitleLogo(int width, int height, bool night) {
    Canvas c(width, height, night ? Rgb(120, 200, 255, 0) : Rgb(255, 220, 120, 0));
    TitleLogoInto(c, width * 0.5f, 0, height / 250.0f, night);
    c.BleedEdges();
    return c;
}

void WriteMarks(const std::string& root) {
    LoadPicture(root);
    Marks(root);
    Splashes(root);
    PictureLink(root);
}

}  // namespace datagen::pictures
