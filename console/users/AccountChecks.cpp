/*
 * Holds the window-free logic behind three account dialogs: assembling a card number character by
 * character, checking a reconciliation date, and turning closing notes into table rows and CSV
 * text. The CSV is built from the same headings and rows as the list, so the two cannot drift
 * apart. Only the card input keeps state between calls.
 */
#include "console/users/AccountChecks.h"

#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdint>

std::string CCardNoInput::Feed(char c) {
  if (c != '\r' && c != '\n') {
    m_buffer += c;
    return std::string();
  }
  std::string number;
  // The swap empties the buffer for the next card. For "12\r\n" the CR returns "12", and the LF
  // then finds an empty buffer and returns "".
  number.swap(m_buffer);
  return number;
}

int YesterdayOf(std::time_t now) {
  const std::time_t t = now - 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so noon on 1 March 2024 gives 20240229.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

bool CheckReconcileDate(int year, int month, int day, std::time_t now, int* date, std::string* message) {
  if (year < 1999 || year > 2037) {
    *message = "请输入一个介于 1999 和 2037 之间的整数。";
    return false;
  }
  if (month < 1 || month > 12) {
    *message = "请输入一个介于 1 和 12 之间的整数。";
    return false;
  }
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is already known to be 1 to 12, so the index is in range. February 2024 gives 28 + 1
  // = 29.
  const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > last) {
    *message = "请输入一个介于 1 和 " + std::to_string(last) + " 之间的整数。";
    return false;
  }
  const int value = year * 10000 + month * 100 + day;
  // Dates in yyyymmdd form compare in calendar order. On 2 October 2024 the limit is 20241001:
  // that day passes and 20241002 is refused. The output date is written only on success.
  if (YesterdayOf(now) < value) {
    *message = "只能对昨天以前的帐!";
    return false;
  }
  *date = value;
  return true;
}

const std::vector<std::string>& ClosingNoteHeadings() {
  static const std::vector<std::string> headings = {"班 级 组 ", " 班 级(原始班)", " 学    号", "  姓    名",
                                                    " 卡  号",   " 余   额",       " 机  时"};
  return headings;
}

std::vector<std::vector<std::string>> ClosingNoteRows(const std::vector<CLOSINGNOTE>& notes) {
  std::vector<std::vector<std::string>> rows;
  // The sums are 64-bit so that many notes cannot overflow an int; the minutes are clamped back to
  // the int range before they are formatted.
  long long balance = 0, minutes = 0;
  for (const CLOSINGNOTE& n : notes) {
    rows.push_back({GbkFieldToUtf8(n.groupName), GbkFieldToUtf8(n.className), GbkFieldToUtf8(n.logonName),
                    GbkFieldToUtf8(n.trueName), GbkFieldToUtf8(n.cardNo), FenToYuanText(n.balance),
                    MinutesText(n.minutes)});
    balance += n.balance;
    minutes += n.minutes;
  }
  if (!notes.empty()) {
    // The blank row has seven cells to match the headings, as do the other rows.
    rows.push_back(std::vector<std::string>(7));
    const int total = static_cast<int>(std::clamp<long long>(minutes, INT32_MIN, INT32_MAX));
    rows.push_back({"合计:", "", "", "", "", FenToYuanText(balance), MinutesText(total)});
  }
  return rows;
}

std::string ClosingNotesCsv(const std::vector<CLOSINGNOTE>& notes) {
  std::string text;
  auto line = [&text](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      text += (i ? "," : "") + CsvField(cells[i]);
    text += "\n";
  };
  line(ClosingNoteHeadings());
  for (const auto& row : ClosingNoteRows(notes))
    line(row);
  return text;
}
