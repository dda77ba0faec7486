/*
 * Creates user accounts, either as a numbered series or singly. A check comes first:
 * CheckBatchCreation also produces the logon names, while CheckSingleCreation only accepts or
 * refuses. RunUserCreation then goes through the names, sends one record for each and carries on
 * after a failure. Failures, generated passwords and created records come back together in the
 * result.
 */
#include "console/users/UserCreation.h"

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsPublic(const std::string& text) {
  return GbkCompareNoCase(Utf8ToGbk(text), "public") == 0;
}

}  // namespace

// On refusal only the message is written and names keeps its old content. A count of 0 passes and
// gives an empty list.
bool CheckBatchCreation(const UserCreationInput& in, std::vector<std::string>* names, std::string* message) {
  const long long l = in.digits, s = in.start, n = in.count;
  if (s < 0 || l < 0 || n < 0) {
    *message = "用户名不合法";
    return false;
  }
  if (static_cast<long long>(GbkLength(in.prefix)) + l > 31) {
    *message = "用户名最长只能为31位";
    return false;
  }
  if (IsPublic(in.prefix)) {
    *message = "用户名不能使用public";
    return false;
  }
  long long limit = 1;
  // The loop stops once the limit has passed 10^10, so a huge digit count, refused only further
  // down, cannot overflow it.
  for (long long i = 0; i < l && limit <= 10000000000LL; ++i)
    limit *= 10;
  // The last number must fit the digits. With 2 digits, start 95 and count 5 give 100, which is
  // allowed (95 to 99); count 6 is refused. With 0 digits only start 0 and count 1 give a user.
  if ((in.prefix.empty() && l == 0) || s + n > limit) {
    *message = "用户名不合法";
    return false;
  }
  if (!in.randomPasswords && in.password != in.confirm) {
    *message = "口令不一致";
    return false;
  }
  if (in.identity < 0) {
    *message = "请选择有效的身份";
    return false;
  }
  if (l > 9) {
    *message = "可变位数最多只能为9位";
    return false;
  }
  if (n > 200) {
    *message = "一次最多只能创建200个用户";
    return false;
  }
  names->clear();
  for (long long k = s; k < s + n; ++k) {
    char number[32] = "";
    // "%.0d" of 0 prints no digit: one user numbered 0 is the prefix alone.
    std::snprintf(number, sizeof number, "%.*lld", static_cast<int>(l), k);
    names->push_back(in.prefix + number);
  }
  return true;
}

bool CheckSingleCreation(const UserCreationInput& in, std::string* message) {
  if (GbkLength(in.prefix) > 31) {
    *message = "用户名最长只能为31位";
  } else if (IsPublic(in.prefix)) {
    *message = "用户名不能使用public";
  } else if (in.prefix.empty()) {
    *message = "用户名不能为空";
  } else if (in.password != in.confirm) {
    *message = "口令不一致";
  } else if (in.identity < 0) {
    *message = "请选择有效的身份";
  } else {
    return true;
  }
  return false;
}

int CategoryIndexOfIdentity(int identity) {
  // Bit 0x100 is tested first, so an identity with both bits set gives 0.
  return (identity & 0x100) ? 0 : (identity & 0x200) ? 1 : 2;
}

UserCreationResult RunUserCreation(CRookUser& user, const UserCreationInput& in, const std::vector<std::string>& names,
                                   bool batch, const ImportProgress& progress, const PasswordSource& randomPassword) {
  UserCreationResult result;
  if (in.randomPasswords)
    result.passwords = "用户名,密码\r\n";
  int done = 0;
  for (const std::string& logon : names) {
    if (progress)
      progress("正在创建用户" + logon, done, static_cast<int>(names.size()));
    USERACCOUNT rec;
    std::memset(&rec, 0, sizeof rec);
    rec.id = -1;
    rec.identity = in.identity;
    rec.category = in.category;
    rec.status = STATUS_NORMAL;
    rec.classId = in.classId;
    rec.feeClassId = in.feeClassId;
    rec.holidayFeeClassId = in.holidayFeeClassId;
    CopyToGbkField(rec.logonName, logon);
    // The logon name serves as card number, except for a single user with a typed one.
    CopyToGbkField(rec.cardNo, !batch && !in.cardNo.empty() ? in.cardNo : logon);
    // A batch gives the typed true name to its number 0 only.
    if (!batch || (in.start + done == 0))
      CopyToGbkField(rec.trueName, in.trueName);
    CopyToGbkField(rec.note, in.note);
    // Counted before the request, so failed users count too and start + done stays in step with
    // the series number.
    ++done;
    // Without random passwords an empty entry makes the logon name the password; a typed one is
    // cut to 14.
    const std::string password =
        in.randomPasswords ? randomPassword() : (in.password.empty() ? logon : CutToGbkLength(in.password, 14));
    CopyToGbkField(rec.password, password);
    const DWORD status = user.CreateUser(&rec, FALSE);
    if (status != 0) {
      result.failures += "创建用户" + logon + GetErrorText(static_cast<LONG>(status)) + "\r\n";
      continue;
    }
    // Written only after success, so the list holds no password for a user that was not created.
    if (in.randomPasswords)
      result.passwords += logon + "," + password + "\r\n";
    // The password is wiped before the record is kept in the result.
    std::memset(rec.password, 0, sizeof rec.password);
    result.created.push_back(rec);
  }
  // The teachers are reloaded once after the loop, and only if at least one user was created.
  if (in.identity == 512 && !result.created.empty())
    user.LoadTeachers();
  return result;
}
