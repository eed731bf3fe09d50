#include "frontend/saved_file.h"

#include <cstdio>
#include <set>

#include "app/game_app.h"
#include "platform/os/paths.h"

namespace {

// Resolved paths of the files whose last load found them damaged.
std::set<std::string>& DamagedFiles() {
    static std::set<std::string> files;
    return files;
}

// The first of path.damaged, path.damaged.1, ... that does not exist; empty when all are taken.
std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged";
    if (!os::FileExists(base.c_str())) {
        return base;
    }
    for (int n = 1; n < 1000; ++n) {
        const std::string name = base + "." + std::to_string(n);
        if (!os::FileExists(name.c_str())) {
            return name;
        }
    }
    return {};
}

bool KeepDamagedFileAside(const std::string& path) {
    auto found = DamagedFiles().find(path);
    if (found == DamagedFiles().end()) {
        return true;
    }
    // Copied rather than renamed: should the save then fail, the old file still stands where it was.
    std::vector<unsigned char> old_bytes;
    if (!os::ReadWholeFile(path.c_str(), old_bytes)) {
        DamagedFiles().erase(found);
        return true;
    }
    const std::string aside = FreeDamagedName(path);
    if (aside.empty() || !os::WriteFileAtomic(aside.c_str(), old_bytes.data(), old_bytes.size())) {
        std::fprintf(stderr, "saved files: %s is damaged and cannot be kept aside; not replaced\n",
                     path.c_str());
        return false;
    }
    std::fprintf(stderr, "saved files: %s was damaged; kept as %s\n", path.c_str(), aside.c_str());
    DamagedFiles().erase(found);
    return true;
}

}  // namespace

std::string SaveFolderPath(const char* name) {
    return std::string(g_gameApp.save_folder) + name;
}

void NoteSavedFileLoaded(const std::string& path, bool damaged) {
    const std::string resolved = os::ResolvePath(path.c_str());
    if (damaged) {
        DamagedFiles().insert(resolved);
    } else {
        DamagedFiles().erase(resolved);
    }
}

bool WriteSavedFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string resolved = os::ResolvePath(path.c_str());
    return KeepDamagedFileAside(resolved) &&
           os::WriteFileAtomic(resolved.c_str(), bytes.data(), bytes.size());
}
