#include "console/users/AccountImport.h"

#include "COMMON/KelError.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD STATUS_USER_EXISTS = 0x1000008;  // "已存在！"

const ImportFieldRule kRules[5] = {
    {"班级组名不能为空", "班级组名【%s】长度超出%d字节，不能导入帐户.", 63, false},
    {"班级名不能为空.", "班级名【%s】长度超出%d字节，不能导入帐户.", 63, true},
    {"学号不能为空", "学号【%s】长度超出%d字节，不能导入帐户.", 31, true},
    {nullptr, "姓名【%s】长度超出%d字节，不能导入帐户.", 31, false},
    {nullptr, "卡号【%s】长度超出%d字节，不能导入帐户.", 19, false},
};

std::string Printf(const char* fmt, const std::string& a, const std::string& b = std::string()) {
  char buf[700];
  std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
  return buf;
}

bool IsDigest(const std::string& text) {
  if (text.size() != 14)
    return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return false;
  return true;
}

// The row's checks beyond the text fields; the reason when refused.
bool CheckNumbers(AccountImportRow& row, int maxFen, int minFen, std::string* reason) {
  long long v = 0;
  const std::string& balance = row.fields[6];
  if (!balance.empty()) {
    if (!ParseImportInt(balance, &v)) {
      *reason = "余额【" + balance + "】不是以分为单位的整数";
      return false;
    }
    if (v != 0 && !CheckDepositFen(v, maxFen, minFen, reason))
      return false;
    row.balance = static_cast<std::int32_t>(v);
  }
  const std::string& minutes = row.fields[7];
  if (!minutes.empty()) {
    if (!ParseImportInt(minutes, &v) || v < 0) {
      *reason = "机时【" + minutes + "】不是以分钟为单位的整数";
      return false;
    }
    row.minutes = static_cast<std::int32_t>(v);
  }
  const std::string sex = Utf8ToGbk(row.fields[8]);
  row.sex = GbkCompareNoCase(sex, Utf8ToGbk("男")) == 0 ? 1 : GbkCompareNoCase(sex, Utf8ToGbk("女")) == 0 ? 2 : 0;
  return true;
}

}  // namespace

AccountImportFile ParseAccountImport(const ImportText& text, int maxFen, int minFen) {
  AccountImportFile out;
  out.utf8 = text.utf8;
  for (const ImportLine& line : text.lines) {
    if (line.tooLong) {
      out.refusals.push_back({line.number, "行长度超出510字节，不能导入帐户"});
      continue;
    }
    AccountImportRow row;
    row.line = line.number;
    const std::vector<std::string> fields = SplitImportFields(line.text, kAccountFields + 1);
    for (std::size_t i = 0; i < fields.size() && i < kAccountFields; ++i)
      row.fields[i] = fields[i];
    std::string reason;
    bool ok = true;
    for (int i = 0; i < 5 && ok; ++i)
      ok = CheckImportField(row.fields[i], kRules[i], false, &reason);
    if (ok)
      ok = CheckNumbers(row, maxFen, minFen, &reason);
    if (!ok) {
      out.refusals.push_back({line.number, reason});
      continue;
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

AccountImportResult RunAccountImport(CRookUser& user, const AccountImportFile& file,
                                     const AccountImportOptions& options, const ImportProgress& progress,
                                     const PasswordSource& randomPassword) {
  AccountImportResult result;
  result.errors = RefusalText(file.refusals);
  if (options.mode == 1)
    result.passwords = "用户名,密码\r\n";
  const int total = static_cast<int>(file.rows.size());
  int done = 0;
  user.BeginBatch();
  std::string unsure;  // users whose opening balance or time may be missing
  for (const AccountImportRow& row : file.rows) {
    const std::string& number = row.fields[2];
    if (progress)
      progress("正在创建用户" + number, done, total);
    ++done;
    const USERCLASS* group = user.FindGroupByName(row.fields[0], CLASSKIND_ADMINISTRATIVE);
    USERCLASS created{};
    if (!group) {
      created.kind = CLASSKIND_ADMINISTRATIVE;
      created.type = USERCLASS_GROUP;
      CopyToGbkField(created.name, row.fields[0]);
      if (user.CreateClass(&created) != 0) {
        result.errors += Printf("创建班级组%s失败", row.fields[0]) + Printf(",用户%s未导入\r\n", number);
        continue;
      }
      group = user.FindClass(created.id, USERCLASS_GROUP);
    }
    const int groupId = group->id;
    const USERCLASS* cls = user.FindClassByNameInGroup(row.fields[1], groupId);
    if (!cls) {
      created = USERCLASS{};
      created.parentId = groupId;
      created.kind = CLASSKIND_ADMINISTRATIVE;
      created.type = USERCLASS_CLASS;
      CopyToGbkField(created.name, row.fields[1]);
      if (user.CreateClass(&created) != 0) {
        result.errors += Printf("创建班级%s失败", row.fields[1]) + Printf(",用户%s未导入\r\n", number);
        continue;
      }
      cls = user.FindClass(created.id, USERCLASS_CLASS);
    }
    USERACCOUNT rec;
    std::memset(&rec, 0, sizeof rec);
    rec.id = -1;
    rec.identity = 0x100;
    rec.category = 0x10000;
    rec.sex = row.sex;
    rec.status = 0x10000;
    rec.classId = cls->id;
    rec.feeClassId = options.feeClassId;
    rec.holidayFeeClassId = options.holidayFeeClassId;
    CopyToGbkField(rec.logonName, number);
    CopyToGbkField(rec.trueName, row.fields[3]);
    CopyToGbkField(rec.cardNo, row.fields[4].empty() ? number : row.fields[4]);
    std::string password;
    switch (options.mode) {
      case 1:
        password = randomPassword();
        break;
      case 2:
        password = row.fields[5];
        break;
      case 3:
        password = GbkFieldToUtf8(rec.cardNo);
        break;
      default:
        password = number;
        break;
    }
    password = CutToGbkLength(password, 14);
    const bool digested = options.mode == 2 && options.digested;
    if (password.empty() || (digested && !IsDigest(password))) {
      result.errors +=
          Printf("创建用户%s失败,原因:%s\r\n", number, password.empty() ? "密码不能为空" : "文件中的密码不是加密密码");
      continue;
    }
    CopyToGbkField(rec.password, password);
    const DWORD status = user.CreateUser(&rec, digested ? TRUE : FALSE);
    // What the server holds of the user: the posts below complete it, so that a
    // run after an interrupted one adds only what the first did not.
    USERACCOUNT have = rec;
    bool resumed = false;
    if (status == STATUS_USER_EXISTS) {
      // Created by an earlier run when it is in the row's class under the row's name.
      USERACCOUNT found{};
      resumed = user.GetUserByLogonName(number, &found) == 1 && found.classId == rec.classId &&
                std::memcmp(found.trueName, rec.trueName, sizeof found.trueName) == 0;
      if (resumed) {
        have = found;
        rec.id = found.id;
      }
    }
    if (status == CRookUser::kOutcomeUnknown) {
      unsure += Printf("用户%s,可能未创建", number) + "\r\n";
      continue;
    }
    if (status != 0 && !resumed) {
      result.errors += Printf("创建用户%s失败,原因:%s\r\n", number, GetErrorText(static_cast<LONG>(status)));
      continue;
    }
    if (status == 0) {
      if (const USERACCOUNT* cached = user.FindUser(rec.id))
        have = *cached;  // as read back when the reply was lost
      ++result.created;
      if (options.mode == 1)
        result.passwords += number + "," + password + "\r\n";
    }
    const struct {
      std::int32_t amount;
      std::int32_t flags;
      const char* what;
    } posts[] = {{row.balance, OP_DEPOSIT, "余额"}, {row.minutes, OP_TIME_ADD, "机时"}};
    for (const auto& p : posts) {
      if (p.amount == 0 || rec.id == -1)
        continue;
      const std::int32_t held = p.flags == OP_DEPOSIT ? have.balance : have.machineTime;
      if (held == p.amount)
        continue;  // posted by an earlier run
      const std::string missing = Printf("用户%s,可能缺少开户%s", number, p.what) + std::to_string(p.amount) +
                                  (p.flags == OP_DEPOSIT ? "分\r\n" : "分钟\r\n");
      if (held != 0) {
        unsure += missing;  // changed since: whether the opening post is in it cannot be told
        continue;
      }
      ACCOUNTCHANGE change{};
      change.amount = p.amount;
      change.flags = p.flags;
      change.userId = rec.id;
      std::memcpy(change.logonName, rec.logonName, sizeof change.logonName);
      const DWORD posted = user.PostAccountChange(change, &have);
      if (posted == CRookUser::kOutcomeUnknown)
        unsure += missing;
      else if (posted != 0)
        result.errors +=
            Printf("用户%s的开户%s存入失败,原因:", number, p.what) + GetErrorText(static_cast<LONG>(posted)) + "\r\n";
    }
  }
  if (!unsure.empty())
    result.errors += "以下用户的导入结果无法确定，请核对:\r\n" + unsure;
  if (progress)
    progress("正在创建用户", done, total);
  user.EndImport();
  return result;
}

std::string AccountImportQuestion(int mode) {
  static const char* const kModes[] = {"\r\n账号的口令将与登录名相同。", "\r\n账号的口令将随机生成。",
                                       "\r\n账号的口令将与帐户文件中的相同。", "\r\n账号的口令将与卡号相同。"};
  return std::string("确定开始导入列表中的所有帐户吗？") + kModes[mode >= 0 && mode < 4 ? mode : 0];
}

std::string SampleAccountFile(int which) {
  static const char* const kRows[6][6] = {
      {"计量技术", "00测控1", "0021101", "张明", "C1021101", "a3k9x2"},
      {"计量技术", "00测控1", "0021102", "李华", "C1021102", "m7p4q8"},
      {"计量技术", "00测控1", "0021141", "王晓燕", "C1021141", "t2w6z5"},
      {"机电工程", "00电气2", "0013209", "刘洋", "C1013209", "b8n3r7"},
      {"机电工程", "00电气2", "0013210", "陈静", "C1013210", "h5j1v9"},
      {"机电工程", "00电气2", "0013211", "赵国强", "C1013211", "e4u8y6"},
  };
  std::string text;
  for (const auto& r : kRows) {
    text += std::string(r[0]) + "," + r[1] + "," + r[2] + "," + r[3];
    if (which == 2)
      text += std::string(",") + r[4] + "," + r[5];
    text += "\r\n";
  }
  return Utf8ToGbk(text);
}
