/*
 * Converts between moments, yyyymmdd integers and the weeks of a term, leaving calendar arithmetic
 * to the C library. A date is split into a std::tm, normalised by mktime and packed again, so
 * month ends and leap years need no code here. Packed dates sort like the days they name, which
 * the week lookup relies on.
 */
#include "console/reservations/PreDates.h"

#include <cstdio>

namespace PreDates {

int DateOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 is held as 124, 2, 5 and gives
  // 20240305.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

int MinuteOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 60 + tm.tm_min;
}

std::time_t Midnight(int yyyymmdd) {
  std::tm tm{};
  tm.tm_year = yyyymmdd / 10000 - 1900;
  tm.tm_mon = yyyymmdd / 100 % 100 - 1;
  tm.tm_mday = yyyymmdd % 100;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

int AddDays(int yyyymmdd, int n) {
  std::tm tm{};
  tm.tm_year = yyyymmdd / 10000 - 1900;
  tm.tm_mon = yyyymmdd / 100 % 100 - 1;
  // The day may leave the month, as mktime carries it over: 20240131 plus 1 is 32 January and
  // comes back as 20240201.
  tm.tm_mday = yyyymmdd % 100 + n;
  tm.tm_hour = 12;  // clear of any daylight-saving step
  tm.tm_isdst = -1;
  std::mktime(&tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

int Weekday(int yyyymmdd) {
  std::tm tm{};
  tm.tm_year = yyyymmdd / 10000 - 1900;
  tm.tm_mon = yyyymmdd / 100 % 100 - 1;
  tm.tm_mday = yyyymmdd % 100;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  std::mktime(&tm);
  // tm_wday has Sunday as 0, so Sunday gives (0 + 6) % 7 = 6 and Monday (1 + 6) % 7 = 0.
  return (tm.tm_wday + 6) % 7;
}

std::string WeekdayName(int day) {
  static const char* const kNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
  return day >= 0 && day < 7 ? kNames[day] : "";
}

int WeekOf(const std::vector<PREWEEK>& weeks, int yyyymmdd) {
  for (std::size_t i = 0; i < weeks.size(); ++i)
    if (weeks[i].firstDay <= yyyymmdd && yyyymmdd <= weeks[i].lastDay)
      return static_cast<int>(i);
  return -1;
}

int WeekDay(const std::vector<PREWEEK>& weeks, int week, int weekday) {
  // Without weeks the result is 0, which is no date.
  if (weeks.empty())
    return 0;
  if (week < 0 || week >= static_cast<int>(weeks.size()))
    week = 0;
  return AddDays(weeks[static_cast<std::size_t>(week)].firstDay, weekday);
}

std::string Caption(const std::vector<PREWEEK>& weeks, int date, int today) {
  if (date == today)
    return "今天";
  const int w = WeekOf(weeks, date);
  const int thisWeek = WeekOf(weeks, today);
  const std::string day = WeekdayName(Weekday(date));
  char buf[96];
  const int month = date / 100 % 100;
  const int mday = date % 100;
  // Outside the term "this week" is no week, so no date is of this or next week.
  if (thisWeek >= 0 && w == thisWeek)
    std::snprintf(buf, sizeof buf, "%d-%d(本周%s)", month, mday, day.c_str());
  else if (thisWeek >= 0 && w == thisWeek + 1)
    std::snprintf(buf, sizeof buf, "%d-%d(下周%s)", month, mday, day.c_str());
  else
    std::snprintf(buf, sizeof buf, "%d-%d(第%d周%s)", month, mday, w + 1, day.c_str());
  return buf;
}

std::string TimeText(int minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2d:%.2d", minutes / 60, minutes % 60);
  return buf;
}

}  // namespace PreDates
