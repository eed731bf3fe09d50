#include "platform/os/folders.h"

#include <sys/stat.h>

#include "platform/os/paths.h"

namespace os {
namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool CreateFolderTree(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string partial;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) {
            next = path.size();
        }
        partial = path.substr(0, next);
        if (!partial.empty() && !IsFolder(partial)) {
            ::mkdir(partial.c_str(), 0755);
        }
        pos = next + 1;
    }
    return IsFolder(path);
}

std::string CreateSaveFolder(const char* maker, const char* product) {
    std::string folder = UserDataFolder();
    if (folder.empty()) {
        return folder;
    }
    CreateFolderTree(folder);
    folder += "/";
    folder += maker;
    CreateFolderTree(folder);
    folder += "/";
    folder += product;
    CreateFolderTree(folder);
    folder += "/";
    return folder;
}

}  // namespace os
