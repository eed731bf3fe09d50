#pragma once
// The head-up display of a level in play: the three panels along the bottom with level, lives and
// score, the charged-shot gauge in the top-left corner, and the spinning 3-D icons of the weapon and of
// the running timed bonuses at the top right with their ammunition or seconds beside them. Each part is
// laid out as a list of 2-D draws first, so what the player sees can be checked without a device.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "play/world/machine.h"

// One 2-D draw of the display, in back-buffer pixels.
struct HudElement {
    enum Kind { Panel, PanelAlt, Text, Battery, EnergyCell };
    Kind kind = Text;
    float x = 0.0f;
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    gfx::Color colour = 0xFFFFFFFF;
    std::string text;  // Text
    bool centre = false;
    float cell_width = 0.0f;  // EnergyCell: texels of the cell's row that are drawn
    int row = 0;              // EnergyCell: 0 the bar, 1 its frame
};

// The charged-shot gauge's pulse: the alpha (0..255) of the filled gauge and of the charge-ready line,
// and its direction; kept across frames, levels and games.
extern float g_chargeGlow;
extern float g_chargeGlowDirection;

// What the effect icons and numbers show, gathered from the machine, the towers and the balls.
struct HudEffects {
    WeaponKind weapon = WeaponKind::None;
    std::int32_t ammo = 0;
    bool magnet = false;
    float magnet_timer = 0.0f;
    float net_timer = 0.0f;
    float tower_timer = 0.0f;
    float curve_timer = 0.0f;
    float zigzag_timer = 0.0f;
};

// The bonus-legend models an icon shows.
enum class HudIcon {
    Missile,
    Gun,
    MachineGun,
    Magnet,
    IonCannon,
    LaserTowers,
    CurveBall,
    ZigzagBall,
    Shield
};

struct HudIconDraw {
    HudIcon icon = HudIcon::Shield;
    gfx::Vec3 position;  // world units
    float scale = 0.8f;
};

struct HudIconColumn {
    bool spin_legend = false;  // the legend's capsules turn only while an icon is up
    std::vector<HudIconDraw> icons;
};

// Panels and the level, lives and score texts; `english` places and flattens the texts.
std::vector<HudElement> LayOutPanels(const char* level_text, const char* lives_text, const char* score_text,
                                     bool english, float sx, float sy);

// Moves the pulse and the gauge value (`display`, 20..200) toward the value of `pieces` held.
void StepChargeGauge(float& glow, float& glow_direction, std::int32_t pieces, float& display, float dt);

// The gauge, and with a full charge in a running game the two charge-ready lines.
std::vector<HudElement> LayOutChargeGauge(float glow, std::int32_t pieces, float display, bool game_over,
                                          const char* ready_text, const char* fire_text, float sx, float sy);

// The icon column; it keeps its place on screen while the camera zooms.
HudIconColumn LayOutEffectIcons(const HudEffects& effects, float camera_distance);

// Ammunition and seconds beside the icons.
std::vector<HudElement> LayOutEffectNumbers(const HudEffects& effects, float sx, float sy);

// Draws the elements through the 2-D graphics, each its own sprite batch.
void DrawHudElements(const std::vector<HudElement>& elements);
