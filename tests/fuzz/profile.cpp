// Feeds arbitrary text to the INI reader as a profile file. The first line names a section and a key
// ("section=key") so that lookups reach the keys the input holds; values must come back terminated and
// within their slot whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/os/profile.h"
#include "temp_file.h"

namespace {

void Lookup(const std::string& section, const std::string& key, const char* file) {
    for (std::size_t size : {std::size_t(1), std::size_t(4), std::size_t(100), std::size_t(255)}) {
        char slot[256];
        std::memset(slot, 0x7F, sizeof slot);
        const std::size_t n = os::GetProfileString(section.c_str(), key.c_str(), "xxx", slot, size, file);
        // A zero inside a value shortens the string the game sees, never the count or the slot.
        if (n >= size || slot[n] != '\0' || std::strlen(slot) > n || slot[size] != 0x7F) {
            std::abort();
        }
    }
    os::GetProfileInt(section.c_str(), key.c_str(), -1, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = fuzz::WriteInputFile(".ini", data, size);
    if (path == nullptr) {
        return 0;
    }

    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view first = text.substr(0, text.find('\n'));
    const std::size_t eq = first.find('=');
    std::string section(first.substr(0, eq));
    std::string key(eq == std::string_view::npos ? "" : first.substr(eq + 1));
    // Names stop at an embedded zero, as they would in the game's own strings.
    section = section.c_str();
    key = key.c_str();
    Lookup(section, key, path);
    Lookup("general", "delay_after_level", path);
    Lookup("", "", path);
    return 0;
}
