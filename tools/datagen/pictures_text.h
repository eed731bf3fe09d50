#pragma once
// Text painted with FreeType from a face that fontconfig finds, for logos, splash pictures and the
// bitmap font. Faces are opened by pattern; a missing family falls back to fontconfig's best match.
#include <memory>
#include <string>

#include "pictures_canvas.h"

namespace datagen::paint {

struct GlyphImage {
    int width = 0, height = 0;  // bitmap size in pixels
    int left = 0, top = 0;      // bitmap origin relative to the pen: left bearing, rows above the baseline
    float advance = 0;          // pen advance in pixels
    std::vector<float> coverage;
};

class Typeface {
public:
    // A fontconfig pattern such as "DejaVu Sans:style=Condensed Bold".
    explicit Typeface(const std::string& pattern);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    const std::string& File() const;
    bool HasGlyph(char32_t code) const;
    // Renders at `size` pixels per em, squeezed horizontally by `x_scale`.
    GlyphImage Render(char32_t code, float size, float x_scale = 1.0f) const;
    float Advance(const std::u32string& text, float size, float tracking = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws white-masked text tinted by `color` with its baseline at `baseline`, starting at `x` (or centred on
// x).
void DrawText(Canvas& canvas, const Typeface& face, const std::u32string& text, float x, float baseline,
              float size, Color color, bool centred = false, float tracking = 0);

// The text as a white layer with alpha, `pad` pixels of room around it; `baseline` receives the row
// of the baseline inside the layer.
Canvas TextLayer(const Typeface& face, const std::u32string& text, float size, int pad, int* baseline,
                 float tracking = 0);

// Layer effects, all keeping the alpha of their input.
// Replaces the colour of every pixel by f(x, y), keeping alpha.
template <class F>
void Tint(Canvas& layer, F f) {
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            Color& p = layer.At(x, y);
            Color c = f(x + 0.5f, y + 0.5f);
            p = {c.r, c.g, c.b, p.a * c.a};
        }
    }
}
// Grows the alpha of a layer by `radius` pixels (a round outline) and paints it in `color`.
Canvas Outline(const Canvas& layer, float radius, Color color);
// A blurred copy in `color`, for shadows and glows.
Canvas Shadow(const Canvas& layer, int blur, Color color);

}  // namespace datagen::paint
