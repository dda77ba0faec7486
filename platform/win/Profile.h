#pragma once
// Profile (ini) files. Texts passed in and out are UTF-8. A file is read as UTF-8
// when it is valid UTF-8 and as code page 936 otherwise, and keeps its encoding and
// line ends when written back. Section and key names compare without regard to
// ASCII case, as on Windows.

#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

// A null section lists the section names, a null key the key names of a section
// (each NUL-terminated, the list ended by a second NUL). Returns the number of
// characters copied without the terminator; texts are cut to fit.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
// The value read as a decimal integer (leading blanks and sign allowed; digits up
// to the first non-digit), the default when the key is missing.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null key deletes the section, a null value deletes the key. The file is
// replaced atomically, so a failed write loses nothing.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

inline DWORD GetPrivateProfileString(LPCSTR s, LPCSTR k, LPCSTR d, LPSTR b, DWORD n, LPCSTR f) {
  return GetPrivateProfileStringA(s, k, d, b, n, f);
}
inline UINT GetPrivateProfileInt(LPCSTR s, LPCSTR k, INT d, LPCSTR f) {
  return GetPrivateProfileIntA(s, k, d, f);
}
inline BOOL WritePrivateProfileString(LPCSTR s, LPCSTR k, LPCSTR v, LPCSTR f) {
  return WritePrivateProfileStringA(s, k, v, f);
}

// The same operations with std::string for code of our own.
std::string ReadProfileText(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& defaultText);
int ReadProfileInt(const std::string& file, const std::string& section, const std::string& key, int defaultValue);
std::vector<std::string> ReadProfileSections(const std::string& file);

// Replaces a file's bytes through a temporary file in the same folder and a rename,
// so that a failed write leaves the old file whole. Keeps the old file's mode; a
// link is followed to the file it names. errno tells why it failed.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);
