// The current page drawn element by element, by kind.
#include "engine/graphics2d.h"
#include "frontend/menu.h"
#include "frontend/menu_geometry.h"
#include "platform/gfx/math.h"
#include "state/app_state.h"

namespace {

constexpr gfx::Color kWhite = 0xFFFFFFFF;
constexpr gfx::Color kDisabled = 0xFF888888;
constexpr gfx::Color kNameHighlighted = 0xFFFFFF96;
constexpr gfx::Color kChoiceValue = 0xFFFFFF7F;
constexpr gfx::Color kLockedTile = 0xFF3C3C3C;
using gfx::kPi;

// Shared phase of every pointer on the page. Draw advances it once per call and DrawPointers only
// reads it, so all pointers stay in step.
float g_pointerAngle = 0.0f;

// Name-style buttons are left out: they get neither panel nor pointers and show their state
// through DrawLabel's size and colour instead.
bool IsButtonLike(const MenuElement& e) {
    return (e.kind == ElementType::Button || e.kind == ElementType::Back) && !e.name_style;
}

// Both pointers read the same angle with opposite signs, so they turn against each other, the left
// one starting half a turn ahead. The doubled angle makes them turn 5.5 radians per unit of dt.
void DrawPointers(const Menu& m, float panel_x, float y, gfx::Color c) {
    Graphics2D& g = g_graphics2D;
    const float lift = y - 5.2f * m.scale_y;
    g.DrawSpriteRotated(g.pointer, panel_x + 200.0f * m.scale_x, lift, m.scale_y, m.scale_y, c, 50.0f, 50.0f,
                        0, 0, 2.0f * g_pointerAngle);
    g.DrawSpriteRotated(g.pointer, panel_x - 50.0f * m.scale_y, lift, m.scale_y, m.scale_y, c, 50.0f, 50.0f,
                        0, 0, kPi - 2.0f * g_pointerAngle);
}

void DrawTile(const Menu& m, const MenuElement& e) {
    Graphics2D& g = g_graphics2D;
    const menu_geometry::Box box = menu_geometry::PictureBox(m, e);
    const bool locked = m.IsLockedTile(e);
    // The check mark outranks the highlight, so a chosen tile stays at full brightness wherever
    // the cursor goes. A locked tile ignores this value and takes kLockedTile.
    const int brightness = e.check_mark ? 255 : e.highlighted ? 170 : 130;
    gfx::Texture* picture = e.picture != nullptr ? *e.picture : nullptr;
    g.DrawSpriteCell(picture, box.left, box.top, m.scale_x, m.scale_y,
                     locked ? kLockedTile : GreyColour(brightness), box.width, box.height, e.cell_x,
                     e.cell_y);
    // The lock goes over the tile just drawn, 15 design units further left. It uses the tile's
    // cell size but always cell 0, 0 of its own texture.
    if (locked) {
        g.DrawSpriteCell(g.lock, (e.x - 15.0f) * m.scale_x, box.top, m.scale_x, m.scale_y, kWhite, box.width,
                         box.height, 0, 0);
    }
    // The box size is still in design units here, so it is added to e.x and e.y before scaling. A
    // default 200 x 150 tile centres its text 164 units right of and 105 below its corner.
    g.DrawText(e.text, (0.82f * box.width + e.x) * m.scale_x, (0.7f * box.height + e.y) * m.scale_y, true,
               m.scale_x * e.scale, m.scale_y * e.scale, kWhite);
}

// The label of every kind but tiles and the picture link.
void DrawLabel(const Menu& m, MenuElement& e, float y, bool bright) {
    Graphics2D& g = g_graphics2D;
    const float text_x = menu_geometry::TextX(m, e);
    if (e.kind == ElementType::Header) {
        g.DrawText(e.text, text_x, y, e.centred, m.scale_x * e.scale, m.scale_y * e.scale, kWhite);
        return;
    }
    if (e.name_style) {
        // A checked name grows 4 %, a highlighted one 1 %; an entry that is only highlighted keeps its size.
        if (e.check_mark) {
            e.extra_scale = 0.04f;
        } else if (e.highlighted && e.kind != ElementType::PlayerEntry) {
            e.extra_scale = 0.01f;
        } else if (!e.highlighted) {
            // Reset only once the highlight has gone: a player entry that loses its mark while
            // highlighted keeps the 0.04 until then.
            e.extra_scale = 0.0f;
        }
        // The growth enters the text size only. The vertical offset below uses the plain e.scale,
        // so a name does not shift down as it grows.
        const float s = e.scale + e.extra_scale;
        g.DrawText(e.text, text_x, y + 3.96f * m.scale_y * e.scale, e.centred, s * m.scale_x, s * m.scale_y,
                   bright ? kNameHighlighted : kWhite);
        return;
    }
    const float f = g_app.english ? 0.9f : 0.86f;
    g.DrawText(e.text, text_x, y + 6.48f * m.scale_y * e.scale, e.centred, f * m.scale_x * e.scale,
               f * m.scale_y * e.scale, kWhite);
}

}  // namespace

void Menu::Animate(float dt) {
    bool any = false;
    // The scan ends at the first match; going on would let a later element overwrite the result
    // with false.
    for (ListNode<MenuElement>* node = elements->head; node != nullptr && !any; node = node->next) {
        const MenuElement& e = *node->value;
        any = e.parent == current_page && e.visible && e.highlighted;
    }
    g_graphics2D.cursor_pulse_on = any;
}

void Menu::Draw(float dt) {
    Graphics2D& g = g_graphics2D;
    g_pointerAngle += dt * 2.75f;
    // The page's draws share one sprite batch; each element still draws as before.
    g.BeginDrawing();
    int line = 0;
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement& e = *node->value;
        if (e.parent != current_page || !e.visible) {
            continue;
        }
        // The line advances for every visible element of the page, whatever its kind, and after
        // the filter above. HitTest counts the same way, and the two must agree or the mouse would
        // pick a neighbouring line.
        const float y = menu_geometry::ElementY(*this, e, line++);
        // Disabled elements grey their panel, pointers and row only; their text stays white.
        const gfx::Color c = e.disabled ? kDisabled : kWhite;
        const bool bright = e.highlighted || e.check_mark;
        // Pointers, panel and row are submitted before the label, which belongs on top of them.
        if (IsButtonLike(e)) {
            const float panel_x = menu_geometry::PanelX(*this, e);
            if (e.highlighted) {
                DrawPointers(*this, panel_x, y, c);
            }
            g.DrawPanel(e.highlighted, panel_x, y, scale_x, scale_y, c);
        }
        if (e.kind == ElementType::Slider || e.kind == ElementType::Choice) {
            g.DrawSprite(e.highlighted ? g.menu_panel_alt : g.menu_panel, 156.0f * scale_x, y, scale_x,
                         0.8f * scale_y, c);
        }
        if (e.kind == ElementType::Slider) {
            // knob_x is already in screen pixels and is passed unscaled, while the track start is
            // derived here from value_width. UpdateSliderKnobs and DragSlider use that same start,
            // so all three must change together.
            g.DrawScrollbar(centre_x + e.value_width * scale_x, y + 13.0f * scale_y * e.scale, e.knob_x,
                            kWhite, slider_track_factor * scale_x * e.scale,
                            slider_track_factor * scale_y * e.scale);
        }
        if (e.kind == ElementType::Choice) {
            g.DrawText(e.value_text, centre_x + scale_x * (e.value_width + e.x),
                       y + 3.96f * scale_y * e.scale, false, scale_x * e.scale, scale_y * e.scale,
                       kChoiceValue);
        }
        // The link and the tiles leave the loop body early because DrawLabel is not for them. They
        // use continue, not return, so that EndDrawing still closes the batch.
        if (e.kind == ElementType::ImageLink) {
            const menu_geometry::Box box = menu_geometry::PictureBox(*this, e);
            g.DrawSpriteCell(e.highlighted ? g.link_active : g.link_inactive, box.left, box.top, scale_x,
                             scale_y, kWhite, box.width, box.height, e.cell_x, e.cell_y);
            continue;
        }
        if (e.kind == ElementType::LevelTile) {
            DrawTile(*this, e);
            continue;
        }
        DrawLabel(*this, e, y, bright);
    }
    g.EndDrawing();
}
