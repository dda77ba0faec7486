#pragma once
// The result rows of the query requests, as the server sends them
// (little-endian; texts zero-terminated GBK, read with strnlen).

#include <cstddef>
#include <cstdint>

// 0x290002: a name and four sums.
struct USEDSUMROW {
  char name[32];
  std::int32_t usedTime;     // minutes
  std::int32_t usedJS;       // machine-time minutes
  std::int32_t fee;          // fen
  std::int32_t usedSubsidy;  // fen
};
static_assert(sizeof(USEDSUMROW) == 48);

// 0x290001: a temporary-fee record (only the fields the console reads).
struct TMPFEEROW {
  std::int32_t reserved0;
  char logonName[32];
  char machineName[32];
  std::int32_t beginTime;
  std::int32_t usedTime;
  std::int32_t feeTime;
  std::int32_t unitFee;
  std::int32_t fee;
  std::int32_t usedJS;
  std::int32_t reserved92[2];
  char adminName[32];
  char reserved132[144];
};
static_assert(sizeof(TMPFEEROW) == 276);
static_assert(offsetof(TMPFEEROW, beginTime) == 68 && offsetof(TMPFEEROW, fee) == 84 &&
              offsetof(TMPFEEROW, usedJS) == 88 && offsetof(TMPFEEROW, adminName) == 100);

// 0x24000C: one entry of the administrators' log.
struct MANAGERLOGROW {
  std::int32_t opType;
  std::int32_t opTime;  // seconds since 1970
  char adminName[32];
  char memo[128];
};
static_assert(sizeof(MANAGERLOGROW) == 168);

// 0x290005: the balance sums of a class.
struct CLASSBALANCEROW {
  std::int32_t classId;
  std::int32_t balance;
  std::int32_t usableTime;
  std::int32_t subsidy;
};
static_assert(sizeof(CLASSBALANCEROW) == 16);
