// Plays the game headless from a script of input on a fixed clock: a given level of a given pack starts
// directly, screenshots are written at given frames, and the state of the game is printed at the end.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/frame_cache.h"
#include "frontend/settings_file.h"
#include "replay_bonus.h"
#include "replay_give_bonus.h"
#include "replay_mixers.h"
#include "replay_page_times.h"
#include "replay_save.h"
#include "replay_session.h"

namespace {

void PrintHelp() {
    // This text is a printf format, so a literal percent sign added to it has to be doubled. The
    // three %s at its end take the script, menu and save help in the order of the arguments.
    std::printf(
        "replay [options]\n"
        "  --game DIR       working folder of the game (default: the build's generated one)\n"
        "  --pack N         level pack 1..4 (default 1)\n"
        "  --level N        level 1..100 (default 1)\n"
        "  --levels DIR     a folder of level_<n>.bbl files in place of the pack's\n"
        "  --frames N       frames to play (default 600)\n"
        "  --fps F          frames per second of the fixed clock (default 50)\n"
        "  --script FILE    input script (below)\n"
        "  --shot N:FILE    screenshot after frame N (repeatable)\n"
        "  --autopilot      serve, and aim each return at the nearest block still needed\n"
        "  --editor         open the level editor on pack 1 (its folder, or --levels) instead of a level\n"
        "  --no-device      play without a window or device (no screenshots)\n"
        "  --draw-still     draw the still part of the play scene in every frame, never putting back\n"
        "                   its kept copy (to compare pictures with and without it)\n"
        "  --menu           start as the game starts, through the loading fade to the menu\n"
        "  --reached N      with --menu: the profile's level reached in every pack (default 1, 0: none);\n"
        "                   a settings file in the save folder replaces it\n"
        "  --save DIR       the save folder (default: a temporary one, removed at the end)\n"
        "  --bonus N:KIND   give the machine bonus KIND (0..28) before frame N (repeatable)\n\n%s%s%s",
        replay::ScriptHelp(), replay::MenuScriptHelp(), replay::SaveScriptHelp());
}

}  // namespace

// Returns 0 after a run or --help, 2 for a bad command line or script, and 1 when the save folder
// or the session does not start. Errors go to stderr and the summary to stdout, so the two can be
// captured apart.
int main(int argc, char** argv) {
    std::string game_dir = KORVALINTH_GAME_DIR;
    std::string levels;
    std::string script;
    int pack = 1;
    int level = 1;
    int frames = 600;
    double fps = 50.0;
    bool with_device = true;
    bool editor = false;
    bool menu = false;
    int reached = 1;
    std::string save_dir;
    std::vector<replay::Event> shots;
    std::vector<replay::BonusAt> bonuses;
    replay::SaveFolder save_folder;  // outlives the session: the game writes into it until it stops
    replay::Session session;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value fails its test when it is the last argument, and so ends in
        // the unknown option branch. Otherwise the next argument is taken as the value whatever it
        // looks like, even another option.
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--autopilot") {
            session.autopilot = true;
        } else if (arg == "--editor") {
            editor = true;
        } else if (arg == "--menu") {
            menu = true;
        } else if (has_value && arg == "--reached") {
            reached = std::atoi(argv[++i]);
        } else if (arg == "--no-device") {
            with_device = false;
        } else if (arg == "--draw-still") {
            // Set on the global at once, so it already holds when the session starts.
            g_frameCache.kept_scene.keep = false;
        } else if (has_value && arg == "--save") {
            save_dir = argv[++i];
        } else if (has_value && arg == "--game") {
            game_dir = argv[++i];
        } else if (has_value && arg == "--levels") {
            levels = argv[++i];
        } else if (has_value && arg == "--pack") {
            pack = std::atoi(argv[++i]);
        } else if (has_value && arg == "--level") {
            level = std::atoi(argv[++i]);
        } else if (has_value && arg == "--frames") {
            frames = std::atoi(argv[++i]);
        } else if (has_value && arg == "--fps") {
            fps = std::atof(argv[++i]);
        } else if (has_value && arg == "--script") {
            script = argv[++i];
        } else if (has_value && arg == "--bonus") {
            if (!replay::ParseBonusOption(argv[++i], bonuses)) {
                std::fprintf(stderr, "replay: --bonus wants FRAME:KIND with KIND 0..28\n");
                return 2;
            }
        } else if (has_value && arg == "--shot") {
            const std::string value = argv[++i];
            // Split at the first colon only, so the file name may contain more of them:
            // 120:C:/out/a.png gives frame 120 and file C:/out/a.png.
            const std::size_t colon = value.find(':');
            if (colon == std::string::npos) {
                std::fprintf(stderr, "replay: --shot wants FRAME:FILE\n");
                return 2;
            }
            replay::Event e;
            e.kind = replay::Event::Shot;
            e.frame = std::atoi(value.substr(0, colon).c_str());
            e.file = value.substr(colon + 1);
            shots.push_back(e);
        } else {
            std::fprintf(stderr, "replay: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    // Folders and files named on the command line are the shell's: the game would take a relative one
    // from its own working folder.
    for (std::string* path : {&levels, &save_dir}) {
        // An empty path stands for the default and has to reach the calls below still empty.
        if (!path->empty()) {
            *path = std::filesystem::absolute(*path).string();
        }
    }
    // atof and atoi give 0 for text that is no number, so a misspelt --fps is refused here, while
    // a misspelt --frames passes as 0. With 0 frames the session still starts and the summary is
    // printed.
    if (fps <= 0.0 || frames < 0) {
        std::fprintf(stderr, "replay: --fps must be above 0 and --frames not negative\n");
        return 2;
    }

    std::string error;
    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!replay::ParseScript(text.str(), session.events, error)) {
            std::fprintf(stderr, "replay: %s: %s\n", script.c_str(), error.c_str());
            return 2;
        }
    }
    // Shots go in behind the script's events, which decides their order within a frame once the
    // list is sorted.
    session.events.insert(session.events.end(), shots.begin(), shots.end());
    // Covers the script's own shots as well as those of --shot, so both kinds are relative to the
    // shell's folder.
    for (replay::Event& e : session.events) {
        if (e.kind == replay::Event::Shot) {
            e.file = std::filesystem::absolute(e.file).string();
        }
    }
    // The sort must be stable, because events of one frame keep the order they were given in.
    // Script events at 30, 10 and 30 with a --shot at 10 become script 10, shot 10, then the two
    // at 30 in script order.
    std::stable_sort(session.events.begin(), session.events.end(),
                     [](const replay::Event& a, const replay::Event& b) { return a.frame < b.frame; });
    // Opened before either way of starting, since the settings read below may come from this
    // folder.
    if (!save_folder.Open(save_dir, error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 1;
    }
    // --menu wins over --editor for the start, and the pack, level and --levels values are not
    // passed on.
    if (menu) {
        // Has to come before the settings are loaded, as it clears every player record first. With
        // 12, the first profile has level 12 as last and highest in all four packs; with 0 or less
        // no profile is current.
        replay::PrepareMenuStart(reached);
        // As the entry loads them before the window opens: a file's profiles replace the one made up here.
        const bool config_loaded = LoadSavedSettings();
        if (!session.Boot(game_dir, with_device, error, fps, config_loaded)) {
            std::fprintf(stderr, "replay: %s\n", error.c_str());
            return 1;
        }
        // Comes after Boot: it puts the game in its Starting state and takes the timer's present
        // reading as the previous frame's time.
        replay::FinishMenuStart();
    } else if (!session.Start(game_dir, pack, level, with_device, error, levels, fps, editor)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 1;
    }
    // The run ends early when the game quits (the exit page's confirm).
    replay::PageTimes page_times;
    for (int f = 0; f < frames && !g_gameApp.quit_requested; ++f) {
        // Bonuses are matched by equality with session.frame, so this has to run before each
        // frame: 120:4 is given only while the counter reads 120. Several for one frame are given
        // in command line order.
        replay::ApplyDueBonuses(bonuses, session.frame);
        session.RunFrame();
        // Reads the newest entry of both lists, so it must follow RunFrame.
        page_times.Note(session.frame_ms.back(), session.cpu_ms.back());
    }
    std::fputs(session.Summary().c_str(), stdout);
    std::fputs(replay::MixerSummary().c_str(), stdout);
    if (menu) {
        // The menu is dereferenced only for a --menu run. Its cost line covers the last 100
        // entries: of 600 frames, those at index 500 to 599.
        std::fputs(replay::MenuSummary(*g_menu, session.cpu_ms).c_str(), stdout);
    }
    if (!page_times.Empty()) {
        std::fputs(page_times.Summary().c_str(), stdout);
    }
    std::fputs(replay::BonusSummary().c_str(), stdout);
    if (editor) {
        std::fputs(replay::EditorSummary().c_str(), stdout);
    }
    // Tells a run ended by the game from one that used up its frames, though a quit during the
    // last frame also prints 1.
    std::printf("quit %d\n", g_gameApp.quit_requested ? 1 : 0);
    std::fputs(replay::SaveSummary(save_folder.path()).c_str(), stdout);
    return 0;
}
