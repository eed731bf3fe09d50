/*
 * Starts other programs directly from an argument list. ShellOpen branches on the resolved name: a
 * .url file yields an address for xdg-open, anything else must be executable and is run itself.
 * Both branches and OpenWebPage end in Spawn, which hands the list to the installed handler if
 * there is one. Otherwise it starts a process and keeps its id in g_children, which the next such
 * Spawn sweeps.
 */
#include "platform/os/shell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/os/paths.h"
#include "platform/os/profile.h"

extern char** environ;

namespace os {
namespace {

SpawnHandler g_spawnHandler;
std::vector<pid_t> g_children;

// Collects children that have ended, so that none lingers as a zombie while the game runs.
void ReapChildren() {
    // The index moves on only past a running child, because erasing shifts the next one into its
    // place.
    for (std::size_t i = 0; i < g_children.size();) {
        int status = 0;
        // 0 means still running; the child's id means it has ended and -1 that it cannot be waited
        // for, so both leave the list.
        if (::waitpid(g_children[i], &status, WNOHANG) != 0) {
            g_children.erase(g_children.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool Spawn(const std::vector<std::string>& args, bool search_path) {
    if (g_spawnHandler) {
        return g_spawnHandler(args);
    }
    ReapChildren();
    std::vector<char*> argv;
    for (const std::string& a : args) {
        // These pointers borrow from args, which must stay unchanged until the spawn call returns.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = search_path ? ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                         : ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        return false;
    }
    g_children.push_back(pid);
    return true;
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    // The length test comes first: with ".url", a name under 4 characters would put the pointer
    // before its start.
    return s.size() >= n && ::strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// Only web addresses: nothing may make the desktop open local files or other handlers.
bool IsWebAddress(const char* url) {
    return ::strncasecmp(url, "http://", 7) == 0 || ::strncasecmp(url, "https://", 8) == 0;
}

}  // namespace

void SetSpawnHandler(SpawnHandler handler) {
    g_spawnHandler = std::move(handler);
}

std::string ReadInternetShortcut(const char* path) {
    if (!FileExists(path)) {
        return std::string();
    }
    char url[2048];
    GetProfileString("InternetShortcut", "URL", "", url, sizeof url, path);
    return IsWebAddress(url) ? std::string(url) : std::string();
}

bool OpenWebPage(const char* url) {
    return url != nullptr && IsWebAddress(url) && Spawn({"xdg-open", url}, true);
}

bool ShellOpen(const char* path) {
    if (path == nullptr || !FileExists(path)) {
        return false;
    }
    std::string resolved = ResolvePath(path);
    if (EndsWithNoCase(resolved, ".url")) {
        std::string url = ReadInternetShortcut(path);
        return !url.empty() && Spawn({"xdg-open", url}, true);
    }
    if (!IsExecutableFile(path)) {
        return false;
    }
    // A relative program path is taken from the base folder, never searched for on PATH.
    if (resolved.front() != '/') {
        resolved = "./" + resolved;
    }
    return Spawn({resolved}, false);
}

}  // namespace os
