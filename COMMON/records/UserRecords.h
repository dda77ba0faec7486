#pragma once
// The user-account records shared by the console and the terminal, as they lie
// on the wire (little-endian, texts GBK and NUL-terminated).

#include <cstddef>
#include <cstdint>

// Not-given markers of the query-by-example forms.
inline constexpr std::int32_t UNSET_INT = -1;
inline constexpr std::int32_t UNSET_LIMIT = 0x7FFFFFFF;
inline constexpr char UNSET_TEXT = '\t';  // as the first byte

struct USERACCOUNT {
  std::int32_t id;           // -1 or 0 in a record to be created
  std::int32_t identity;     // 256 minor, 512 adult (teachers)
  std::int32_t category;     // 0x10000-0x100FF prepaid, 0x20000-0x200FF no swipe
  std::int32_t sex;          // 1 male, 2 female, 0 not given
  std::int32_t status;       // 0x10000 normal, 0x20000 locally disabled, 0xFFE one-card loss
  std::int32_t balance;      // fen
  std::int32_t subsidy;      // fen
  std::int32_t machineTime;  // minutes, signed
  std::int32_t birthday;     // yyyymmdd
  std::int32_t reserved36;
  std::int32_t reserved40;
  std::int32_t reserved44;
  char cardKind[32];
  char logonName[32];
  char cardNo[20];
  char trueName[32];
  char idNumber[32];
  char password[32];  // plain until replaced by its digest
  char text228[64];
  char text292[64];
  char address[64];
  char telephone[24];
  char text444[24];
  char text468[64];
  char guardian[32];
  char note[32];
  // Extension after the 596-byte core.
  std::int32_t classId;
  std::int32_t reserved600;
  std::int32_t feeClassId;
  std::int32_t holidayFeeClassId;
  std::int32_t unsettled;  // fen
  std::int32_t closed;     // nonzero: account closed
  std::int32_t reserved620;
  std::int32_t reserved624;
  std::int32_t diskQuota;     // MB
  char disabledMachines[32];  // machine-series text

  static constexpr std::size_t kCoreSize = 596;
  // The not-given form of the 596-byte core: every other byte of it zero.
  static USERACCOUNT& InitUnsetCore(USERACCOUNT& rec);
  // The core, then the extension up to the first byte of the last text; the
  // bytes after it keep their contents.
  static USERACCOUNT& InitUnset(USERACCOUNT& rec);
};
static_assert(sizeof(USERACCOUNT) == 664);
static_assert(offsetof(USERACCOUNT, cardKind) == 48 && offsetof(USERACCOUNT, trueName) == 132 &&
              offsetof(USERACCOUNT, text468) == 468 && offsetof(USERACCOUNT, note) == 564 &&
              offsetof(USERACCOUNT, classId) == USERACCOUNT::kCoreSize &&
              offsetof(USERACCOUNT, disabledMachines) == 632);

// A class group (type 10) or a class (type 15).
inline constexpr std::int32_t USERCLASS_GROUP = 10;
inline constexpr std::int32_t USERCLASS_CLASS = 15;
inline constexpr std::int32_t CLASSKIND_ADMINISTRATIVE = 1;
inline constexpr std::int32_t CLASSKIND_COURSE = 2;

struct USERCLASS {
  std::int32_t id;
  std::int32_t parentId;  // class group of a class; 0 for groups
  std::int32_t kind;      // CLASSKIND_* bits
  std::int32_t type;      // USERCLASS_GROUP or USERCLASS_CLASS
  char name[64];
  char note[32];
};
static_assert(sizeof(USERCLASS) == 112);

// Argument of the account query 0x230001.
struct USERQUERY {
  std::int32_t mode;      // 0 class, 1 logon name, 2 card number, 4 true name, 5 identity, 6 ID number
  std::int32_t argument;  // class id or identity
  char key[32];
};
static_assert(sizeof(USERQUERY) == 40);

// A user swiped in at a card terminal (or at the console's card desk). It begins
// with the same 596-byte core as USERACCOUNT; a new record is all zero.
struct CARDUSER {
  std::int32_t userId;    // 0 when unknown
  std::int32_t identity;  // 256 minor, 512 adult
  std::int32_t account;   // account word copied by the card desk
  std::int32_t sex;       // 1 male, 2 female, 0 unknown
  std::int32_t reserved16[4];
  std::int32_t birthday;  // yyyymmdd
  std::int32_t reserved36[3];
  char cardKind[32];  // "二代身份证" for a resident ID card
  char logonName[32];
  char cardNo[20];  // card number or ID number: the key of the record
  char trueName[32];
  char idNumber[32];
  char reserved196[32];
  char className[64];
  char groupName[64];  // for a resident ID card the issuing authority
  char address[64];
  char telephone[24];
  char text444[24];
  char text468[64];
  char guardian[32];
  char authority[32];         // issuing authority (console swipe login)
  std::int32_t terminalId;    // from the registration
  std::int32_t terminalType;  // 1 machines, 2 seats, 4 door, 8 power
  std::int32_t terminalWord;  // third registration word
  std::int32_t result;        // the reply's result code
  std::int32_t sessionId;
  std::int32_t reserved616;
  std::int32_t timeLeftToday;  // minutes
  std::int32_t reserved624;
  std::int32_t timeUsed;         // minutes
  std::int32_t timeLeftSession;  // minutes
  std::int32_t reserved636;
  std::int32_t swipeTime;  // seconds since 1970
  std::int32_t reserved644;
  std::int32_t logonTime;  // seconds since 1970; 0 = not logged on
  std::int32_t reserved652;
  std::int32_t userWord;
  std::int32_t roomId;
  std::int32_t machineId;  // nonzero: a machine is assigned
  std::int32_t machineNumber;
  std::int32_t reserved672;
  char message[512];         // request: the card's extra text; reply: the server's message
  std::int32_t cardWritten;  // cleared after the card write of a result-code-2 reply
};
static_assert(sizeof(CARDUSER) == 1192);
static_assert(offsetof(CARDUSER, terminalId) == USERACCOUNT::kCoreSize && offsetof(CARDUSER, result) == 608 &&
              offsetof(CARDUSER, machineId) == 664 && offsetof(CARDUSER, message) == 676 &&
              offsetof(CARDUSER, cardWritten) == 1188);
static_assert(offsetof(CARDUSER, cardNo) == offsetof(USERACCOUNT, cardNo) &&
              offsetof(CARDUSER, guardian) == offsetof(USERACCOUNT, guardian));
