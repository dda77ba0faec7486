/*
 * Covers the usage statistics of one reading room from input to paper. The dialog turns the chosen
 * room and period into request arguments and keeps both in the condition record; SiteStatsTable
 * turns the returned records into text rows and totals, which PrintSiteStats lays out under that
 * same condition.
 */
#include "console/queries/QuerySiteStats.h"

#include "console/print/ListPrinter.h"
#include "console/queries/QueryFormat.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstdio>

namespace {

// Splits a yyyymmdd number without padding: 20240305 becomes "2024-3-5".
std::string DayText(LONG ymd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%d-%d", static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                static_cast<int>(ymd % 100));
  return buf;
}

// A field that is not present counts as 0 (Value() gives 0 then).
std::int64_t ValueOf(const KelField& f) {
  return f.Value();
}

}  // namespace

CQUserStatDlg::CQUserStatDlg(QUERYCOND* cond, const QueryLookups& lookups, DWORD nodeValue)
    : CQueryDialogModel(392, "上机统计", cond), m_cascade(lookups, nodeValue) {
  m_cascade.Open(combos);
  PresetPeriod();
}

BOOL CQUserStatDlg::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  const QueryComboItem* room = CSiteCascade::Room(combos);
  if (!room) {
    message = m_cascade.NoRoomText();
    return FALSE;
  }
  // Arguments and condition record are written only after period and room have passed, so a
  // refused OK leaves the room name in the record as it was.
  m_args = SiteUsageArgs{};
  m_args.siteId = static_cast<int>(room->data);
  m_args.begin = QueryYmdOf(times[IDC_Q_BEGIN]);
  m_args.end = QueryYmdOf(times[IDC_Q_END]);
  CopyToGbkField(m_cond->text1, room->text);
  StorePeriod();
  return TRUE;
}

std::string SiteHoursText(long long seconds) {
  const bool negative = seconds < 0;
  // Negating in unsigned arithmetic also holds for the smallest long long. -3660 gives "-1小时1分";
  // seconds short of a minute are dropped.
  const unsigned long long s = negative ? 0ULL - static_cast<unsigned long long>(seconds) : seconds;
  return (negative ? "-" : "") + std::to_string(s / 3600) + "小时" + std::to_string(s % 3600 / 60) + "分";
}

QueryTable SiteStatsTable(const CKelSMap<int, STAUSESTAT>& records) {
  QueryTable t;
  std::int64_t users = 0, uses = 0, seconds = 0;
  for (const auto& [key, r] : records) {
    const std::int64_t v[3] = {ValueOf(r[2]), ValueOf(r[3]), ValueOf(r[4])};
    t.rows.push_back(
        {DayText(static_cast<LONG>(ValueOf(r[1]))), std::to_string(v[0]), std::to_string(v[1]), SiteHoursText(v[2])});
    // Raw seconds are summed, not the rounded texts: two days of 90 seconds each show 1 minute,
    // their total 3.
    users += v[0], uses += v[1], seconds += v[2];
  }
  t.totals = {"总合计", std::to_string(users), std::to_string(uses), SiteHoursText(seconds)};
  t.entries = t.rows.size();
  return t;
}

std::string SiteStatsCaption(const QUERYCOND& cond, std::size_t count) {
  // The dialog fills no search text: a text left by another query is not ours.
  QUERYCOND c = cond;
  c.text2[0] = '\0';
  return SiteUsageCaption(c, count);
}

BOOL PrintSiteStats(const QUERYCOND& cond, const QueryTable& table) {
  if (table.rows.empty())
    return FALSE;
  const std::vector<ListPrintColumn> columns = {
      {"", 0}, {"日期", 150}, {"使用人数", 100, true}, {"使用人次", 100, true}, {"使用时间", 100, true}};
  std::vector<std::vector<std::string>> rows;
  for (const std::vector<std::string>& r : table.rows) {
    // The empty cell fills the zero-width first column and keeps the values under their headings.
    rows.push_back({""});
    rows.back().insert(rows.back().end(), r.begin(), r.end());
  }
  rows.push_back({""});
  rows.push_back({""});
  rows.back().insert(rows.back().end(), table.totals.begin(), table.totals.end());
  CListPrinter p;
  return p.PrintRows(&cond, columns, rows);
}
