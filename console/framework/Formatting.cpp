#include "console/framework/Formatting.h"

#include "platform/afx/AfxResources.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// The fen value of a money text in 64 bits, by the rule of MoneyTextToCents.
std::int64_t CentsOf(const std::string& text) {
  std::int64_t digits = 0;
  bool point = false;
  int after = 0;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    if (c < '0' || c > '9')
      break;
    if (digits < std::numeric_limits<std::int64_t>::max() / 10)
      digits = digits * 10 + (c - '0');
    if (point)
      ++after;
  }
  if (!point || after == 0)
    return digits * 100;
  if (after == 1)
    return digits * 10;
  return digits;
}

}  // namespace

BOOL IsMoneyText(const std::string& text, int maxDecimals) {
  if (text.size() > 10)
    return FALSE;
  int points = 0;
  size_t firstPoint = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (++points > 1)
        return FALSE;
      firstPoint = i;
    } else if (c < '0' || c > '9') {
      return FALSE;
    }
  }
  if (firstPoint != std::string::npos && static_cast<int>(text.size() - firstPoint - 1) > maxDecimals)
    return FALSE;
  // Ten digits can make more fen than 32 bits hold; such an amount is refused
  // here rather than turned into a wrong one.
  return CentsOf(text) <= std::numeric_limits<std::int32_t>::max() ? TRUE : FALSE;
}

std::int32_t MoneyTextToCents(const std::string& text) {
  const std::int64_t cents = CentsOf(text);
  if (cents > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(cents);
}

std::string FormatMoney(std::int32_t fen, int decimals) {
  if (decimals < 0)
    decimals = 0;
  if (decimals > 9)
    decimals = 9;
  char format[16];
  std::snprintf(format, sizeof(format), "%%8.%df", decimals);
  char text[64];
  std::snprintf(text, sizeof(text), format, fen / 100.0);
  std::string s(text);
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string FormatMinutes(int minutes) {
  const bool negative = minutes < 0;
  const long long magnitude = negative ? -static_cast<long long>(minutes) : minutes;
  char text[48];
  std::snprintf(text, sizeof(text), negative ? "-%lld:%lld" : "%lld:%lld", magnitude / 60, magnitude % 60);
  return text;
}

int WeekdayOfDate(int yyyymmdd) {
  if (yyyymmdd < 19000101)
    return 0;
  const int year = yyyymmdd / 10000;
  const int month = yyyymmdd / 100 % 100;
  const int day = yyyymmdd % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31)
    return -1;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_isdst = -1;
  if (std::mktime(&t) == static_cast<std::time_t>(-1))
    return -1;
  return t.tm_wday == 0 ? 6 : t.tm_wday - 1;
}

std::string WeekdayName(int day) {
  static const char* const kNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
  return day >= 0 && day <= 6 ? kNames[day] : "";
}

std::string SubmitStateText(int state) {
  if (state == 0)
    return "已提交";
  if (state == 2)
    return "未卡扣费";
  return "未提交";
}

std::string LoadResString(UINT id) {
  return AfxLoadString(id);
}
