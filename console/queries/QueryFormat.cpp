#include "console/queries/QueryFormat.h"

#include <cstdio>

namespace {

std::string Strf(const char* format, std::time_t t) {
  std::tm tm{};
  char buf[64] = "";
  if (localtime_r(&t, &tm))
    std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

namespace {

std::string HoursMinutes(const char* format, std::int64_t minutes) {
  const std::int64_t a = minutes < 0 ? -minutes : minutes;
  char buf[48];
  std::snprintf(buf, sizeof buf, format, minutes < 0 ? "-" : "", static_cast<long long>(a / 60),
                static_cast<long long>(a % 60));
  return buf;
}

}  // namespace

std::string QueryMinutesText(std::int64_t minutes) {
  return HoursMinutes("%s%lld:%lld", minutes);
}

std::string QueryMinutesPaddedText(std::int64_t minutes) {
  return HoursMinutes("%s%2lld:%.2lld", minutes);
}

std::string QueryMinutesTwoDigitText(std::int64_t minutes) {
  return HoursMinutes("%s%lld:%.2lld", minutes);
}

std::string QueryMoneyText(std::int64_t fen) {
  const std::int64_t a = fen < 0 ? -fen : fen;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", fen < 0 ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return buf;
}

std::string QueryStampText(std::int32_t seconds) {
  return seconds ? Strf("%Y-%m-%d %H:%M", seconds) : "0";
}

std::string QueryPeriodText(std::int32_t begin, std::int32_t end) {
  return Strf(" %Y/%m/%d-", begin) + Strf("%Y/%m/%d", end);
}

int QueryYmdOf(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm))
    return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::time_t QueryDayStart(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = 0;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t QueryDayEnd(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = 23;
  tm.tm_min = 59;
  tm.tm_sec = 59;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}
