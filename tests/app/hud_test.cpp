/*
 * Checks the layout of the in-game display as plain data, without a device: the LayOut functions
 * return lists of elements or icons, and the tests compare their kinds, places, sizes and colours.
 * Screen positions are written in units of a 1024 x 768 picture and multiplied by kSx and kSy. The
 * effect column is tested from a table of cases, since its icons and its numbers come from two
 * separate functions that must agree on the rows. The charge gauge also has a moving part,
 * StepChargeGauge, whose glow and displayed value the caller keeps between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/hud.h"

namespace {

// The two scales differ on purpose: a position or size multiplied by the wrong one gives a wrong
// result.
constexpr float kSx = 2.0f;  // a 2048-wide back buffer
constexpr float kSy = 1.5f;

struct Number {
    std::string text;
    float x, y;
};

// Divides the scales out again, so the cases can state their positions in unscaled units. The
// properties shared by the numbers are checked here, once for every case.
std::vector<Number> Numbers(const HudEffects& e) {
    std::vector<Number> out;
    for (const HudElement& n : LayOutEffectNumbers(e, kSx, kSy)) {
        EXPECT_EQ(n.kind, HudElement::Text);
        EXPECT_FALSE(n.centre);
        EXPECT_FLOAT_EQ(n.scale_x, 0.9f * kSx);
        out.push_back({n.text, n.x / kSx, n.y / kSy});
    }
    return out;
}

// Expected place of one icon. The icons live in world space, where y points up, so each further
// row lowers y by 15.
struct IconRow {
    HudIcon icon;
    float rows_below;  // rows under the column's top
    float scale;
};

struct EffectCase {
    const char* name;
    HudEffects effects;
    std::vector<IconRow> icons;
    std::vector<Number> numbers;
};

// gtest finds this by argument lookup and prints the case name in a failure; otherwise it would
// dump the bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectColumn : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectColumn, IconsAndNumbersShareTheirRows) {
    const EffectCase& c = GetParam();
    const float distance = -241.25f;  // puts the column's top at y = 45
    const HudIconColumn column = LayOutEffectIcons(c.effects, distance);
    // The spin legend goes with the column: it is present exactly when there is at least one icon.
    EXPECT_EQ(column.spin_legend, !c.icons.empty());
    ASSERT_EQ(column.icons.size(), c.icons.size());
    for (size_t i = 0; i < c.icons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column.icons[i].icon, c.icons[i].icon);
        EXPECT_FLOAT_EQ(column.icons[i].scale, c.icons[i].scale);
        EXPECT_FLOAT_EQ(column.icons[i].position.x, 62.0f);
        EXPECT_FLOAT_EQ(column.icons[i].position.y, 45.0f - 15.0f * c.icons[i].rows_below);
        EXPECT_FLOAT_EQ(column.icons[i].position.z, distance + 150.0f);
    }
    const std::vector<Number> numbers = Numbers(c.effects);
    // Stops here on a wrong count, as the loop below indexes both lists.
    ASSERT_EQ(numbers.size(), c.numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numbers[i].text, c.numbers[i].text);
        EXPECT_FLOAT_EQ(numbers[i].x, c.numbers[i].x);
        EXPECT_FLOAT_EQ(numbers[i].y, c.numbers[i].y);
    }
}

HudEffects Effects(WeaponKind weapon, std::int32_t ammo, float magnet_timer, float towers, float curve,
                   float zigzag, float net) {
    HudEffects e;
    e.weapon = weapon;
    e.ammo = ammo;
    // A magnet is in effect exactly when its timer is not zero, so a case cannot set the two at
    // odds.
    e.magnet = magnet_timer != 0.0f;
    e.magnet_timer = magnet_timer;
    e.tower_timer = towers;
    e.curve_timer = curve;
    e.zigzag_timer = zigzag;
    e.net_timer = net;
    return e;
}

// Rows fill from the top in the order weapon, towers, ball effect, net, and an inactive effect
// leaves no gap: without a weapon the towers take row 0. Numbers are 90 units apart, at 125, 215,
// 305 and 395. Ammunition reads "x8" at x = 950, seconds have one decimal at 945. Ammunition
// without a weapon shows nothing, and a magnet shows its time, not its ammunition. The seconds are
// rounded, not cut: 9.96 becomes "10.0", while 3.25, an exact tie, becomes "3.2".
INSTANTIATE_TEST_SUITE_P(
    Hud, EffectColumn,
    testing::Values(EffectCase{"Nothing", Effects(WeaponKind::None, 5, 0, 0, 0, 0, 0), {}, {}},
                    EffectCase{"MagnetShowsSecondsNotAmmo",
                               Effects(WeaponKind::Magnet, 7, 3.25f, 0, 0, 0, 0),
                               {{HudIcon::Magnet, 0, 0.8f}},
                               {{"3.2", 945, 125}}},
                    EffectCase{"TowersAndNetWithoutWeapon",
                               Effects(WeaponKind::None, 0, 0, 4.0f, 0, 0, 9.96f),
                               {{HudIcon::LaserTowers, 0, 0.8f}, {HudIcon::Shield, 1, 0.8f}},
                               {{"4.0", 945, 125}, {"10.0", 945, 215}}},
                    EffectCase{"GunWithCurve",
                               Effects(WeaponKind::Gun, 8, 0, 0, 6.5f, 0, 0),
                               {{HudIcon::Gun, 0, 0.8f}, {HudIcon::CurveBall, 1, 0.75f}},
                               {{"x8", 950, 125}, {"6.5", 945, 215}}},
                    EffectCase{"EverythingAtOnce",
                               Effects(WeaponKind::IonCannon, 2, 0, 1.0f, 0, 2.0f, 3.0f),
                               {{HudIcon::IonCannon, 0, 0.8f},
                                {HudIcon::LaserTowers, 1, 0.8f},
                                {HudIcon::ZigzagBall, 2, 0.8f},
                                {HudIcon::Shield, 3, 0.8f}},
                               {{"x2", 950, 125}, {"1.0", 945, 215}, {"2.0", 945, 305}, {"3.0", 945, 395}}}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

// The column stays 150 units in front of the camera and moves vertically with the zoom: y is
// 37.3125 at -190 and 53.8125 at -300. The slope of -0.15 is the one the camera height follows in
// play, so the offset from the eye does not change.
TEST(Hud, IconColumnKeepsItsScreenPlaceWhileZooming) {
    HudEffects e;
    e.net_timer = 1.0f;
    for (float distance : {-190.0f, -300.0f}) {
        const gfx::Vec3 p = LayOutEffectIcons(e, distance).icons.at(0).position;
        EXPECT_FLOAT_EQ(p.y, 45.0f - 0.15f * (distance + 241.25f));
        EXPECT_FLOAT_EQ(p.z, distance + 150.0f);
    }
}

// Three panels come first and their three texts after them, in the order level, lives, score. The
// language changes the x of the first two texts and the height of the letters; the score stays at
// 800.
TEST(Hud, PanelTextsFollowTheLanguage) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        const auto e = LayOutPanels("L", "V", "S", english, kSx, kSy);
        ASSERT_EQ(e.size(), 6u);
        EXPECT_EQ(e[0].kind, HudElement::Panel);
        EXPECT_EQ(e[1].kind, HudElement::Panel);
        EXPECT_EQ(e[2].kind, HudElement::PanelAlt);
        EXPECT_FLOAT_EQ(e[2].x, 755 * kSx);
        EXPECT_FLOAT_EQ(e[2].scale_x, 1.3f * kSx);
        const float level_x = english ? 48.0f : 36.0f;
        const float lives_x = english ? 260.0f : 255.0f;
        const float flat = english ? 0.873f : 0.8439f;
        const char* texts[3] = {"L", "V", "S"};
        const float xs[3] = {level_x, lives_x, 800.0f};
        for (int i = 0; i < 3; ++i) {
            const HudElement& t = e[3 + i];
            EXPECT_EQ(t.text, texts[i]);
            EXPECT_FLOAT_EQ(t.x, xs[i] * kSx);
            EXPECT_FLOAT_EQ(t.y, 731.5f * kSy);
            EXPECT_FLOAT_EQ(t.scale_y, flat * kSy);
            EXPECT_FALSE(t.centre);
        }
    }
}

// Runs the gauge for `seconds` in 10 ms frames; returns the time at which the display first reached
// `target`, or -1.
struct Glow {
    float alpha = 20.0f;
    float direction = 1.0f;
};

void Step(Glow& glow, std::int32_t pieces, float& display, float dt) {
    StepChargeGauge(glow.alpha, glow.direction, pieces, display, dt);
}

float TimeToReach(Glow& glow, std::int32_t pieces, float& display, float target, float seconds) {
    for (int i = 1; i <= static_cast<int>(seconds * 100.0f); ++i) {
        Step(glow, pieces, display, 0.01f);
        // Exact comparison works because the gauge stops on its target value instead of stepping
        // over it.
        if (display == target) {
            return i * 0.01f;
        }
    }
    return -1.0f;
}

// Two pieces fill the gauge to 137, none drains it to 20. The climb takes 58 / 90 = 0.644 s and so
// ends with frame 65; the drain takes 1.125 s and ends with frame 113. The tolerance is about one
// frame.
TEST(Hud, GaugeClimbsAndDrainsAtItsRatesAndStopsOnTheTarget) {
    Glow glow;
    float display = 79.0f;
    EXPECT_NEAR(TimeToReach(glow, 2, display, 137.0f, 2.0f), 0.65f, 0.011f);  // 58 / 90 per second
    display = 200.0f;
    EXPECT_NEAR(TimeToReach(glow, 0, display, 20.0f, 2.0f), 1.13f, 0.011f);  // 180 / 160 per second
    // Half a second at 160 per second would be 80 units, so this shows that a long frame cannot
    // push the gauge below its target.
    Step(glow, 0, display, 0.5f);
    EXPECT_EQ(display, 20.0f);
    // A count the machine never holds leaves the gauge where it is.
    display = 100.0f;
    Step(glow, 7, display, 0.1f);
    EXPECT_EQ(display, 100.0f);
}

TEST(Hud, GlowPulsesWhileReadySettlesWithPiecesAndWaitsForAnEmptyGauge) {
    Glow glow;
    float display = 200.0f;
    // Ready: a fast pulse that never drops below 80.
    float low = 255.0f, high = 0.0f;
    // The glow starts at 20, below the pulse range, and the lowest value is taken after each step,
    // so the very first step has to lift it to 80 or more. Two seconds are enough to touch both
    // ends.
    for (int i = 0; i < 200; ++i) {
        Step(glow, 3, display, 0.01f);
        low = std::min(low, glow.alpha);
        high = std::max(high, glow.alpha);
    }
    EXPECT_EQ(high, 250.0f);
    EXPECT_EQ(low, 80.0f);

    // One piece: once it touches 250 it stays.
    glow = Glow{100.0f, 1.0f};
    display = 79.0f;
    for (int i = 0; i < 100; ++i) {
        Step(glow, 1, display, 0.01f);
    }
    EXPECT_EQ(glow.alpha, 250.0f);

    // Shot fired: full strength while the gauge drains, pulsing again once it is empty.
    display = 200.0f;
    Step(glow, 0, display, 0.01f);
    EXPECT_EQ(glow.alpha, 250.0f);
    // Run only for its effect: it drains the gauge to empty, and the time it returns is not
    // needed.
    TimeToReach(glow, 0, display, 20.0f, 2.0f);
    EXPECT_EQ(glow.alpha, 250.0f);
    // The step that lands on 20 still holds the glow at full strength; the pulse starts falling
    // one step later.
    Step(glow, 0, display, 0.01f);
    EXPECT_LT(glow.alpha, 250.0f);
}

TEST(Hud, ReadyLinesOnlyWithAFullChargeInARunningGame) {
    const float glow = 123.9f;
    const auto ready = LayOutChargeGauge(glow, 3, 200.0f, false, "READY", "FIRE", kSx, kSy);
    ASSERT_EQ(ready.size(), 7u);
    EXPECT_EQ(ready[0].text, "READY");
    EXPECT_TRUE(ready[0].centre);
    EXPECT_EQ(ready[0].colour, 0xFFFFFF00u);
    EXPECT_FLOAT_EQ(ready[0].x, 512 * kSx);
    for (int i : {1, 2}) {
        EXPECT_EQ(ready[i].text, "FIRE");
        EXPECT_EQ(ready[i].colour, 0x7BFFFFFFu);  // alpha 123
        EXPECT_FLOAT_EQ(ready[i].y, 37 * kSy);
    }
    EXPECT_EQ(LayOutChargeGauge(glow, 3, 200.0f, true, "READY", "FIRE", kSx, kSy).size(), 4u);
    EXPECT_EQ(LayOutChargeGauge(glow, 2, 137.0f, false, "READY", "FIRE", kSx, kSy).size(), 4u);
}

TEST(Hud, GaugeBarIsDimFilledToTheValueThenFramed) {
    const float glow = 250.0f;
    const auto e = LayOutChargeGauge(glow, 1, 79.0f, false, "", "", kSx, kSy);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, HudElement::Battery);
    struct Cell {
        float width;
        int row;
        gfx::Color colour;
    };
    // In list order: the whole bar at low alpha, the filled part as wide as the displayed value
    // with the glow as its alpha (250 is 0xFA), then the opaque frame from the second row of the
    // picture. All three start at the same corner, so only the width tells how full the gauge is.
    const Cell cells[3] = {{200.0f, 0, 0x44FFFFFF}, {79.0f, 0, 0xFAFFFFFF}, {200.0f, 1, 0xFFFFFFFF}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[1 + i].kind, HudElement::EnergyCell);
        EXPECT_FLOAT_EQ(e[1 + i].cell_width, cells[i].width);
        EXPECT_EQ(e[1 + i].row, cells[i].row);
        EXPECT_EQ(e[1 + i].colour, cells[i].colour);
        EXPECT_FLOAT_EQ(e[1 + i].x, 51 * kSx);
        EXPECT_FLOAT_EQ(e[1 + i].y, 10 * kSy);
    }
}

}  // namespace
