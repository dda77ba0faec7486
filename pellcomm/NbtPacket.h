#pragma once
// NetBIOS node-status query and answer (RFC 1002, 4.2.17 and 4.2.18) at their
// fixed offsets; 16-bit fields are big-endian.

#include "platform/win/WinTypes.h"

#include <cstddef>

namespace pellcomm {

inline constexpr std::size_t kNodeStatusQuerySize = 50;
inline constexpr WORD kNbtNameServicePort = 137;
// Offset of the name count in an answer; an answer shorter than this plus the
// count byte is not an answer.
inline constexpr std::size_t kNameCountOffset = 56;
inline constexpr std::size_t kNameEntrySize = 18;
inline constexpr std::size_t kNetBiosNameLength = 15;
inline constexpr std::size_t kMacTextSize = 13;  // 12 digits and NUL

// The wildcard "*" node-status query with the given transaction id.
void BuildNodeStatusQuery(WORD transactionId, BYTE (&query)[kNodeStatusQuerySize]);

struct NodeStatusAnswer {
  int nameCount;                      // entries announced by the sender
  int entriesHeld;                    // entries fully inside the received bytes
  bool hasName;                       // a unique entry with suffix 0x00 was found
  char name[kNetBiosNameLength + 1];  // its name without leading and trailing blanks
  bool hasMac;                        // the first 6 bytes of the statistics were received
  BYTE mac[6];
};

// Reads an answer of `size` received bytes; false when it is too short to hold the
// name count. Nothing beyond `size` is read, whatever the announced count.
bool ParseNodeStatusAnswer(const BYTE* data, std::size_t size, NodeStatusAnswer* answer);

// "%02X" six times.
void FormatMacText(const BYTE (&mac)[6], char (&text)[kMacTextSize]);

}  // namespace pellcomm
