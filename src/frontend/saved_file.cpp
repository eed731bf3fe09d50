#include "frontend/saved_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "app/game_app.h"
#include "platform/os/paths.h"

namespace {

// What the last load of a file found that its next save must keep.
enum class KeepAside { Copy, Rename };

// Resolved paths of the files to keep aside at their next save.
std::map<std::string, KeepAside>& FilesToKeep() {
    static std::map<std::string, KeepAside> files;
    return files;
}

// The first of path.damaged, path.damaged.1, ... that does not exist; empty when all are taken.
std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged";
    if (!os::FileExists(base.c_str()) && !os::FolderExists(base.c_str())) {
        return base;
    }
    for (int n = 1; n < 1000; ++n) {
        const std::string name = base + "." + std::to_string(n);
        if (!os::FileExists(name.c_str()) && !os::FolderExists(name.c_str())) {
            return name;
        }
    }
    return {};
}

// A file that was read is copied: should the save then fail, it still stands where it was. One that
// cannot be read is moved, which needs no reading.
bool KeepFileAside(const std::string& path, KeepAside how) {
    std::vector<unsigned char> old_bytes;
    if (how == KeepAside::Copy) {
        int error = 0;
        switch (os::ReadWholeFileStatus(path.c_str(), old_bytes, error)) {
            case os::ReadStatus::Missing:
                return true;
            case os::ReadStatus::Failed:
                how = KeepAside::Rename;
                break;
            case os::ReadStatus::Read:
                break;
        }
    }
    const std::string aside = FreeDamagedName(path);
    bool kept = !aside.empty();
    if (kept && how == KeepAside::Copy) {
        kept = os::WriteFileAtomic(aside.c_str(), old_bytes.data(), old_bytes.size());
    } else if (kept && std::rename(path.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT) {
            return true;  // gone since: nothing left to keep
        }
        kept = false;
    }
    if (!kept) {
        std::fprintf(stderr, "saved files: %s cannot be kept aside; not replaced\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "saved files: %s was %s; kept as %s\n", path.c_str(),
                 how == KeepAside::Copy ? "damaged" : "unreadable", aside.c_str());
    return true;
}

}  // namespace

std::string SaveFolderPath(const char* name) {
    return std::string(g_gameApp.save_folder) + name;
}

bool ReadSavedFile(const std::string& path, std::vector<unsigned char>& bytes) {
    const std::string resolved = os::ResolvePath(path.c_str());
    int error = 0;
    switch (os::ReadWholeFileStatus(resolved.c_str(), bytes, error)) {
        case os::ReadStatus::Read:
            return true;
        case os::ReadStatus::Missing:
            FilesToKeep().erase(resolved);
            return false;
        case os::ReadStatus::Failed:
            break;
    }
    auto found = FilesToKeep().find(resolved);
    if (found == FilesToKeep().end() || found->second != KeepAside::Rename) {
        std::fprintf(stderr,
                     "saved files: %s cannot be read (%s); the game goes on without it and keeps it "
                     "aside at the next save\n",
                     resolved.c_str(), std::strerror(error));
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
    }
    return os::WriteFileAtomic(resolved.c_str(), bytes.data(), bytes.size());
}
