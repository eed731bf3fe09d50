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

}  // namespace os
