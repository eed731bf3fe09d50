#pragma once
// Reading and writing the game's saved files (settings, high scores). Only a file that does not exist
// counts as absent. Only a regular file of a few kilobytes is read: anything else (a named pipe, a
// device, a folder, a file far larger than the game writes) counts as unreadable. A file that its last
// load found damaged is copied aside (name.damaged, name.damaged.1, ...) before the next save replaces
// it, and one that could not be read at all, or anything but a file standing in its place, is moved
// there, so a saved file is never overwritten unseen. Every write goes through a temporary file, so a
// failed one leaves the old file whole; a saved file that is a link is written where the link leads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// `name` in the save folder.
std::string SaveFolderPath(const char* name);
// The bytes of `path`; false when there are none: the file does not exist, or it cannot be read, which
// is reported and makes its next save keep it aside.
bool ReadSavedFile(const std::string& path, std::vector<unsigned char>& bytes);
// Records what reading the bytes of `path` found: a damaged file is kept aside at its next save.
void NoteSavedFileLoaded(const std::string& path, bool damaged);
// Keeps a damaged or unreadable file aside, then replaces `path` with `bytes`; false, with the old file
// in place, when either fails.
bool WriteSavedFile(const std::string& path, const std::vector<unsigned char>& bytes);

// Little-endian reading and writing of the files' 32-bit values.
inline std::int32_t ReadInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline void AppendInt32(std::vector<unsigned char>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}
