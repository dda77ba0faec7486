#pragma once
// The creation of users in a class: a numbered series (prefix, start number,
// digits, count) or one user. The checks come first and stop the batch; then
// each user is created, and every failure is collected and listed once at the
// end. Generated passwords come from the system's random source.

#include "console/users/AccountImport.h"
#include "console/users/UsersRecords.h"

#include <string>
#include <vector>

struct UserCreationInput {
  std::string prefix;  // the batch's prefix, or the single user's name
  long long start = 0, digits = 0, count = 1;
  bool randomPasswords = false;
  std::string password, confirm;
  std::string trueName, cardNo, note;
  int identity = -1;  // -1: none chosen
  int category = 0x10000;
  int classId = 0, feeClassId = 0, holidayFeeClassId = 0;
};

// The logon names of the series, or FALSE with the refusal's text.
bool CheckBatchCreation(const UserCreationInput& in, std::vector<std::string>* names, std::string* message);
bool CheckSingleCreation(const UserCreationInput& in, std::string* message);
// The category an identity suggests: 0x100 prepaid, 0x200 no swipe, else temporary.
int CategoryIndexOfIdentity(int identity);

struct UserCreationResult {
  std::string failures;   // "创建用户%s%s\r\n" per failed user
  std::string passwords;  // with random passwords: "用户名,密码\r\n" and one line per created user
  std::vector<USERACCOUNT> created;
};

UserCreationResult RunUserCreation(CRookUser& user, const UserCreationInput& in, const std::vector<std::string>& names,
                                   bool batch, const ImportProgress& progress,
                                   const PasswordSource& randomPassword = RandomDigitPassword);
