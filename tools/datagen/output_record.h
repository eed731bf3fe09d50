#pragma once
// The generator's record of what it wrote into the working folder: one line per file, the hash of the
// bytes it wrote and the file's path. A file whose bytes no longer match its line was changed by someone
// else (the level editor, a person) and is left alone. Header-only, so that the data tests read the
// record by the same rules as the generator.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace datagen {

// In the working folder, beside the files it lists.
constexpr const char* kRecordName = ".datagen_record";

using OutputRecord = std::map<std::string, std::uint64_t>;  // '/'-separated relative path -> hash

// 64-bit FNV-1a: plenty to tell an edited file from the one written.
inline std::uint64_t ContentHash(const void* data, std::size_t size) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ p[i]) * 0x100000001B3ull;
    }
    return h;
}

inline std::string FormatRecord(const OutputRecord& record) {
    std::string text = "# What the data generator last wrote here; a file that differs is kept.\n";
    for (const auto& [path, hash] : record) {
        char line[24];
        std::snprintf(line, sizeof line, "%016llx ", static_cast<unsigned long long>(hash));
        text += line + path + "\n";
    }
    return text;
}

// Lines that are not "<16 hex digits> <path>" are skipped: a damaged record only makes the generator
// keep more files, never replace one.
inline OutputRecord ParseRecord(const std::string& text) {
    OutputRecord record;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 18 || line[16] != ' ') {
            continue;
        }
        std::uint64_t hash = 0;
        bool hex = true;
        for (int i = 0; i < 16 && hex; ++i) {
            const char c = line[static_cast<std::size_t>(i)];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            hex = digit >= 0;
            hash = hash << 4 | static_cast<std::uint64_t>(hex ? digit : 0);
        }
        if (hex) {
            record[line.substr(17)] = hash;
        }
    }
    return record;
}

}  // namespace datagen
