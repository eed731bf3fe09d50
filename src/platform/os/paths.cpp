#include "platform/os/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace os {
namespace {

std::string g_baseFolder;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Finds an entry of `folder` whose name matches `name` ignoring case.
bool MatchNoCase(const std::string& folder, const std::string& name, std::string& match) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            match = entry->d_name;
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Prefixes a relative path with the base folder.
std::string Anchor(const std::string& normalized) {
    if (normalized.empty() || normalized.front() == '/' || g_baseFolder.empty()) {
        return normalized;
    }
    return g_baseFolder + "/" + normalized;
}

}  // namespace

void SetBaseFolder(const std::string& folder) {
    g_baseFolder = folder;
    // Made absolute here, so that a path already resolved against it is never anchored to it again.
    if (!g_baseFolder.empty() && g_baseFolder.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) {
            g_baseFolder = std::string(cwd) + "/" + g_baseFolder;
        }
    }
    while (g_baseFolder.size() > 1 && g_baseFolder.back() == '/') {
        g_baseFolder.pop_back();
    }
}

const std::string& BaseFolder() {
    return g_baseFolder;
}

std::string NormalizePath(const char* path) {
    std::string out;
    if (path == nullptr) {
        return out;
    }
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsSeparator(*p)) {
            if (out.empty() || out.back() != '/') {
                out.push_back('/');
            }
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

std::string ResolvePath(const char* path) {
    std::string full = Anchor(NormalizePath(path));
    if (full.empty() || Exists(full)) {
        return full;
    }
    // Walk the components, replacing each missing one by a case-insensitive match.
    std::string resolved;
    std::size_t pos = 0;
    if (full.front() == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos <= full.size()) {
        std::size_t next = full.find('/', pos);
        if (next == std::string::npos) {
            next = full.size();
        }
        std::string part = full.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty()) {
            continue;
        }
        std::string candidate =
            resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + "/" + part;
        if (!Exists(candidate)) {
            std::string match;
            std::string folder = resolved.empty() ? "." : resolved;
            if (!MatchNoCase(folder, part, match)) {
                return full;
            }
            candidate =
                resolved.empty() || resolved.back() == '/' ? resolved + match : resolved + "/" + match;
        }
        resolved = candidate;
    }
    // Keep a closing separator the caller asked for.
    if (!full.empty() && full.back() == '/' && resolved.back() != '/') {
        resolved.push_back('/');
    }
    return resolved;
}

bool FileExists(const char* path) {
    struct stat st {};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const char* path) {
    struct stat st {};
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const char* path) {
    std::string resolved = ResolvePath(path);
    struct stat st {};
    return ::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(resolved.c_str(), X_OK) == 0;
}

std::FILE* OpenFile(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) {
        return nullptr;
    }
    return std::fopen(ResolvePath(path).c_str(), mode);
}

bool CreateFolder(const char* path) {
    std::string resolved = ResolvePath(path);
    while (resolved.size() > 1 && resolved.back() == '/') {
        resolved.pop_back();
    }
    ::mkdir(resolved.c_str(), 0755);
    return FolderExists(resolved.c_str());
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    out.clear();
    std::FILE* f = OpenFile(path, "rb");
    if (f == nullptr) {
        return false;
    }
    unsigned char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

bool WriteFileAtomic(const char* path, const void* data, std::size_t size) {
    std::string target = ResolvePath(path);
    std::string temp = target + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> FindFiles(const char* folder, const char* suffix) {
    std::vector<std::string> names;
    std::string resolved = ResolvePath(folder);
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (dir == nullptr) {
        return names;
    }
    std::size_t suffix_len = suffix != nullptr ? std::strlen(suffix) : 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        std::string full = resolved.empty() ? name : resolved + "/" + name;
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        if (suffix_len > 0 && (name.size() < suffix_len ||
                               ::strcasecmp(name.c_str() + name.size() - suffix_len, suffix) != 0)) {
            continue;
        }
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return std::string();
    }
    return std::string(home) + "/.local/share";
}

}  // namespace os
