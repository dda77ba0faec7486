#pragma once
// Process-wide trace log: lines with time, module name and source position go to a
// day file "<base><yyyymmdd>.txt", standard output and standard error (the
// debugger output of the original). Code traces with two calls in a row, the
// position first, then the message; TRACE does both.

#include "platform/win/WinTypes.h"

inline constexpr int TRACE_TIME = 0x1;          // "%02d:%02d:%02d  "
inline constexpr int TRACE_BASENAME = 0x2;      // "%-16s:  "
inline constexpr int TRACE_POSITION = 0x4;      // source position
inline constexpr int TRACE_CRLF = 0x8;          // end the line with "\r\n"
inline constexpr int TRACE_SHORTNAME = 0x10;    // position as "name.ext" in 18 columns, else the path in 49
inline constexpr int TRACE_DEBUGGER = 0x10000;  // bare message to standard error
inline constexpr int TRACE_STDOUT = 0x20000;    // the line to standard output
inline constexpr int TRACE_VIEWER = 0x40000;    // the "TraceWin" viewer window: no such window here, skipped
inline constexpr int TRACE_FILE = 0x80000;      // append to the day file

// Opens the trace log once per process (a second call while open does nothing).
// The day file lies in `folder` (with or without a trailing separator); a null
// folder means the program's directory.
void TraceInit(const char* baseName, int flags, const char* viewerTitle, const char* folder = nullptr);
// Takes the trace lock and keeps it until the next TraceMessage on this thread.
void TracePosition(const char* file, int line);
void TraceMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TraceExit();
BOOL TraceIsOpen();

#define TRACE(...)                     \
  do {                                 \
    TracePosition(__FILE__, __LINE__); \
    TraceMessage(__VA_ARGS__);         \
  } while (0)
