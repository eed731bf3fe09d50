// The generated pictures: every file the game loads, at the size its drawing code assumes, with alpha
// where it is drawn over something, never hit by the loader's colour key by accident, seamless where
// it wraps, and with the cells that animations and atlases pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "data/pictures_image.h"

namespace {

using picture_test::Image;
using picture_test::LoadPicture;

struct Picture {
    const char* path;
    int width, height;
    bool alpha;  // drawn over the scene: must have transparent and solid parts
    std::uint32_t key = 0xFF000000u;
};

const Picture kPictures[] = {
    {"graphics/textures/load.png", 256, 192, true},
    {"graphics/textures/load_pb.png", 256, 64, true},
    {"graphics/textures/load_sky.jpg", 1024, 768, false},
    {"graphics/textures/font.png", 512, 256, true},
    {"graphics/textures/scrollbar.png", 310, 18, true},
    {"graphics/textures/scroll_pointer.png", 28, 45, true},
    {"graphics/textures/panel.png", 200, 40, true},
    {"graphics/textures/panel_1.png", 200, 40, true},
    {"graphics/textures/cursor.png", 50, 50, true},
    {"graphics/textures/shadow.png", 64, 64, true},
    {"graphics/textures/pointer.png", 50, 50, true},
    {"graphics/textures/battery_icon.png", 64, 64, true},
    {"graphics/textures/snail.png", 1024, 768, true},
    {"graphics/textures/energy.png", 200, 60, true},
    {"graphics/textures/Lumira.png", 256, 160, true},
    {"graphics/textures/Bramik.png", 368, 368, true},
    {"graphics/textures/Marvosine.png", 368, 368, true},
    {"graphics/textures/LPanel.png", 712, 50, true},
    {"graphics/textures/LPanel_1.png", 712, 50, true},
    {"graphics/textures/base.jpg", 512, 512, false},
    {"graphics/textures/base_1.jpg", 512, 512, false},
    {"graphics/textures/radar.jpg", 128, 128, false},
    {"graphics/textures/airplane.jpg", 512, 256, false},
    {"graphics/textures/cabin.jpg", 128, 128, false},
    {"graphics/textures/water.jpg", 256, 256, false},
    {"graphics/textures/pb.jpg", 256, 512, false},
    {"graphics/textures/pad.jpg", 256, 256, false},
    {"graphics/textures/lock.png", 120, 90, true},
    {"graphics/textures/ball.jpg", 256, 128, false},
    {"graphics/textures/ball_1.jpg", 256, 128, false},
    {"graphics/textures/sprite.png", 64, 64, true},
    {"graphics/textures/sprite_1.png", 64, 64, true},
    {"graphics/textures/sprite_2.png", 64, 64, true},
    {"graphics/textures/bt_1.jpg", 1024, 1024, false},
    {"graphics/textures/bt_2.jpg", 1024, 1024, false},
    {"graphics/textures/background/1.jpg", 512, 512, false},
    {"graphics/textures/background/2.jpg", 512, 512, false},
    {"graphics/textures/background/3.jpg", 512, 512, false},
    {"graphics/textures/background/4.jpg", 512, 512, false},
    {"fsdata/splash1.jpg", 1024, 768, false},
    {"fsdata/splash2.jpg", 1024, 768, false},
    {"fsdata/logo_a.png", 209, 86, true, 0xFF111111u},
    {"fsdata/logo_na.png", 209, 86, true, 0xFF111111u},
};

// The pictures whose names follow a number or a set.
std::vector<Picture> AllPictures() {
    static std::vector<std::string> names;  // keeps the generated paths alive
    std::vector<Picture> all(std::begin(kPictures), std::end(kPictures));
    names.reserve(64);
    for (int i = 1; i <= 9; ++i) {
        names.push_back("graphics/textures/background/bg_" + std::to_string(i) + ".jpg");
        all.push_back({names.back().c_str(), 1024, 512, false});
    }
    for (int i = 0; i < 16; ++i) {
        names.push_back(i == 0 ? "graphics/textures/plane/plane.jpg"
                               : "graphics/textures/plane/plane_" + std::to_string(i) + ".jpg");
        all.push_back({names.back().c_str(), 256, 256, false});
    }
    for (const char* set : {"day", "night"}) {
        const std::string dir = std::string("graphics/textures/") + set + "/";
        const struct {
            const char* name;
            int w, h;
            bool alpha;
        } files[] = {{"menu_sky.jpg", 1024, 768, false},  {"back_field.jpg", 890, 440, false},
                     {"cloud.png", 260, 130, true},       {"cloud_1.png", 340, 150, true},
                     {"Korvalinth2.png", 310, 250, true}, {"panel_back.png", 500, 40, true},
                     {"blade.png", 1024, 48, true}};
        for (const auto& f : files) {
            names.push_back(dir + f.name);
            all.push_back({names.back().c_str(), f.w, f.h, f.alpha});
        }
    }
    return all;
}

Image Load(const std::string& path) {
    Image image;
    EXPECT_TRUE(LoadPicture(path, &image)) << path;
    return image;
}

TEST(Pictures, EveryFileHasItsSizeAlphaAndNoAccidentalColourKey) {
    for (const Picture& p : AllPictures()) {
        SCOPED_TRACE(p.path);
        Image image;
        ASSERT_TRUE(LoadPicture(p.path, &image));
        EXPECT_EQ(image.width, p.width);
        EXPECT_EQ(image.height, p.height);
        const std::uint8_t kr = (p.key >> 16) & 255, kg = (p.key >> 8) & 255, kb = p.key & 255;
        int keyed = 0, clear = 0, solid = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            const std::uint8_t* px = &image.rgba[i];
            keyed += px[3] == 255 && px[0] == kr && px[1] == kg && px[2] == kb;
            clear += px[3] == 0;
            solid += px[3] >= 150;
        }
        EXPECT_EQ(keyed, 0) << "pixels the colour key would make transparent";
        if (p.alpha) {
            EXPECT_GT(clear, 0);
            EXPECT_GT(solid, 0);
        }
    }
}

// Mean absolute difference between two lines of pixels (rows or columns).
double LineDifference(const Image& im, bool columns, int a, int b) {
    double sum = 0;
    int n = columns ? im.height : im.width;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = columns ? im.At(a, i) : im.At(i, a);
        const std::uint8_t* q = columns ? im.At(b, i) : im.At(i, b);
        for (int k = 0; k < 3; ++k) {
            sum += std::abs(p[k] - q[k]);
        }
    }
    return sum / (3.0 * n);
}

// The wrap-around step is no bigger than the biggest step between neighbouring lines inside the
// picture: seams between tiles (plates, bricks) are allowed exactly where they also occur inside.
void ExpectSeamless(const Image& im, bool columns) {
    int n = columns ? im.width : im.height;
    double inside = 0;
    for (int i = 0; i + 1 < n; ++i) {
        inside = std::max(inside, LineDifference(im, columns, i, i + 1));
    }
    EXPECT_LE(LineDifference(im, columns, 0, n - 1), inside * 1.15 + 3)
        << (columns ? "left-right" : "top-bottom");
}

TEST(Pictures, TexturesThatWrapAreSeamless) {
    std::vector<std::string> both = {"graphics/textures/base.jpg", "graphics/textures/base_1.jpg",
                                     "graphics/textures/water.jpg"};
    for (int i = 0; i < 16; ++i) {
        both.push_back(i == 0 ? "graphics/textures/plane/plane.jpg"
                              : "graphics/textures/plane/plane_" + std::to_string(i) + ".jpg");
    }
    for (const std::string& path : both) {
        SCOPED_TRACE(path);
        Image im = Load(path);
        ExpectSeamless(im, true);
        ExpectSeamless(im, false);
    }
    // Sky spheres wrap round the longitude only.
    for (int i = 1; i <= 9; ++i) {
        std::string path = "graphics/textures/background/bg_" + std::to_string(i) + ".jpg";
        SCOPED_TRACE(path);
        ExpectSeamless(Load(path), true);
    }
}

TEST(Pictures, SkyBoxFacesMeetInAnyOrientation) {
    // Every border of every face is one plain colour, so any two edges can share a cube edge.
    for (int face = 1; face <= 4; ++face) {
        std::string path = "graphics/textures/background/" + std::to_string(face) + ".jpg";
        SCOPED_TRACE(path);
        Image im = Load(path);
        const std::uint8_t* ref = im.At(0, 0);
        int worst = 0;
        for (int i = 0; i < im.width; ++i) {
            for (const std::uint8_t* p :
                 {im.At(i, 0), im.At(i, im.height - 1), im.At(0, i), im.At(im.width - 1, i)}) {
                for (int k = 0; k < 3; ++k) {
                    worst = std::max(worst, std::abs(p[k] - ref[k]));
                }
            }
        }
        EXPECT_LE(worst, 10);
    }
}

// Share of pixels in a rectangle with alpha at least `min_alpha`.
double Solid(const Image& im, int x0, int y0, int x1, int y1, int min_alpha = 200) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += im.At(x, y)[3] >= min_alpha;
        }
    }
    return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
}

double Luminance(const Image& im, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = im.At(x, y);
            sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        }
    }
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST(Pictures, CellGridsHoldWhatTheirUsersPick) {
    // The snail's 48 cells of 128 x 128 each show the snail, and the animation moves.
    Image snail = Load("graphics/textures/snail.png");
    for (int cell = 0; cell < 48; ++cell) {
        int x = (cell % 8) * 128, y = (cell / 8) * 128;
        EXPECT_GT(Solid(snail, x, y, x + 128, y + 128), 0.15) << "snail cell " << cell;
        EXPECT_EQ(snail.At(x, y)[3], 0) << "snail cell " << cell << " corner";
    }
    int moved = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            moved += std::abs(snail.At(x, y)[3] - snail.At(7 * 128 + x, 5 * 128 + y)[3]) > 64;
        }
    }
    EXPECT_GT(moved, 200);

    // Block atlases: 8 x 8 light cells, so that a block's colour tints them rather than darkens them.
    for (const char* atlas : {"graphics/textures/bt_1.jpg", "graphics/textures/bt_2.jpg"}) {
        Image im = Load(atlas);
        for (int cell = 0; cell < 64; ++cell) {
            int x = (cell % 8) * 128, y = (cell / 8) * 128;
            EXPECT_GT(Luminance(im, x, y, x + 128, y + 128), 120) << atlas << " cell " << cell;
        }
    }

    // Loading bar: the empty bar in rows 0-31, the full one in rows 32-63, both across the width.
    Image bar = Load("graphics/textures/load_pb.png");
    EXPECT_GT(Solid(bar, 4, 12, 252, 20), 0.99);
    EXPECT_GT(Solid(bar, 4, 44, 252, 52), 0.99);
    EXPECT_GT(Luminance(bar, 4, 44, 252, 52), Luminance(bar, 4, 12, 252, 20) + 60);

    // Charge gauge: row 0 a solid filling from the left, row 1 a frame with a see-through middle.
    Image energy = Load("graphics/textures/energy.png");
    EXPECT_GT(Solid(energy, 6, 10, 194, 20), 0.99);
    EXPECT_LT(Solid(energy, 10, 40, 70, 50, 1), 0.01);
    EXPECT_GT(Solid(energy, 10, 34, 190, 36, 100), 0.9);
}

TEST(Pictures, SpritesAreShapedForHowTheyAreDrawn) {
    // The arrow's tip is the hot spot at the top-left corner.
    Image cursor = Load("graphics/textures/cursor.png");
    EXPECT_GT(cursor.At(2, 3)[3], 128);
    EXPECT_EQ(cursor.At(45, 5)[3], 0);
    // Point sprites are grey glows on black (the effect's colour comes from the vertex), and the glow is
    // in the colour too: trails take no alpha from the texture.
    for (const char* path : {"graphics/textures/sprite.png", "graphics/textures/sprite_1.png",
                             "graphics/textures/sprite_2.png"}) {
        Image s = Load(path);
        EXPECT_EQ(s.At(0, 0)[3], 0) << path;
        EXPECT_EQ(s.At(0, 0)[0], 0) << path;
        EXPECT_GT(s.At(32, 32)[3], 100) << path;
        EXPECT_GT(s.At(32, 32)[0], 100) << path;
        EXPECT_EQ(s.At(32, 32)[0], s.At(32, 32)[2]) << path;
        // Halfway out along a diagonal the glow has faded: its edge is not a square's.
        EXPECT_LT(s.At(48, 48)[0], s.At(32, 32)[0] / 2) << path;
    }
    // The blob shadow darkens by brightness: brightest in the middle, nothing at the corners.
    Image shadow = Load("graphics/textures/shadow.png");
    EXPECT_GT(shadow.At(32, 32)[0], 120);
    EXPECT_EQ(shadow.At(1, 1)[3], 0);
    // The menu pointer spins about the middle of its cell: the star must not touch the corners.
    Image pointer = Load("graphics/textures/pointer.png");
    EXPECT_GT(pointer.At(25, 25)[3], 250);
    EXPECT_LT(pointer.At(1, 1)[3], 40);
}

// The painted rows (alpha above 0) of column x: first and last, or -1 and -1 when there are none.
std::pair<int, int> PaintedRows(const Image& im, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < im.height; ++y) {
        if (im.At(x, y)[3] > 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// Pictures drawn beside other things stay inside their own room.
TEST(Pictures, TitlePicturesKeepClearOfTheirEdgesAndOfTheTextsBesideThem) {
    for (const char* set : {"day", "night"}) {
        // A cloud that touches an edge of its picture is cut straight there.
        for (const char* name : {"cloud.png", "cloud_1.png"}) {
            const std::string path = std::string("graphics/textures/") + set + "/" + name;
            const Image cloud = Load(path);
            int edge = 0;
            for (int x = 0; x < cloud.width; ++x) {
                edge = std::max({edge, int{cloud.At(x, 0)[3]}, int{cloud.At(x, cloud.height - 1)[3]}});
            }
            for (int y = 0; y < cloud.height; ++y) {
                edge = std::max({edge, int{cloud.At(0, y)[3]}, int{cloud.At(cloud.width - 1, y)[3]}});
            }
            EXPECT_EQ(edge, 0) << path;
        }
        // The root page writes its greeting right under the middle of the blade: nothing may stand out of
        // the band there.
        const std::string blade_path = std::string("graphics/textures/") + set + "/blade.png";
        const Image blade = Load(blade_path);
        const auto middle = PaintedRows(blade, 512);
        const auto beside = PaintedRows(blade, 480);
        EXPECT_GE(middle.first, beside.first - 1) << blade_path;
        EXPECT_LE(middle.second, beside.second + 1) << blade_path;
        // The sky's sun or moon stands behind none of what the title scene draws at the top: the edition
        // marks at (10, 10) and (823, 10) (256 x 160 at scale 0.75), the paused menu's word centred at
        // (201, 100) and (823, 100), and the title at (357, 2) (310 x 250). Only the disc is that bright
        // over a 5 x 5 patch; a star is smaller.
        const std::string sky_path = std::string("graphics/textures/") + set + "/menu_sky.jpg";
        const Image sky = Load(sky_path);
        const double bright = std::string(set) == "day" ? 240 : 190;
        const struct {
            const char* what;
            int x0, y0, x1, y1;
        } kept_clear[] = {{"left mark", 10, 10, 202, 130},
                          {"right mark", 823, 10, 1015, 130},
                          {"left pause", 150, 95, 255, 145},
                          {"right pause", 770, 95, 877, 145},
                          {"title", 357, 2, 667, 252}};
        for (const auto& r : kept_clear) {
            int lit = 0;
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) {
                    lit += Luminance(sky, x - 2, y - 2, x + 3, y + 3) >= bright;
                }
            }
            EXPECT_EQ(lit, 0) << sky_path << ": " << r.what;
        }
    }
    // The credits page draws the publisher's mark at y 475, scale 0.45, and writes its last line beside
    // the mark's lower part at y 620.
    const Image mark = Load("graphics/textures/Bramik.png");
    int lowest = -1;
    for (int x = 0; x < mark.width; ++x) {
        lowest = std::max(lowest, PaintedRows(mark, x).second);
    }
    EXPECT_LT(475.0f + 0.45f * static_cast<float>(lowest), 620.0f) << "row " << lowest;
}

TEST(Pictures, DayAndNightSetsDiffer) {
    Image day = Load("graphics/textures/day/menu_sky.jpg");
    Image night = Load("graphics/textures/night/menu_sky.jpg");
    EXPECT_GT(Luminance(day, 0, 0, 1024, 500), Luminance(night, 0, 0, 1024, 500) + 80);
}

}  // namespace
