// The entry: save folder, single instance, settings, window and device, start-up, main loop.
#include <cstring>
#include <string>

#include "app/game_app.h"
#include "frontend/menu.h"
#include "platform/os/folders.h"
#include "platform/window/window.h"

namespace {

void Teardown() {
    // The device's objects go while their context still exists, then the window.
    g_gameApp.ReleaseDevice();
    g_gameApp.ReleaseWindow();
    window::ShutdownVideo();
}

}  // namespace

int main() {
    std::string folder = os::CreateSaveFolder("Bramik", "Korvalinth2 Lumira");
    std::strncpy(g_gameApp.save_folder, folder.c_str(), sizeof g_gameApp.save_folder - 1);

    // A second instance leaves at once, without a word.
    if (!g_gameApp.instance_mutex.Acquire(g_gameApp.title, folder)) {
        return 0;
    }

    // The menu lives for the whole run.
    g_menu = new Menu;
    // TODO: load "config.cf4" from the save folder, else "config.cfg"; config_loaded is true when either
    // loaded.
    bool config_loaded = false;

    if (g_gameApp.Create(config_loaded) < 0) {
        Teardown();
        return 0;
    }
    if (!g_gameApp.InitGame()) {
        // Without the text font there is no menu to run: release what start-up made and leave.
        g_gameApp.FinalCleanup();
        Teardown();
        return 1;
    }
    int result = g_gameApp.Run();
    Teardown();
    return result;
}
