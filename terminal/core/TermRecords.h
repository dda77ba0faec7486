#pragma once
// Wire records of the card terminal's own requests (module 0x2D). CARDUSER, the
// swipe itself, is shared with the console (COMMON/records/UserRecords.h). All
// little-endian; texts are NUL-terminated code page 936.

#include "COMMON/records/UserRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Request codes of the terminal.
inline constexpr DWORD TERM_EXCHANGE_VERSION = 0x2B0008;
inline constexpr DWORD TERM_REGISTER = 0x2D0001;
inline constexpr DWORD TERM_SWIPE = 0x2D0002;
inline constexpr DWORD TERM_RESERVATIONS = 0x2D0004;
inline constexpr DWORD TERM_CARD_WRITE_REPORT = 0x2D0005;
inline constexpr DWORD TERM_ROOM_SUMMARY = 0x2D0008;
inline constexpr DWORD TERM_SERVED_ROOMS = 0x2D000B;
inline constexpr DWORD TERM_ROOM_MACHINES = 0x220002;
inline constexpr DWORD TERM_USER_QUERY = 0x230001;
inline constexpr DWORD TERM_KEEP_ALIVE = 0x500000;
inline constexpr DWORD TERM_PUSH_ECHO = 0x2D0101;

// A failed send, as every request of the terminal reports it.
inline constexpr int TERM_SEND_FAILED = 0x1000001;

// Body of 0x2D0001: the terminal is known by its computer name.
struct WRENREGBODY {
  std::uint8_t reserved0[12];
  char computerName[16];  // at most 15 bytes and NUL
  std::uint8_t reserved28[28];
};
static_assert(sizeof(WRENREGBODY) == 56 && offsetof(WRENREGBODY, computerName) == 12);

// Registration flags (WRENREGISTER::options).
inline constexpr std::int32_t WRENREG_STRICT_CARD_WRITE = 2;

// Reply of 0x2D0001: what the server keeps of this terminal.
struct WRENREGISTER {
  std::int32_t terminalId;    // copied into every swipe
  std::int32_t terminalType;  // 1 machines, 2 seats, 4 door, 8 power
  std::int32_t terminalWord;  // copied into every swipe
  std::uint8_t reserved12[52];
  char roomNames[1596];         // served rooms, separated by blanks
  std::uint16_t serverTime[8];  // SYSTEMTIME: year, month, weekday, day, hour, minute, second, ms
  std::uint8_t reserved1676[12];
  std::int32_t options;  // WRENREG_*
  std::uint8_t reserved1692[28];
};
static_assert(sizeof(WRENREGISTER) == 1720 && offsetof(WRENREGISTER, roomNames) == 64 &&
              offsetof(WRENREGISTER, serverTime) == 1660 && offsetof(WRENREGISTER, options) == 1688);

// One room of the room summary (0x2D0008) and of the tail of a swipe reply.
struct ROOMSUMMARY {
  char roomName[32];
  std::int32_t machines;
  std::int32_t freeMachines;
  std::uint8_t reserved40[40];
};
static_assert(sizeof(ROOMSUMMARY) == 80);

// One reservation of 0x2D0004.
struct RESERVEROW {
  std::int32_t reserved0;
  char roomName[32];
  char text[64];             // shown in the bar (class or course)
  std::int32_t beginMinute;  // minutes after midnight
  std::int32_t endMinute;
  std::uint8_t reserved108[12];
  std::int32_t lastPosition;  // position of the reservation's last machine in the room
  std::int32_t machines;      // machines in the room; 0 = the row is ignored
  std::int32_t reserved;      // machines reserved
};
static_assert(sizeof(RESERVEROW) == 132 && offsetof(RESERVEROW, roomName) == 4 && offsetof(RESERVEROW, text) == 36 &&
              offsetof(RESERVEROW, beginMinute) == 100 && offsetof(RESERVEROW, lastPosition) == 120);

// Body of 0x2D0005: the money written back to a card.
struct CARDWRITEREPORT {
  std::int32_t sessionId;
  char logonName[32];
  std::int32_t money;  // always 0
  char text[1024];
};
static_assert(sizeof(CARDWRITEREPORT) == 1064 && offsetof(CARDWRITEREPORT, text) == 40);

// The largest counts the terminal keeps.
inline constexpr std::size_t kMaxSwipeSummaries = 4;
inline constexpr std::size_t kMaxReservations = 50;
