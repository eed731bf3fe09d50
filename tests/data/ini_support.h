#pragma once
// Reading the generated INI files in tests: through the game's own profile reader where the game reads
// a key, and as a plain list of sections and keys where a test must see everything a file holds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace initest {

std::string DataPath(const std::string& name);

// The value as the game reads it (trimmed, outer quotes removed), or "xxx" when the key is absent.
std::string ReadText(const std::string& file, const char* section, const std::string& key);
bool HasKey(const std::string& file, const char* section, const std::string& key);
// The integer as the game reads it; the test fails when the key is missing.
std::uint32_t ReadInt(const std::string& file, const char* section, const std::string& key);

struct RawSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // in file order, values as the game reads them
};
std::vector<RawSection> ReadRaw(const std::string& file);
std::vector<unsigned char> ReadBytes(const std::string& file);

// Width in the bitmap font, unscaled; characters the font lacks count 0 (they are reported elsewhere).
float TextWidth(const std::string& text);

}  // namespace initest
