#pragma once
// Dates of reservations: yyyymmdd integers on the local calendar, the term's
// weeks and the captions of the reservation list.

#include "console/reservations/PrecontractContext.h"

#include <ctime>
#include <string>
#include <vector>

namespace PreDates {

// yyyymmdd of a moment, by the local calendar.
int DateOf(std::time_t t);
// Minutes after local midnight of a moment.
int MinuteOf(std::time_t t);
// Local midnight of a day (mktime normalises days out of range).
std::time_t Midnight(int yyyymmdd);
// The day n days later (n may be negative).
int AddDays(int yyyymmdd, int n);
// Monday 0 .. Sunday 6.
int Weekday(int yyyymmdd);
// "星期一" .. "星期六", "星期天".
std::string WeekdayName(int day);
// The index of the term week holding the day, -1 when none does.
int WeekOf(const std::vector<PREWEEK>& weeks, int yyyymmdd);
// The day `weekday` days after the first day of week i (week 0 when i is out of the table).
int WeekDay(const std::vector<PREWEEK>& weeks, int week, int weekday);
// The list's date caption: "今天", "%d-%d(本周%s)", "%d-%d(下周%s)" or "%d-%d(第%d周%s)".
std::string Caption(const std::vector<PREWEEK>& weeks, int date, int today);
// "%.2d:%.2d" of minutes after midnight.
std::string TimeText(int minutes);

}  // namespace PreDates
