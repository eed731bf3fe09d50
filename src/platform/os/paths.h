#pragma once
// Paths and files. The game writes its paths Windows-style ("data\levels.ini", "graphics//models//x.x");
// these functions turn the separators into '/', fold repeated ones and, when the exact name does not
// exist, fall back to a case-insensitive match of each component. Relative paths are taken from the
// base folder (the process's working folder unless a test or tool sets another).
#include <cstdio>
#include <string>
#include <vector>

namespace os {

// The folder that relative paths start from; empty means the working folder.
void SetBaseFolder(const std::string& folder);
const std::string& BaseFolder();

// Separators normalised, no lookup.
std::string NormalizePath(const char* path);
// The path as it exists on disk (case-insensitive fallback), or the normalised path when nothing matches.
std::string ResolvePath(const char* path);

bool FileExists(const char* path);
bool FolderExists(const char* path);
bool IsExecutableFile(const char* path);
std::FILE* OpenFile(const char* path, const char* mode);
// Creates one folder; true when it exists afterwards.
bool CreateFolder(const char* path);
// What reading a whole file found. Only a file that does not exist is Missing. Only regular files are
// read: a folder, a named pipe or a device in its place is NotRegular (opened without waiting for a
// writer, never read). One with more bytes than the reader's limit is TooLarge. Any other failure to open
// or read it (no permission, an I/O error) is Failed.
enum class ReadStatus { Read, Missing, Failed, NotRegular, TooLarge };
inline constexpr std::size_t kNoReadLimit = static_cast<std::size_t>(-1);
// Reads a whole file of at most `limit` bytes; `error` receives the errno of Missing and Failed, else 0.
ReadStatus ReadWholeFileStatus(const char* path, std::vector<unsigned char>& out, int& error,
                               std::size_t limit = kNoReadLimit);
// Reads a whole regular file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out);
// The file a write of `path` replaces: where a chain of symbolic links from `path` ends, when that is a
// regular file or a file not there yet in an existing folder; otherwise `path` itself (a link to a
// device, a folder or nowhere is replaced, never written through).
std::string WriteTargetPath(const char* path);
// Writes a fresh temporary file beside the write target of `path` (one left by a killed run is removed
// first), flushes it to disk, renames it over the target and flushes the folder, so that neither a failed
// write nor a power cut destroys what was saved before, and a link to the file stays a link.
bool WriteFileAtomic(const char* path, const void* data, std::size_t size);

// Names (not paths) of the regular files in `folder` whose name ends with `suffix` (case-insensitive;
// empty matches all), sorted case-insensitively.
std::vector<std::string> FindFiles(const char* folder, const char* suffix);

// The user's data folder ($XDG_DATA_HOME or ~/.local/share), without a closing separator.
std::string UserDataFolder();

}  // namespace os
