/*
 * Turns money, codes and names into the texts of the user area and back, with integer arithmetic
 * only. The fee coefficient goes through the money parser, so both obey the same digit rules. The
 * functions keep no state between calls, and a parser writes its result only when it accepts the
 * text.
 */
#include "console/users/UsersText.h"

#include "COMMON/KelError.h"

#include <cstdio>
#include <cstdlib>

bool ParseMoneyText(const std::string& text, int maxDecimals, std::int32_t* fen) {
  std::int64_t whole = 0;
  std::size_t i = 0;
  int intDigits = 0;
  // Counted to the end, summed only while it can still fit.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++intDigits)
    if (intDigits < 10)
      whole = whole * 10 + (text[i] - '0');
  // Leading zeros count as digits, so "0000000001" is refused although its value is 1.
  if (intDigits > 9)
    return false;
  int decimals = 0;
  std::int64_t cents = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++decimals > maxDecimals)
        return false;
      cents = cents * 10 + (text[i] - '0');
    }
  }
  // Digits on either side of the point ("5.", ".5"), but some digit.
  if (i != text.size() || intDigits + decimals == 0)
    return false;
  // Brings the fraction to fen: "12.5" has cents 5, which becomes 50, and the total is 12 * 100 +
  // 50 = 1250. This fits a maxDecimals of at most 2.
  for (int d = decimals; d < 2; ++d)
    cents *= 10;
  const std::int64_t total = whole * 100 + cents;
  // Nine digits can still pass 32 bits: 21474836.47 is the largest amount accepted.
  if (total > 0x7FFFFFFF)
    return false;
  if (fen)
    *fen = static_cast<std::int32_t>(total);
  return true;
}

std::string FenToYuanText(std::int64_t fen) {
  const bool negative = fen < 0;
  const std::uint64_t a = negative ? static_cast<std::uint64_t>(-fen) : static_cast<std::uint64_t>(fen);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "", static_cast<unsigned long long>(a / 100),
                static_cast<unsigned long long>(a % 100));
  return buf;
}

bool ParseCoefficientText(const std::string& text, int* hundredths) {
  std::int32_t fen = 0;
  if (!ParseMoneyText(text, 1, &fen) || text.size() > 6)
    return false;
  if (hundredths)
    *hundredths = fen;
  return true;
}

std::string MinutesText(int minutes) {
  char buf[32];
  // Widened first so that the smallest int can be negated. Minutes are not padded: 65 gives "1:5"
  // and -90 gives "-1:30".
  const long long m = minutes;
  const long long a = m < 0 ? -m : m;
  std::snprintf(buf, sizeof buf, "%s%lld:%lld", m < 0 ? "-" : "", a / 60, a % 60);
  return buf;
}

const char* SexText(int sex) {
  return sex == 1 ? "男" : sex == 2 ? "女" : "未知";
}

const char* IdentityText(int identity) {
  return identity == 512 ? "成年人" : "未成年人";
}

const char* CategoryText(int category) {
  return category >= 0x20000 && category <= 0x200FF ? "免刷卡用户" : "预收费用户";
}

const char* StatusText(int status) {
  if (!IsDisabledOrLost(status))
    return "";
  // One-card bits win when an account is also locally disabled.
  return (status & 0xFFE) ? "一卡通挂失" : "本地禁用";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos)
    return text;
  std::string out = "\"";
  for (char c : text) {
    // The text a"b comes out as "a""b".
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + "\"";
}

std::string ModifyErrorText(std::uint32_t status) {
  if (status == 0x1000009)
    return "该用户信息已存在，修改失败！";
  return GetErrorText(static_cast<LONG>(status));
}

std::string FormatOne(const char* fmt, const std::string& text) {
  char buf[600];
  std::snprintf(buf, sizeof buf, fmt, text.c_str());
  return buf;
}
