#pragma once
// Requests of the swiped-in users and the console's own registration as a
// card terminal, with the records they carry (little-endian, texts GBK).

#include "platform/win/Time.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr DWORD REQ_CARDTERM_REGISTER = 0x2D0001;  // the console as a card terminal
inline constexpr DWORD REQ_CARD_SWIPE = 0x2D0002;         // a swipe at the console
inline constexpr DWORD REQ_SESSION_EXTEND = 0x2D0010;     // more minutes for a session
inline constexpr DWORD REQ_CARDUSER_LIST = 0x2E0001;      // the swiped-in users
inline constexpr DWORD REQ_CARDUSER_OFF = 0x2E0002;       // one user off
inline constexpr DWORD REQ_CARDUSER_ALL_OFF = 0x2E0003;   // every user off

// Body of the registration: the computer name at +12, everything else zero.
struct CARDTERMREGBODY {
  std::uint8_t reserved[12];
  char computerName[16];
  std::uint8_t reserved28[28];
};
static_assert(sizeof(CARDTERMREGBODY) == 56 && offsetof(CARDTERMREGBODY, computerName) == 12);

// The registration the server returns; the console uses the words it copies
// into every swipe and the server's time. The rest is kept as it came.
struct CARDTERMREG {
  std::int32_t terminalId;
  std::int32_t terminalType;
  std::int32_t terminalWord;
  std::uint8_t reserved12[52];
  char roomNames[1596];  // the served rooms' names separated by blanks
  SYSTEMTIME serverTime;
  std::uint8_t reserved1676[12];
  std::int32_t options;  // 2: a card write must succeed
  std::uint8_t reserved1692[28];
};
static_assert(sizeof(CARDTERMREG) == 1720 && offsetof(CARDTERMREG, roomNames) == 64 &&
              offsetof(CARDTERMREG, serverTime) == 1660 && offsetof(CARDTERMREG, options) == 1688);

// Body of the session extension; a refusal answers with the same size and a
// message from +36.
struct SESSIONEXTEND {
  char logonName[32];
  std::int32_t minutes;
  char message[64];
};
static_assert(sizeof(SESSIONEXTEND) == 100 && offsetof(SESSIONEXTEND, message) == 36);
