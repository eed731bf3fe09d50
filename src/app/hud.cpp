/*
 * Turns the state of play into lists of HudElement and draws such lists in order, so a later
 * element covers an earlier one. Positions are written in design units, with x 512 as the middle,
 * and multiplied by sx and sy on the way into a list. The charge gauge has one step that changes
 * glow and display over time and one layout that only reads them. Effect icons are returned as 3-D
 * positions, apart from their numbers; both functions work out rows from the same HudEffects,
 * which is what keeps a number beside its icon.
 */
#include "app/hud.h"

#include <cmath>
#include <cstdio>

#include "engine/graphics2d.h"

float g_chargeGlow = 20.0f;
float g_chargeGlowDirection = 1.0f;

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;

// Alpha is cut to a whole number, so 250.7 gives 0xFAFFFFFF. It must lie in 0..255: the mask would
// turn 256 into 0, fully transparent.
gfx::Color WhiteWithAlpha(float alpha) {
    return (static_cast<std::uint32_t>(std::trunc(alpha)) & 0xFFu) << 24 | 0x00FFFFFFu;
}

HudElement Sprite(HudElement::Kind kind, float x, float y, float scale_x, float scale_y, gfx::Color colour) {
    HudElement e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.scale_x = scale_x;
    e.scale_y = scale_y;
    e.colour = colour;
    return e;
}

// The element owns its string, so the caller's buffer may change before the list is drawn.
HudElement Text(std::string text, float x, float y, bool centre, float scale_x, float scale_y,
                gfx::Color colour) {
    HudElement e = Sprite(HudElement::Text, x, y, scale_x, scale_y, colour);
    e.text = std::move(text);
    e.centre = centre;
    return e;
}

// Rounds to one decimal: 7.26 gives "7.3", and a timer under 0.05 reads "0.0" while its icon is
// still up.
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(seconds));
    return text;
}

}  // namespace

std::vector<HudElement> LayOutPanels(const char* level_text, const char* lives_text, const char* score_text,
                                     bool english, float sx, float sy) {
    std::vector<HudElement> out;
    out.push_back(Sprite(HudElement::Panel, 5 * sx, 725 * sy, sx, sy, kWhite));
    out.push_back(Sprite(HudElement::Panel, 210 * sx, 725 * sy, sx, sy, kWhite));
    out.push_back(Sprite(HudElement::PanelAlt, 755 * sx, 725 * sy, 1.3f * sx, sy, kWhite));
    const float y = 731.5f * sy;
    const float scale_x = 0.97f * sx;
    const float scale_y = (english ? 0.873f : 0.8439f) * sy;
    // The texts go in after the panels because the list is drawn in order and they must lie on
    // top.
    out.push_back(Text(level_text, (english ? 48 : 36) * sx, y, false, scale_x, scale_y, kWhite));
    out.push_back(Text(lives_text, (english ? 260 : 255) * sx, y, false, scale_x, scale_y, kWhite));
    out.push_back(Text(score_text, 800 * sx, y, false, scale_x, scale_y, kWhite));
    return out;
}

// Moves glow for the pulse first, then runs display toward the bar length that belongs to pieces.
// Settling relies on BounceValue leaving glow at exactly 250 when it reaches that bound, since the
// test is for equality.
void StepChargeGauge(float& glow, float& glow_direction, std::int32_t pieces, float& display, float dt) {
    // Quick pulse while the charge is ready; with one or two pieces it settles at full strength, and
    // with none it stays full while the gauge drains, pulsing again once the gauge is empty.
    const bool full = glow == 250.0f;
    if (pieces == 3) {
        Graphics2D::BounceValue(glow_direction, 80.0f, 250.0f, 600.0f, glow, dt);
    } else if (pieces == 1 || pieces == 2) {
        if (!full) {
            Graphics2D::BounceValue(glow_direction, 20.0f, 250.0f, 400.0f, glow, dt);
        }
    } else if (pieces == 0) {
        if (!full) {
            Graphics2D::BounceValue(glow_direction, 80.0f, 250.0f, 600.0f, glow, dt);
        } else if (display == 20.0f) {
            // Comparing with exactly 20 works because the clamp below assigns the target itself.
            // Once this call moves glow off 250, later calls take the branch above.
            Graphics2D::BounceValue(glow_direction, 20.0f, 250.0f, 400.0f, glow, dt);
        }
    }

    // Bar lengths by pieces held. Filling runs at 90 a second and draining at 160, so 137 to 200
    // takes 0.7 s and 200 to 20 takes 1.125 s.
    static constexpr float kTargets[4] = {20.0f, 79.0f, 137.0f, 200.0f};
    // Must come before the lookup, as kTargets has entries only for 0 to 3.
    if (pieces < 0 || pieces > 3) {
        return;  // no such charge: the gauge stays where it is
    }
    const float target = kTargets[pieces];
    if (display < target) {
        display += 90.0f * dt;
        // A step can overshoot: 198 with dt 0.05 becomes 202.5 and is put back to 200, so the bar
        // does not swing around its target.
        if (display > target) {
            display = target;
        }
    } else if (display > target) {
        display -= 160.0f * dt;
        if (display < target) {
            display = target;
        }
    }
}

std::vector<HudElement> LayOutChargeGauge(float glow, std::int32_t pieces, float display, bool game_over,
                                          const char* ready_text, const char* fire_text, float sx, float sy) {
    std::vector<HudElement> out;
    const gfx::Color pulse = WhiteWithAlpha(glow);
    if (pieces == 3 && !game_over) {
        out.push_back(Text(ready_text, 512 * sx, 10 * sy, true, 0.8f * sx, 0.8f * sy, 0xFFFFFF00));
        // Twice over itself, for a brighter line.
        for (int i = 0; i < 2; ++i) {
            out.push_back(Text(fire_text, 512 * sx, 37 * sy, true, 0.65f * sx, 0.65f * sy, pulse));
        }
    }
    out.push_back(Sprite(HudElement::Battery, 10 * sx, 11 * sy, 0.65f * sx, 0.65f * sy, kWhite));
    // Three draws at one spot, back to front: a faint bar at full length, the bar cut to display
    // with the pulsing alpha, and the frame from row 1 over both.
    const float widths[3] = {200.0f, display, 200.0f};
    const gfx::Color colours[3] = {0x44FFFFFF, pulse, kWhite};
    for (int i = 0; i < 3; ++i) {
        HudElement cell = Sprite(HudElement::EnergyCell, 51 * sx, 10 * sy, sx, sy, colours[i]);
        cell.cell_width = widths[i];
        cell.row = i == 2 ? 1 : 0;
        out.push_back(cell);
    }
    return out;
}

HudIconColumn LayOutEffectIcons(const HudEffects& e, float camera_distance) {
    HudIconColumn column;
    const bool weapon = e.weapon != WeaponKind::None;
    column.spin_legend = weapon || e.tower_timer != 0.0f || e.curve_timer != 0.0f || e.zigzag_timer != 0.0f ||
                         e.net_timer != 0.0f;
    // Each flag is 1 while its effect runs, so a sum of flags counts the rows taken above an icon.
    // With a gun, towers and the net up, the shield gets row 1 + 1 + 0 + 0 = 2. A timer has to be
    // exactly 0 to free its row.
    const float w = weapon ? 1.0f : 0.0f;
    const float t = e.tower_timer != 0.0f ? 1.0f : 0.0f;
    const float k = e.curve_timer != 0.0f ? 1.0f : 0.0f;
    const float z = e.zigzag_timer != 0.0f ? 1.0f : 0.0f;
    // Height and depth both follow the camera to hold the column's place on screen: y0 is 45 at a
    // distance of -241.25 and about 53.8 at -300, while depth stays 150 from the camera distance.
    const float y0 = 45.0f - 0.15f * (camera_distance + 241.25f);
    const float depth = camera_distance + 150.0f;
    auto add = [&](HudIcon icon, float rows, float scale) {
        column.icons.push_back({icon, gfx::Vec3(62.0f, y0 - 15.0f * rows, depth), scale});
    };
    if (weapon) {
        switch (e.weapon) {
            case WeaponKind::MissileLauncher:
                add(HudIcon::Missile, 0.0f, 0.8f);
                break;
            case WeaponKind::Gun:
                add(HudIcon::Gun, 0.0f, 0.8f);
                break;
            case WeaponKind::MachineGun:
                add(HudIcon::MachineGun, 0.0f, 0.8f);
                break;
            case WeaponKind::Magnet:
                add(HudIcon::Magnet, 0.0f, 0.8f);
                break;
            case WeaponKind::IonCannon:
                add(HudIcon::IonCannon, 0.0f, 0.8f);
                break;
            default:
                break;  // a weapon with no icon keeps its row empty
        }
    }
    if (t != 0.0f) {
        add(HudIcon::LaserTowers, w, 0.8f);
    }
    if (k != 0.0f) {
        add(HudIcon::CurveBall, w + t, 0.75f);
    }
    if (z != 0.0f) {
        add(HudIcon::ZigzagBall, w + t, 0.8f);
    }
    if (e.net_timer != 0.0f) {
        add(HudIcon::Shield, w + t + k + z, 0.8f);
    }
    return column;
}

std::vector<HudElement> LayOutEffectNumbers(const HudEffects& e, float sx, float sy) {
    std::vector<HudElement> out;
    // These flags and the row sums below must stay the same as in LayOutEffectIcons, or numbers
    // slip away from their icons.
    const float w = e.weapon != WeaponKind::None ? 1.0f : 0.0f;
    const float t = e.tower_timer != 0.0f ? 1.0f : 0.0f;
    const float k = e.curve_timer != 0.0f ? 1.0f : 0.0f;
    const float z = e.zigzag_timer != 0.0f ? 1.0f : 0.0f;
    auto add = [&](std::string text, float x, float rows) {
        out.push_back(
            Text(std::move(text), x * sx, (125.0f + 90.0f * rows) * sy, false, 0.9f * sx, 0.9f * sy, kWhite));
    };
    // The magnet shows seconds instead of ammunition, also in row 0; that text depends on the
    // magnet flag and timer, not on the weapon kind.
    if (e.weapon != WeaponKind::None && e.weapon != WeaponKind::Magnet) {
        add(std::to_string(e.ammo).insert(0, 1, 'x'), 950.0f, 0.0f);
    }
    if (e.magnet && e.magnet_timer != 0.0f) {
        add(Seconds(e.magnet_timer), 945.0f, 0.0f);
    }
    if (t != 0.0f) {
        add(Seconds(e.tower_timer), 945.0f, w);
    }
    if (k != 0.0f) {
        add(Seconds(e.curve_timer), 945.0f, w + t);
    }
    if (z != 0.0f) {
        add(Seconds(e.zigzag_timer), 945.0f, w + t);
    }
    if (e.net_timer != 0.0f) {
        add(Seconds(e.net_timer), 945.0f, w + t + k + z);
    }
    return out;
}

void DrawHudElements(const std::vector<HudElement>& elements) {
    Graphics2D& g = g_graphics2D;
    for (const HudElement& e : elements) {
        switch (e.kind) {
            case HudElement::Panel:
            case HudElement::PanelAlt:
                g.DrawPanel(e.kind == HudElement::PanelAlt, e.x, e.y, e.scale_x, e.scale_y, e.colour);
                break;
            case HudElement::Text:
                g.DrawText(e.text.c_str(), e.x, e.y, e.centre, e.scale_x, e.scale_y, e.colour);
                break;
            case HudElement::Battery:
                g.DrawSprite(g.battery_icon, e.x, e.y, e.scale_x, e.scale_y, e.colour);
                break;
            case HudElement::EnergyCell:
                // cell_width limits the texels drawn while the scale stays the same, so a low
                // charge cuts the bar short instead of squeezing it.
                g.DrawSpriteCell(g.energy, e.x, e.y, e.scale_x, e.scale_y, e.colour, e.cell_width, 30.0f, 0,
                                 e.row);
                break;
        }
    }
}
