#pragma once
// For readers that only take a path: the fuzz input written to one file per process, rewritten per run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

// The path of the written file, or null when it could not be written.
inline const char* WriteInputFile(const char* suffix, const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/korvalinth_fuzz_" + std::to_string(getpid()) + suffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return nullptr;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written ? path.c_str() : nullptr;
}

}  // namespace fuzz
