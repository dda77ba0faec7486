#pragma once
// Records and codes shared by every layer of the network library: the message
// header that leads each message, the packing header of each packing step, the
// link header the receiving client puts in front of a joined message, and the
// reply record handed to the callers. All wire fields are little-endian 32-bit.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Error codes the library leaves for its callers.
inline constexpr DWORD NETERR_NO_DATA = 0x20000002;  // blocking sockets only
inline constexpr DWORD NETERR_SEND_FAILED = 0x20000003;
inline constexpr DWORD NETERR_TIMEOUT = 0x20000004;      // acknowledgement or reply time-out
inline constexpr DWORD NETERR_PACK_FAILED = 0x20000005;  // packing or unpacking failed
// The link was lost while the request was out: the server may have it, and its
// outcome is unknown until it is read back.
inline constexpr DWORD NETERR_LINK_LOST = 0x20000006;
// The link was down before the request: nothing was sent.
inline constexpr DWORD NETERR_NOT_CONNECTED = 0x20000007;

// Whether a request that failed with `error` may still have reached the server.
inline bool NetOutcomeUnknown(DWORD error) {
  return error == NETERR_LINK_LOST || error == NETERR_TIMEOUT;
}

// Packing methods: 0 is off; any value with this bit selects the step's one
// algorithm (LZHUF for compression, AES for encryption).
inline constexpr DWORD PACK_METHOD_ON = 0x100;
// Directions of CPackager::Process and the flags of the step codecs.
inline constexpr int PACK_DIRECTION_PACK = 1;
inline constexpr int PACK_DIRECTION_UNPACK = 2;

// The largest piece of a piece run.
inline constexpr DWORD NET_PIECE_SIZE = 2048;

// Ahead of the data of every message, in both directions.
struct NETMSGHEADER {
  std::int32_t first;    // 0 in every message we send; kept as received
  std::int32_t code;     // request code, pushed message code, or reply status / row count
  std::uint32_t length;  // data bytes that follow
};
static_assert(sizeof(NETMSGHEADER) == 12);

// In front of the output of one packing step.
struct PACKHEADER {
  std::uint32_t method;        // 0: the step's input follows unchanged
  std::uint32_t plainLength;   // length of the step's input
  std::uint32_t packedLength;  // length of the bytes that follow
};
static_assert(sizeof(PACKHEADER) == 12);

// Put by the receiving client in front of each joined incoming message; also the
// wParam of the notification message posted to the target window.
struct NETLINKHEADER {
  std::int32_t socket;
  std::int32_t requestId;
  std::int32_t replyWanted;
};
static_assert(sizeof(NETLINKHEADER) == 12);

// A received message with its data separated out. The holder owns `data`
// (allocated with AllocReplyData, released with FreeReply); null when length is 0.
// Link events use code 1 (closed) and 2 (error, the 4-byte error code as data).
// The first three fields are the message header; the record was 16 bytes with
// 32-bit pointers and is 24 with 64-bit ones. It never crosses the wire whole.
struct NETREPLY {
  std::int32_t first;
  std::int32_t code;
  std::uint32_t length;
  BYTE* data;
};
static_assert(offsetof(NETREPLY, first) == 0 && offsetof(NETREPLY, code) == 4 && offsetof(NETREPLY, length) == 8);
static_assert(sizeof(NETREPLY) == (sizeof(void*) == 4 ? 16 : 24));

// Little-endian field access for byte images of the records.
inline std::uint32_t ReadLe32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void WriteLe32(BYTE* p, std::uint32_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}
