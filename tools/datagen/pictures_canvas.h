#pragma once
// A small painting library for the generated pictures: a float RGBA canvas with straight alpha,
// anti-aliased shapes by signed distance, gradients, and saving as PNG or JPEG under the rules of
// the game's texture loader (opaque pure black is its colour key).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen::paint {

inline constexpr float kPi = 3.14159265f;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
// 0xRRGGBB
constexpr Color Hex(std::uint32_t rgb, float a = 1.0f) {
    return Rgb(static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255),
               static_cast<int>(rgb & 255), a);
}

// Plain Euclidean length: the generator never needs hypot's overflow care, and it is far faster.
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// `top` laid opaquely over `base` by the fraction k.
inline Color Over(Color base, Color top, float k) {
    return Mix(base, Color{top.r, top.g, top.b, 1}, Clamp01(k));
}
inline Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Colour ramp through evenly or explicitly placed stops.
struct Stop {
    float at;
    Color color;
};
Color Ramp(const std::vector<Stop>& stops, float t);

class Canvas {
public:
    Canvas(int width, int height, Color fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Clamped to the edges.
    Color Sample(int x, int y) const;
    // Bilinear, wrapping in both directions.
    Color SampleWrapped(float x, float y) const;

    // Source-over with straight alpha, `coverage` scaling the source alpha.
    void Blend(int x, int y, Color c, float coverage = 1.0f);
    // Additive light: rgb += c.rgb * c.a * coverage (alpha untouched).
    void Add(int x, int y, Color c, float coverage = 1.0f);

    // Sets every pixel from f(x + 0.5, y + 0.5).
    template <class F>
    void Shade(F f) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = f(x + 0.5f, y + 0.5f);
            }
        }
    }
    // Blends c over the pixels where coverage(x, y) > 0 inside the box [x0, x1) x [y0, y1).
    template <class F>
    void Cover(int x0, int y0, int x1, int y1, Color c, F coverage) {
        x0 = x0 < 0 ? 0 : x0;
        y0 = y0 < 0 ? 0 : y0;
        x1 = x1 > width_ ? width_ : x1;
        y1 = y1 > height_ ? height_ : y1;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float k = coverage(x + 0.5f, y + 0.5f);
                if (k > 0) {
                    Blend(x, y, c, k > 1 ? 1 : k);
                }
            }
        }
    }

    // Draws `src` with its top-left corner at (x, y), source-over.
    void Paste(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Box blur of all four channels (alpha-weighted colour), `passes` times.
    void Blur(int radius, int passes = 3);
    // Gives fully transparent pixels the colour of their visible neighbours, so that filtering
    // at the edge of a sprite does not pull in a dark fringe.
    void BleedEdges(int iterations = 4);

    std::vector<Color>& Pixels() { return pixels_; }
    const std::vector<Color>& Pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

// Coverage of a signed distance (negative inside) for a one-pixel anti-aliased edge.
inline float Coverage(float distance) {
    return Clamp01(0.5f - distance);
}

// Signed distances.
inline float DistDisc(float x, float y, float cx, float cy, float r) {
    return Length(x - cx, y - cy) - r;
}
float DistSegment(float x, float y, float ax, float ay, float bx, float by);
float DistRoundRect(float x, float y, float x0, float y0, float x1, float y1, float radius);
// Closed polygon (any winding); points as x0, y0, x1, y1, ...
float DistPolygon(float x, float y, const std::vector<float>& points);
// Star with `points` tips around (cx, cy); the first tip points up, turned by `angle`.
std::vector<float> StarPoints(float cx, float cy, float outer, float inner, int points, float angle = 0);

void FillDisc(Canvas& c, float cx, float cy, float r, Color color);
void FillRing(Canvas& c, float cx, float cy, float r, float width, Color color);
void StrokeLine(Canvas& c, float ax, float ay, float bx, float by, float width, Color color);
void FillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color color);
void FillPolygon(Canvas& c, const std::vector<float>& points, Color color);
// Soft radial glow: alpha falls from `color.a` at the centre to 0 at radius r.
void Glow(Canvas& c, float cx, float cy, float r, Color color, float power = 2.0f);

// Saves as PNG. Pixels that would be exactly `key` (0xAARRGGBB, opaque) are nudged one step so that
// the loader's colour key never eats artwork; fully transparent pixels stay transparent.
void SavePng(const std::string& root, const std::string& relative, const Canvas& canvas,
             std::uint32_t key = 0xFF000000u);
// Saves as JPEG over an opaque backdrop; every channel is kept at least `floor` so that decoding
// never yields the colour key.
void SaveJpeg(const std::string& root, const std::string& relative, const Canvas& canvas, int floor = 8,
              int quality = 92);

}  // namespace datagen::paint
