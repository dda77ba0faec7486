#pragma once
// The version block of request 0x2B0008, the same form in both directions.
// Reserved bytes are carried unchanged.

#include <cstddef>
#include <cstdint>

struct VERSIONBLOCK {
  std::int32_t major;
  std::int32_t minor;
  std::int32_t buildDate;  // yyyymmdd
  std::uint8_t reserved12[16];
  char secondTitle[64];
  std::uint8_t reserved92[32];
  char systemTitle[64];  // names the installation
  std::uint8_t reserved188[384];
};
static_assert(sizeof(VERSIONBLOCK) == 572);
static_assert(offsetof(VERSIONBLOCK, secondTitle) == 28 && offsetof(VERSIONBLOCK, systemTitle) == 124 &&
              offsetof(VERSIONBLOCK, reserved188) == 188);
