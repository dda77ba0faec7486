#pragma once
// A network event as the main frame hands it to the router: the link header and
// the reply of message 2025 side by side. Codes 1 (disconnected) and 2 (link
// error) report the link; any other code is a pushed request, routed by its code
// with the low 12 bits cleared. Never sent: the record was 24 bytes with 32-bit
// pointers and is 32 with 64-bit ones.

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t NETNOTIFY_CLOSED = 1;
inline constexpr std::int32_t NETNOTIFY_ERROR = 2;
inline constexpr std::uint32_t NETNOTIFY_FAMILY_MASK = 0xFFFFF000u;

struct NETNOTIFY {
  std::int32_t socket;       // link header word 0
  std::int32_t code;         // reply word 1
  std::int32_t requestId;    // link header word 1
  std::int32_t replyWanted;  // link header word 2
  std::uint32_t length;      // reply word 2
  std::uint8_t* data;        // reply word 3
};
static_assert(offsetof(NETNOTIFY, code) == 4 && offsetof(NETNOTIFY, requestId) == 8 &&
              offsetof(NETNOTIFY, replyWanted) == 12 && offsetof(NETNOTIFY, length) == 16);
static_assert(sizeof(NETNOTIFY) == (sizeof(void*) == 4 ? 24 : 32));

// The family a notification is routed by.
constexpr std::uint32_t NotifyFamily(std::int32_t code) {
  return static_cast<std::uint32_t>(code) & NETNOTIFY_FAMILY_MASK;
}
