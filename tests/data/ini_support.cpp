#include "ini_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/glyph_table.h"
#include "platform/os/profile.h"

namespace initest {

std::string DataPath(const std::string& name) {
    return std::string(KORVALINTH_GAME_DIR) + "/data/" + name;
}

std::string ReadText(const std::string& file, const char* section, const std::string& key) {
    char buffer[256];
    os::GetProfileString(section, key.c_str(), "xxx", buffer, sizeof buffer, DataPath(file).c_str());
    return buffer;
}

bool HasKey(const std::string& file, const char* section, const std::string& key) {
    char a[256];
    char b[256];
    const std::string path = DataPath(file);
    os::GetProfileString(section, key.c_str(), "\x01", a, sizeof a, path.c_str());
    os::GetProfileString(section, key.c_str(), "\x02", b, sizeof b, path.c_str());
    return std::string(a) == b;
}

std::uint32_t ReadInt(const std::string& file, const char* section, const std::string& key) {
    EXPECT_TRUE(HasKey(file, section, key)) << file << " [" << section << "] " << key << " is missing";
    return os::GetProfileInt(section, key.c_str(), 0, DataPath(file).c_str());
}

std::vector<unsigned char> ReadBytes(const std::string& file) {
    std::ifstream in(DataPath(file), std::ios::binary);
    EXPECT_TRUE(in.good()) << file << " was not written";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<RawSection> ReadRaw(const std::string& file) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    const auto trim = [](std::string s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) {
            s.pop_back();
        }
        std::size_t start = s.find_first_not_of(" \t");
        return start == std::string::npos ? std::string() : s.substr(start);
    };
    std::vector<RawSection> sections;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line[0] == '[') {
            sections.push_back({line.substr(1, line.find(']') - 1), {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || sections.empty()) {
            ADD_FAILURE() << file << ": stray line " << line;
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        // The value exactly as the game's reader returns it.
        sections.back().keys.emplace_back(key, ReadText(file, sections.back().name.c_str(), key));
    }
    return sections;
}

float TextWidth(const std::string& text) {
    float width = 0;
    for (char c : text) {
        if (const engine::BitmapGlyph* glyph = engine::FindBitmapGlyph(c)) {
            width += static_cast<float>(glyph->width);
        }
    }
    return width;
}

}  // namespace initest
