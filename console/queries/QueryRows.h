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

// 0x29020A: one lesson with its attendance counts.
struct CLASSSTATROW {
  std::int32_t preId;
  char className[64];
  char roomName[32];
  char teacherTrueName[32];
  char courseName[64];
  std::int32_t preDate;    // yyyymmdd
  std::int32_t beginTime;  // minutes after midnight
  std::int32_t endTime;
  std::int32_t beginSec;  // first lesson period
  std::int32_t endSec;
  std::int32_t preUsers;
  std::int32_t present;
  std::int32_t absent;
  std::int32_t reqLeave;
  char assistant[64];
};
static_assert(sizeof(CLASSSTATROW) == 296 && offsetof(CLASSSTATROW, preDate) == 196 &&
              offsetof(CLASSSTATROW, assistant) == 232);

// 0x29020B: the lessons of a room, class, teacher and course summed.
struct ROOMSUMROW {
  char roomName[32];
  char className[64];
  char teacherTrueName[32];
  char courseName[64];
  std::int32_t lessons;
  std::int32_t preUsers;
  std::int32_t present;
  std::int32_t absent;
  std::int32_t reqLeave;
  std::int32_t personPeriods;
  std::int32_t periods;
};
static_assert(sizeof(ROOMSUMROW) == 220 && offsetof(ROOMSUMROW, lessons) == 192);

// 0x290201: one student of a lesson's roll call.
struct ROLLCALLROW {
  std::int32_t rollRecordId;
  char logonName[32];
  char trueName[32];
  char className[64];
  char roomName[32];
  char teacherName[32];
  char courseName[64];
  std::int32_t preDate;
  std::int32_t beginTime;
  std::int32_t endTime;
  std::int32_t beginSec;
  std::int32_t endSec;
  std::int32_t logonTime;  // minutes after midnight; 0 none
  std::int32_t status;     // 1 present, 2 absent, 4 late, 8 left early, 0x10 on leave, 0x20 personal leave
  char rollCaller[32];
  std::int32_t outTime;
  std::int32_t machineSn;
  std::int32_t ident;
};
static_assert(sizeof(ROLLCALLROW) == 332 && offsetof(ROLLCALLROW, preDate) == 260 &&
              offsetof(ROLLCALLROW, rollCaller) == 288 && offsetof(ROLLCALLROW, ident) == 328);

// 0x290302: minutes of machine use in a room.
struct USERATEROW {
  char roomName[32];
  std::int32_t machines;  // distinct machines used (not read)
  std::int32_t minutes;
};
static_assert(sizeof(USERATEROW) == 40);

// 0x290351: one stay swiped in and out at a card terminal.
struct CARDUSEDROW {
  std::int32_t usedDate;     // yyyymmdd
  std::int32_t cardInTime;   // seconds since 1970
  std::int32_t cardOutTime;  // seconds since 1970
  char logonName[32];
  char trueName[32];
  char depName[64];
  std::int32_t fee;  // fen
  std::int32_t usedJS;
  std::int32_t usedSubsidy;
  std::int32_t curBalance;
  std::int32_t roomId;
  std::int32_t sid;
  std::int32_t recTime;
};
static_assert(sizeof(CARDUSEDROW) == 168 && offsetof(CARDUSEDROW, depName) == 76 && offsetof(CARDUSEDROW, fee) == 140);

// 0x290352: the stays of a room (or of all rooms, named "1") summed.
struct CARDSTATROW {
  char roomName[32];
  std::int32_t users;
  std::int32_t swipes;
  std::int32_t minutes;
  std::int32_t fee;
  std::int32_t usedJS;
  std::int32_t usedSubsidy;
};
static_assert(sizeof(CARDSTATROW) == 56);

// 0x290355: a charged stay and its submission to the one-card system.
struct ICSUBMITROW {
  char logonName[32];
  char trueName[32];
  char cardNo[20];
  std::int32_t cardOutTime;  // seconds since 1970
  std::int32_t recTime;      // submitted, seconds since 1970
  std::int32_t fee;          // fen
  std::int32_t roomId;
  std::int32_t sid;
  char memo[64];
  std::int32_t status;  // 0 submitted, 2 not deducted from the card, else not submitted
};
static_assert(sizeof(ICSUBMITROW) == 172 && offsetof(ICSUBMITROW, cardOutTime) == 84 &&
              offsetof(ICSUBMITROW, memo) == 104 && offsetof(ICSUBMITROW, status) == 168);

// 0x290356 condition: the dates and a room filter the console formats from an id.
struct ICSTATCOND {
  std::int32_t beginDate;  // yyyymmdd
  std::int32_t endDate;
  char roomFilter[32];  // " AND RoomID = %d ", or all zero for every room
};
static_assert(sizeof(ICSTATCOND) == 40);

// 0x290356: one day of charges and submissions.
struct ICSTATROW {
  std::int32_t date;  // yyyymmdd
  std::int32_t charged;
  std::int32_t submitted;
  std::int32_t fees;             // fen
  std::int32_t submittedAmount;  // fen, submitted that day
  std::int32_t supplementary;    // fen, submitted that day for earlier days
};
static_assert(sizeof(ICSTATROW) == 24);

// Personalized machine time: the conditions the server interprets and its rows.
struct CURFTCOND {
  std::int32_t kindId;  // 0 every category
  char logonName[32];   // empty every user
};
static_assert(sizeof(CURFTCOND) == 36);

struct PERFTCOND {
  std::int32_t beginDate;  // yyyymmdd
  std::int32_t endDate;
  std::int32_t kindId;
  char zero[32];
};
static_assert(sizeof(PERFTCOND) == 44);

struct FTSTATCOND {
  std::int32_t beginDate;
  std::int32_t endDate;
  std::int32_t kindId;
};
static_assert(sizeof(FTSTATCOND) == 12);

struct FTDEPCOND {
  std::int32_t beginDate;
  std::int32_t endDate;
  std::int32_t kindId;
  std::int32_t zero;
  char logonName[32];
  char adminName[32];
};
static_assert(sizeof(FTDEPCOND) == 80);

struct FTSUMCOND {
  std::int32_t beginDate;
  std::int32_t endDate;
  std::int32_t mode;  // 1 by category, 2 by administrator
  std::int32_t kindId;
  char adminName[32];
};
static_assert(sizeof(FTSUMCOND) == 48);

struct CURFTROW {
  std::int32_t kindId;
  std::int32_t minutes;
  std::int32_t reserved8;
  std::int32_t expiry;  // yyyymmdd
  char reserved16[32];
  char logonName[32];
  char trueName[160];
};
static_assert(sizeof(CURFTROW) == 240 && offsetof(CURFTROW, logonName) == 48 && offsetof(CURFTROW, trueName) == 80);

struct PERFTROW {
  std::int32_t reserved0;
  std::int32_t kindId;
  std::int32_t beginTime;  // seconds since 1970
  std::int32_t endTime;
  std::int32_t minutes;
  char reserved20[36];
  char roomName[32];
  char machineName[32];
  char logonName[32];
  char trueName[160];
};
static_assert(sizeof(PERFTROW) == 312 && offsetof(PERFTROW, roomName) == 56 && offsetof(PERFTROW, trueName) == 152);

struct FTSTATROW {
  char kindName[32];
  std::int32_t minutes;
};
static_assert(sizeof(FTSTATROW) == 36);

struct FTDEPROW {
  std::int32_t reserved0;
  std::int32_t opTime;   // seconds since 1970
  std::int32_t minutes;  // negative: a deduction
  std::int32_t reserved12[2];
  std::int32_t expiry;  // yyyymmdd
  char kindName[32];
  char logonName[32];
  char trueName[32];
  char className[128];
  char adminName[32];
};
static_assert(sizeof(FTDEPROW) == 280 && offsetof(FTDEPROW, kindName) == 24 && offsetof(FTDEPROW, className) == 120 &&
              offsetof(FTDEPROW, adminName) == 248);

struct FTSUMROW {
  char name[32];
  std::int32_t granted;
  std::int32_t deducted;
  std::int32_t reward;
  std::int32_t cleared;
};
static_assert(sizeof(FTSUMROW) == 48);

// 0x29036E condition: the period, room number, door event, entry kind and user.
struct DOORSWIPECOND {
  std::int32_t beginDate;  // yyyymmdd
  std::int32_t endDate;
  std::int32_t roomNumber;  // 0 every room
  std::uint32_t doorEvent;  // 0 every event
  std::uint32_t entryKind;  // 0 every kind
  char logonName[64];
};
static_assert(sizeof(DOORSWIPECOND) == 84);

// 0x29036E: one door event.
struct DOORSWIPEROW {
  std::int32_t reserved0;
  std::uint32_t eventFlags;
  std::uint32_t entryFlags;
  std::uint32_t date;  // yyyymmdd
  std::uint32_t time;  // hhmmss
  char userName[64];
  char name[32];
  std::int32_t roomNumber;
  std::int32_t ruleId;
  std::uint8_t reserved124[256];
};
static_assert(sizeof(DOORSWIPEROW) == 380 && offsetof(DOORSWIPEROW, userName) == 20 &&
              offsetof(DOORSWIPEROW, roomNumber) == 116);
