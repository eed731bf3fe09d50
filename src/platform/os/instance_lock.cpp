#include "platform/os/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace os {

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime == nullptr || runtime[0] != '/' || ::stat(runtime, &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::string();
    }
    return runtime;
}

bool InstanceLock::Acquire(const char* name, const std::string& fallback_folder) {
    Release();
    if (name == nullptr) {
        return true;
    }
    std::vector<std::string> paths;
    for (std::string folder : {RuntimeFolder(), fallback_folder}) {
        if (!folder.empty()) {
            if (folder.back() != '/') {
                folder.push_back('/');
            }
            paths.push_back(folder + name + ".lock");
        }
    }
    paths.push_back("/tmp/" + std::string(name) + "-" + std::to_string(::getuid()) + ".lock");
    for (const std::string& path : paths) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            continue;
        }
        // flock conflicts between open file descriptions, so a second lock in this process is refused
        // as well, and the kernel drops the lock when the process ends however it ends.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        return true;
    }
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace os
