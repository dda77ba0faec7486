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

// 0x290007: a user with an unsettled amount.
struct UNSETTLEDROW {
  std::int32_t classId;
  char logonName[32];
  char cardNo[20];
  char trueName[32];
  std::int32_t unsettled;  // fen
};
static_assert(sizeof(UNSETTLEDROW) == 92 && offsetof(UNSETTLEDROW, cardNo) == 36 &&
              offsetof(UNSETTLEDROW, trueName) == 56 && offsetof(UNSETTLEDROW, unsettled) == 88);

// 0x290381: one print job.
struct PRINTUSEDROW {
  char logonName[32];
  char trueName[32];
  char machineName[32];
  char docName[64];
  std::int32_t printDate;  // yyyymmdd
  std::int32_t printTime;  // seconds since 1970
  std::int32_t pages;
  std::int32_t reserved172;
  std::int32_t fee;        // fen
  std::int32_t freeMoney;  // fen
};
static_assert(sizeof(PRINTUSEDROW) == 184 && offsetof(PRINTUSEDROW, printDate) == 160 &&
              offsetof(PRINTUSEDROW, fee) == 176);

// 0x2A0001: one booking of money, machine time or subsidy.
struct DEPOSITROW {
  std::int32_t opTime;   // seconds since 1970
  std::int32_t opMoney;  // fen, or minutes when bit 0x2000 of the kind is set
  std::int32_t opKind;
  std::int32_t classId;
  std::int32_t curBalance;
  char logonName[32];
  char adminName[32];
  char trueName[32];
  char cardNo[20];
};
static_assert(sizeof(DEPOSITROW) == 136 && offsetof(DEPOSITROW, logonName) == 20 &&
              offsetof(DEPOSITROW, adminName) == 52 && offsetof(DEPOSITROW, trueName) == 84 &&
              offsetof(DEPOSITROW, cardNo) == 116);

// 0x290353 condition: the period as local dates.
struct REPORTCOND {
  std::int32_t beginDate;  // yyyymmdd
  std::int32_t endDate;
  std::int32_t reserved[8];
};
static_assert(sizeof(REPORTCOND) == 40);

// 0x290353: one day of the comprehensive report.
struct REPORTROW {
  std::int32_t date;  // yyyymmdd
  std::int32_t usersIn;
  std::int32_t usersOut;
  std::int32_t moneyIn;  // fen
  std::int32_t moneyOut;
  std::int32_t minutesIn;
  std::int32_t minutesOut;
  std::int32_t subsidyIn;  // fen
  std::int32_t subsidyOut;
};
static_assert(sizeof(REPORTROW) == 36);

// 0x2A0003: a closed account and what was left on it.
struct CLOSEDACCOUNTROW {
  char groupName[32];
  char className[32];
  char logonName[32];
  char trueName[32];
  char cardNo[20];
  std::int32_t leftMoney;  // fen
  std::int32_t leftJS;     // minutes
  char operatorName[32];
  std::int32_t opTime;  // seconds since 1970
};
static_assert(sizeof(CLOSEDACCOUNTROW) == 192 && offsetof(CLOSEDACCOUNTROW, leftMoney) == 148 &&
              offsetof(CLOSEDACCOUNTROW, operatorName) == 156 && offsetof(CLOSEDACCOUNTROW, opTime) == 188);

// 0x290401: one use of machine time.
struct JSDETAILROW {
  char logonName[32];
  char trueName[32];
  char roomName[32];
  std::int32_t useDate;    // yyyymmdd
  std::int32_t beginTime;  // minute of the day
  std::int32_t endTime;
  std::int32_t useJS;   // minutes
  std::int32_t jsType;  // 0 in class
  char courseName[64];
  char teacherName[32];
};
static_assert(sizeof(JSDETAILROW) == 212 && offsetof(JSDETAILROW, useDate) == 96 &&
              offsetof(JSDETAILROW, courseName) == 116);

// 0x290402: machine time summed by a group (college or course class), room and kind.
struct JSSUMROW {
  char name[64];
  char roomName[32];
  std::int32_t sumJS;  // minutes
  std::int32_t jsType;
};
static_assert(sizeof(JSSUMROW) == 104);
