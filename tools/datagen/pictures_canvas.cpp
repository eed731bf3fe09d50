#include "pictures_canvas.h"

#include <algorithm>
#include <stdexcept>

#include "output.h"

namespace datagen::paint {

Color Ramp(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) {
        return {};
    }
    if (t <= stops.front().at) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            float k = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops.back().color;
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("empty canvas");
    }
}

Color Canvas::Sample(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return At(x, y);
}

Color Canvas::SampleWrapped(float x, float y) const {
    float fx = std::floor(x - 0.5f);
    float fy = std::floor(y - 0.5f);
    float tx = x - 0.5f - fx;
    float ty = y - 0.5f - fy;
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    int x0 = wrap(static_cast<int>(fx), width_);
    int y0 = wrap(static_cast<int>(fy), height_);
    int x1 = (x0 + 1) % width_;
    int y1 = (y0 + 1) % height_;
    Color top = Mix(At(x0, y0), At(x1, y0), tx);
    Color bottom = Mix(At(x0, y1), At(x1, y1), tx);
    return Mix(top, bottom, ty);
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Color& d = At(x, y);
    float sa = Clamp01(c.a * coverage);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) {
        d = {c.r, c.g, c.b, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Canvas::Add(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Color& d = At(x, y);
    float k = c.a * coverage;
    d.r += c.r * k;
    d.g += c.g * k;
    d.b += c.b * k;
}

void Canvas::Paste(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height_; ++sy) {
        for (int sx = 0; sx < src.width_; ++sx) {
            Blend(x + sx, y + sy, src.At(sx, sy), opacity);
        }
    }
}

namespace {

// One horizontal or vertical box pass over premultiplied pixels.
void BoxPass(std::vector<Color>& p, int w, int h, int radius, bool horizontal) {
    std::vector<Color> line(static_cast<std::size_t>(horizontal ? w : h));
    int n = horizontal ? w : h;
    int lines = horizontal ? h : w;
    float norm = 1.0f / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> Color& {
            i = std::clamp(i, 0, n - 1);
            return horizontal ? p[static_cast<std::size_t>(l) * w + i]
                              : p[static_cast<std::size_t>(i) * w + l];
        };
        Color sum{0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            Color c = at(i);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
        for (int i = 0; i < n; ++i) {
            line[static_cast<std::size_t>(i)] = {sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm};
            Color out = at(i - radius);
            Color in = at(i + radius + 1);
            sum = {sum.r - out.r + in.r, sum.g - out.g + in.g, sum.b - out.b + in.b, sum.a - out.a + in.a};
        }
        for (int i = 0; i < n; ++i) {
            at(i) = line[static_cast<std::size_t>(i)];
        }
    }
}

}  // namespace

void Canvas::Blur(int radius, int passes) {
    if (radius <= 0) {
        return;
    }
    for (Color& c : pixels_) {
        c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
    for (int i = 0; i < passes; ++i) {
        BoxPass(pixels_, width_, height_, radius, true);
        BoxPass(pixels_, width_, height_, radius, false);
    }
    for (Color& c : pixels_) {
        if (c.a > 1e-6f) {
            c = {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
        } else {
            c = {0, 0, 0, 0};
        }
    }
}

void Canvas::BleedEdges(int iterations) {
    std::vector<std::uint8_t> known(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        known[i] = pixels_[i].a > 0.002f ? 1 : 0;
    }
    for (int it = 0; it < iterations; ++it) {
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                if (known[i]) {
                    continue;
                }
                Color sum{0, 0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
                            continue;
                        }
                        std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                        if (known[j]) {
                            sum = {sum.r + pixels_[j].r, sum.g + pixels_[j].g, sum.b + pixels_[j].b, 0};
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    pixels_[i] = {sum.r / n, sum.g / n, sum.b / n, pixels_[i].a};
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
}

float DistSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
    return Length(px - dx * t, py - dy * t);
}

float DistRoundRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float DistPolygon(float x, float y, const std::vector<float>& pts) {
    std::size_t n = pts.size() / 2;
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        best = std::min(best, DistSegment(x, y, xj, yj, xi, yi));
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

std::vector<float> StarPoints(float cx, float cy, float outer, float inner, int points, float angle) {
    std::vector<float> out;
    for (int i = 0; i < points * 2; ++i) {
        float a = angle + kPi * i / points;
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back(cx + r * std::sin(a));
        out.push_back(cy - r * std::cos(a));
    }
    return out;
}

void FillDisc(Canvas& c, float cx, float cy, float r, Color color) {
    c.Cover(static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2), static_cast<int>(cx + r + 3),
            static_cast<int>(cy + r + 3), color,
            [&](float x, float y) { return Coverage(DistDisc(x, y, cx, cy, r)); });
}

void FillRing(Canvas& c, float cx, float cy, float r, float width, Color color) {
    c.Cover(static_cast<int>(cx - r - width - 2), static_cast<int>(cy - r - width - 2),
            static_cast<int>(cx + r + width + 3), static_cast<int>(cy + r + width + 3), color,
            [&](float x, float y) { return Coverage(std::fabs(DistDisc(x, y, cx, cy, r)) - width * 0.5f); });
}

void StrokeLine(Canvas& c, float ax, float ay, float bx, float by, float width, Color color) {
    float m = width + 2;
    c.Cover(static_cast<int>(std::min(ax, bx) - m), static_cast<int>(std::min(ay, by) - m),
            static_cast<int>(std::max(ax, bx) + m + 1), static_cast<int>(std::max(ay, by) + m + 1), color,
            [&](float x, float y) { return Coverage(DistSegment(x, y, ax, ay, bx, by) - width * 0.5f); });
}

void FillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color color) {
    c.Cover(static_cast<int>(x0 - 1), static_cast<int>(y0 - 1), static_cast<int>(x1 + 2),
            static_cast<int>(y1 + 2), color,
            [&](float x, float y) { return Coverage(DistRoundRect(x, y, x0, y0, x1, y1, radius)); });
}

void FillPolygon(Canvas& c, const std::vector<float>& pts, Color color) {
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
        minx = std::min(minx, pts[i]);
        maxx = std::max(maxx, pts[i]);
        miny = std::min(miny, pts[i + 1]);
        maxy = std::max(maxy, pts[i + 1]);
    }
    c.Cover(static_cast<int>(minx - 2), static_cast<int>(miny - 2), static_cast<int>(maxx + 3),
            static_cast<int>(maxy + 3), color,
            [&](float x, float y) { return Coverage(DistPolygon(x, y, pts)); });
}

void Glow(Canvas& c, float cx, float cy, float r, Color color, float power) {
    c.Cover(static_cast<int>(cx - r - 1), static_cast<int>(cy - r - 1), static_cast<int>(cx + r + 2),
            static_cast<int>(cy + r + 2), color, [&](float x, float y) {
                float d = Length(x - cx, y - cy) / r;
                return d >= 1 ? 0.0f : std::pow(1 - d, power);
            });
}

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

void SavePng(const std::string& root, const std::string& relative, const Canvas& canvas, std::uint32_t key) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(canvas.Pixels().size() * 4);
    const std::uint8_t kr = (key >> 16) & 255, kg = (key >> 8) & 255, kb = key & 255;
    for (const Color& c : canvas.Pixels()) {
        std::uint8_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b), a = ToByte(c.a);
        if (a == 0) {
            // Transparent texels keep their (bled) colour but never match an opaque key.
        } else if (a == 255 && r == kr && g == kg && b == kb) {
            b = static_cast<std::uint8_t>(kb < 255 ? kb + 1 : kb - 1);
        }
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    WritePng(root, relative, canvas.Width(), canvas.Height(), rgba);
}

void SaveJpeg(const std::string& root, const std::string& relative, const Canvas& canvas, int floor,
              int quality) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(canvas.Pixels().size() * 3);
    auto channel = [floor](float v) {
        int b = ToByte(v);
        return static_cast<std::uint8_t>(b < floor ? floor : b);
    };
    for (const Color& c : canvas.Pixels()) {
        // Anything left transparent is shown over the darkest allowed grey.
        float a = Clamp01(c.a);
        rgb.insert(rgb.end(), {channel(c.r * a), channel(c.g * a), channel(c.b * a)});
    }
    WriteJpeg(root, relative, canvas.Width(), canvas.Height(), rgb, quality);
}

}  // namespace datagen::paint
