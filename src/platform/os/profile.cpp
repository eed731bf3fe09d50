#include "platform/os/profile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x < 128 && y < 128 && std::tolower(x) != std::tolower(y)) {
            return false;
        }
        if ((x >= 128 || y >= 128) && x != y) {
            return false;
        }
    }
    return true;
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

// Finds the raw value of section/key; false when the file, section or key is missing.
bool FindValue(const char* section, const char* key, const char* file, std::string& value) {
    std::vector<unsigned char> bytes;
    if (file == nullptr || section == nullptr || key == nullptr || !ReadWholeFile(file, bytes)) {
        return false;
    }
    const std::string converted = ProfileText(bytes);
    std::string_view text(converted);
    bool in_section = false;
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
            if (in_section) {
                return false;
            }
            in_section = EqualNoCase(name, section);
            continue;
        }
        if (!in_section) {
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        if (EqualNoCase(Trim(line.substr(0, eq)), key)) {
            std::string_view v = Trim(line.substr(eq + 1));
            if (v.size() >= 2 &&
                ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
                v = v.substr(1, v.size() - 2);
            }
            value.assign(v);
            return true;
        }
    }
    return false;
}

}  // namespace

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
