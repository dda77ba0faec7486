#pragma once
// The records of the user, fee and time-kind requests (modules 0x23, 0x25 and
// the teaching classes of 0x27), as they lie on the wire: little-endian, texts
// GBK and NUL-terminated.

#include "COMMON/records/UserRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

// A teaching class (0x270101 rows, 0x270102, 0x270103).
struct TEACHGROUP {
  std::int32_t id;
  std::int32_t termKey;  // yy1 * 10000 + yy2 * 100 + 1 (after July) or 2
  char name[64];
  std::int32_t collegeId;
  std::int32_t classId;
  char className[64];
  char teacherLogon[32];
  char teacherName[32];
  char courseKey[32];
  char courseName[72];
  std::int32_t lessons;
  std::int32_t word316;
  char note[32];
};
static_assert(sizeof(TEACHGROUP) == 352 && offsetof(TEACHGROUP, lessons) == 312 && offsetof(TEACHGROUP, note) == 320);

// One member of a course class (0x23001E rows).
struct CLASSMEMBER {
  std::int32_t kind;  // 1 one user; anything else a whole class
  std::int32_t id;    // user or class id
  std::int32_t ownClassId;
  char logonName[32];
  char trueName[32];
};
static_assert(sizeof(CLASSMEMBER) == 76);

// What an account held when it was closed (kept by the console, never sent).
struct CLOSINGNOTE {
  char groupName[32];
  char className[32];
  char logonName[32];
  char trueName[32];
  char cardNo[20];
  std::int32_t balance;  // fen
  std::int32_t minutes;
  char zero[36];
};
static_assert(sizeof(CLOSINGNOTE) == 192 && offsetof(CLOSINGNOTE, balance) == 148);

// Status bits: normal, locally disabled (the enable/disable dialog, a violation).
inline constexpr std::int32_t STATUS_NORMAL = 0x10000;
inline constexpr std::int32_t STATUS_LOCAL_DISABLED = 0x20000;

// Operation flags of account changes.
inline constexpr std::int32_t OP_DEPOSIT = 0x1001;
inline constexpr std::int32_t OP_REFUND = 0x1002;
inline constexpr std::int32_t OP_FINE = 0x1003;
inline constexpr std::int32_t OP_TIME_ADD = 0x2001;
inline constexpr std::int32_t OP_TIME_SUB = 0x2002;
inline constexpr std::int32_t OP_SUBSIDY_ADD = 0x8001;
inline constexpr std::int32_t OP_SUBSIDY_SUB = 0x8002;
inline constexpr std::int32_t OP_CONSUME = 0x4000;  // + the category id

// 0x230007: money, machine time or subsidy of one account.
struct ACCOUNTCHANGE {
  std::int32_t amount;  // signed: fen or minutes
  std::int32_t flags;
  std::int32_t userId;
  char logonName[32];
  char admin[32];
};
static_assert(sizeof(ACCOUNTCHANGE) == 76);

// 0x230008: personal machine time of one kind.
struct PERSONALTIME {
  std::int32_t flags;  // OP_TIME_ADD or OP_TIME_SUB
  std::int32_t kindId;
  std::int32_t days;
  std::int32_t minutes;  // signed
  std::int32_t userId;
  char logonName[32];
  char admin[32];
};
static_assert(sizeof(PERSONALTIME) == 84);

// 0x230028: network-disk quota of a user, a class, a class group or everybody.
struct DISKQUOTABODY {
  std::int32_t targetId;
  std::int32_t targetType;  // 0 user (or all with id 0), 15 class, 10 group
  std::int32_t one;
  std::int32_t identity;
  std::int32_t megabytes;  // 0 to 100000
  char name[64];
};
static_assert(sizeof(DISKQUOTABODY) == 84);

// 0x230003 (delete), 0x230012 (close), 0x23000D (move): {id, class, word, admin}.
struct USERCLASSOP {
  std::int32_t id;
  std::int32_t classId;
  std::int32_t word;  // closed flag, member kind, or the new class
  char admin[32];
};
static_assert(sizeof(USERCLASSOP) == 44);

// 0x230006: a password digest.
struct PASSWORDBODY {
  std::int32_t userId;
  char digest[32];
  char admin[32];
};
static_assert(sizeof(PASSWORDBODY) == 68);

// 0x230103, 0x250004: {id, admin}.
struct DELETEBODY {
  std::int32_t id;
  char admin[32];
};
static_assert(sizeof(DELETEBODY) == 36);

// 0x230105: machine time of a class, a group or (all zero) everybody to zero.
struct CLEARTIMEBODY {
  std::int32_t id;
  std::int32_t type;
  std::int32_t type2;
  char name[64];
};
static_assert(sizeof(CLEARTIMEBODY) == 76);

// A fee class (0x250001 rows, 0x250002-0x250004 and their notices).
struct FEECLASS {
  std::int32_t id;
  char name[32];
  std::int32_t rate;  // fen per hour
  std::int32_t siteId;
  std::int32_t unit;    // minutes, 1 to 60
  std::int32_t perUse;  // minutes
  std::int32_t daily;   // minutes
  std::int32_t identity;
  std::int32_t freeMinutes;
  std::int32_t minCharge;  // minimum charging time, minutes
  std::int32_t p1Start, p1End, p1Rate;
  std::int32_t p2Start, p2End, p2Rate;
  std::int32_t dailyMoney;  // daily consumption limit, fen
  std::int32_t overdraft;   // fen
  char spare100[16];
};
static_assert(sizeof(FEECLASS) == 116 && offsetof(FEECLASS, minCharge) == 64 && offsetof(FEECLASS, p1Start) == 68 &&
              offsetof(FEECLASS, p2Rate) == 88 && offsetof(FEECLASS, dailyMoney) == 92);

// A violation of the room rules (0x230201 rows, 0x230202, 0x230203).
struct VIOLATIONREC {
  std::int32_t userId;
  std::int32_t word;  // 0
  std::int32_t time;  // seconds since 1970 UTC, when it was entered
  char text[32];
};
static_assert(sizeof(VIOLATIONREC) == 44);

// A machine-time kind (0x230302-0x230304).
struct TIMEKIND {
  std::int32_t number;
  std::int32_t roomKind;  // 1 to 10
  std::int32_t days;
  std::int32_t minutes;
  char name[32];
  char note[32];
};
static_assert(sizeof(TIMEKIND) == 80);

// Request codes.
inline constexpr DWORD REQ_QUERY_USERS = 0x230001;
inline constexpr DWORD REQ_CREATE_USER = 0x230002;
inline constexpr DWORD REQ_DELETE_USER = 0x230003;
inline constexpr DWORD REQ_MODIFY_USER = 0x230004;
inline constexpr DWORD REQ_ADD_TO_CLASS = 0x230005;
inline constexpr DWORD REQ_SET_PASSWORD = 0x230006;
inline constexpr DWORD REQ_ACCOUNT_CHANGE = 0x230007;
inline constexpr DWORD REQ_PERSONAL_TIME = 0x230008;
inline constexpr DWORD REQ_MOVE_USER = 0x23000D;
inline constexpr DWORD REQ_CLOSE_ACCOUNT = 0x230012;
inline constexpr DWORD REQ_COURSE_MEMBERS = 0x23001E;
inline constexpr DWORD REQ_DISK_QUOTA = 0x230028;
inline constexpr DWORD REQ_LIST_CLASSES = 0x230101;
inline constexpr DWORD REQ_CREATE_CLASS = 0x230102;
inline constexpr DWORD REQ_DELETE_CLASS = 0x230103;
inline constexpr DWORD REQ_MODIFY_CLASS = 0x230104;
inline constexpr DWORD REQ_CLEAR_TIME = 0x230105;
inline constexpr DWORD REQ_SYNC = 0x230106;
inline constexpr DWORD REQ_RECONCILE = 0x230107;
inline constexpr DWORD REQ_END_IMPORT = 0x230108;
inline constexpr DWORD REQ_LIST_VIOLATIONS = 0x230201;
inline constexpr DWORD REQ_ADD_VIOLATION = 0x230202;
inline constexpr DWORD REQ_DELETE_VIOLATION = 0x230203;
inline constexpr DWORD REQ_MODIFY_TIME_KIND = 0x230302;
inline constexpr DWORD REQ_DELETE_TIME_KIND = 0x230303;
inline constexpr DWORD REQ_CREATE_TIME_KIND = 0x230304;
inline constexpr DWORD REQ_LIST_FEES = 0x250001;
inline constexpr DWORD REQ_MODIFY_FEE = 0x250002;
inline constexpr DWORD REQ_CREATE_FEE = 0x250003;
inline constexpr DWORD REQ_DELETE_FEE = 0x250004;
inline constexpr DWORD REQ_LIST_TEACH = 0x270101;
inline constexpr DWORD REQ_SAVE_TEACH = 0x270102;
inline constexpr DWORD REQ_DELETE_TEACH = 0x270103;
