#pragma once
// The reservation record of requests 0x270001 to 0x270004 and of the reservation
// notifications, as it lies on the wire (little-endian, texts GBK).

#include <cstddef>
#include <cstdint>

// Kind word: bits 0-1 the kind, bits 2-15 the program-control option, bits 16-31
// the internet-management option.
inline constexpr std::uint32_t PRECONTRACT_KIND_CLASS = 1;
inline constexpr std::uint32_t PRECONTRACT_KIND_PERSONAL = 2;
inline constexpr std::uint32_t PRECONTRACT_KIND_MASK = 0x3;
// Flags word.
inline constexpr std::uint32_t PRECONTRACT_NO_LOGON = 1;
inline constexpr std::uint32_t PRECONTRACT_FORCE_RESTART = 2;
inline constexpr std::uint32_t PRECONTRACT_FORCE_SHUTDOWN = 4;
// Period index of a reservation given by absolute times.
inline constexpr std::int32_t PRECONTRACT_ABSOLUTE_PERIOD = 24;
// State of the one-machine reservations made by the rooms-and-machines manager.
inline constexpr std::int32_t PRECONTRACT_STATE_MACHINE = 256;

struct PRECONTRACTREC {
  std::int32_t id;         // 0 in records made from usage history
  std::int32_t classId;    // -1 = all users
  std::int32_t courseId;   // 0 = none
  std::int32_t teacherId;  // 0 or -1 = none
  std::uint8_t reserved16[32];
  std::int32_t date;         // yyyymmdd
  std::int32_t begin;        // minutes after midnight
  std::int32_t end;          // minutes after midnight
  std::int32_t beginPeriod;  // lesson period 0..23, or PRECONTRACT_ABSOLUTE_PERIOD
  std::int32_t endPeriod;
  std::int32_t adminId;  // stamped when the reservation is created
  std::int32_t fee;      // fen; class reservations only
  std::int32_t state;
  std::uint32_t kind;   // PRECONTRACT_KIND_* and the option ids
  std::uint32_t flags;  // PRECONTRACT_NO_LOGON, _FORCE_RESTART, _FORCE_SHUTDOWN
  std::int32_t reserved88;
  char machines[32];  // machine-series text, at most 31 characters
  char note[32];
};
static_assert(sizeof(PRECONTRACTREC) == 156);
static_assert(offsetof(PRECONTRACTREC, date) == 48 && offsetof(PRECONTRACTREC, adminId) == 68 &&
              offsetof(PRECONTRACTREC, kind) == 80 && offsetof(PRECONTRACTREC, machines) == 92 &&
              offsetof(PRECONTRACTREC, note) == 124);
