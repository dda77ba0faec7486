#pragma once
// Small helpers of the network library, shared by the transport, the file
// transfer and the terminal's start-up.

#include "COMMON/net/NetRecords.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"

#include <string>

// Reads a string value of an open key into buffer (size in bytes, as the registry
// call takes it); on any failure copies defaultText instead. The result is always
// terminated within size. Returns 0.
LONG ReadRegString(HKEY key, LPCSTR valueName, LPSTR buffer, DWORD size, LPCSTR defaultText);
// Writes text as REG_SZ with its terminator: S_OK, or E_FAIL when the write fails.
HRESULT WriteRegString(HKEY key, LPCSTR valueName, LPCSTR text);

// n bytes from the operating system's random source; FALSE when it fails.
BOOL RandomBytes(BYTE* buffer, DWORD n);
// Appends two lower-case hexadecimal digits per byte.
void BytesToHex(const BYTE* bytes, DWORD n, std::string& text);
// An empty text (a buffer of at least 31 characters) becomes 30 random lower-case
// hexadecimal digits: TRUE. A text holding anything is left alone: FALSE. When no
// random bytes can be had the text stays empty and the result is FALSE.
BOOL EnsureRandomId(char* text);

// TRUE when the path names a directory afterwards, creating missing parents
// (split at the last '\' or '/').
BOOL CreateDirectoryTree(LPCSTR path);
// The running program's directory with a trailing separator, into out[MAX_PATH].
BOOL GetModuleDir(char* out);
// TRUE when the name (wildcards allowed in its last part) finds a file or folder;
// its find data goes to findData when that is not null.
BOOL FileExists(LPCSTR name, WIN32_FIND_DATAA* findData);

// Bounded formatting into a 3-byte buffer (two digits and the terminator) and into
// a MAX_PATH buffer. TRUE when the whole text fit; otherwise it is cut.
BOOL FormatHexByte(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
BOOL FormatPath(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Socket-library start-up (version 2.2); the caller calls WSACleanup at exit.
BOOL InitWinsock();

// The data block of a reply, and its release: the data is freed and the pointer
// cleared; the record itself stays the caller's.
BYTE* AllocReplyData(DWORD n);
void FreeReply(NETREPLY* reply);
