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
// What reading a whole file found. Only a file that does not exist is Missing; any other failure to open
// or read it (no permission, an I/O error, a folder in its place) is Failed.
enum class ReadStatus { Read, Missing, Failed };
// Reads a whole file; `error` receives the errno of a failure.
ReadStatus ReadWholeFileStatus(const char* path, std::vector<unsigned char>& out, int& error);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out);
// Writes a fresh temporary file beside `path` (one left by a killed run is removed first), flushes it to
// disk, renames it over the old one and flushes the folder, so that neither a failed write nor a power
// cut destroys what was saved before.
bool WriteFileAtomic(const char* path, const void* data, std::size_t size);

// Names (not paths) of the regular files in `folder` whose name ends with `suffix` (case-insensitive;
// empty matches all), sorted case-insensitively.
std::vector<std::string> FindFiles(const char* folder, const char* suffix);

// The user's data folder ($XDG_DATA_HOME or ~/.local/share), without a closing separator.
std::string UserDataFolder();

}  // namespace os
