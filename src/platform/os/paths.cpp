#include "platform/os/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// Writes all of `data`, through short writes and interruptions.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Flushes the folder holding `path`, so that a rename into it survives a power cut. The new file is in
// place whatever this finds (some file systems cannot flush a folder), so it fails nothing.
void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reads the regular file open on `fd`, up to `limit` bytes.
ReadStatus ReadOpenFile(int fd, std::vector<unsigned char>& out, int& error, std::size_t limit) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        return ReadStatus::NotRegular;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        return ReadStatus::TooLarge;
    }
    unsigned char buffer[65536];
    for (;;) {
        // One byte past the limit is asked for, so that a file that grew since, or one whose size the
        // file system does not tell, is caught all the same.
        const std::size_t wanted =
            limit == kNoReadLimit ? sizeof buffer : std::min(sizeof buffer, limit + 1 - out.size());
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
            return ReadStatus::Failed;
        }
        if (n == 0) {
            return ReadStatus::Read;
        }
        out.insert(out.end(), buffer, buffer + n);
        if (out.size() > limit) {
            return ReadStatus::TooLarge;
        }
    }
}

// Where the chain of symbolic links from `path` ends (`path` itself when it is no link); false for a
// loop or a link that cannot be read. A relative link is taken from its own folder.
bool FollowLinks(std::string path, std::string& end) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            end = path;
            return true;
        }
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof target) {
            return false;
        }
        std::string next(target, static_cast<std::size_t>(n));
        if (next.front() != '/' && path.find('/') != std::string::npos) {
            next = FolderOf(path) + "/" + next;
        }
        path = next;
    }
    return false;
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

ReadStatus ReadWholeFileStatus(const char* path, std::vector<unsigned char>& out, int& error,
                               std::size_t limit) {
    out.clear();
    error = 0;
    if (path == nullptr) {
        error = EINVAL;
        return ReadStatus::Failed;
    }
    // Opened without waiting: a named pipe would otherwise hold the open until something writes to it.
    const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    const ReadStatus status = ReadOpenFile(fd, out, error, limit);
    ::close(fd);
    if (status != ReadStatus::Read) {
        out.clear();
    }
    return status;
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    int error = 0;
    return ReadWholeFileStatus(path, out, error) == ReadStatus::Read;
}

std::string WriteTargetPath(const char* path) {
    const std::string named = ResolvePath(path);
    std::string end;
    if (!FollowLinks(named, end) || end == named) {
        return named;
    }
    struct stat st {};
    if (::stat(end.c_str(), &st) == 0) {
        return S_ISREG(st.st_mode) ? end : named;
    }
    return errno == ENOENT && ::stat(FolderOf(end).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? end : named;
}

bool WriteFileAtomic(const char* path, const void* data, std::size_t size) {
    const std::string target = WriteTargetPath(path);
    const std::string temp = target + ".tmp";
    // A temporary file left by a killed run is never written through: it may not be ours to open, or be
    // a link to another file. A folder in its place stays and fails the write.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size);
    // On disk before the rename, so that the new name never stands for an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(target);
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
