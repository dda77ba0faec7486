#pragma once
// The value forms of the query lists: minutes as hours and minutes, money in
// fen, moments and dates in local time, the period of a caption.

#include <cstdint>
#include <ctime>
#include <string>

// 65 -> "1:5", -65 -> "-1:5" (minutes not zero-padded).
std::string QueryMinutesText(std::int64_t minutes);
// The machine-time form "%2d:%.2d": 65 -> " 1:05", -65 -> "- 1:05".
std::string QueryMinutesPaddedText(std::int64_t minutes);
// "%d:%.2d" with its sign: 125 -> "2:05", -30 -> "-0:30".
std::string QueryMinutesTwoDigitText(std::int64_t minutes);
// Fen with two decimals: 1234 -> "12.34", -5 -> "-0.05".
std::string QueryMoneyText(std::int64_t fen);
// Seconds since 1970 in local time, "%Y-%m-%d %H:%M"; "0" when unset.
std::string QueryStampText(std::int32_t seconds);
// The caption's period: " %Y/%m/%d-" of begin and "%Y/%m/%d" of end.
std::string QueryPeriodText(std::int32_t begin, std::int32_t end);
// yyyymmdd of the local date of a moment.
int QueryYmdOf(std::time_t t);
// Local 00:00:00 and 23:59:59 of the day of a moment.
std::time_t QueryDayStart(std::time_t t);
std::time_t QueryDayEnd(std::time_t t);
