#pragma once
// The computer-room and client-PC records, as they lie on the wire (little-endian,
// texts GBK and NUL-terminated). Bytes without a known meaning are carried
// unchanged between the server and the editors.

#include <cstddef>
#include <cstdint>

// Room state bits (WRENPCROOM::state).
inline constexpr std::uint32_t ROOMSTATE_CLOSED = 0x1;
inline constexpr std::uint32_t ROOMSTATE_DOOR_OPEN = 0x2;
inline constexpr std::uint32_t ROOMSTATE_DOOR_CLOSED = 0x4;
inline constexpr std::uint32_t ROOMSTATE_DOOR_LOST = 0x20;

struct WRENPCROOM {
  std::int32_t id;      // given by the server
  std::int32_t number;  // room number
  char name[32];        // at most 31 characters
  std::uint32_t state;  // ROOMSTATE_*
  std::int32_t posNumber;
  std::int32_t siteId;       // the console's own site, stamped before create and change
  std::int32_t closingTime;  // minutes after midnight
  std::int32_t roomType;     // 1 e-reading room, 2 ordinary reading room
  std::int32_t reserved60;
  std::int32_t reserved64;
  std::int32_t doorMode;  // 0 none, 1 swipe to enter, 2 swipe to enter and leave
  char doorController[32];
  char description[32];  // a room described "考勤" is an attendance room
  std::uint8_t reserved136[256];
};
static_assert(sizeof(WRENPCROOM) == 392);
static_assert(offsetof(WRENPCROOM, state) == 40 && offsetof(WRENPCROOM, doorMode) == 68 &&
              offsetof(WRENPCROOM, doorController) == 72 && offsetof(WRENPCROOM, description) == 104);

// Machine state and option flags (ROOKMACHINE::flags).
inline constexpr std::uint32_t MACHINE_OUT_OF_USE = 0x1;
inline constexpr std::uint32_t MACHINE_RUNNING = 0x2;
inline constexpr std::uint32_t MACHINE_LOCKED = 0x8;
inline constexpr std::uint32_t MACHINE_CD_DISABLED = 0x10;
inline constexpr std::uint32_t MACHINE_TEACHING = 0x20;
inline constexpr std::uint32_t MACHINE_NO_LOGON = 0x1000;
inline constexpr std::uint32_t MACHINE_DAMAGED = 0x2000;
inline constexpr std::uint32_t MACHINE_UNDER_REPAIR = 0x4000;
inline constexpr std::uint32_t MACHINE_TIME_DISABLED = 0x10000;
inline constexpr std::uint32_t MACHINE_NO_SWIPE = 0x20000;
inline constexpr std::uint32_t MACHINE_FLOPPY_DISABLED = 0x40000;
inline constexpr std::uint32_t MACHINE_USB_DISABLED = 0x80000;

struct ROOKMACHINE {
  std::int32_t siteId;  // the console's own site, stamped before create
  std::int32_t id;      // given by the server
  std::int32_t number;  // 0 to 1023
  std::uint32_t ip;     // IPv4 in host order; 0 = none
  char name[32];        // at most 15 characters; also the NetBIOS name
  char mac[16];         // 12 hexadecimal digits
  std::int32_t roomId;
  std::uint32_t flags;  // MACHINE_*
  std::int32_t reserved72;
  std::int32_t logonTime;  // seconds since 1970
  char logonName[32];      // empty = nobody logged on
  char trueName[32];
  char text144[32];
  std::int32_t identity;  // 512 adult, 256 minor
  std::int32_t reserved180;
  std::int32_t age;  // 0 = unknown
  std::int32_t sex;
  std::int32_t reserved192[5];
  std::int32_t feeCoefficient;  // hundredths, 100 = 1.00
  std::int32_t damageTypeId;
  std::int32_t permittedClassId;  // 0 = unrestricted
  std::int32_t internetMode[3];   // mode, library id, third value
  std::int32_t softwareMode[3];
  std::uint8_t reserved248[12];
  char description[32];
  std::uint8_t reserved292[232];
  std::uint8_t reserved524;
  std::uint8_t reserved525[23];

  // The not-given form of a query or partial update, filled in place without
  // clearing first: bytes not named keep their contents.
  static ROOKMACHINE& InitUnset(ROOKMACHINE& rec);
};
static_assert(sizeof(ROOKMACHINE) == 548);
static_assert(offsetof(ROOKMACHINE, roomId) == 64 && offsetof(ROOKMACHINE, logonName) == 80 &&
              offsetof(ROOKMACHINE, identity) == 176 && offsetof(ROOKMACHINE, feeCoefficient) == 212 &&
              offsetof(ROOKMACHINE, internetMode) == 224 && offsetof(ROOKMACHINE, description) == 260 &&
              offsetof(ROOKMACHINE, reserved524) == 524);
