#pragma once
// Where an element stands on the back buffer: shared by the drawing and the hit test, so both see the
// same lines and boxes.
#include "frontend/menu.h"

namespace menu_geometry {

constexpr float kLineHeight = 39.6f;

// The element's top in pixels; a stacked element (x 0) moves down one line per visible element of its
// page created before it, the title included.
inline float ElementY(const Menu& menu, const MenuElement& e, int line) {
    const float y = e.x == 0.0f ? e.y + static_cast<float>(line) * kLineHeight : e.y;
    return menu.top_y + menu.scale_y * y;
}

inline float TextX(const Menu& menu, const MenuElement& e) {
    return menu.centre_x + menu.scale_x * e.x;
}

// The 200-unit panel is centred on the element.
inline float PanelX(const Menu& menu, const MenuElement& e) {
    return menu.centre_x + menu.scale_x * (e.x - 100.0f);
}

// Tiles and the picture link stand from the top-left corner of the design space.
struct Box {
    float left, top, width, height;  // the position in pixels, the cell in design units
};

inline Box PictureBox(const Menu& menu, const MenuElement& e) {
    const bool sized = e.cell_width != 0.0f;
    return {e.x * menu.scale_x, e.y * menu.scale_y, sized ? e.cell_width : 200.0f,
            sized ? e.cell_height : 150.0f};
}

}  // namespace menu_geometry
