#pragma once
// The day-file log: one file per calendar day, "<base><yyyymmdd>.log", each line
// "yyyy/mm/dd  hh:mm:ss  message". A base name without a directory part lies in
// the program's directory. Separate from the trace log.

#include "platform/win/WinTypes.h"

inline constexpr DWORD LOG_CRLF = 0x0001;      // end each line with CR LF
inline constexpr DWORD LOG_TO_FILE = 0x10000;  // write the line to the day file

// Before the first LogWrite; a null base keeps "logfile". The base is cut to 255
// characters. A second call replaces base and flags.
void LogInit(LPCSTR base, DWORD flags);
// After the last LogWrite; later writes are ignored.
void LogExit();
// One line; a message longer than the line buffer (9216 bytes) is cut. Failures
// are not reported; writes before LogInit or after LogExit are ignored.
void LogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));
