#pragma once
// PellComm: finds the machine name and network-card address of lab PCs with
// NetBIOS node-status queries (UDP port 137), and keeps a simple text log beside
// the calling program.
//
// Machine names are handed out as they travel on the wire (code page 936, at most
// 15 bytes); convert them with GbkToUtf8 for display. Card addresses are 12
// upper-case hex digits without separators.

#include "platform/win/WinTypes.h"

#if defined(PELLCOMM_BUILDING)
#define PELLCOMM_API __attribute__((visibility("default")))
#else
#define PELLCOMM_API
#endif

extern "C" {

// Called by NBT_GetMacAddress. `ip` is in network byte order.
//  - right after each query is sent: user is null, name and mac are null;
//  - once for each machine that answers: the caller's user value, the machine name
//    ("" when the answer has none) and the card address ("" when the answer has no
//    statistics). Both texts are valid during the call only.
// Return 0 to stop the scan, nonzero to go on.
typedef int (*NBTLOOKUPCALLBACK)(void* user, DWORD ip, const char* name, const char* mac);

// Queries every address from startIP to endIP (host byte order, both included).
// Returns endIP unchanged when the range is reversed or holds 256 or more
// addresses (at most 255 are scanned), -1 when the UDP socket cannot be created or bound, 0 when the socket
// library cannot be started, and 0 when the scan ends (one second after the last
// query without anything more to read, or when the callback returned 0).
PELLCOMM_API int NBT_GetMacAddress(DWORD startIP, DWORD endIP, NBTLOOKUPCALLBACK callback, void* user);

// Asks one host (dotted address or a name, first address of the name) for its
// machine name and card address. TRUE when it answered within about one second.
// *outIP holds the host's address in host byte order while the call runs and, when
// an answer came, the answering address in network byte order. outName (16 bytes)
// may be null; outMac receives 13 bytes.
PELLCOMM_API BOOL NBT_GetMachineInfo(const char* host, DWORD* outIP, char* outName, char* outMac);

// Destination port of the queries (137 unless changed). 0 restores the default;
// without a call the environment variable ROOK_NBT_PORT may set it. Returns the
// port in force before the call. Tests and the demo point it at responders that
// need no privileges.
PELLCOMM_API WORD NBT_SetQueryPort(WORD port);

// Log file <program directory><name>.log, one line per call:
// "yyyy/mm/dd  hh:mm:ss  <message>[<tag>]" and CR LF. An empty name turns logging
// off. Tag and name are cut to 255 bytes. Returns 0.
PELLCOMM_API int BeginPellLog(const char* tag, const char* name);
// printf-style; the message is cut to fit a 9216-byte line. A file that cannot be
// opened is skipped silently.
PELLCOMM_API void PellLogFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
PELLCOMM_API void EndPellLog();

}  // extern "C"
