#include "levels_pages.h"

#include <algorithm>
#include <cmath>

#include "levels_rules.h"

namespace datagen {

namespace {

// Thumbnails are painted at three times their size and averaged down, which smooths every edge.
constexpr int kOversample = 3;
constexpr int kCanvasWidth = kThumbnailWidth * kOversample;
constexpr int kCanvasHeight = kThumbnailHeight * kOversample;

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour FromArgb(std::uint32_t argb) {
    return {static_cast<float>(argb >> 16 & 0xFF) / 255.0f, static_cast<float>(argb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f};
}

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

class Canvas {
public:
    Canvas() : pixels_(static_cast<std::size_t>(kCanvasWidth * kCanvasHeight)) {}

    // Blends `colour` over the pixels whose centres lie in [x0, x1) x [y0, y1).
    void Fill(float x0, float y0, float x1, float y1, Colour colour, float opacity = 1.0f) {
        const int left = std::max(0, static_cast<int>(std::lround(x0)));
        const int right = std::min(kCanvasWidth, static_cast<int>(std::lround(x1)));
        const int top = std::max(0, static_cast<int>(std::lround(y0)));
        const int bottom = std::min(kCanvasHeight, static_cast<int>(std::lround(y1)));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Colour& p = pixels_[static_cast<std::size_t>(y * kCanvasWidth + x)];
                p = Mix(p, colour, opacity);
            }
        }
    }

    void Disc(float cx, float cy, float radius, Colour colour, float opacity = 1.0f) {
        for (int y = std::max(0, static_cast<int>(cy - radius));
             y < std::min(kCanvasHeight, static_cast<int>(cy + radius) + 1); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - radius));
                 x < std::min(kCanvasWidth, static_cast<int>(cx + radius) + 1); ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= radius * radius) {
                    Colour& p = pixels_[static_cast<std::size_t>(y * kCanvasWidth + x)];
                    p = Mix(p, colour, opacity);
                }
            }
        }
    }

    Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * kCanvasWidth + x)]; }

    // Averages the canvas down into the sheet's cell whose top-left pixel is (left, top).
    void CopyTo(std::vector<std::uint8_t>& sheet, int left, int top) const {
        for (int y = 0; y < kThumbnailHeight; ++y) {
            for (int x = 0; x < kThumbnailWidth; ++x) {
                Colour sum;
                for (int sy = 0; sy < kOversample; ++sy) {
                    for (int sx = 0; sx < kOversample; ++sx) {
                        const Colour& p = pixels_[static_cast<std::size_t>(
                            (y * kOversample + sy) * kCanvasWidth + x * kOversample + sx)];
                        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                    }
                }
                const float n = kOversample * kOversample;
                const std::size_t i = (static_cast<std::size_t>(top + y) * kSheetWidth + left + x) * 3;
                sheet[i] = ToByte(sum.r / n);
                sheet[i + 1] = ToByte(sum.g / n);
                sheet[i + 2] = ToByte(sum.b / n);
            }
        }
    }

private:
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    std::vector<Colour> pixels_;
};

// Deterministic noise for stars and sparkles.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

struct Sky {
    std::uint32_t top, bottom;
    bool stars;
};

// One look per background index: the two sky boxes first, then the sky spheres.
constexpr Sky kSkies[11] = {
    {0xFF3C78C8, 0xFFA8D0F0, false}, {0xFF402060, 0xFFF09050, false}, {0xFF050818, 0xFF182048, true},
    {0xFF200830, 0xFF602060, true},  {0xFF003048, 0xFF0090A0, false}, {0xFF0C2810, 0xFF3C7830, false},
    {0xFF200400, 0xFF902010, false}, {0xFF90B8D8, 0xFFE8F4FF, false}, {0xFF503020, 0xFFD0A060, false},
    {0xFF021C20, 0xFF10806A, true},  {0xFF0A0A20, 0xFF303860, true},
};

void PaintSky(Canvas& canvas, int background, std::uint32_t seed) {
    const Sky& sky = kSkies[std::clamp(background, 0, 10)];
    const Colour top = FromArgb(sky.top);
    const Colour bottom = FromArgb(sky.bottom);
    for (int y = 0; y < kCanvasHeight; ++y) {
        const Colour row = Mix(top, bottom, static_cast<float>(y) / (kCanvasHeight - 1));
        for (int x = 0; x < kCanvasWidth; ++x) {
            canvas.At(x, y) = row;
        }
    }
    if (sky.stars) {
        for (std::uint32_t i = 0; i < 60; ++i) {
            const std::uint32_t h = Hash(seed * 977 + i);
            canvas.Disc(static_cast<float>(h % kCanvasWidth), static_cast<float>((h >> 12) % kCanvasHeight),
                        0.6f + static_cast<float>(h >> 28) * 0.12f, {1, 1, 1}, 0.8f);
        }
    }
}

// The mark a block of special behaviour shows on its face, or none.
bool BehaviourMark(const LevelBlock& block, Colour* mark) {
    switch (block.type) {
        case 61:
        case 62:
            *mark = FromArgb(0xFF601000);
            return true;  // explosive
        case 80:
        case 81:
            *mark = FromArgb(0xFFFFFFFF);
            return true;  // slider
        case 82:
            *mark = FromArgb(0xFF806000);
            return true;  // dropper
        case 83:
        case 84:
            *mark = FromArgb(0xFFE02020);
            return true;  // switch
        case 164:
            *mark = FromArgb(0xFF20104A);
            return true;  // generator
        case 58:
        case 66:
            *mark = FromArgb(0xFF404040);
            return true;  // smoking
        default:
            break;
    }
    if (block.bonus >= 0) {
        *mark = FromArgb(0xFFFFFFFF);
        return true;
    }
    return false;
}

void PaintLevel(Canvas& canvas, const Level& level, std::uint32_t seed) {
    PaintSky(canvas, level.background, seed);

    // World units: a column is 12 wide, a row 6 high, with 8 rows below the blocks and a margin of 2.
    const float world_width = 12.0f * static_cast<float>(level.columns) + 4.0f;
    const float world_height = 6.0f * static_cast<float>(level.rows + 8) + 4.0f;
    const float margin = 7.0f * kOversample;
    const float scale =
        std::min((kCanvasWidth - 2 * margin) / world_width, (kCanvasHeight - 2 * margin) / world_height);
    const float left = (kCanvasWidth - world_width * scale) / 2 + 2.0f * scale;
    const float top = (kCanvasHeight - world_height * scale) / 2 + 3.0f * scale;
    const float depth = 6.0f * scale * 0.4f;  // a layer nearer the viewer shows up and to the left

    // The frame: a darkened plate with a light rim.
    const float fx0 = left - 2.0f * scale;
    const float fy0 = top - 2.0f * scale;
    const float fx1 = fx0 + world_width * scale;
    const float fy1 = fy0 + world_height * scale;
    const Colour rim = FromArgb(0xFFB8C8E0);
    canvas.Fill(fx0 - 2, fy0 - 2, fx1 + 2, fy1 + 2, rim, 0.9f);
    canvas.Fill(fx0, fy0, fx1, fy1, FromArgb(0xFF080C14), 0.6f);

    // The machine and a ball waiting on it.
    const float machine_y = top + 6.0f * (static_cast<float>(level.rows) + 6.3f) * scale;
    const float centre_x = (fx0 + fx1) / 2;
    canvas.Fill(centre_x - 14.0f * scale, machine_y, centre_x + 14.0f * scale, machine_y + 3.0f * scale,
                FromArgb(0xFFC8D0DC));
    canvas.Fill(centre_x - 14.0f * scale, machine_y + 2.0f * scale, centre_x + 14.0f * scale,
                machine_y + 3.0f * scale, FromArgb(0xFF707888));
    canvas.Disc(centre_x, machine_y - 2.8f * scale, 2.8f * scale, FromArgb(0xFFFFFFFF));

    // Blocks from the back layer forward, and in each layer from the top-left, so that nearer faces and
    // the blocks to the right and below cover the sides of the others.
    std::vector<const LevelBlock*> order;
    for (const LevelBlock& block : level.blocks) {
        order.push_back(&block);
    }
    std::stable_sort(order.begin(), order.end(), [](const LevelBlock* a, const LevelBlock* b) {
        if (a->layer != b->layer)
            return a->layer < b->layer;
        if (a->row != b->row)
            return a->row < b->row;
        return a->column < b->column;
    });
    for (const LevelBlock* block : order) {
        const std::uint32_t alpha = block->colour >> 24;
        if (alpha == 0) {
            continue;  // invisible until found
        }
        BlockSpan span;
        FindBlockSpan(block->type, &span);
        const float opacity = alpha < 0x88 ? 0.45f : 1.0f;
        Colour face = FromArgb(block->colour);
        if (block->type == 63) {
            face = FromArgb(0xFFB4B8C0);
        } else if (block->cell_x == 87) {
            face = FromArgb(0xFF3A8AD8);
        }
        const float x0 = left + (12.0f * static_cast<float>(block->column) + 0.6f) * scale;
        const float y0 = top + (6.0f * static_cast<float>(block->row) + 0.5f) * scale;
        const float w = (12.0f * static_cast<float>(span.columns) - 1.2f) * scale;
        const float h = (6.0f * static_cast<float>(span.rows) - 1.0f) * scale;
        const float back = depth * static_cast<float>(block->layer);
        const float front = depth * static_cast<float>(block->layer + span.layers);

        for (float d = back; d < front; d += 1.0f) {
            canvas.Fill(x0 - d, y0 - d, x0 + w - d, y0 + h - d, Scale(face, 0.5f), opacity);
        }
        const float fx = x0 - front;
        const float fy = y0 - front;
        const float bevel = std::max(1.0f, 0.14f * std::min(w, h));
        canvas.Fill(fx, fy, fx + w, fy + h, face, opacity);
        canvas.Fill(fx, fy, fx + w, fy + bevel, Mix(face, {1, 1, 1}, 0.45f), opacity);
        canvas.Fill(fx, fy + h - bevel, fx + w, fy + h, Scale(face, 0.65f), opacity);
        if (block->type == 63) {
            for (float sx = fx + 2; sx < fx + w - 2; sx += 6) {
                canvas.Fill(sx, fy + bevel, sx + 2, fy + h - bevel, FromArgb(0xFF70747C), opacity);
            }
        } else if (block->cell_x == 87) {
            canvas.Fill(fx + 1, fy + h * 0.45f, fx + w - 1, fy + h * 0.45f + 1.5f, FromArgb(0xFFB8E0FF),
                        0.8f);
        } else if (block->type == 6 || block->type == 29 || block->type == 59 || block->type == 60 ||
                   block->type == 66) {
            // Shells of a block that takes more than one hit.
            canvas.Fill(fx + w * 0.2f, fy + h * 0.3f, fx + w * 0.8f, fy + h * 0.7f, Scale(face, 0.78f),
                        opacity);
        }
        Colour mark;
        if (BehaviourMark(*block, &mark)) {
            canvas.Disc(fx + w / 2, fy + h / 2, std::max(1.2f, 0.22f * std::min(w, h)), mark, opacity);
        }
    }
}

// The dark plate of a cell that shows no level.
void PaintPlate(Canvas& canvas) {
    for (int y = 0; y < kCanvasHeight; ++y) {
        const Colour row =
            Mix(FromArgb(0xFF262A30), FromArgb(0xFF121418), static_cast<float>(y) / kCanvasHeight);
        for (int x = 0; x < kCanvasWidth; ++x) {
            canvas.At(x, y) = (x + y) % 18 < 3 ? Mix(row, FromArgb(0xFF3A4048), 0.7f) : row;
        }
    }
    const Colour rim = FromArgb(0xFF48505A);
    canvas.Fill(6, 6, kCanvasWidth - 6, 9, rim);
    canvas.Fill(6, kCanvasHeight - 9, kCanvasWidth - 6, kCanvasHeight - 6, rim);
    canvas.Fill(6, 6, 9, kCanvasHeight - 6, rim);
    canvas.Fill(kCanvasWidth - 9, 6, kCanvasWidth - 6, kCanvasHeight - 6, rim);
}

void PaintLocked(Canvas& canvas) {
    PaintPlate(canvas);
    // A padlock: a ring for the shackle, then the body over its lower half.
    const float cx = kCanvasWidth * 0.5f;
    const float cy = kCanvasHeight * 0.46f;
    const Colour metal = FromArgb(0xFF66707C);
    canvas.Disc(cx, cy - 14, 22, metal);
    canvas.Disc(cx, cy - 14, 14, Mix(FromArgb(0xFF262A30), FromArgb(0xFF121418), 0.4f));
    canvas.Fill(cx - 32, cy - 8, cx + 32, cy + 40, metal);
    canvas.Fill(cx - 32, cy - 8, cx + 32, cy - 3, FromArgb(0xFF8A94A0));
    canvas.Disc(cx, cy + 12, 6, FromArgb(0xFF1A1C20));
    canvas.Fill(cx - 2.5f, cy + 12, cx + 2.5f, cy + 28, FromArgb(0xFF1A1C20));
}

// A level file the game cannot load: the plate crossed out in red.
void PaintUnloadable(Canvas& canvas) {
    PaintPlate(canvas);
    const float cx = kCanvasWidth * 0.5f;
    const float cy = kCanvasHeight * 0.5f;
    const Colour red = FromArgb(0xFFD03028);
    for (float t = -1.0f; t <= 1.0f; t += 0.01f) {
        canvas.Disc(cx + 60 * t, cy + 60 * t, 9, red);
        canvas.Disc(cx + 60 * t, cy - 60 * t, 9, red);
    }
}

}  // namespace

std::vector<std::uint8_t> PaintLevelPage(const std::vector<PageSlot>& slots, int page) {
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(kSheetWidth * kSheetHeight * 3));
    for (int i = 0; i < kLevelsPerPage; ++i) {
        const int index = (page - 1) * kLevelsPerPage + i;
        const PageSlot* slot =
            index < static_cast<int>(slots.size()) ? &slots[static_cast<std::size_t>(index)] : nullptr;
        Canvas canvas;
        if (slot != nullptr && slot->shows == PageSlot::Shows::Level) {
            PaintLevel(canvas, slot->level, static_cast<std::uint32_t>(index + 1));
        } else if (slot != nullptr && slot->shows == PageSlot::Shows::Unloadable) {
            PaintUnloadable(canvas);
        } else {
            PaintLocked(canvas);
        }
        canvas.CopyTo(sheet, (i / 5) * kThumbnailWidth, (i % 5) * kThumbnailHeight);
    }
    return sheet;
}

}  // namespace datagen
