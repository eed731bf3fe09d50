// Surface textures: the frame's back panel and tower metal, the tower radar, the aircraft skin and
// cockpit, water, the indestructible block's eight strips, the machine's pad, the two balls and the
// sixteen rail sets of the frame.
#include <cmath>

#include "pictures_noise.h"
#include "pictures_patterns.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

// The name may carry a subfolder: Rails passes "plane/plane_3.jpg", which ends up under
// graphics/textures/plane/.
void Save(const std::string& root, const std::string& name, const Canvas& c) {
    paint::SaveJpeg(root, "graphics/textures/" + name, c);
}

// Both textures use Plates, with different grids and seeds: four by four bluish plates for the
// first, two by two brown ones for the second. On a 512 pixel side that makes plates of 128 and
// 256 pixels.
void FrameMetal(const std::string& root) {
    Save(root, "base.jpg",
         Tile(512, 512, [](float u, float v) { return Plates(u, v, Rgb(96, 112, 140), 4, 1); }));
    Save(root, "base_1.jpg", Tile(512, 512, [](float u, float v) {
             // Noise in 0 to 1 gives a brightness factor from 0.85 to 1.10, so patches lighten as
             // well as darken. TileNoise repeats over the square, so the wear adds no seam.
             Color c = Plates(u, v, Rgb(150, 118, 84), 2, 2);
             // A worn look: darker patches.
             return Scale(c, 0.85f + 0.25f * TileNoise(u, v, 3, 6, 4));
         }));
}

// The tower's spinning dish: a green scope with rings and a sweep.
void Radar(const std::string& root) {
    Canvas c(128, 128);
    c.Shade([](float x, float y) {
        // Distances are scaled so that r reaches 1 at 62 pixels from the centre, which leaves a
        // thin rim and the corners outside the scope.
        float dx = x - 64, dy = y - 64, r = Length(dx, dy) / 62;
        float a = std::atan2(dy, dx);
        Color col = Mix(Rgb(20, 70, 40), Rgb(10, 30, 20), r);
        // The sine peaks at r = 1/8, 3/8, 5/8 and 7/8, giving four rings. The high power squeezes
        // each peak into a thin line; a lower one would blur them into broad bands.
        float rings = std::pow(std::fabs(std::sin(r * kPi * 4)), 40.0f);
        // The cosine of four times the angle peaks in size every 45 degrees, hence eight spokes.
        float spokes = std::pow(std::fabs(std::cos(a * 4)), 200.0f);
        col = Mix(col, Rgb(120, 255, 160), (rings + spokes) * 0.5f);
        // atan2 returns -pi to pi, so a full turn is added before fmod to get a fraction of a turn
        // from 0 to 1. The sixth power keeps the glow near the end of the turn: halfway round it
        // is only about 0.016. It then stops sharply at angle 0, which makes the leading edge.
        float sweep = std::fmod(a + 2 * kPi, 2 * kPi) / (2 * kPi);
        col = Mix(col, Rgb(150, 255, 180), std::pow(sweep, 6.0f) * 0.7f * (r < 1));
        // The rim colour is chosen last and replaces everything beyond the scope's edge.
        return r > 1 ? Rgb(170, 180, 190) : col;
    });
    Save(root, "radar.jpg", c);
}

// Aircraft skin: white and red livery with panel lines and rivets; the cockpit: tinted glass.
void Aircraft(const std::string& root) {
    Save(root, "airplane.jpg", Tile(512, 256, [](float u, float v) {
             Color c = Mix(Rgb(236, 238, 242), Rgb(200, 206, 215), TileNoise(u, v, 5, 6, 3) * 0.6f);
             // Two red bands and a thin blue pinstripe.
             float band = std::fabs(v - 0.5f);
             // The distance from the middle mirrors each band. The first test covers v from 0.42
             // to 0.58, the second 0.14 to 0.20 and 0.80 to 0.86.
             if (band < 0.08f || (band > 0.3f && band < 0.36f)) {
                 c = Rgb(210, 36, 40);
             } else if (band > 0.1f && band < 0.115f) {
                 c = Rgb(30, 70, 170);
             }
             // Eight by four panels on 512 x 256 are 64 pixels square. The lines scale the colour
             // already chosen, so they run through the livery as well as the white.
             float pu = std::fmod(u * 8, 1.0f), pv = std::fmod(v * 4, 1.0f);
             if (pu < 0.012f || pv < 0.02f) {
                 c = Scale(c, 0.6f);
             }
             // Rivets sit 8 pixels apart. Adding 0.06 moves their row to 0.94 to 0.98 of a panel,
             // just before the next panel line, so the two do not overlap.
             float ru = std::fmod(u * 64, 1.0f), rv = std::fmod(v * 4 + 0.06f, 1.0f);
             if (rv < 0.04f && std::fabs(ru - 0.5f) < 0.18f) {
                 c = Scale(c, 0.75f);
             }
             return c;
         }));
    Canvas cabin(128, 128);
    cabin.Shade([](float x, float y) {
        float t = y / 128;
        Color glass = Mix(Rgb(120, 200, 240), Rgb(20, 50, 100), t);
        // A soft diagonal reflection centred on x = 40 + 0.6y, so it passes x = 40 at the top and
        // x = 100 at y = 100. It fades over roughly 10 pixels to either side.
        float streak = std::exp(-std::pow((x - y * 0.6f - 40) / 10, 2.0f));
        glass = Mix(glass, Rgb(255, 255, 255), streak * 0.6f);
        // Upright bars 3 pixels wide start at x = 0, 43 and 86; the other two tests add the top
        // and bottom edges.
        bool frame = std::fmod(x, 43) < 3 || y < 4 || y > 124;
        return frame ? Rgb(60, 66, 80) : glass;
    });
    Save(root, "cabin.jpg", cabin);
}

// Water is a cell pattern bent by noise. The cell periods equal the scale of 6 and the bending
// noise itself repeats, so opposite edges meet; change the scale and the periods together.
void Water(const std::string& root) {
    Save(root, "water.jpg", Tile(256, 256, [](float u, float v) {
             float w = TileNoise(u, v, 21, 4, 5);
             float second = 0;
             float first = paint::Cellular(u * 6 + w * 0.6f, v * 6 + w * 0.6f, 22, &second, 6, 6);
             // The two nearest distances are equal on the border between cells, so the light is
             // full there and gone once they differ by 0.12.
             float caustic = 1 - SmoothStep(0.0f, 0.12f, second - first);
             Color c = Mix(Rgb(20, 90, 170), Rgb(40, 150, 210), w);
             return Mix(c, Rgb(200, 250, 255), caustic * 0.7f);
         }));
}

// Eight strips of 256 x 64 for the indestructible block, row k picked by the level.
void Indestructible(const std::string& root) {
    Canvas c(256, 512);
    c.Shade([](float x, float y) {
        // For example y = 300 gives strip 4 and v = 44/64, about 0.69. Every strip gets its own u
        // and v from 0 to 1.
        int strip = static_cast<int>(y / 64);
        float u = x / 256, v = std::fmod(y, 64.0f) / 64;
        switch (strip) {
            case 0:
                // Halving both coordinates against a grid of 2 leaves exactly one plate, stretched
                // over the whole strip with its bevel and rivets.
                return Plates(u * 0.5f, v * 0.5f, Rgb(150, 160, 175), 2, 31);
            case 1:
                // A strip is four times as wide as it is high, so v is quartered to keep the cells
                // square: eight across and two down, each 32 pixels. The other patterns scaled by
                // 0.25 rely on the same ratio.
                return DiamondPlate(u, v * 0.25f, Rgb(180, 185, 195), 8);
            case 2:
                // The comparison counts as 0 or 1, so only the outer 8% at the top and bottom,
                // about 5 pixels each, is darkened by a tenth.
                return Mix(Stripes(u, v * 0.25f, Rgb(240, 200, 30), Rgb(40, 40, 44), 4), Rgb(0, 0, 0),
                           0.1f * (std::fabs(v - 0.5f) > 0.42f));
            case 3:
                return Plates(u * 0.5f, v * 0.5f, Rgb(210, 170, 80), 2, 32);
            case 4:
                return Carbon(u, v * 0.25f, Rgb(130, 135, 150), 16);
            case 5:
                return Crackle(u, v * 0.25f, Rgb(120, 115, 110), Rgb(40, 36, 34), 8, 33);
            case 6:
                return Plates(u * 0.5f, v * 0.5f, Rgb(190, 110, 70), 2, 34);
            default:
                return HexTiles(u, v * 0.25f, Rgb(170, 180, 200), Rgb(60, 64, 80), 8);
        }
    });
    Save(root, "pb.jpg", c);
}

// The machine's pad: dark tech plating with a glowing groove and hazard chevrons at the ends.
void Pad(const std::string& root) {
    Save(root, "pad.jpg", Tile(256, 256, [](float u, float v) {
             Color c = Plates(u, v, Rgb(110, 118, 130), 2, 41);
             float groove = std::fabs(v - 0.5f);
             if (groove < 0.04f) {
                 // The blend is 1 on the centre line and 0 at the groove's edge, so the glow is
                 // palest in the middle.
                 c = Mix(Rgb(90, 220, 255), Rgb(220, 250, 255), 1 - groove / 0.04f);
             }
             // The ends are painted after the groove and so cover it; 15% of what lies beneath
             // still shows through.
             if (u < 0.12f || u > 0.88f) {
                 Color chevron = Stripes(u, v, Rgb(250, 200, 20), Rgb(30, 30, 34), 6);
                 c = Mix(c, chevron, 0.85f);
             }
             return c;
         }));
}

// Equirectangular balls: u the longitude, v from pole to pole; stripes so that rolling shows.
void Balls(const std::string& root) {
    Save(root, "ball.jpg", Tile(256, 128, [](float u, float v) {
             // v from 0 to 1 becomes -pi/2 to pi/2, and the sine shades the ball smoothly from one
             // pole to the other.
             float lat = (v - 0.5f) * kPi;
             Color c = Mix(Rgb(230, 236, 250), Rgb(170, 190, 230), 0.5f + 0.5f * std::sin(lat));
             if (std::fabs(v - 0.5f) < 0.07f) {
                 c = Rgb(40, 110, 230);
             }
             // Distance to the nearest quarter turn, in quarter turns: u = 0.24 gives 0.04 and is
             // painted. The half shift before and after fmod centres a stripe on u = 0 too, so it
             // joins across the seam.
             float meridian = std::fabs(std::fmod(u * 4 + 0.5f, 1.0f) - 0.5f);
             if (meridian < 0.05f) {
                 c = Mix(c, Rgb(230, 50, 60), 0.9f);
             }
             return c;
         }));
    Save(root, "ball_1.jpg", Tile(256, 128, [](float u, float v) {
             // Only u gets a period, because longitude meets itself while the poles do not. The
             // period of 8 must match the factor on u.
             float n = paint::Fbm(u * 8, v * 4, 51, 5, 0.55f, 8, 0);
             Color c = paint::Ramp({{0, Rgb(160, 20, 10)},
                                    {0.45f, Rgb(240, 90, 10)},
                                    {0.7f, Rgb(255, 200, 40)},
                                    {1, Rgb(255, 250, 200)}},
                                   n);
             float meridian = std::fabs(std::fmod(u * 4 + 0.5f, 1.0f) - 0.5f);
             if (meridian < 0.05f || std::fabs(v - 0.5f) < 0.05f) {
                 c = Mix(c, Rgb(120, 16, 8), 0.75f);
             }
             return c;
         }));
}

// The sixteen rail sets of the frame, one look each.
void Rails(const std::string& root) {
    auto rail = [](int set, float u, float v) -> Color {
        switch (set) {
            case 0:
                return Plates(u, v, Rgb(120, 150, 200), 2, 60);
            case 1:
                // Four highlights across v. The sine goes negative, which pow accepts only because
                // the exponent is a whole number; a fractional one would give NaN.
                return Mix(BrushedMetal(u, v, Rgb(240, 200, 90), 61), Rgb(255, 250, 200),
                           0.3f * std::pow(std::sin(v * kPi * 4), 8.0f));
            case 2:
                // The sine's size passes 0.9 around v = 0.25 and 0.75, which gives two bands with
                // slightly softened edges.
                return Mix(Rgb(190, 20, 40), Rgb(250, 210, 90),
                           SmoothStep(0.9f, 0.93f, std::fabs(std::sin(v * kPi * 2))));
            case 3:
                return Marble(u, v, Rgb(60, 170, 110), Rgb(220, 250, 230), 63);
            case 4:
                return Wood(u, v, Rgb(220, 160, 100), Rgb(120, 70, 36), 64);
            case 5:
                return Carbon(u, v, Rgb(110, 120, 140), 8);
            case 6:
                return NeonGrid(u, v, Rgb(30, 12, 60), Rgb(220, 80, 255), 4);
            case 7:
                return Plates(u, v, Rgb(210, 120, 70), 2, 67);
            case 8:
                return Crackle(u, v, Rgb(170, 220, 250), Rgb(240, 255, 255), 5, 68);
            case 9:
                return Crackle(u, v, Rgb(60, 24, 20), Rgb(255, 150, 30), 5, 69);
            case 10:
                return Checker(u, v, Rgb(235, 235, 240), Rgb(50, 54, 64), 8);
            case 11:
                return Camo(u, v, Rgb(110, 130, 70), Rgb(70, 90, 50), Rgb(150, 140, 100), 71);
            case 12:
                // Three wide dark bands, centred on v = 1/6, 1/2 and 5/6, at 60% strength so the
                // brushing stays visible.
                return Mix(BrushedMetal(u, v, Rgb(210, 215, 225), 72), Rgb(60, 70, 90),
                           0.6f * SmoothStep(0.45f, 0.5f, std::fabs(std::sin(v * kPi * 3))));
            case 13:
                return HexTiles(u, v, Rgb(40, 190, 190), Rgb(14, 50, 60), 6);
            case 14:
                return Bricks(u, v, Rgb(180, 70, 50), Rgb(200, 190, 170), 8, 74);
            default:
                return Stripes(u, v, Rgb(255, 150, 200), Rgb(255, 245, 250), 4);
        }
    };
    for (int set = 0; set < 16; ++set) {
        Canvas c = Tile(256, 256, [&](float u, float v) { return rail(set, u, v); });
        // Set 0 has no number in its name; the others run from plane_1.jpg to plane_15.jpg. A new
        // set needs both a case above and a higher loop limit, or it falls to the default look.
        std::string name = set == 0 ? "plane.jpg" : "plane_" + std::to_string(set) + ".jpg";
        Save(root, "plane/" + name, c);
    }
}

}  // namespace

// The painters share no state and write different files, so their order is free. Their noise seeds
// are constants, so changing one changes only the textures that use it.
void WriteMaterials(const std::string& root) {
    FrameMetal(root);
    Radar(root);
    Aircraft(root);
    Water(root);
    Indestructible(root);
    Pad(root);
    Balls(root);
    Rails(root);
}

}  // namespace datagen::pictures
