#pragma once
// The single-instance lock: an exclusive flock on a file named after the game in the user's runtime
// folder (or the save folder when there is none). The lock lives as long as the object.
#include <string>

namespace os {

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    // Takes the lock called `name` in the runtime folder, else in `fallback_folder`, else in /tmp (named
    // for the user there). False only when another process holds it: when no lock file can be made at
    // all the game still runs, unguarded, rather than refusing to start.
    bool Acquire(const char* name, const std::string& fallback_folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// $XDG_RUNTIME_DIR when it names an existing folder, else empty.
std::string RuntimeFolder();

}  // namespace os
