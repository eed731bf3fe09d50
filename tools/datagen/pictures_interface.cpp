// The interface pieces: button and row panels, slider track and knob, loading bar, cursor, menu
// pointer, padlock, blob shadow, battery icon and charge gauge.
#include <cmath>

#include "pictures_noise.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

void GlassPanel(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom,
                Color rim, float rim_width) {
    const float h = y1 - y0;
    for (int y = static_cast<int>(y0 - 1); y < static_cast<int>(y1 + 2); ++y) {
        for (int x = static_cast<int>(x0 - 1); x < static_cast<int>(x1 + 2); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = paint::DistRoundRect(px, py, x0, y0, x1, y1, radius);
            float k = paint::Coverage(d);
            if (k <= 0) {
                continue;
            }
            float t = paint::Clamp01((py - y0) / h);
            Color body = paint::Mix(top, bottom, t);
            // Gloss: a bright band over the upper part that fades downward.
            float gloss = t < 0.48f ? 0.38f * (1 - t / 0.48f) + 0.12f : 0.0f;
            body = paint::Mix(body, Color{1, 1, 1, body.a}, gloss);
            // Rim: lighter near the edge, inside the shape.
            float rim_k = paint::Clamp01(1 - (-d) / rim_width);
            body = paint::Mix(body, rim, rim_k * rim.a);
            body.a = paint::Mix(body.a, 1.0f, rim_k * 0.6f);
            c.Blend(x, y, body, k);
        }
    }
}

namespace {

// Button panel 200 x 40.
void ButtonPanel(const std::string& root, const std::string& name, Color top, Color bottom, Color rim) {
    Canvas c(200, 40, paint::WithAlpha(bottom, 0));
    GlassPanel(c, 1, 1, 199, 39, 13, top, bottom, rim, 2.2f);
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/" + name, c);
}

// Slider and choice row 712 x 50, mostly see-through so the sky shows.
void RowPanel(const std::string& root, const std::string& name, Color tint, Color rim) {
    Canvas c(712, 50, paint::WithAlpha(tint, 0));
    GlassPanel(c, 1, 2, 711, 48, 18, paint::WithAlpha(paint::Mix(tint, Color{1, 1, 1, 1}, 0.25f), 0.62f),
               paint::WithAlpha(paint::Scale(tint, 0.55f), 0.72f), rim, 2.0f);
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/" + name, c);
}

void Scrollbar(const std::string& root) {
    Canvas track(310, 18, Rgb(20, 24, 40, 0));
    GlassPanel(track, 1, 1, 309, 17, 8, Rgb(14, 20, 40, 0.9f), Rgb(40, 56, 96, 0.9f),
               Rgb(150, 190, 255, 0.9f), 1.6f);
    // Tick marks every tenth of the way.
    for (int i = 1; i < 10; ++i) {
        float x = 1 + 308.0f * i / 10;
        paint::StrokeLine(track, x, 6, x, 12, 1.2f, Rgb(170, 200, 255, 0.55f));
    }
    track.BleedEdges();
    paint::SavePng(root, "graphics/textures/scrollbar.png", track);

    Canvas knob(28, 45, Rgb(255, 200, 80, 0));
    GlassPanel(knob, 2, 1, 26, 44, 9, Rgb(255, 236, 150), Rgb(210, 110, 20), Rgb(255, 250, 220), 2.0f);
    for (int i = 0; i < 3; ++i) {
        float y = 16 + 6.5f * i;
        paint::StrokeLine(knob, 8, y, 20, y, 1.6f, Rgb(120, 60, 10, 0.7f));
    }
    knob.BleedEdges();
    paint::SavePng(root, "graphics/textures/scroll_pointer.png", knob);
}

// 256 x 64: rows 0-31 the empty bar, rows 32-63 the full one, both in the same rim.
void LoadingBar(const std::string& root) {
    Canvas c(256, 64, Rgb(30, 40, 70, 0));
    for (int row = 0; row < 2; ++row) {
        float y0 = 32.0f * row;
        bool full = row == 1;
        Color top = full ? Rgb(190, 255, 140) : Rgb(18, 24, 44, 0.92f);
        Color bottom = full ? Rgb(20, 140, 60) : Rgb(46, 60, 100, 0.92f);
        GlassPanel(c, 1, y0 + 3, 255, y0 + 29, 12, top, bottom, Rgb(200, 225, 255), 2.0f);
        if (full) {
            // Diagonal light stripes across the filling.
            c.Cover(0, static_cast<int>(y0), 256, static_cast<int>(y0) + 32, Rgb(255, 255, 255, 0.22f),
                    [&](float x, float y) {
                        if (paint::DistRoundRect(x, y, 4, y0 + 6, 252, y0 + 26, 9) > 0) {
                            return 0.0f;
                        }
                        float s = std::fmod(x + (y - y0) + 256.0f, 22.0f);
                        return paint::SmoothStep(0, 1.5f, s) * (1 - paint::SmoothStep(9, 10.5f, s));
                    });
        }
    }
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/load_pb.png", c);
}

// 50 x 50 arrow with its tip at the top-left corner.
void Cursor(const std::string& root) {
    Canvas c(50, 50, Rgb(255, 255, 255, 0));
    const std::vector<float> arrow = {1.5f, 1.5f, 1.5f,  30, 8.5f,  23.5f, 13.5f,
                                      35,   19,   32.5f, 14, 21.5f, 23,    21.5f};
    std::vector<float> shadow;
    for (std::size_t i = 0; i < arrow.size(); ++i) {
        shadow.push_back(arrow[i] + 2.5f);
    }
    Canvas soft(50, 50, Rgb(10, 10, 20, 0));
    paint::FillPolygon(soft, shadow, Rgb(10, 10, 24, 0.45f));
    soft.Blur(1, 2);
    c.Paste(soft, 0, 0);
    // Dark rim, then the white body inset by about a pixel and a half.
    paint::FillPolygon(c, arrow, Rgb(24, 28, 56));
    c.Cover(0, 0, 50, 50, Color{1, 1, 1, 1}, [&](float x, float y) {
        float d = paint::DistPolygon(x, y, arrow) + 1.6f;
        return paint::Coverage(d);
    });
    c.Cover(0, 0, 50, 50, Rgb(120, 190, 255, 0.6f), [&](float x, float y) {
        float d = paint::DistPolygon(x, y, arrow) + 1.6f;
        return d < 0 ? paint::Clamp01((y - 14) / 22) : 0.0f;
    });
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/cursor.png", c);
}

// The menu pointer: a golden star in a 50 x 50 cell, spun about its centre.
void Pointer(const std::string& root) {
    Canvas c(50, 50, Rgb(255, 220, 120, 0));
    paint::Glow(c, 25, 25, 24, Rgb(255, 210, 90, 0.55f), 1.6f);
    auto star = paint::StarPoints(25, 25, 21, 8.5f, 5);
    paint::FillPolygon(c, star, Rgb(150, 70, 10));
    auto inner = paint::StarPoints(25, 25, 18.5f, 7, 5);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float k = paint::Coverage(paint::DistPolygon(px, py, inner));
            if (k <= 0) {
                continue;
            }
            // Facets: each arm lit on one side.
            float a = std::atan2(px - 25, 25 - py);
            float facet = std::fmod(a + 2 * kPi + 0.3f, 2 * kPi / 5);
            Color col = facet < 0.63f ? Rgb(255, 246, 170) : Rgb(255, 176, 40);
            c.Blend(x, y, col, k);
        }
    }
    paint::FillDisc(c, 25, 25, 3.2f, Rgb(255, 255, 235));
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/pointer.png", c);
}

// Padlock over a locked 120 x 90 level tile; the picture stands 15 units left of the tile, so the
// lock is centred 15 pixels right of the middle.
void Lock(const std::string& root) {
    Canvas c(120, 90, Rgb(200, 200, 210, 0));
    const float cx = 75, top = 14;
    Canvas shadow(120, 90, Rgb(0, 0, 10, 0));
    paint::FillRoundRect(shadow, cx - 22 + 3, top + 26 + 4, cx + 22 + 3, top + 64 + 4, 6,
                         Rgb(8, 8, 16, 0.55f));
    shadow.Blur(2);
    c.Paste(shadow, 0, 0);
    // Shackle: a thick steel arch.
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d;
            if (py < top + 16) {
                d = std::fabs(paint::DistDisc(px, py, cx, top + 16, 13)) - 3.6f;
            } else {
                d = std::min(std::fabs(px - (cx - 13)), std::fabs(px - (cx + 13))) - 3.6f;
                d = std::max(d, py - (top + 30));
            }
            float k = paint::Coverage(d);
            if (k > 0) {
                float shade = 0.55f + 0.45f * std::cos((px - cx) * 0.12f);
                c.Blend(x, y, paint::Mix(Rgb(90, 96, 110), Rgb(235, 240, 250), shade), k);
            }
        }
    }
    GlassPanel(c, cx - 22, top + 26, cx + 22, top + 64, 6, Rgb(255, 222, 110), Rgb(196, 120, 24),
               Rgb(255, 244, 200), 2.0f);
    paint::FillDisc(c, cx, top + 41, 4.5f, Rgb(70, 36, 10));
    paint::StrokeLine(c, cx, top + 42, cx, top + 53, 3.4f, Rgb(70, 36, 10));
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/lock.png", c);
}

// The blob shadow: drawn with inverse-colour blending, so brightness means darkening.
void BlobShadow(const std::string& root) {
    Canvas c(64, 64);
    c.Shade([](float x, float y) {
        float d = Length(x - 32, y - 32) / 30.0f;
        float k = d >= 1 ? 0 : 0.62f * std::pow(1 - d * d, 1.6f);
        return k <= 0 ? Color{0, 0, 0, 0} : Color{k, k, k, 1};
    });
    paint::SavePng(root, "graphics/textures/shadow.png", c);
}

// Battery with a lightning bolt, drawn at 0.65 in the HUD's corner.
void BatteryIcon(const std::string& root) {
    Canvas c(64, 64, Rgb(120, 220, 80, 0));
    Canvas shadow(64, 64, Rgb(0, 0, 0, 0));
    paint::FillRoundRect(shadow, 14, 11, 52, 61, 7, Rgb(8, 8, 16, 0.5f));
    shadow.Blur(2);
    c.Paste(shadow, 0, 0);
    paint::FillRoundRect(c, 24, 3, 38, 11, 3, Rgb(200, 205, 215));
    GlassPanel(c, 12, 8, 50, 60, 7, Rgb(150, 255, 120), Rgb(20, 130, 40), Rgb(230, 255, 220), 2.4f);
    paint::FillPolygon(c, {34, 14, 20, 37, 30, 37, 26, 55, 42, 29, 32, 29, 37, 14}, Rgb(60, 40, 8));
    paint::FillPolygon(c, {33.5f, 16, 22, 35.5f, 31.5f, 35.5f, 28, 51, 40, 30.5f, 30.5f, 30.5f, 35, 16},
                       Rgb(255, 236, 80));
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/battery_icon.png", c);
}

// Charge gauge 200 x 60: row 0 the filling, row 1 the frame drawn over it.
void Energy(const std::string& root) {
    Canvas c(200, 60, Rgb(255, 255, 255, 0));
    // Row 0: a hot gradient that reads left to right, cut by the three battery pieces.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float k = paint::Coverage(paint::DistRoundRect(px, py, 3, 5, 197, 25, 8));
            if (k <= 0) {
                continue;
            }
            float t = px / 200;
            Color col =
                paint::Ramp({{0, Rgb(40, 160, 255)}, {0.5f, Rgb(60, 255, 170)}, {1, Rgb(255, 250, 110)}}, t);
            float v = (py - 5) / 20;
            col = paint::Mix(col, Color{1, 1, 1, 1}, v < 0.45f ? 0.45f * (1 - v / 0.45f) : 0);
            c.Blend(x, y, col, k);
        }
    }
    // Row 1: the frame with its dividers at the three charge levels.
    for (int y = 30; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = std::fabs(paint::DistRoundRect(px, py, 2.5f, 34.5f, 197.5f, 55.5f, 9)) - 1.6f;
            for (float tick : {79.0f, 137.0f}) {
                d = std::min(d, std::max(std::fabs(px - tick) - 1.1f, std::fabs(py - 45) - 9.5f));
            }
            float k = paint::Coverage(d);
            if (k > 0) {
                c.Blend(x, y, paint::Mix(Rgb(255, 255, 255), Rgb(150, 190, 240), (py - 34) / 22), k);
            }
        }
    }
    c.BleedEdges();
    paint::SavePng(root, "graphics/textures/energy.png", c);
}

}  // namespace

void WriteInterface(const std::string& root) {
    ButtonPanel(root, "panel.png", Rgb(110, 170, 255, 0.92f), Rgb(18, 52, 140, 0.92f), Rgb(200, 230, 255));
    ButtonPanel(root, "panel_1.png", Rgb(255, 210, 110, 0.95f), Rgb(190, 70, 10, 0.95f), Rgb(255, 245, 200));
    RowPanel(root, "LPanel.png", Rgb(60, 120, 230), Rgb(170, 210, 255, 0.9f));
    RowPanel(root, "LPanel_1.png", Rgb(240, 150, 40), Rgb(255, 230, 170, 0.9f));
    Scrollbar(root);
    LoadingBar(root);
    Cursor(root);
    Pointer(root);
    Lock(root);
    BlobShadow(root);
    BatteryIcon(root);
    Energy(root);
}

}  // namespace datagen::pictures
