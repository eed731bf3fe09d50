// The mapping of the design space onto the back buffer, the slider knobs and the menu's texture font.
#include <cstdio>
#include <new>

#include "engine/graphics2d.h"
#include "engine/texture_font.h"
#include "frontend/menu.h"
#include "state/app_state.h"

// Shared by all Menu objects, so the font methods below act on this one font whichever menu they
// are called on.
TextureFont* g_menuFont = nullptr;

namespace {

// A null choice is skipped, and a text longer than the 256-byte buffer is cut short but still
// terminated.
void ShowValue(MenuElement* choice, const char* value) {
    if (choice != nullptr) {
        std::snprintf(choice->value_text, sizeof choice->value_text, "%s", value);
    }
}

}  // namespace

void ShowDisplaySettings() {
    const Menu& m = *g_menu;
    const AppState& app = g_app;
    const MenuHandles& h = m.handles;
    ShowValue(h.window_choice, m.Text(MenuSection::fullscreen, app.windowed ? 2 : 1));
    // An index outside the list leaves the text shown before.
    if (app.mode_index >= 0 && app.mode_index < app.mode_count) {
        ShowValue(h.mode_choice, app.mode_names[app.mode_index]);
    }
    if (app.has_32bit_modes) {
        ShowValue(h.depth_choice, app.use_32bit_colour ? "32" : "16");
    }
}

// Needs g_menu set and the current mode filled in. A 1280 x 1024 mode gives scales of 1.25 and
// 1.333, a centre of 640 and a top of about 401.6. The knobs come last because they are computed
// from these new values.
void ApplyDisplaySettingsToMenu() {
    Menu& m = *g_menu;
    AppState& app = g_app;
    ShowDisplaySettings();

    const auto w = static_cast<float>(app.current_mode.width);
    const auto ht = static_cast<float>(app.current_mode.height);
    m.scale_x = w / 1024.0f;
    m.scale_y = ht / 768.0f;
    m.centre_x = w * 0.5f;
    m.top_y = ht * 0.39215687f;
    // The head-up display and the title scene share the menu's scale.
    app.ui_scale_x = m.scale_x;
    app.ui_scale_y = m.scale_y;
    app.sky_scale_x = w / 1024.0f;
    app.sky_scale_y = ht / 768.0f;
    m.UpdateSliderKnobs();
}

// The inverse of DragSlider: it turns the stored value back into a pixel position. A value of 50
// puts the knob half a track length right of the track's start.
void Menu::UpdateSliderKnobs() {
    const auto length = static_cast<float>(g_graphics2D.scrollbar_length);
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement& e = *node->value;
        if (e.kind == ElementType::Slider) {
            e.knob_x =
                (e.slider_value * 0.01f * e.scale * length * slider_track_factor + e.value_width) * scale_x +
                centre_x;
        }
    }
}

void Menu::CreateFont(const char* face, std::int32_t height, float origin_x, float origin_y) {
    centre_x = origin_x;
    top_y = origin_y;
    DestroyFont();  // one font, whichever menu made it last
    g_menuFont = new (std::nothrow) TextureFont(face, height, 0);
    gfx::Device* device = g_app.device;
    // Without a device the font object is kept, but its device objects are not created here.
    if (g_menuFont != nullptr && device != nullptr) {
        g_menuFont->InitDeviceObjects(device);
        g_menuFont->RestoreDeviceObjects();
    }
}

void Menu::InvalidateFont() {
    if (g_menuFont != nullptr) {
        g_menuFont->InvalidateDeviceObjects();
    }
}

void Menu::RestoreFont() {
    if (g_menuFont != nullptr) {
        g_menuFont->RestoreDeviceObjects();
    }
}

// Device objects are released before the font that holds them. Clearing the pointer makes a second
// call harmless and lets the other font methods skip their work.
void Menu::DestroyFont() {
    if (g_menuFont != nullptr) {
        g_menuFont->InvalidateDeviceObjects();
        g_menuFont->DeleteDeviceObjects();
        delete g_menuFont;
        g_menuFont = nullptr;
    }
}
