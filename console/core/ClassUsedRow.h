#pragma once
// The row of the usage history of reservations (request 0x290003, a SELECT
// over tblClassUsed): the reservations area lists it, the queries report on it.

#include <cstddef>
#include <cstdint>

struct CLASSUSEDROW {
  char className[64];
  char courseName[64];
  std::int32_t preDate;
  std::int32_t beginTime;
  std::int32_t endTime;
  std::int32_t beginSec;  // begin period
  std::int32_t endSec;    // end period
  std::int32_t totalFee;
  std::int32_t kind;
  std::int32_t noLogon;
  char adminName[32];
  char pcNo[32];
  char memo[32];  // "class,course,teacher"
  char teacherTrueName[32];
  char roomName[32];
};
static_assert(sizeof(CLASSUSEDROW) == 320 && offsetof(CLASSUSEDROW, preDate) == 128 &&
              offsetof(CLASSUSEDROW, adminName) == 160 && offsetof(CLASSUSEDROW, roomName) == 288);
