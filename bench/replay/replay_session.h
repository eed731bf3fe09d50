/*
 * Turns script text into a list of events sorted by frame and feeds them to the running game one
 * pass at a time. Session boots the game on a clock of its own, then each RunFrame hands over the
 * events that are due, moves that clock, runs one pass and records what it cost. The game lives in
 * globals such as g_gameApp and g_playField, so one Session at a time can be started. Call Start
 * or Boot before RunFrame, which uses the scripted devices made there, and read Summary before
 * Stop releases what it counts.
 */
#pragma once
// Plays the real game frames headless: the game on a working folder, a given level of a given pack
// started directly, scripted input on a fixed clock, screenshots and a summary of the game's state.
// Shared by the replay program, the step benchmark and the replay tests.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>

#include "app/frame_cache.h"
#include "app/game_app.h"
#include "app/level_flow.h"
#include "engine/graphics2d.h"
#include "engine/input_device.h"
#include "engine/query_timer.h"
#include "frame_times.h"
#include "frontend/menu.h"
#include "platform/gfx/image.h"
#include "platform/input/devices.h"
#include "platform/input/key_codes.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/paths.h"
#include "platform/os/profile.h"
#include "play/gameplay/debris.h"
#include "play/gameplay/explosion.h"
#include "play/gameplay/laser_manager.h"
#include "play/gameplay/laser_tower.h"
#include "play/world/ball_manager.h"
#include "play/world/machine.h"
#include "play/world/play_field.h"
#include "play/world/playfield_frame.h"
#include "replay_autopilot.h"
#include "replay_editor.h"
#include "replay_menu.h"
#include "replay_restart.h"
#include "state/camera.h"

namespace replay {

// ParseScript also reads `mouse at`, `type` and `autopilot`, which this text does not list; a new
// event kind needs a branch there and a case in Session::RunFrame.
inline const char* ScriptHelp() {
    return "Script: one event per line, '#' starts a comment; frames count from 0.\n"
           "  <frame> key down <key>        hold a key (left, right, up, down, space, escape, p, minus,\n"
           "  <frame> key up <key>          equals, f5, f6, f7, or a scan code such as 0x39)\n"
           "  <frame> mouse move <dx> [dy]  mouse movement in counts, read by that frame\n"
           "  <frame> mouse down <button>   0 left, 1 right, 2 middle\n"
           "  <frame> mouse up <button>\n"
           "  <frame> click <button>        down at <frame>, up at <frame> + 1\n"
           "  <frame> shot <file.png>       screenshot after that frame\n";
}

struct Event {
    enum Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseAt, Shot, Autopilot };
    int frame = 0;
    Kind kind = KeyDown;
    // Meaning depends on kind: a key code 0..255, a button 0..7, the first coordinate or movement
    // of the mouse, or 1 and 0 for autopilot on and off. b serves the two mouse motion kinds and
    // file serves Shot.
    int a = 0;
    int b = 0;
    std::string file;
};

// Names are tried first, then the menu's own keys, then a number, so a name always wins over a
// numeric reading. Gives -1 when nothing matches, which ParseScript reports as an unreadable line.
inline int KeyCode(const std::string& name) {
    static const struct {
        const char* name;
        int code;
    } kKeys[] = {{"left", DIK_LEFT},     {"right", DIK_RIGHT},   {"up", DIK_UP}, {"down", DIK_DOWN},
                 {"space", DIK_SPACE},   {"escape", DIK_ESCAPE}, {"p", DIK_P},   {"minus", DIK_MINUS},
                 {"equals", DIK_EQUALS}, {"f5", DIK_F5},         {"f6", DIK_F6}, {"f7", DIK_F7}};
    for (const auto& key : kKeys) {
        if (name == key.name) {
            return key.code;
        }
    }
    if (const int menu_key = MenuKeyCode(name); menu_key >= 0) {
        return menu_key;
    }
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: 0x39 and 57 both give 57, while a leading 0 means
    // octal. The whole word must be used up, so "57x" fails, as do an empty word and anything
    // outside 0..255.
    const long code = std::strtol(name.c_str(), &end, 0);
    return end != name.c_str() && *end == '\0' && code >= 0 && code < 256 ? static_cast<int>(code) : -1;
}

// False with the line's number and reason on the first line that does not read.
inline bool ParseScript(const std::string& text, std::vector<Event>& events, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Event e;
        std::string what;
        if (!(words >> e.frame)) {
            // A blank or comment-only line is skipped but still counted in `number`. Reaching the
            // end is not proof enough: a lone "-" also runs out of text while failing as a number,
            // so the line is searched for anything but blanks.
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            error = "line " + std::to_string(number) + ": expected a frame number";
            return false;
        }
        if (e.frame < 0 || !(words >> what)) {
            error = "line " + std::to_string(number) + ": expected a frame and an event";
            return false;
        }
        std::string arg;
        bool ok = true;
        if (what == "key") {
            std::string dir;
            ok = static_cast<bool>(words >> dir >> arg) && (dir == "down" || dir == "up");
            e.kind = dir == "down" ? Event::KeyDown : Event::KeyUp;
            e.a = ok ? KeyCode(arg) : -1;
            ok = ok && e.a >= 0;
            // Pushed before `ok` is checked, so after a false return the list still holds events
            // from the failing line and those before it, unsorted. A caller should not play it.
            events.push_back(e);
        } else if (what == "mouse") {
            std::string verb;
            ok = static_cast<bool>(words >> verb);
            if (ok && verb == "move") {
                e.kind = Event::MouseMove;
                ok = static_cast<bool>(words >> e.a);
                // The second number is optional: "10 mouse move 5" moves by 5 and 0.
                if (ok && !(words >> e.b)) {
                    e.b = 0;
                }
            } else if (ok && verb == "at") {
                e.kind = Event::MouseAt;
                ok = static_cast<bool>(words >> e.a >> e.b);
            } else if (ok && (verb == "down" || verb == "up")) {
                e.kind = verb == "down" ? Event::MouseDown : Event::MouseUp;
                ok = static_cast<bool>(words >> e.a) && e.a >= 0 && e.a < 8;
            } else {
                ok = false;
            }
            events.push_back(e);
        } else if (what == "click") {
            ok = static_cast<bool>(words >> e.a) && e.a >= 0 && e.a < 8;
            e.kind = Event::MouseDown;
            events.push_back(e);
            // One line becomes two events: a click at frame 10 presses at 10 and releases at 11,
            // so the game gets a pass with the button held.
            Event up = e;
            up.kind = Event::MouseUp;
            ++up.frame;
            events.push_back(up);
        } else if (what == "type") {
            std::string text;
            // Takes the rest of the line with its inner spaces; a '#' cannot be typed, as the line
            // was already cut there.
            std::getline(words >> std::ws, text);
            std::vector<int> codes;
            ok = !text.empty() && TypedKeys(text, codes);
            for (std::size_t i = 0; ok && i < codes.size(); ++i) {
                Event press = e;
                // Each key code takes two frames, one down and one up, so that a repeated letter
                // is seen as two presses. Typing three codes from frame 10 presses at 10, 12 and
                // 14 and releases at 11, 13 and 15.
                press.frame = e.frame + 2 * static_cast<int>(i);
                press.a = codes[i];
                events.push_back(press);
                press.kind = Event::KeyUp;
                ++press.frame;
                events.push_back(press);
            }
        } else if (what == "autopilot") {
            e.kind = Event::Autopilot;
            ok = static_cast<bool>(words >> arg) && (arg == "on" || arg == "off");
            e.a = arg == "on" ? 1 : 0;
            events.push_back(e);
        } else if (what == "shot") {
            e.kind = Event::Shot;
            ok = static_cast<bool>(words >> e.file);
            events.push_back(e);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    // RunFrame only walks forward, so the list must be in frame order; clicks and typed text reach
    // into later frames and can overlap the lines after them. The stable sort keeps script order
    // within a frame: the release of a click at 10 stays ahead of a press written on a later line
    // for frame 11.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.frame < y.frame; });
    return true;
}

// Walks the whole list, so the result is independent of the breakable_count that Summary prints
// beside it.
inline int CountBlocks() {
    int n = 0;
    for (ListNode<Block>* node = g_playField.blocks.head; node != nullptr; node = node->next) {
        ++n;
    }
    return n;
}

// Counted from the list itself; Summary shows it next to the manager's own ball_count, so a
// difference between the two is visible.
inline int CountBalls() {
    int n = 0;
    for (ListNode<Ball>* node = g_ballManager.balls.head; node != nullptr; node = node->next) {
        ++n;
    }
    return n;
}

// Owns the clock and the script position of one run. Stop may be called early or left to the
// destructor.
class Session {
public:
    Session() = default;
    // Not copyable: the game holds the address of this object's clock, and two copies would both
    // shut the game down.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { Stop(); }

    // Starts the game on `game_dir` and level `level` (1..100) of pack `pack` (1..4); `pack_folder`, when
    // given, replaces the pack's folder of levels.ini. With `with_device` the game renders offscreen.
    // With `editor` the level editor opens on pack 1 instead of a level starting.
    bool Start(const std::string& game_dir, int pack, int level, bool with_device, std::string& error,
               const std::string& pack_folder = "", double fps = 50.0, bool editor = false) {
        if (!Boot(game_dir, with_device, error, fps)) {
            return false;
        }
        GameApp& app = g_gameApp;
        // Checked before pack - 1 is used as an index into pack_folders. The game is already
        // booted here, so a false return still needs Stop, which the destructor sees to.
        if (pack < 1 || pack > 4 || level < 1 || level > 100) {
            error = "pack 1..4 and level 1..100";
            return false;
        }
        if (!pack_folder.empty()) {
            std::snprintf(app.pack_folders[pack - 1], sizeof app.pack_folders[0], "%s/", pack_folder.c_str());
        }
        // The pack is stored from 0 and the level from 1: pack 2, level 7 becomes 1 and 7.
        app.current_pack = pack - 1;
        g_currentGame.level = static_cast<std::uint8_t>(level);
        app.state = GameState::Menu;
        if (editor) {
            EnterEditor();
        } else {
            StartLevel();
        }
        // The state was set to Menu above, so a start that did not go through is recognised by the
        // state not having reached Editor or Playing.
        if (app.state != (editor ? GameState::Editor : GameState::Playing)) {
            error = "level " + std::to_string(level) + " of pack " + std::to_string(pack) + " did not load";
            return false;
        }
        app.active = true;
        // Taken once loading is done, from the session's clock, which RunFrame moves by one frame
        // before its first pass.
        app.previous_time = static_cast<float>(QueryTimer(kTimerGetAbsoluteTime));
        return true;
    }

    // The game on `game_dir` on the fixed clock through start-up, with scripted input; nothing started.
    // `config_loaded` tells start-up that a settings file was loaded before it.
    bool Boot(const std::string& game_dir, bool with_device, std::string& error, double fps,
              bool config_loaded = false) {
        // Seconds per frame: 50 fps gives 0.02. fps must be above zero, or the clock would not
        // move forward by a finite step.
        frame_length = 1.0 / fps;
        this->with_device = with_device;
        os::SetBaseFolder(game_dir);
        os::SetClock(&clock);
        // The same starting time for every run, so that game time does not depend on when the
        // replay is launched.
        clock.seconds = 10.0;
        // The timer and key repeat states outlive a session; left alone, they would carry times
        // from the previous clock into this one.
        ResetQueryTimerState();
        ResetInputRepeatState();
        g_frameSmoothing = FrameTimeSmoothing{};  // a fresh run measures its own frames
        GameApp& app = g_gameApp;
        app.windowed = true;
        // Headless unless the caller chose other drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Both variables must be in place before app.Create, because SDL reads them when it starts
        // its video and audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        app.config_loaded = config_loaded;
        if (with_device) {
            if (app.Create(config_loaded) < 0) {
                error = "no window or device";
                return false;
            }
        }
        // Set before the lists and the menu are made, so that Stop cleans up even when Start later
        // refuses the pack or level.
        started = true;
        RenewReleasedLists();
        delete g_menu;  // each run builds its own
        g_menu = new Menu;
        app.InitGame();
        auto keys = std::make_unique<input::ScriptedKeyboard>();
        auto mouse_device = std::make_unique<input::ScriptedMouse>();
        // The plain pointers are taken before the move: g_input owns the devices from then on, and
        // the session only steers them.
        keyboard = keys.get();
        mouse = mouse_device.get();
        g_input.Create(std::move(keys), std::move(mouse_device));
        return true;
    }

    // Does nothing unless Boot got as far as setting `started`, and a second call returns at once,
    // so an explicit Stop followed by the destructor is fine.
    void Stop() {
        if (!started) {
            return;
        }
        started = false;
        GameApp& app = g_gameApp;
        // Game objects go first, then the device, then the window, the reverse of how they came
        // up.
        app.FinalCleanup();
        g_playField.Release();
        app.ReleaseDevice();
        app.ReleaseWindow();
        app.state = GameState::Starting;
        app.active = false;
        // The clock is a member and dies with the session, so the game must let go of its address
        // here.
        os::SetClock(nullptr);
        ResetQueryTimerState();
        ResetInputRepeatState();
    }

    // Applies the events of the current frame, moves the clock on by one frame and runs one pass of the
    // main loop. Screenshots due after this frame are written.
    void RunFrame() {
        // The test is <= rather than ==, so an event whose frame has already passed is applied
        // late instead of blocking those behind it.
        while (next_event < events.size() && events[next_event].frame <= frame) {
            const Event& e = events[next_event++];
            switch (e.kind) {
                case Event::KeyDown:
                    keyboard->Press(e.a);
                    break;
                case Event::KeyUp:
                    keyboard->Release(e.a);
                    break;
                case Event::MouseMove:
                    mouse->Move(e.a, e.b);
                    break;
                case Event::MouseDown:
                    mouse->Press(e.a);
                    break;
                case Event::MouseUp:
                    mouse->Release(e.a);
                    break;
                case Event::MouseAt:
                    MoveMouseTo(e.a, e.b, *mouse);
                    break;
                case Event::Shot:
                    // Only noted here, since this frame has not been drawn yet.
                    pending_shots.push_back(e.file);
                    break;
                case Event::Autopilot:
                    autopilot = e.a != 0;
                    break;
            }
        }
        // Runs after the events, so `autopilot on` at frame 30 already steers frame 30.
        if (autopilot) {
            pilot.Drive(*mouse);
        }
        // The clock moves before the pass: at 50 fps the first pass after Boot sees 10.02 seconds,
        // however long the real work takes.
        clock.seconds += frame_length;
        // The cost is measured on the real clock, as the game's own clock stands still during the
        // pass.
        const auto begin = std::chrono::steady_clock::now();
        const double cpu_begin = ProcessCpuMs();
        g_gameApp.IdlePass();
        cpu_ms.push_back(ProcessCpuMs() - cpu_begin);
        const auto end = std::chrono::steady_clock::now();
        frame_ms.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        // Written after both measurements, so encoding a PNG does not count in the frame's time. A
        // failed write is reported and the replay goes on.
        for (const std::string& file : pending_shots) {
            if (!Screenshot(file)) {
                std::fprintf(stderr, "replay: cannot write %s\n", file.c_str());
            }
        }
        pending_shots.clear();
        ++frame;
    }

    // The frame the game drew last, as it was presented.
    bool Screenshot(const std::string& file) {
        // False without a device, so a `shot` in a deviceless run only prints a message.
        gfx::Device* device = g_gameApp.device;
        return device != nullptr && gfx::SaveBackBufferPng(device, file.c_str());
    }

    std::string Summary() const {
        const FrameTimes times = MeasureFrames(frame_ms);
        char text[512];
        std::snprintf(
            text, sizeof text,
            "frames %d\nscore %d\nlives %d\nballs %d (count %d, mode %d)\nblocks %d (breakable %d)\n"
            "machine x %.2f half width %.2f\ncamera intro %d, game over %d, state %d\n"
            "frame ms: mean %.3f, p95 %.3f, max %.3f\nstill scene put back in %llu frames\n",
            frame, g_currentGame.score, g_currentGame.lives, CountBalls(), g_ballManager.ball_count,
            g_ballManager.mode, CountBlocks(), g_playField.breakable_count, g_machine.position.x,
            g_machine.half_width, g_currentGame.camera_intro, g_currentGame.game_over ? 1 : 0,
            static_cast<int>(g_gameApp.state), times.mean, times.p95, times.worst,
            static_cast<unsigned long long>(g_frameCache.kept_scene.restored));
        // Goes by what Boot was asked for, and adds the note so that an unchanged number of lives
        // is not misread.
        if (!with_device) {
            // Beams are point sprites in a vertex buffer: without a device the towers cannot shoot.
            return std::string(text) +
                   "no device: laser beams and the removal of lost balls need one, so a "
                   "ball out of play stays and no life is lost\n";
        }
        return text;
    }

    os::ManualClock clock;
    // Owned by g_input and null until Boot; RunFrame uses both pointers without a check.
    input::ScriptedKeyboard* keyboard = nullptr;
    input::ScriptedMouse* mouse = nullptr;
    std::vector<Event> events;
    // Index of the first event not yet applied; the events before it are done, so the list must
    // not be reordered during a run.
    std::size_t next_event = 0;
    // Number of passes finished, which is also the script frame the next RunFrame plays.
    int frame = 0;
    double frame_length = 0.02;
    // Wall time of each pass in milliseconds, one entry per RunFrame, in step with cpu_ms.
    std::vector<double> frame_ms;
    std::vector<double> cpu_ms;  // the process's CPU time, all threads, per frame
    std::vector<std::string> pending_shots;
    bool started = false;
    // Serves held balls and steers the machine to meet the next ball (replay_autopilot.h).
    bool autopilot = false;
    Autopilot pilot;
    bool with_device = true;

private:
    static double ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        // Seconds and nanoseconds joined as milliseconds: 2 s and 500000 ns give 2000.5. With
        // several threads at work, the difference over a frame can exceed its wall time.
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
};

}  // namespace replay
