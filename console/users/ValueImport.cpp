/*
 * Brings one value a line from a text file to existing accounts, in two passes. ParseValueImport
 * sorts the lines into rows and refusals without asking the server. RunValueImport then looks up
 * the user of each row, sends one request and appends the failures to the text of the refusals.
 * Both need the same mode, because it decides which fields of a row were filled and in what unit.
 */
#include "console/users/ValueImport.h"

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

// 31 bytes is what a 32-byte logon name holds beside its NUL.
const ImportFieldRule kKeyRule = {"学号不能为空", "学号【%s】长度超出%d字节，不能导入帐户.", 31, false};

bool ParseMinutes(const std::string& text, std::int32_t* out) {
  long long v = 0;
  if (!ParseImportInt(text, &v))
    return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

const ValueImportMode& ValueImportModeOf(int mode) {
  static const ValueImportMode kModes[4] = {{"从文件导入机时", "机时", " 机  时"},
                                            {"从文件导入补助", "补助", " 补  助"},
                                            {"从文件导入密码", "密码", " 密  码"},
                                            {"从文件导入个性化机时", "个性化机时", " 机  时"}};
  // A mode outside 0 to 3 gets the machine-time texts instead of reading past the table.
  return kModes[mode >= 0 && mode < 4 ? mode : 0];
}

ValueImportFile ParseValueImport(const ImportText& text, int mode) {
  ValueImportFile out;
  for (const ImportLine& line : text.lines) {
    if (line.tooLong) {
      out.refusals.push_back({line.number, "行长度超出510字节，不能导入"});
      continue;
    }
    // Fields after the first may be missing and then count as empty; an empty password or subsidy
    // is refused below.
    const std::vector<std::string> f = SplitImportFields(line.text, 6);
    ValueImportRow row;
    row.line = line.number;
    row.key = f[0];
    row.name = f.size() > 1 ? f[1] : std::string();
    row.value = f.size() > 2 ? f[2] : std::string();
    std::string reason;
    // The checks run in order and stop at the first failure, so a refused line carries one reason.
    bool ok = CheckImportField(row.key, kKeyRule, false, &reason);
    if (ok && mode == 2 && row.value.empty()) {
      reason = "密码不能为空";
      ok = false;
    } else if (ok && mode == 1 && !ParseMoneyText(row.value, 2, &row.amount)) {
      // A subsidy is kept in fen: "12.5" gives 1250.
      reason = "补助【" + row.value + "】不是金额(元，最多两位小数)";
      ok = false;
    } else if (ok && (mode == 0 || mode == 3) && !ParseMinutes(row.value, &row.amount)) {
      reason = "机时【" + row.value + "】不是以分钟为单位的整数";
      ok = false;
    }
    if (ok && mode == 3) {
      const std::string kind = f.size() > 3 ? f[3] : std::string();
      const std::string days = f.size() > 4 ? f[4] : std::string();
      long long k = 0, d = 0;
      if (!ParseImportInt(kind, &k) || k <= 0) {
        reason = "机时类别编号【" + kind + "】不正确";
        ok = false;
      } else if (!ParseImportInt(days, &d) || d < 0) {
        reason = "有效期【" + days + "】不是天数";
        ok = false;
      }
      row.kindNumber = static_cast<std::int32_t>(k);
      row.days = static_cast<std::int32_t>(d);
    }
    if (!ok) {
      out.refusals.push_back({line.number, reason});
      continue;
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

ValueImportResult RunValueImport(CRookUser& user, const ValueImportFile& file, int mode, bool byCard,
                                 const ImportProgress& progress) {
  ValueImportResult result;
  result.errors = RefusalText(file.refusals);
  const char* word = ValueImportModeOf(mode).word;
  const int total = static_cast<int>(file.rows.size());
  int done = 0;
  for (const ValueImportRow& row : file.rows) {
    if (progress)
      progress(std::string("正在导入") + word + "...", done, total);
    ++done;
    // Password rows keep amount 0, so they are exempt here. Other zero rows count as progress, but
    // neither as applied nor as errors.
    if (mode != 2 && row.amount == 0)
      continue;
    USERACCOUNT u;
    std::memset(&u, 0, sizeof u);
    const DWORD found = byCard ? user.GetUserByCardNo(row.key, &u) : user.GetUserByLogonName(row.key, &u);
    // Stays in force when no user is found, so such a row is listed like a refused request.
    DWORD status = KELERR_NO_REPLY;
    if (found == 1) {
      if (mode == 2) {
        status = user.SetPasswordRequest(u.id, row.value);
      } else if (mode == 3) {
        PERSONALTIME p{};
        // The sign picks the flag and stays in the value: -30 goes out as OP_TIME_SUB with minutes
        // -30.
        p.flags = row.amount > 0 ? OP_TIME_ADD : OP_TIME_SUB;
        p.kindId = row.kindNumber;
        p.days = row.days;
        p.minutes = row.amount;
        p.userId = u.id;
        std::memcpy(p.logonName, u.logonName, sizeof p.logonName);
        status = user.PostPersonalTime(p);
      } else {
        ACCOUNTCHANGE c{};
        c.amount = row.amount;
        c.flags = mode == 1 ? OP_SUBSIDY_ADD : row.amount > 0 ? OP_TIME_ADD : OP_TIME_SUB;
        c.userId = u.id;
        // The name comes from the account found, because the row's key may be a card number.
        std::memcpy(c.logonName, u.logonName, sizeof c.logonName);
        status = user.PostAccountChange(c);
      }
    }
    if (status == 0) {
      ++result.applied;
      continue;
    }
    // The key and the name only: a password never goes into the list.
    char buf[400];
    if (mode == 2)
      std::snprintf(buf, sizeof buf, "%s,%s\r\n", row.key.c_str(), row.name.c_str());
    else
      std::snprintf(buf, sizeof buf, "%s,%s,%d\r\n", row.key.c_str(), row.name.c_str(), row.amount);
    result.errors += buf;
  }
  return result;
}
