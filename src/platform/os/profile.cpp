#include "platform/os/profile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "platform/os/paths.h"

namespace os {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 128) {
            c = static_cast<char>(std::tolower(u));
        }
    }
    return out;
}

// One UTF-16 unit in the game's single-byte code page (Windows-1251): ASCII as it is, Cyrillic to its
// byte, anything else '?'.
char ToCodePage(std::uint32_t unit) {
    if (unit < 0x80) {
        return static_cast<char>(unit);
    }
    if (unit >= 0x410 && unit <= 0x44F) {
        return static_cast<char>(0xC0 + (unit - 0x410));
    }
    if (unit == 0x401 || unit == 0x451) {
        return static_cast<char>(unit == 0x401 ? 0xA8 : 0xB8);
    }
    return '?';
}

// The file as single-byte text: a UTF-16LE file (byte-order mark FF FE) is converted, others stay as
// they are.
std::string ProfileText(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        return std::string(bytes.begin(), bytes.end());
    }
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(ToCodePage(bytes[i] | static_cast<std::uint32_t>(bytes[i + 1]) << 8));
    }
    return text;
}

// Sections by lower-case name, each with its keys by lower-case name and their values, trimmed and
// without one pair of outer quotes. Only the first section of a name and the first of a key in it count.
using ParsedFile = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

ParsedFile Parse(const std::vector<unsigned char>& bytes) {
    ParsedFile parsed;
    const std::string converted = ProfileText(bytes);
    std::string_view text(converted);
    std::unordered_map<std::string, std::string>* section = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines end in LF, CR LF or a lone CR.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            // The first section of this name is the one read; a later one of the same name is not.
            const auto [entry, first] = parsed.try_emplace(Lower(name));
            section = first ? &entry->second : nullptr;
            continue;
        }
        if (section == nullptr) {
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        std::string_view v = Trim(line.substr(eq + 1));
        if (v.size() >= 2 &&
            ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
            v = v.substr(1, v.size() - 2);
        }
        section->emplace(Lower(Trim(line.substr(0, eq))), std::string(v));
    }
    return parsed;
}

// A file as last parsed, with what identifies that version of it on disk.
struct CachedFile {
    ino_t inode = 0;
    off_t size = -1;
    struct timespec modified {};
    ParsedFile parsed;
    std::uint64_t checked_in_batch = 0;
};

int g_batchDepth = 0;
// Numbers the outermost batches; 0 is never one.
std::uint64_t g_batch = 0;

// `file` parsed, parsed again only when its inode, size or modification time has changed: the game
// reads one key at a time, often dozens in one step. Null when the file cannot be read.
const ParsedFile* ReadParsed(const char* file) {
    static std::unordered_map<std::string, CachedFile> cache;
    // Resolving a name walks its folders; where it led last time is tried first.
    static std::unordered_map<std::string, std::string> resolved;
    std::string& path = resolved[BaseFolder() + '\n' + file];
    if (g_batchDepth > 0 && !path.empty()) {
        const auto seen = cache.find(path);
        if (seen != cache.end() && seen->second.checked_in_batch == g_batch) {
            return &seen->second.parsed;
        }
    }
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        path = ResolvePath(file);
        if (::stat(path.c_str(), &info) != 0) {
            cache.erase(path);
            return nullptr;
        }
    }
    CachedFile& entry = cache[path];
    if (entry.inode != info.st_ino || entry.size != info.st_size ||
        entry.modified.tv_sec != info.st_mtim.tv_sec || entry.modified.tv_nsec != info.st_mtim.tv_nsec) {
        std::vector<unsigned char> bytes;
        // By its own name: the resolved one may be relative to a relative base folder already.
        if (!ReadWholeFile(file, bytes)) {
            cache.erase(path);
            return nullptr;
        }
        entry.parsed = Parse(bytes);
        entry.inode = info.st_ino;
        entry.size = info.st_size;
        entry.modified = info.st_mtim;
    }
    entry.checked_in_batch = g_batchDepth > 0 ? g_batch : 0;
    return &entry.parsed;
}

// Finds the raw value of section/key; false when the file, section or key is missing.
bool FindValue(const char* section, const char* key, const char* file, std::string& value) {
    if (file == nullptr || section == nullptr || key == nullptr) {
        return false;
    }
    const ParsedFile* parsed = ReadParsed(file);
    if (parsed == nullptr) {
        return false;
    }
    const auto s = parsed->find(Lower(section));
    if (s == parsed->end()) {
        return false;
    }
    const auto k = s->second.find(Lower(key));
    if (k == s->second.end()) {
        return false;
    }
    value = k->second;
    return true;
}

}  // namespace

ProfileBatch::ProfileBatch() {
    if (g_batchDepth++ == 0) {
        ++g_batch;
    }
}

ProfileBatch::~ProfileBatch() {
    --g_batchDepth;
}

std::size_t GetProfileString(const char* section, const char* key, const char* fallback, char* out,
                             std::size_t size, const char* file) {
    if (out == nullptr || size == 0) {
        return 0;
    }
    std::string value;
    if (!FindValue(section, key, file, value)) {
        // The default loses its trailing blanks, as with the Windows function.
        value = fallback != nullptr ? fallback : "";
        value.erase(value.find_last_not_of(" \t") + 1);
    }
    std::size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return n;
}

std::uint32_t GetProfileInt(const char* section, const char* key, int fallback, const char* file) {
    std::string value;
    // An empty value counts as missing, as with the Windows function.
    if (!FindValue(section, key, file, value) || value.empty()) {
        return static_cast<std::uint32_t>(fallback);
    }
    const char* p = value.c_str();
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    std::uint32_t result = 0;
    while (*p >= '0' && *p <= '9') {
        result = result * 10u + static_cast<std::uint32_t>(*p - '0');
        ++p;
    }
    return negative ? 0u - result : result;
}

}  // namespace os
