// What the mouse is over on a page, and the slider drag with what each slider sets.
#include "engine/audio_player.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "frontend/menu.h"
#include "frontend/menu_geometry.h"
#include "play/world/machine.h"

namespace {

using menu_geometry::Box;

// The box mixes units: its corner is in pixels, its size in design units, so only the size is
// scaled here. The edges themselves do not count as inside.
bool InBox(const Menu& menu, const Box& box, float cx, float cy) {
    return box.left < cx && cx < box.left + box.width * menu.scale_x && box.top < cy &&
           cy < box.top + box.height * menu.scale_y;
}

// The slider's value from the cursor on its track, and what that value sets.
void DragSlider(Menu& menu, MenuElement& slider, float cx) {
    const float track_x = menu.centre_x + menu.scale_x * slider.value_width;
    // Track length in pixels, the same product HitTest uses for its right edge. HitTest calls this
    // only with the cursor between both ends, which keeps the fraction f within 0 to 1.
    const float span = static_cast<float>(g_graphics2D.scrollbar_length) * menu.slider_track_factor *
                       menu.scale_x * slider.scale;
    if (!(span > 0.0f)) {
        return;  // no track picture: nothing to drag along
    }
    if (g_input.MouseClicked(0)) {
        g_audio.Play(24, false, true);
    }
    slider.knob_x = cx;
    const float f = (cx - track_x) / span;
    slider.slider_value = 100.0f * f;
    // The stored setting is cut to a whole number while slider_value keeps its fraction. With the
    // cursor halfway, f is 0.5: the setting is 50, the key speed 200 and the mouse factor 0.6.
    const int setting = static_cast<int>(100.0f * f);
    const MenuHandles& h = menu.handles;
    if (&slider == h.music_slider) {
        g_audio.music_volume = setting;
        g_audio.SetVolume(setting, true);
    } else if (&slider == h.sound_slider) {
        g_audio.sound_volume = setting;
        g_audio.SetVolume(setting, false);
    } else if (&slider == h.key_speed_slider) {
        g_machine.key_speed = 200.0f * f + 100.0f;
        g_machine.key_speed_setting = setting;
    } else if (&slider == h.mouse_slider) {
        g_machine.mouse_factor = 0.8f * f + 0.2f;
        g_machine.mouse_setting = setting;
    }
}

}  // namespace

// Returns the first match in list order, so an earlier element wins where two overlap. It is not a
// pure query: with the left button down over a slider's track it also changes the slider and the
// setting behind it.
MenuElement* Menu::HitTest(const MenuElement* page) {
    const float cx = g_input.GetCursorAxis(1);
    const float cy = g_input.GetCursorAxis(2);
    int line = 0;
    for (ListNode<MenuElement>* node = elements->head; node != nullptr; node = node->next) {
        MenuElement& e = *node->value;
        if (e.parent != page || !e.visible) {
            continue;
        }
        // Counted before headers and disabled elements are skipped, since they still take up a
        // line when drawn.
        const int my_line = line++;
        if (e.kind == ElementType::Header || e.disabled) {
            continue;
        }
        if (e.kind == ElementType::ImageLink || e.kind == ElementType::LevelTile) {
            if (InBox(*this, menu_geometry::PictureBox(*this, e), cx, cy)) {
                // A locked tile hides whatever lies behind it.
                return IsLockedTile(e) ? nullptr : &e;
            }
            continue;
        }
        // Share of the width lying left of the anchor: half for centred text, none for
        // left-aligned text.
        const float h = e.centred ? 0.5f : 0.0f;
        const float y = menu_geometry::ElementY(*this, e, my_line);
        // At scale 1 the band is 36 units high against a line height of 39.6, which leaves a 3.6
        // unit gap between stacked lines where nothing is hit.
        if (cy < y || cy > y + 36.0f * scale_y * e.scale) {
            continue;
        }
        float left = 0.0f;
        float right = 0.0f;
        if (e.name_style) {
            gfx::Rect rect;
            g_graphics2D.GetTextRect(e.text, 0.0f, 0.0f, false, rect);
            const float t = static_cast<float>(rect.right - rect.left);
            left = centre_x + scale_x * (e.x - h * e.scale * t);
            right = centre_x + scale_x * (e.x + (1.0f - h) * e.scale * t);
        } else if (e.kind == ElementType::Choice) {
            left = centre_x + scale_x * e.x;
            right = centre_x + scale_x * (e.x + e.value_width + 150.0f * e.scale * (1.0f - h));
        } else {
            // A centred element with the default char_width of 0.46 and scale 1 reaches 101.2
            // units left and about 95.5 right, close to its 200-unit panel. The text's real length
            // plays no part.
            left = centre_x + scale_x * (e.x - 440.0f * e.char_width * e.scale * h);
            right = centre_x + scale_x * (e.x + 415.0f * e.char_width * e.scale * (1.0f - h));
        }
        if (left <= cx && cx <= right) {
            return &e;
        }
        // A slider has two hit areas: its label, handled above, only takes the highlight, while
        // the track also drags. A drag lasts only while the cursor stays on the track and within
        // the line's height.
        if (e.kind == ElementType::Slider) {
            const float track_left = centre_x + scale_x * e.value_width;
            const float track_right =
                centre_x + scale_x * (e.value_width + static_cast<float>(g_graphics2D.scrollbar_length) *
                                                          e.scale * slider_track_factor);
            if (track_left <= cx && cx <= track_right) {
                if (g_input.IsMouseButtonDown(0)) {
                    DragSlider(*this, e, cx);
                }
                return &e;
            }
        }
    }
    return nullptr;
}
