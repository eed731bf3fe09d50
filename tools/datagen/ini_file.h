#pragma once
// An INI file composed in order, section by section, and written the way the game's profile reader
// expects it: CRLF lines, values that need their outer spaces kept are quoted, colours as decimal ARGB.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

enum class IniEncoding {
    Ascii,        // the English files
    Windows1251,  // the Russian files: the text is composed in UTF-8 and converted when written
};

class IniFile {
public:
    void Section(std::string_view name);
    void Comment(std::string_view text);
    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, std::int64_t value);
    // The profile reader takes decimal integers only, so a colour is written in decimal with its hex form
    // in a comment above it.
    void SetColour(std::string_view key, std::uint32_t argb);
    // prefix + first, prefix + (first + 1), ... for every value, in order, without gaps.
    void SetList(std::string_view prefix, int first, const std::vector<std::string>& values);

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// UTF-8 to Windows-1251 for the characters the game's font knows: ASCII and the Russian alphabet with its
// two forms of yo. Throws std::runtime_error on anything else, so a stray character cannot slip into a file.
std::string ToWindows1251(std::string_view utf8);

// Writes data/<name> below the working folder; throws when the text does not fit the encoding.
void WriteIniFile(const std::string& root, const std::string& name, const IniFile& file,
                  IniEncoding encoding);

}  // namespace datagen
