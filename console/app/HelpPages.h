#pragma once
// The console's help pages: each is written as an HTML file into the console's
// private temporary folder and shown in the help-page viewer.

#include "platform/win/WinTypes.h"

#include <string>

// "%s" of the format replaced in order by the arguments (a '%' elsewhere stays).
std::string FormatHelpPage(const std::string& format, const std::string& a, const std::string& b, const std::string& c,
                           const std::string& d);

// The console's own temporary folder (made once, mode 0700, with a trailing
// '/'); empty when it cannot be made.
std::string GetHelpFolder();
// Removes the folder and the pages in it (at exit).
void RemoveHelpFolder();

// Writes a page; the file's path, or empty when it could not be written.
std::string WriteHelpPage(const char* fileFormat, const char* titleFormat, UINT bodyId);
