#pragma once
// Folder creation for the save folder.
#include <string>

namespace os {

// Creates `path` and every missing parent; true when the folder exists afterwards.
bool CreateFolderTree(const std::string& path);

// Builds "<user data folder>/<maker>/<product>/" (with the closing separator), creating each level.
// Errors are not reported: the path is returned as built, so later opens in it simply fail.
std::string CreateSaveFolder(const char* maker, const char* product);

}  // namespace os
