#pragma once
// Shell requests ("open" a file). Never through a shell: an internet shortcut (".url") is read and its
// web address handed to xdg-open as one argument; any other path is started only when it is an existing
// executable file. A missing or unusable file does nothing.
#include <functional>
#include <string>
#include <vector>

namespace os {

// True when a program was started.
bool ShellOpen(const char* path);

// Opens an http or https address in the desktop's browser; false for any other address.
bool OpenWebPage(const char* url);

// The web address of an internet shortcut file ([InternetShortcut] URL=...), empty when the file is
// missing or the address is not an http or https one.
std::string ReadInternetShortcut(const char* path);

// Tests and tools observe the programs that would start (argument vectors) instead of starting them;
// null restores process creation.
using SpawnHandler = std::function<bool(const std::vector<std::string>& argv)>;
void SetSpawnHandler(SpawnHandler handler);

}  // namespace os
