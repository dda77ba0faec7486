#pragma once
// Users' photos: the folder "Pic" beside the program, one file a user named
// after the logon name. A name becomes a file name only when it is one plain
// name (GBK-representable, no separator, no NUL or control character, not "."
// or ".."), so the file stays inside the folder. Photos are written as
// "<name>.JPG"; an older photo stored as "<name>.JPEG" is found as well.

#include <string>

// The folder (with a trailing '/').
std::string PhotoFolder();
// TRUE and the file's path for a safe name; FALSE with the reason otherwise.
bool PhotoPathOf(const std::string& folder, const std::string& name, std::string* path, std::string* reason);
// The existing photo of a name ("" when none).
std::string FindPhoto(const std::string& folder, const std::string& name);
// Copies the photo of `from` to `to` (replacing it); TRUE when copied. A
// missing photo is no failure of the caller's operation (FALSE, reason empty).
bool CarryPhotoOver(const std::string& folder, const std::string& from, const std::string& to, std::string* reason);
