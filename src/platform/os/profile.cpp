#include "platform/os/profile.h"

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

// Finds the raw value of section/key; false when the file, section or key is missing.
bool FindValue(const char* section, const char* key, const char* file, std::string& value) {
    std::vector<unsigned char> bytes;
    if (file == nullptr || section == nullptr || key == nullptr || !ReadWholeFile(file, bytes)) {
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool in_section = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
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
        value = fallback != nullptr ? fallback : "";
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
