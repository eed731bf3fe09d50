#pragma once
// Runs one of the bench tools as a shell would, from a given folder, and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct ToolRun {
    int status = -1;
    std::string output;
};

// `command` run from `folder`, its output and error output together. A run may render thousands of
// frames: llvmpipe does that in a minute or two where the sanitizer run's softpipe would take half an
// hour, and llvmpipe's compiler needs the fast unwinder, so the tool runs without the leak check (its
// leaks are the other tests' job).
inline ToolRun RunTool(const std::string& folder, const std::string& command) {
    const std::string options = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    const std::string line = "cd '" + folder + "' && env -u LSAN_OPTIONS GALLIUM_DRIVER=llvmpipe " +
                             "ASAN_OPTIONS='" + options + ":detect_leaks=0:fast_unwind_on_malloc=1' " +
                             command + " 2>&1";
    ToolRun run;
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
