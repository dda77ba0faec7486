#pragma once
// The records and request codes of reservations and courses, as they lie on
// the wire (little-endian, texts GBK). PRECONTRACTREC itself is shared with
// the rooms area (COMMON/records/PrecontractRec.h).

#include "COMMON/records/PrecontractRec.h"
#include "console/core/ClassUsedRow.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t REQ_PRE_LIST = 0x270001;
inline constexpr std::uint32_t REQ_PRE_MODIFY = 0x270002;
inline constexpr std::uint32_t REQ_PRE_CREATE = 0x270003;
inline constexpr std::uint32_t REQ_PRE_DELETE = 0x270004;
inline constexpr std::uint32_t REQ_PRE_OPTIONS = 0x270006;
inline constexpr std::uint32_t REQ_PRE_HISTORY = 0x290003;
// Pushes of module 0x270000 (0x270005: removed by the server).
inline constexpr std::uint32_t NOTIFY_PRE_CHANGED = 0x270002;
inline constexpr std::uint32_t NOTIFY_PRE_CREATED = 0x270003;
inline constexpr std::uint32_t NOTIFY_PRE_DELETED = 0x270004;
inline constexpr std::uint32_t NOTIFY_PRE_REMOVED = 0x270005;

inline constexpr std::uint32_t REQ_COURSE_LIST = 0x280001;
inline constexpr std::uint32_t REQ_COURSE_MODIFY = 0x280002;
inline constexpr std::uint32_t REQ_COURSE_CREATE = 0x280003;
inline constexpr std::uint32_t REQ_COURSE_DELETE = 0x280004;

// The server's refusal of a reservation that takes machines already reserved.
inline constexpr int PRE_STATUS_CONFLICT = 0x1000018;
inline constexpr int PRE_NO_REPLY = 0x1000001;

// Program-control (type 2) and internet-management (type 1) options.
struct PRECTRLOPTION {
  std::int32_t id;
  std::int32_t type;
  char name[64];
};
static_assert(sizeof(PRECTRLOPTION) == 72);
inline constexpr int PRE_OPTION_INTERNET = 1;
inline constexpr int PRE_OPTION_PROGRAM = 2;

struct COURSEREC {
  std::int32_t id;
  char code[64];         // at most 20 characters
  char name[92];         // at most 31 characters, unique without case
  std::int32_t lessons;  // 0..999999
  char note[32];         // at most 30 characters
};
static_assert(sizeof(COURSEREC) == 196 && offsetof(COURSEREC, lessons) == 160 && offsetof(COURSEREC, note) == 164);

// Delete body of 0x270004 and 0x280004.
struct PREDELETEBODY {
  std::int32_t id;
  char adminName[32];
};
static_assert(sizeof(PREDELETEBODY) == 36);
