#pragma once
// Paths and strings: splitting a path into its parts, looking a path up,
// counted copies and the conversion to UTF-16 texts.

#include "platform/win/WinTypes.h"

inline constexpr int PATH_DRIVE = 1;
inline constexpr int PATH_DIR = 2;
inline constexpr int PATH_FNAME = 4;
inline constexpr int PATH_EXT = 8;
// The longest path the helpers take.
inline constexpr int kMaxPathChars = 259;

// Writes the chosen parts of a path, in the order drive ("C:"), folder (with
// its leading and trailing separator), file name, extension (with its dot);
// both '\' and '/' separate folders. The output (at least 260 bytes) may be
// the path's own buffer.
void GetPathParts(const char* path, int parts, char* output);
// Whether the path names a folder (wantDirectory) or a file that exists.
BOOL PathExists(const char* path, BOOL wantDirectory);
// Count -1: the whole source with its terminator, returning the position
// after it; 0: nothing, returning the destination; n: at most n bytes, the
// rest of n zero-filled (no terminator when the source is n or longer).
char* CopyStringN(char* destination, const char* source, int count);
// The text (UTF-8, the program's code page) into a UTF-16 buffer of `length`
// units (-1: the text's length + 1); unit length - 1 is always a terminator.
void AnsiToWide(char16_t* wide, const char* ansi, int length);
void AnsiToWideIfSet(char16_t* wide, const char* ansi, int length);
