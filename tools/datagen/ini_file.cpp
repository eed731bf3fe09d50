#include "ini_file.h"

#include <cstdio>
#include <stdexcept>

#include "output.h"

namespace datagen {
namespace {

bool NeedsQuotes(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    const auto is_space = [](char c) { return c == ' ' || c == '\t'; };
    // The reader trims outer blanks and strips one pair of outer quotes: a value that has either must be
    // quoted to survive.
    const bool quoted = value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                              (value.front() == '\'' && value.back() == '\''));
    return is_space(value.front()) || is_space(value.back()) || quoted;
}

void CheckLine(std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            throw std::runtime_error("INI value or key with a line break: " + std::string(text));
        }
    }
}

}  // namespace

void IniFile::Section(std::string_view name) {
    CheckLine(name);
    if (!text_.empty()) {
        text_ += "\r\n";
    }
    text_ += "[";
    text_ += name;
    text_ += "]\r\n";
}

void IniFile::Comment(std::string_view text) {
    CheckLine(text);
    text_ += "; ";
    text_ += text;
    text_ += "\r\n";
}

void IniFile::Set(std::string_view key, std::string_view value) {
    CheckLine(key);
    CheckLine(value);
    text_ += key;
    text_ += " = ";
    if (NeedsQuotes(value)) {
        text_ += '"';
        text_ += value;
        text_ += '"';
    } else {
        text_ += value;
    }
    text_ += "\r\n";
}

void IniFile::Set(std::string_view key, std::int64_t value) {
    Set(key, std::to_string(value));
}

void IniFile::SetColour(std::string_view key, std::uint32_t argb) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(argb));
    Comment(std::string(key) + ": " + hex);
    Set(key, static_cast<std::int64_t>(argb));
}

void IniFile::SetList(std::string_view prefix, int first, const std::vector<std::string>& values) {
    int n = first;
    for (const std::string& value : values) {
        Set(std::string(prefix) + std::to_string(n++), value);
    }
}

std::string ToWindows1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char>(b0);
            ++i;
            continue;
        }
        if ((b0 & 0xE0) != 0xC0 || i + 1 >= utf8.size() ||
            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80) {
            throw std::runtime_error("not a two-byte UTF-8 character in: " + std::string(utf8));
        }
        const unsigned code = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        i += 2;
        if (code >= 0x410 && code <= 0x44F) {
            out += static_cast<char>(0xC0 + (code - 0x410));
        } else if (code == 0x401) {
            out += static_cast<char>(0xA8);
        } else if (code == 0x451) {
            out += static_cast<char>(0xB8);
        } else {
            throw std::runtime_error("character outside the game's alphabet in: " + std::string(utf8));
        }
    }
    return out;
}

void WriteIniFile(const std::string& root, const std::string& name, const IniFile& file,
                  IniEncoding encoding) {
    std::string bytes;
    if (encoding == IniEncoding::Windows1251) {
        bytes = ToWindows1251(file.Text());
    } else {
        for (char c : file.Text()) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                throw std::runtime_error(name + " must be plain ASCII");
            }
        }
        bytes = file.Text();
    }
    WriteText(root, "data/" + name, bytes);
}

}  // namespace datagen
