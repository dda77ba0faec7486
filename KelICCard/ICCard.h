#pragma once
// The card-reader adapter: one exported class over the T10 reader. Callers create
// a CICCard themselves, Initialize it once, poll ReadFullInfoFromCard with their own
// 728-byte ICFULLUSERINFO, call CardOpOver after each card and Exit before
// destroying it. Every operation returns nonzero for success.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#define KELICCARD_API __attribute__((visibility("default")))
#else
#define KELICCARD_API
#endif

// One card read. Texts are NUL-terminated code page 936. The caller zeroes the
// record; a read writes only the fields of the card kind it found.
struct _tagICFullUserInfo {
  char Reserved[16];
  char LogonName[32];      // ID card: the ID number
  char CardNo[20];         // ID card: the ID number; IC card: the serial as "%08X"
  char TrueName[32];       // the holder's name
  char ClassName[32];      // the birth date as the reader gives it
  char GroupName[32];      // the issuing authority
  char IDCard[32];         // the ID number
  char Sex[4];             // "1" male, "2" female, "0" otherwise
  std::int32_t nUserWord;  // ID card: 0
  std::int32_t nUserID;    // never written; callers take it as the user id
  std::int32_t nReserved;
  std::int32_t dwBirthDay;  // the birth date as a number, yyyymmdd
  char ExtInfo[448];        // the address
  char CardPara[64];        // the card kind, "二代身份证"
};
using ICFULLUSERINFO = _tagICFullUserInfo;
static_assert(sizeof(ICFULLUSERINFO) == 728);
static_assert(offsetof(ICFULLUSERINFO, LogonName) == 16);
static_assert(offsetof(ICFULLUSERINFO, CardNo) == 48);
static_assert(offsetof(ICFULLUSERINFO, TrueName) == 68);
static_assert(offsetof(ICFULLUSERINFO, ClassName) == 100);
static_assert(offsetof(ICFULLUSERINFO, GroupName) == 132);
static_assert(offsetof(ICFULLUSERINFO, IDCard) == 164);
static_assert(offsetof(ICFULLUSERINFO, Sex) == 196);
static_assert(offsetof(ICFULLUSERINFO, nUserWord) == 200);
static_assert(offsetof(ICFULLUSERINFO, nUserID) == 204);
static_assert(offsetof(ICFULLUSERINFO, dwBirthDay) == 212);
static_assert(offsetof(ICFULLUSERINFO, ExtInfo) == 216);
static_assert(offsetof(ICFULLUSERINFO, CardPara) == 664);

// The purse record of card-writing readers; the T10 reader never fills it.
struct _tagICCardInfo {
  std::int32_t nMoney;  // amount on the card, fen
  char CardNo[32];
};
using ICCARDINFO = _tagICCardInfo;
static_assert(sizeof(ICCARDINFO) == 36);
static_assert(offsetof(ICCARDINFO, CardNo) == 4);

// The object is its table of virtual operations only; every instance shares the
// process's one reader. The order of the operations is the table's slot order,
// which the programs rely on: do not reorder or insert.
class KELICCARD_API CICCard {
 public:
  CICCard();
  // Copy nothing but the table.
  CICCard(const CICCard& other);
  CICCard& operator=(const CICCard& other);

  virtual int Initialize(HWND window, int port);                              // 0
  virtual int Exit();                                                         // 1
  virtual int ReadInfoFromCard(ICCARDINFO* info);                             // 2
  virtual int WriteUsedMoneyToCard(ICFULLUSERINFO* info, int size);           // 3
  virtual int WriteUsedMoneyToCard(const char* cardNo, std::int32_t amount);  // 4
  virtual int CardOpOver();                                                   // 5
  virtual int HaveLastFailed(const char* cardNo);                             // 6
  virtual int ProcessLastFailed(const char* cardNo);                          // 7
  virtual int ClearLastFailed(const char* cardNo);                            // 8
  virtual int WriteUserInfoToCard(ICFULLUSERINFO* info, int size);            // 9
  virtual int InitializeCard(ICFULLUSERINFO* info, int size);                 // 10
  virtual int ReadFullInfoFromCard(ICFULLUSERINFO* info, int size);           // 11
  virtual int AssignCardID(const char* cardNo, unsigned char* buffer);        // 12
  virtual int ClearCard(int what);                                            // 13

  // Does not close the reader. Declared after the operations so that it keeps
  // their slots; virtual so that a derived object deleted through this type is
  // destroyed whole.
  virtual ~CICCard();
};
