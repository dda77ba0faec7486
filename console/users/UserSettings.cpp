/*
 * Checks the input of the one-setting dialogs and turns machine time or subsidy into a signed
 * amount with its operation flag. Each check returns false with a text for the user at the first
 * problem it meets. BuildTimeSetting writes to its output record only after all its checks have
 * passed.
 */
#include "console/users/UserSettings.h"

#include "COMMON/records/MachineSeries.h"
#include "console/users/KindManager.h"
#include "console/users/UsersRecords.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

namespace {

bool ReadRange(const std::string& text, long long low, long long high, long long* value, std::string* message) {
  long long v = 0;
  // At most ten digits keep the sum below within long long, so it cannot overflow. A sign or a
  // space is refused as well, since only 0 to 9 pass.
  bool ok = !text.empty() && text.size() <= 10;
  for (char c : text)
    ok = ok && c >= '0' && c <= '9';
  if (ok) {
    for (char c : text)
      v = v * 10 + (c - '0');
    ok = v >= low && v <= high;
  }
  if (!ok) {
    *message = "请输入一个介于 " + std::to_string(low) + " 和 " + std::to_string(high) + " 之间的整数。";
    return false;
  }
  *value = v;
  return true;
}

}  // namespace

bool BuildTimeSetting(bool subsidy, bool add, const std::string& hours, const std::string& minutes,
                      const std::string& money, int maxFen, int minFen, UserSetting* out, std::string* message) {
  if (!subsidy) {
    long long h = 0, m = 0;
    // Hours are checked first, so when both fields are wrong the message names the range of the
    // hours.
    if (!ReadRange(hours, 0, 1000, &h, message) || !ReadRange(minutes, 0, 59, &m, message))
      return false;
    // 2 hours 30 minutes give 2 * 60 + 30 = 150, stored as 150 when adding and -150 when
    // subtracting. The largest total is 60059, well within 32 bits.
    const long long total = h * 60 + m;
    out->flags = add ? OP_TIME_ADD : OP_TIME_SUB;
    out->amount = static_cast<std::int32_t>(add ? total : -total);
    return true;
  }
  std::int32_t fen = 0;
  if (!ParseMoneyText(money, 2, &fen)) {
    *message = "输入金额不合法";
    return false;
  }
  // The check sees the positive amount; the sign is added only below. When subtracting, the lower
  // limit passed is 0.
  if (!CheckDepositFen(fen, maxFen, add ? minFen : 0, message))
    return false;
  out->flags = add ? OP_SUBSIDY_ADD : OP_SUBSIDY_SUB;
  out->amount = add ? fen : -fen;
  return true;
}

bool CheckPasswordSetting(const std::string& password, const std::string& confirm, std::string* message) {
  if (password.empty()) {
    *message = "口令不能为空";
    return false;
  }
  if (password != confirm) {
    *message = "口令不一致";
    return false;
  }
  // The limit is on the GBK length, where a Chinese character takes two bytes: seven of them fit,
  // eight do not.
  if (GbkLength(password) > 14) {
    *message = "口令最长只能为14位";
    return false;
  }
  return true;
}

bool CheckDisabledMachines(const std::string& series, std::string* message) {
  if (series.empty())
    return true;
  CMachineSeries parsed;
  // Only the success of parsing matters; the parsed series is dropped and the caller keeps the
  // text it passed in.
  if (!parsed.Parse(Utf8ToGbk(series).c_str())) {
    *message = "设置的禁用机器系列不正确";
    return false;
  }
  return true;
}
