#include "frontend/saved_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/os/paths.h"
#include "state/app_state.h"

namespace {

// Far above the largest file the game writes (the settings are 624 bytes, ten high-score rows of
// 99-character names 4080), and small enough to read at once whatever stands in the save folder.
constexpr std::size_t kSavedFileLimit = 64 * 1024;

// What the last load of a file found that its next save must keep.
enum class KeepAside { Copy, Rename };

// Resolved paths of the files to keep aside at their next save.
std::map<std::string, KeepAside>& FilesToKeep() {
    static std::map<std::string, KeepAside> files;
    return files;
}

// Anything by that name, a dangling link included.
bool Taken(const std::string& name) {
    struct stat st {};
    return ::lstat(os::ResolvePath(name.c_str()).c_str(), &st) == 0;
}

// The first of path.damaged, path.damaged.1, ... that does not exist; empty when all are taken.
std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged";
    if (!Taken(base)) {
        return base;
    }
    for (int n = 1; n < 1000; ++n) {
        const std::string name = base + "." + std::to_string(n);
        if (!Taken(name)) {
            return name;
        }
    }
    return {};
}

// Something other than a regular file stands where a save would put its file: a named pipe, a device
// or a folder, or a link the save replaces (one to any of those, a loop, one into a missing folder).
bool HeldByNonFile(const std::string& target) {
    struct stat st {};
    return ::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Keeps aside what a save of `path` would replace (through a link, the file it leads to), beside it. A
// file that was read is copied: should the save then fail, it still stands where it was. Anything that
// cannot be read is moved, which needs no reading, and so is anything but a regular file, which is never
// opened for the copy, so a named pipe or a device is moved as it stands.
bool KeepFileAside(const std::string& path, KeepAside how) {
    const std::string target = os::WriteTargetPath(path.c_str());
    std::vector<unsigned char> old_bytes;
    if (how == KeepAside::Copy) {
        int error = 0;
        switch (os::ReadWholeFileStatus(target.c_str(), old_bytes, error, kSavedFileLimit)) {
            case os::ReadStatus::Missing:
                return true;
            case os::ReadStatus::Read:
                break;
            case os::ReadStatus::Failed:
            case os::ReadStatus::NotRegular:
            case os::ReadStatus::TooLarge:
                how = KeepAside::Rename;
                break;
        }
    }
    const std::string aside = FreeDamagedName(target);
    bool kept = !aside.empty();
    if (kept && how == KeepAside::Copy) {
        kept = os::WriteFileAtomic(aside.c_str(), old_bytes.data(), old_bytes.size());
    } else if (kept && std::rename(target.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT) {
            return true;  // gone since: nothing left to keep
        }
        kept = false;
    }
    if (!kept) {
        std::fprintf(stderr, "saved files: %s cannot be kept aside; not replaced\n", target.c_str());
        return false;
    }
    std::fprintf(stderr, "saved files: %s was %s; kept as %s\n", target.c_str(),
                 how == KeepAside::Copy ? "damaged" : "unreadable", aside.c_str());
    return true;
}

std::string ReadFailure(os::ReadStatus status, int error) {
    switch (status) {
        case os::ReadStatus::NotRegular:
            return "not a regular file";
        case os::ReadStatus::TooLarge:
            return "larger than " + std::to_string(kSavedFileLimit) + " bytes";
        case os::ReadStatus::Read:
        case os::ReadStatus::Missing:
        case os::ReadStatus::Failed:
            break;
    }
    return std::strerror(error);
}

}  // namespace

std::string SaveFolderPath(const char* name) {
    return std::string(g_app.save_folder) + name;
}

bool ReadSavedFile(const std::string& path, std::vector<unsigned char>& bytes) {
    const std::string resolved = os::ResolvePath(path.c_str());
    int error = 0;
    const os::ReadStatus status = os::ReadWholeFileStatus(resolved.c_str(), bytes, error, kSavedFileLimit);
    if (status == os::ReadStatus::Read) {
        return true;
    }
    if (status == os::ReadStatus::Missing) {
        FilesToKeep().erase(resolved);
        return false;
    }
    auto found = FilesToKeep().find(resolved);
    if (found == FilesToKeep().end() || found->second != KeepAside::Rename) {
        std::fprintf(stderr,
                     "saved files: %s cannot be read (%s); the game goes on without it and keeps it "
                     "aside at the next save\n",
                     resolved.c_str(), ReadFailure(status, error).c_str());
    }
    FilesToKeep()[resolved] = KeepAside::Rename;
    return false;
}

void NoteSavedFileLoaded(const std::string& path, bool damaged) {
    const std::string resolved = os::ResolvePath(path.c_str());
    if (damaged) {
        FilesToKeep()[resolved] = KeepAside::Copy;
    } else {
        FilesToKeep().erase(resolved);
    }
}

bool WriteSavedFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string resolved = os::ResolvePath(path.c_str());
    auto found = FilesToKeep().find(resolved);
    if (found != FilesToKeep().end()) {
        if (!KeepFileAside(resolved, found->second)) {
            return false;
        }
        FilesToKeep().erase(found);
    } else if (HeldByNonFile(os::WriteTargetPath(resolved.c_str())) &&
               !KeepFileAside(resolved, KeepAside::Rename)) {
        return false;
    }
    return os::WriteFileAtomic(resolved.c_str(), bytes.data(), bytes.size());
}
