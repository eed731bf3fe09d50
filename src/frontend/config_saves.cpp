#include "frontend/config_saves.h"

#include <cstdio>

#include "engine/audio_player.h"
#include "engine/input_device.h"
#include "frontend/settings_file.h"
#include "platform/os/message_box.h"
#include "play/world/machine.h"
#include "state/app_state.h"

namespace {

struct SliderSettings {
    int music = 0;
    int sound = 0;
    int key_speed = 0;
    int mouse = 0;
    bool operator==(const SliderSettings&) const = default;
};

SliderSettings CurrentSliderSettings() {
    return SliderSettings{g_audio.music_volume, g_audio.sound_volume, g_machine.key_speed_setting,
                          g_machine.mouse_setting};
}

}  // namespace

void SaveConfigAfterChange() {
    if (g_app.save_folder[0] == '\0') {
        return;
    }
    // A save folder that cannot be written fails every save of the evening: the box shows once, and
    // again only after a save has gone through; the failures between are logged.
    static bool failure_shown = false;
    if (WriteConfig("config.cf4")) {
        failure_shown = false;
    } else if (!failure_shown) {
        os::ShowMessageBox(kConfigNotWritten, "Korvalinth 2");
        failure_shown = true;
    } else {
        std::fprintf(stderr, "[Korvalinth 2] %s\n", kConfigNotWritten);
    }
}

void SaveConfigAfterSliderDrag() {
    // A drag moves the value every frame the button is held, from the frame it goes down on (the menu
    // has handled that frame's input already): the file is written once, as the button comes up, when
    // the values differ from those of the last frame before the press.
    static bool held = false;
    static SliderSettings before_press;
    const bool down = g_input.IsMouseButtonDown(0);
    if (!down) {
        if (held && !(CurrentSliderSettings() == before_press)) {
            SaveConfigAfterChange();
        }
        before_press = CurrentSliderSettings();
    }
    held = down;
}
