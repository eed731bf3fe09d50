#pragma once
// Profile (INI) files read with the semantics of the Windows profile functions: sections and keys match
// case-insensitively, the first match wins, values are trimmed and lose one pair of outer quotes.
#include <cstddef>
#include <cstdint>

namespace os {

// Copies the value (or `fallback` when the file, section or key is missing) into `out`, truncated to
// `size` - 1 characters and always terminated. Returns the number of characters copied.
std::size_t GetProfileString(const char* section, const char* key, const char* fallback, char* out,
                             std::size_t size, const char* file);

// Parses the value like GetPrivateProfileInt: optional sign, decimal digits, taken as an unsigned 32-bit
// value; `fallback` when the key is missing, 0 when the value does not start with a number.
std::uint32_t GetProfileInt(const char* section, const char* key, int fallback, const char* file);

// While one lives (they nest), each file is looked at on disk at most once and later reads take the
// values parsed then: the game reads dozens of keys a frame, and a burst alone reads ten. A file changed
// meanwhile is seen by the first read after the outermost batch ends.
class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
};

}  // namespace os
