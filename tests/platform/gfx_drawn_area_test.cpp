// The tiles of the back buffer drawn over since it last held its kept copy, and the rectangles that put
// them back: each marked tile once, no other, runs of tiles joined across rows, clipped to the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/drawn_area.h"

namespace gfx {
namespace {

struct Mark {
    int64_t left, top, right, bottom;
};

// Which pixels the rectangles cover, and how often, in a buffer `w` x `h`.
std::vector<int> Coverage(const std::vector<Rect>& rects, int w, int h) {
    std::vector<int> seen(size_t(w) * h, 0);
    for (const Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ++seen[size_t(y) * w + x];
    return seen;
}

TEST(DrawnAreaTest, RectanglesCoverTheMarkedTilesOnceAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<Mark> marks;
        std::vector<Rect> rects;
    };
    // A buffer of 100 x 70 pixels: tiles of 32, the last column 4 and the last row 6 pixels wide.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{40, 40, 41, 41}}, {{32, 32, 64, 64}}},
        {"a run along a row", {{10, 5, 70, 6}}, {{0, 0, 96, 32}}},
        {"the same run on two rows joins", {{33, 10, 40, 50}}, {{32, 0, 64, 64}}},
        {"the edges are clipped", {{-50, 60, 500, 500}}, {{0, 32, 100, 70}}},
        {"runs of other spans stay apart",
         {{0, 0, 10, 10}, {0, 40, 70, 41}},
         {{0, 0, 32, 32}, {0, 32, 96, 64}}},
        {"a span that stops and starts again",
         {{0, 0, 1, 1}, {0, 64, 1, 65}},
         {{0, 0, 32, 32}, {0, 64, 32, 70}}},
        {"outside the buffer", {{100, 0, 120, 10}, {0, 70, 10, 90}, {5, 5, 5, 9}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnArea area;
        area.Resize(100, 70);
        EXPECT_TRUE(area.All()) << "a new size is drawn over everywhere";
        area.Forget();
        for (const Mark& m : c.marks)
            area.Mark(m.left, m.top, m.right, m.bottom);
        EXPECT_FALSE(area.All());
        const std::vector<Rect>& rects = area.Rects();
        EXPECT_EQ(Coverage(rects, 100, 70), Coverage(c.rects, 100, 70));
        for (const Rect& r : rects)
            EXPECT_TRUE(r.left < r.right && r.top < r.bottom && r.right <= 100 && r.bottom <= 70);
    }
}

TEST(DrawnAreaTest, AWholeMarkIsEverythingAndForgettingStartsAgain) {
    DrawnArea area;
    area.Resize(64, 64);
    area.Forget();
    area.Mark(0, 0, 64, 64);
    EXPECT_TRUE(area.All());
    EXPECT_TRUE(area.Rects().empty());
    area.Forget();
    EXPECT_FALSE(area.All());
    EXPECT_TRUE(area.Rects().empty());
    area.Mark(3, 3, 4, 4);
    area.MarkAll();
    area.Mark(40, 40, 41, 41);
    EXPECT_TRUE(area.All());
    area.Forget();
    area.Mark(40, 40, 41, 41);
    ASSERT_EQ(area.Rects().size(), 1u);
    EXPECT_EQ(area.Rects()[0].left, 32);
}

}  // namespace
}  // namespace gfx
