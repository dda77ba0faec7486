#pragma once
// Files, folders, the program directory and the computer name. Paths may use the
// Windows separator; every function here maps '\' to '/' before it touches the
// file system.

#include "platform/win/Time.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

// '\' -> '/'; nothing else changes.
std::string ToNativePath(std::string_view path);

// Folder of the running program with a trailing '/'. ROOK_PROGRAM_DIR or
// SetProgramDirectory replaces it (tests keep their files in temporary folders).
std::string GetProgramDirectory();
void SetProgramDirectory(std::string_view dir);
// With a null module the running program's full path (under the program directory
// override when one is set).
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// The machine's name as NetBIOS shows it: upper case, at most 15 characters.
// ROOK_COMPUTER_NAME replaces it. *size is the buffer size in, the length out.
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
std::string GetComputerNameText();

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// One folder; fails with ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND as on Windows.
BOOL CreateDirectoryA(LPCSTR path, LPVOID security);
// The folder and every missing parent; TRUE when it exists afterwards.
BOOL CreateDirectoryWithParents(std::string_view path);
DWORD GetFileAttributesA(LPCSTR path);
BOOL PathFileExists(std::string_view path);
BOOL PathIsDirectory(std::string_view path);
BOOL DeleteFileA(LPCSTR path);
BOOL RemoveDirectoryA(LPCSTR path);
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
BOOL MoveFileA(LPCSTR from, LPCSTR to);
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
// The user's temporary folder with a trailing '/' (TMPDIR, else /tmp/).
DWORD GetTempPathA(DWORD size, LPSTR buffer);

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[260];
  CHAR cAlternateFileName[14];
};
static_assert(sizeof(WIN32_FIND_DATAA) == 320);
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// Wildcards '*' and '?' in the last path component; names are returned as stored.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE find);
// Fills the find data of one file or folder; FALSE when it does not exist.
BOOL GetFindData(std::string_view path, WIN32_FIND_DATAA* data);
