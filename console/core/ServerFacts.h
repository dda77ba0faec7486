#pragma once
// What the tree and the folder lists decide by: the logged-on administrator's
// words, the system configuration and the console's own site record.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

struct ServerFacts {
  // Bit 0x100 of the administrator's second word: the console is logged on to a branch server.
  bool branch = false;
  DWORD secondWord = 0;
  DWORD modeWord = 0;    // the system-mode block's mode word
  DWORD optionWord = 0;  // the administrator's option word
  BYTE configByte = 0;   // byte 8 of the system configuration
  // The own site's name (field 1), level (field 3) and kind (field 5), each when present.
  bool namePresent = false;
  std::string siteName;
  bool levelPresent = false;
  std::uint32_t level = 0;
  bool kindPresent = false;
  std::int32_t kind = 0;
};

ServerFacts ReadServerFacts();
// A right of the logged-on administrator (object 0).
bool HasRight(int group, int right);
