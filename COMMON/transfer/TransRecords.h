#pragma once
// Records, request codes and states of the file-transfer protocol (file server,
// TCP port 1970). Every message is a packed message (NETMSGHEADER and data, AES,
// no compression) carried as one block: uint32 length P, then P bytes. The
// greeting and the key exchange travel under the installation's file-transfer
// key; everything after them under the session key the server hands out.
// All integers are little-endian 32-bit; texts are GBK, NUL-terminated.

#include "COMMON/net/NetRecords.h"
#include "platform/win/Files.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Key record: the installation's key and the session key of the key exchange.
struct TRANSKEYREC {
  BYTE keyBlock[128];  // AES-128 uses the first 16 bytes
  std::int32_t keyBits;
  std::int32_t cipherMethod;       // 0x100 AES
  std::int32_t compressionMethod;  // 0
};
static_assert(sizeof(TRANSKEYREC) == 140);

// Identity block: machine identity (UniqueID), computer name, zeros.
struct TRANSIDENTITY {
  char uniqueId[32];
  char computerName[32];
  BYTE reserved[128];
};
static_assert(sizeof(TRANSIDENTITY) == 192);

// Data of the greeting (request 20).
struct TRANSGREETING {
  char host[128];  // the file server as the client was given it, also through a bridge
  std::int32_t port;
  std::int32_t value;    // caller value
  BYTE identity[16];     // transfer identity, zero when none
  std::int32_t reading;  // 1 download and file information, 0 otherwise
};
static_assert(sizeof(TRANSGREETING) == 156);

// File information: the layout of the find data, with the CRC-32 fingerprint in
// the size-high field (0 when not known).
using TRANSFILEINFO = WIN32_FIND_DATAA;
static_assert(offsetof(WIN32_FIND_DATAA, nFileSizeHigh) == 28 && offsetof(WIN32_FIND_DATAA, nFileSizeLow) == 32 &&
              offsetof(WIN32_FIND_DATAA, cFileName) == 44 && offsetof(WIN32_FIND_DATAA, cAlternateFileName) == 304);
inline std::uint32_t& FileInfoCrc(TRANSFILEINFO& info) {
  return info.nFileSizeHigh;
}
inline std::uint32_t FileInfoCrc(const TRANSFILEINFO& info) {
  return info.nFileSizeHigh;
}

// Block record (message 400): number from 1, last flag, byte count n, n bytes.
struct TRANSBLOCKHEADER {
  std::int32_t number;
  std::int32_t last;
  std::int32_t count;
};
static_assert(sizeof(TRANSBLOCKHEADER) == 12);
inline constexpr std::int32_t TRANS_BLOCK_SIZE = 2048;

inline constexpr DWORD TRANS_PATH_SIZE = 260;
inline constexpr int TRANS_DEFAULT_PORT = 1970;

// Requests and the replies they may have. A reply is good only with the code
// of its row; every other code is a failure.
inline constexpr std::int32_t FT_GREETING = 20;
inline constexpr std::int32_t FT_KEY_EXCHANGE = 10;
inline constexpr std::int32_t FT_FILE_INFO = 800;
inline constexpr std::int32_t FT_DELETE = 900;
inline constexpr std::int32_t FT_DOWNLOAD_INFO = 700;
inline constexpr std::int32_t FT_DOWNLOAD = 600;
inline constexpr std::int32_t FT_UPLOAD = 500;
inline constexpr std::int32_t FT_BLOCK = 400;
inline constexpr std::int32_t FT_REPORT = 1000;

inline constexpr std::int32_t FT_GREETING_OK = 1000020;
inline constexpr std::int32_t FT_KEY_OK = 1000010;
inline constexpr std::int32_t FT_INFO_OK = 1000800;    // file information
inline constexpr std::int32_t FT_NOT_FOUND = 1000701;  // file information and information before download
inline constexpr std::int32_t FT_DOWNLOAD_INFO_OK = 1000700;
inline constexpr std::int32_t FT_DELETE_OK = 1000900;
inline constexpr std::int32_t FT_DELETE_FAILED = 1000901;
inline constexpr std::int32_t FT_DOWNLOAD_OK = 1000600;
inline constexpr std::int32_t FT_DOWNLOAD_REFUSED = 1000601;
inline constexpr std::int32_t FT_UPLOAD_OK = 1000500;
inline constexpr std::int32_t FT_UPLOAD_REFUSED = 1000501;
inline constexpr std::size_t FT_KEY_REPLY_SIZE = sizeof(TRANSKEYREC) + sizeof(TRANSIDENTITY);  // 332

// Transfer states, posted as message 4024 (wParam state, lParam value) and kept
// in the caller's state word.
inline constexpr UINT WM_TRANSFER_STATE = 0x400 + 3000;
enum : int {
  TS_STARTING = 1,
  TS_ACCEPTED = 2,
  TS_PROGRESS = 3,
  TS_CANCELLED = 4,
  TS_REFUSED = 5,
  TS_MOVING = 6,
  TS_DONE = 7,
  TS_CONNECT_FAILED = -1,
  TS_GREETING_REFUSED = -2,
  TS_KEY_REFUSED = -3,
  TS_NOT_FOUND = -4,
  TS_OPEN_FAILED = -5,
  TS_BAD_DATA = -6,
  TS_SEND_FAILED = -7,
  TS_RECEIVE_FAILED = -8,
  TS_TIMEOUT = -9,
  TS_WRITE_FAILED = -10,
};
// The text of a state as the terminal shows it ("错误" for any other value).
const char* TransferStateText(int state);

// ---- reply parsers: every length is checked before anything is copied ----

// Reply 1000010: the session key record and the session identity. FALSE for
// another code, a short body, or a key record that cannot be used: key bits
// the cipher cannot take, a cipher or compression method that is not 0 or AES /
// LZHUF, and cipher 0 unless allowPlain.
BOOL ParseKeyReply(std::int32_t code, const BYTE* data, std::size_t length, BOOL allowPlain, TRANSKEYREC* key,
                   TRANSIDENTITY* identity);
// A reply with the file information: any code but the refusal (1000701; file
// servers differ in the code they give a success) and at least 320 bytes. The
// file name must end inside its field.
BOOL ParseFileInfoReply(std::int32_t code, const BYTE* data, std::size_t length, TRANSFILEINFO* info);
// A block message: code 400, a header, 0 <= n <= 2048 and n bytes present.
BOOL ParseBlock(std::int32_t code, const BYTE* data, std::size_t length, TRANSBLOCKHEADER* header, const BYTE** bytes);
// The int32 of a refusal or resume reply (0 when the body is shorter).
std::int32_t ReplyInt(const BYTE* data, std::size_t length);

// A server-supplied file name reduced to a base name that is safe inside a
// folder: the part after the last '\' or '/', with ':' cut off in front. Empty
// when nothing safe is left ("", ".", "..", a name that does not end inside its
// field, or control characters).
std::string SafeBaseName(const char* field, std::size_t size);

// FILETIME <-> 100 ns ticks since 1601.
inline std::uint64_t FileTimeTicks(const FILETIME& ft) {
  return static_cast<std::uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime;
}
