#pragma once
// Texts of the user area: money in fen (no floating point anywhere), the code
// texts of the user list, and the comma-separated fields of the export.

#include <cstdint>
#include <string>

// A money text: digits with at most one point, at most maxDecimals digits
// after it and at most 9 before it, and some digit (".5" and "5." are money
// texts). Into fen; FALSE for anything else.
bool ParseMoneyText(const std::string& text, int maxDecimals, std::int32_t* fen);
// Fen as yuan with two decimals ("100.00", "-0.05").
std::string FenToYuanText(std::int64_t fen);
// The coefficient text of the fee coefficient dialog: at most one decimal, in
// hundredths ("1.5" gives 150); FALSE for anything else.
bool ParseCoefficientText(const std::string& text, int* hundredths);

// The text of a refused change of a class or a teaching class: the server
// answers 0x1000009 for a name another one has.
std::string ModifyErrorText(std::uint32_t status);

// Minutes as "%d:%d" hours and minutes, negative ones as "-%d:%d".
std::string MinutesText(int minutes);

const char* SexText(int sex);
const char* IdentityText(int identity);
const char* CategoryText(int category);
const char* StatusText(int status);
// Disabled (locally) or lost (one-card) accounts.
inline bool IsDisabledOrLost(int status) {
  return (static_cast<std::uint32_t>(status) & 0xF0FE0FFEu) != 0;
}

// One field of a comma-separated line: quoted (with doubled quotes) when it
// holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

// `fmt` with its one %s replaced by `text` (at most 599 bytes in all).
std::string FormatOne(const char* fmt, const std::string& text);
