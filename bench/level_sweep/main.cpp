// Plays every level of every level pack of the working folder with the replay's pilot, a few levels at
// a time (each in a process of its own: the game is global state), and prints per level whether it was
// cleared, in how many frames, the lives lost, the score and the frame times. Exits with 1 when a level
// was not cleared within the frame cap.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "level_sweep.h"
#include "platform/os/paths.h"
#include "platform/os/profile.h"

namespace {

// One unit of work for a child process; both numbers count from 1.
struct Job {
    int pack;
    int level;
};

void PrintHelp() {
    std::printf(
        "level_sweep [options]\n"
        "  --game DIR     working folder of the game (default: the build's generated one)\n"
        "  --pack N       only pack N (1..4)\n"
        "  --level N      only level N of each pack\n"
        "  --frames N     frame cap per level (default 60000)\n"
        "  --fps F        frames per second of the fixed clock (default 50)\n"
        "  --jobs N       levels played at once (default 4)\n"
        "  --no-device    play without a window or device (no lost-ball removal, see replay --help)\n");
}

// The levels of each pack, as many as its folder of levels.ini holds level files.
std::vector<Job> ListLevels(const std::string& game_dir, int only_pack, int only_level) {
    // Indexed by pack - 1, so pack 1 reads the key without a suffix and pack 4 the one ending in
    // _3.
    static const char* const kKeys[] = {"main_levels_directory", "main_levels_directory_1",
                                        "main_levels_directory_2", "main_levels_directory_3"};
    os::SetBaseFolder(game_dir);
    std::vector<Job> jobs;
    for (int pack = 1; pack <= 4; ++pack) {
        // Zero stands for no filter, for the pack here and for the level below. A pack outside 1
        // to 4 matches nothing and leaves the list empty, which main reports as an error.
        if (only_pack != 0 && pack != only_pack) {
            continue;
        }
        char folder[260];
        os::GetProfileString("general", kKeys[pack - 1], "levels\\", folder, sizeof folder,
                             "data\\levels.ini");
        // Only the number of files matters, not their names: 30 files give levels 1 to 30, and 120
        // files stop at level 100.
        const int count = static_cast<int>(os::FindFiles(folder, ".bbl").size());
        for (int level = 1; level <= count && level <= 100; ++level) {
            if (only_level == 0 || level == only_level) {
                jobs.push_back({pack, level});
            }
        }
    }
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir = KORVALINTH_GAME_DIR;
    int only_pack = 0;
    int only_level = 0;
    int frame_cap = 60000;
    int parallel = 4;
    double fps = 50.0;
    bool with_device = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails each test that asks for one and ends up as
        // an unknown option.
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--no-device") {
            with_device = false;
        } else if (has_value && arg == "--game") {
            game_dir = argv[++i];
        } else if (has_value && arg == "--pack") {
            only_pack = std::atoi(argv[++i]);
        } else if (has_value && arg == "--level") {
            only_level = std::atoi(argv[++i]);
        } else if (has_value && arg == "--frames") {
            frame_cap = std::atoi(argv[++i]);
        } else if (has_value && arg == "--fps") {
            fps = std::atof(argv[++i]);
        } else if (has_value && arg == "--jobs") {
            parallel = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "level_sweep: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    // atoi and atof turn text that is not a number into 0, so such a value for these three is
    // refused here, while for --pack or --level it selects everything.
    if (frame_cap <= 0 || parallel <= 0 || fps <= 0.0) {
        std::fprintf(stderr, "level_sweep: --frames, --jobs and --fps must be above 0\n");
        return 2;
    }
    const std::vector<Job> jobs = ListLevels(game_dir, only_pack, only_level);
    if (jobs.empty()) {
        std::fprintf(stderr, "level_sweep: no level files under %s\n", game_dir.c_str());
        return 2;
    }

    // Each child plays one level and writes its result line into its pipe.
    std::map<pid_t, int> running;  // child -> read end of its pipe
    std::vector<std::string> failed;
    std::size_t next = 0;
    int cleared = 0;
    // fork copies unwritten stdio text into the child, which could then print it a second time, so
    // the buffer is emptied first and again after each result.
    std::fflush(stdout);
    while (next < jobs.size() || !running.empty()) {
        // Tops up the free slots before waiting: with 10 jobs and 4 slots, four start at once and
        // each one reaped lets the next begin.
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("level_sweep: pipe");
                return 2;
            }
            const Job job = jobs[next++];
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(fds[0]);
                const replay::LevelResult r =
                    replay::SweepLevel(game_dir, job.pack, job.level, frame_cap, with_device, "", fps);
                // The trailing "!" after the newline tells the parent that the level was not
                // cleared, which includes a level that did not start.
                const std::string line = replay::DescribeResult(r) + (r.cleared ? "\n" : "\n!");
                // The parent reads only after the child has ended, so the text must fit in the
                // pipe or both would wait forever. DescribeResult yields at most 255 characters,
                // 257 with the ending. A short write turns into exit status 3.
                const ssize_t written = ::write(fds[1], line.data(), line.size());
                ::_exit(written == static_cast<ssize_t>(line.size()) ? 0 : 3);
            }
            ::close(fds[1]);
            if (child < 0) {
                std::perror("level_sweep: fork");
                return 2;
            }
            running[child] = fds[0];
        }
        int status = 0;
        // Takes whichever child ends first, so results are printed in order of finishing, not of
        // level.
        const pid_t done = ::waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) {
            continue;
        }
        std::string text;
        char buffer[512];
        // Reading ends at end of file, which comes because the parent closed its own write end
        // right after the fork, before any later child could inherit it.
        for (ssize_t n; (n = ::read(it->second, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(it->second);
        running.erase(it);
        // Decided before the marker is removed below, since afterwards both kinds of line end in a
        // newline.
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty() && text.back() == '\n';
        if (text.empty()) {
            text = "a level's process ended without a result (status " + std::to_string(status) + ")\n";
        } else if (text.back() == '!') {
            text.pop_back();
        }
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        if (ok) {
            ++cleared;
        } else {
            failed.push_back(text);
        }
    }
    std::printf("%d of %zu levels cleared within %d frames\n", cleared, jobs.size(), frame_cap);
    for (const std::string& line : failed) {
        // Each kept text still carries its own newline.
        std::printf("not cleared: %s", line.c_str());
    }
    // 1 means at least one level was not cleared; 2 is kept for bad options, an empty level list
    // and failures of pipe or fork.
    return failed.empty() ? 0 : 1;
}
