#pragma once
// Money, minutes, weekdays and texts as the console reads and shows them.
// Money is held in fen (hundredths of a yuan) in 32-bit integers; dates are
// packed yyyymmdd integers.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

// A money text: at most 10 characters of digits and one ".", at most
// maxDecimals digits after it, and an amount that fits the 32-bit fen range.
// The empty text and a lone "." pass.
BOOL IsMoneyText(const std::string& text, int maxDecimals);
// The amount in fen of a text that passed IsMoneyText: the digits read as one
// number, times 100 without decimals, times 10 with one, as they are with two.
std::int32_t MoneyTextToCents(const std::string& text);
// fen / 100 with the given decimals, without leading blanks: 150 -> "1.50".
std::string FormatMoney(std::int32_t fen, int decimals);
// "h:m" without leading zeros (65 -> "1:5"); a negative count "-h:m".
std::string FormatMinutes(int minutes);
// 0 Monday ... 6 Sunday by the local calendar (the 30th of February counts as
// a day of March); 0 below 19000101; -1 for a month or day out of range.
int WeekdayOfDate(int yyyymmdd);
// "星期一" ... "星期天" for 0 to 6, else "".
std::string WeekdayName(int day);
// The state of a consumption submission to the one-card system.
std::string SubmitStateText(int state);
// The string-table text of an id, "" when there is none.
std::string LoadResString(UINT id);
