#pragma once
// The account import: a file of class group, class, student number, true
// name, card number, password, opening balance (fen), opening machine time
// (minutes) and sex, one user a line. Loading checks every line and keeps the
// good ones as rows; the run creates the missing class groups and classes,
// then each user, then posts the opening balance and time.
//
// Refused lines (missing or over-long fields, "public", a balance the deposit
// dialog would refuse, a malformed number) are listed with their numbers and
// reasons; the other lines go on. Generated passwords come from the system's
// random source; no error line ever holds a password.

#include "console/users/ImportFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRookUser;

inline constexpr int kAccountFields = 9;

struct AccountImportRow {
  int line = 0;
  std::string fields[kAccountFields];  // group, class, number, name, card, password, balance, time, sex
  std::int32_t balance = 0;            // fen; 0 none
  std::int32_t minutes = 0;            // 0 none
  int sex = 0;
};

struct AccountImportFile {
  bool utf8 = false;
  std::vector<AccountImportRow> rows;
  std::vector<ImportRefusal> refusals;
};

// maxFen and minFen: the deposit limits (OPTION MAXMONEY and MINMONEY).
AccountImportFile ParseAccountImport(const ImportText& text, int maxFen, int minFen);

// Password modes: 0 the student number, 1 random, 2 from the file, 3 the card number.
struct AccountImportOptions {
  int mode = 0;
  bool digested = false;  // mode 2: the file holds digests (checked: 14 hex digits)
  int feeClassId = 0;
  int holidayFeeClassId = 0;
};

struct AccountImportResult {
  std::string errors;     // refused lines first, then the failures of the run
  std::string passwords;  // mode 1: "用户名,密码\r\n" then one line per created user
  int created = 0;
};

using ImportProgress = std::function<void(const std::string& text, int done, int total)>;
using PasswordSource = std::function<std::string()>;

AccountImportResult RunAccountImport(CRookUser& user, const AccountImportFile& file,
                                     const AccountImportOptions& options, const ImportProgress& progress,
                                     const PasswordSource& randomPassword = RandomDigitPassword);

// The confirmation text of a password mode.
std::string AccountImportQuestion(int mode);

// The sample files the dialog writes (GBK, CRLF): 1 four fields, 2 with card
// number and password.
std::string SampleAccountFile(int which);
inline const char* SampleAccountFileName(int which) {
  return which == 1 ? "SampleAccount1.csv" : "SampleAccount2.txt";
}
