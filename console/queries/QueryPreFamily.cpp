// The reservation family of the query manager: the lessons held on
// reservations (details, sums by class or course), one teacher's table of
// lessons held and reservations pending, and the reserved machine-time
// statistics of a period.
#include "console/queries/QueryManager.h"

#include "console/print/ListPrinter.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryPreDialogs.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <map>

namespace {

// Both the details query and the teacher table send this code and read the reply as CLASSUSEDROW
// rows; the sums, the pending reservations and the statistics each have their own code and row
// type.
constexpr DWORD kHistoryCode = 0x290003;
constexpr DWORD kSumCode = 0x290004;
constexpr DWORD kReservationCode = 0x270001;
constexpr DWORD kStatisticsCode = 0x290006;

constexpr char kHistoryFailedText[] = "已上课记录未能取得，表中只有尚未上课的预约。";
constexpr char kPendingFailedText[] = "尚未上课的预约未能取得，表中只有已上课记录。";

// N is deduced from the array, so the full field width goes to the conversion and a plain pointer
// does not compile.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

// Arguments beyond those the format uses are ignored, so one signature serves two to seven
// numbers. Every conversion in the format must take an int, and text beyond 95 characters is cut.
std::string Fmt(const char* format, int a, int b, int c = 0, int d = 0, int e = 0, int f = 0, int g = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b, c, d, e, f, g);
  return buf;
}

// 20240305 gives 2024, then 202403 % 100 = 3, then 5: "2024-03-05".
std::string DateText(int ymd) {
  return Fmt("%.4d-%.2d-%.2d", ymd / 10000, ymd / 100 % 100, ymd % 100);
}

// Takes minutes since midnight: 495 gives "08:15".
std::string ClockText(int minute) {
  return Fmt("%.2d:%.2d", minute / 60, minute % 60);
}

// "%.4d/%.2d/%.2d(%.2d:%.2d-%.2d:%.2d)" of a row's date, begin and end.
std::string SpanText(const CLASSUSEDROW& r) {
  return Fmt("%.4d/%.2d/%.2d(%.2d:%.2d-", r.preDate / 10000, r.preDate / 100 % 100, r.preDate % 100, r.beginTime / 60,
             r.beginTime % 60) +
         Fmt("%.2d:%.2d)", r.endTime / 60, r.endTime % 60);
}

// The separator between the lessons held and the reservations pending.
bool IsSeparator(const CLASSUSEDROW& r) {
  // All four fields are tested because a row can lack a class name and still carry a date and
  // times; such a row is shown, not blanked.
  return r.className[0] == '\0' && r.preDate == 0 && r.beginTime == 0 && r.endTime == 0;
}

const char* TitleOf(int kind) {
  switch (kind) {
    case kPreClassSums:
      return "预约查询--班级合计";
    case kPreCourseSums:
      return "预约查询--课程合计";
    case kPreTeacher:
      return "教师预约表";
    case kPreStatistics:
      return "预约机时统计表";
    default:
      return "预约查询明细";
  }
}

// An unset lookup gives an empty map. When an id occurs twice, emplace keeps the first name.
std::map<DWORD, std::string> NamesOf(const std::function<std::vector<QueryComboItem>()>& lookup) {
  std::map<DWORD, std::string> out;
  if (lookup)
    for (QueryComboItem& i : lookup())
      out.emplace(i.data, std::move(i.text));
  return out;
}

}  // namespace

// TRUE means the command belongs to this family, also when the dialog was cancelled or the query
// failed; FALSE leaves the id to the caller.
BOOL CQueryManager::OnPreCommand(UINT nID) {
  switch (nID) {
    case 35007:
    case 35008:
    case 35009: {
      const int mode = nID == 35007 ? kPreDetails : nID == 35008 ? kPreClassSums : kPreCourseSums;
      // The dialog edits a copy, so cancelling leaves m_preCond in step with the rows on display.
      // The query methods store the new condition once they have a result.
      QUERYCOND cond = m_preCond;
      CQPreDetail dlg(&cond, mode, m_lookups);
      if (RunConditionDialog(dlg))
        QueryPreHistory(mode, cond, dlg.Sql());
      return TRUE;
    }
    case 35028: {
      QUERYCOND cond = m_preCond;
      CQPreTeacher dlg(&cond, m_lookups);
      if (RunConditionDialog(dlg))
        QueryPreTeacher(cond, dlg.Sql(), dlg.ReservationCondition());
      return TRUE;
    }
    case 35037: {
      // Unlike the other dialogs, this one starts from an empty condition and not from the last
      // one. Both days stay 0 when there is no termDays lookup.
      QUERYCOND cond{};
      PRESTATCOND pair{};
      if (m_lookups.termDays)
        m_lookups.termDays(&pair.firstDay, &pair.lastDay);
      CQPreStat dlg(&pair, &cond);
      if (RunConditionDialog(dlg))
        QueryPreStatistics(cond, pair);
      return TRUE;
    }
    case 35014:
      PrintPre();
      return TRUE;
    default:
      return FALSE;
  }
}

// Only the rows go; m_preCond keeps its kind and title. PreTable then has no rows, so PrintPre
// returns FALSE.
void CQueryManager::ClearPreResults() {
  for (QueryRows* rows : {&m_preDetails, &m_preSums, &m_preTeacher, &m_preStats})
    rows->clear();
}

// Any kind other than kPreDetails is requested as sums. The kind must be stored before FillPre
// runs, because FillPre and PreTable choose their columns and their row list by it.
int CQueryManager::QueryPreHistory(int kind, const QUERYCOND& cond, const std::string& sql) {
  QueryRows rows;
  const bool details = kind == kPreDetails;
  const int rc =
      RunSqlRequest(details ? kHistoryCode : kSumCode, sql, details ? sizeof(CLASSUSEDROW) : sizeof(PRESUMROW), &rows);
  // A failed or malformed reply keeps the last result with its own record.
  if (rc != 0)
    return rc;
  m_preCond = cond;
  m_preCond.kind = kind;
  // The title is written after the whole condition is assigned, which would otherwise overwrite
  // it.
  CopyToGbkField(m_preCond.title, TitleOf(kind));
  // Details and sums replace each other: both lists are emptied and one is filled. The teacher and
  // statistics rows are left alone.
  m_preDetails.clear();
  m_preSums.clear();
  (details ? m_preDetails : m_preSums) = std::move(rows);
  FillPre();
  return 0;
}

// Joins two independent requests into one table, lessons held first. Only when both fail is the
// old table kept and nothing drawn.
int CQueryManager::QueryPreTeacher(const QUERYCOND& cond, const std::string& sql, const std::string& reservations) {
  QueryRows held;
  const int heldRc = RunSqlRequest(kHistoryCode, sql, sizeof(CLASSUSEDROW), &held);
  // The pending reservations are asked also when the lessons held are not known.
  QueryRows pending;
  // The size counts the terminating NUL, so the condition travels as a complete C string.
  const int pendingRc = RunRequest(kReservationCode, reservations.c_str(), static_cast<DWORD>(reservations.size() + 1),
                                   sizeof(PRECONTRACTREC), &pending);
  if (heldRc != 0 && pendingRc != 0)
    return heldRc;
  QueryRows table = std::move(held);
  if (pendingRc == 0) {
    const std::map<DWORD, std::string> classes =
        m_lookups.classNames ? m_lookups.classNames() : std::map<DWORD, std::string>{};
    const std::map<DWORD, std::string> courses = NamesOf(m_lookups.courses);
    // The separator is a row of zero bytes, which IsSeparator recognises. It is added only between
    // two non-empty parts: 3 lessons held and 2 pending give 6 rows, while 2 pending alone give 2.
    if (!table.empty() && !pending.empty())
      table.emplace_back(sizeof(CLASSUSEDROW), 0);
    // Reservations are converted to CLASSUSEDROW bytes so that PreTable can read the whole list as
    // one row type.
    for (const std::vector<BYTE>& bytes : pending) {
      const CLASSUSEDROW row = PreRowOfReservation(QueryRowOf<PRECONTRACTREC>(bytes), classes, courses);
      const BYTE* p = reinterpret_cast<const BYTE*>(&row);
      table.emplace_back(p, p + sizeof row);
    }
  }
  m_preCond = cond;
  m_preCond.kind = kPreTeacher;
  CopyToGbkField(m_preCond.title, TitleOf(kPreTeacher));
  m_preTeacher = std::move(table);
  FillPre();
  // Half a table is said to be half.
  if (heldRc != 0)
    m_ui->Message(kHistoryFailedText);
  else if (pendingRc != 0)
    m_ui->Message(kPendingFailedText);
  // A non-zero code can therefore also come back after a half table was stored and drawn.
  return heldRc != 0 ? heldRc : pendingRc;
}

// The request carries just the two days of `pair`; `cond` is kept for the caption and the
// printout.
int CQueryManager::QueryPreStatistics(const QUERYCOND& cond, const PRESTATCOND& pair) {
  QueryRows rows;
  const int rc = RunRequest(kStatisticsCode, &pair, sizeof pair, sizeof(PRESTATROW), &rows);
  if (rc != 0)
    return rc;
  m_preCond = cond;
  m_preCond.kind = kPreStatistics;
  CopyToGbkField(m_preCond.title, TitleOf(kPreStatistics));
  m_preStats = std::move(rows);
  FillPre();
  return 0;
}

// Turns the stored rows of the current kind into display text for both FillPre and PrintPre. Row i
// of the table stems from row i of the stored list, and PrintPre relies on that as well as on the
// cell order, so a changed column must be changed there too.
QueryTable CQueryManager::PreTable() const {
  QueryTable t;
  const std::map<int, std::string> rooms = [this] {
    std::map<int, std::string> out;
    if (m_lookups.roomNumbers)
      for (QueryComboItem& i : m_lookups.roomNumbers())
        out.emplace(static_cast<int>(i.data), std::move(i.text));
    return out;
  }();
  switch (m_preCond.kind) {
    case kPreDetails: {
      // The sums are 64-bit because many 32-bit row values can exceed the range of one.
      std::int64_t minutes = 0, fee = 0;
      for (const std::vector<BYTE>& bytes : m_preDetails) {
        const CLASSUSEDROW r = QueryRowOf<CLASSUSEDROW>(bytes);
        const int m = r.endTime - r.beginTime;
        t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.className), Field(r.courseName),
                          Field(r.teacherTrueName), DateText(r.preDate), ClockText(r.beginTime), QueryMinutesText(m),
                          Field(r.adminName), Field(r.roomName), QueryMoneyText(r.totalFee)});
        minutes += m, fee += r.totalFee;
      }
      // The totals sit at the indexes of their columns, 6 for minutes and 9 for money; PrintPre
      // reads them by these numbers.
      t.totals = {"合计", "", "", "", "", "", QueryMinutesText(minutes), "", "", QueryMoneyText(fee)};
      break;
    }
    case kPreClassSums:
    case kPreCourseSums: {
      std::int64_t count = 0, minutes = 0, fee = 0;
      for (const std::vector<BYTE>& bytes : m_preSums) {
        const PRESUMROW r = QueryRowOf<PRESUMROW>(bytes);
        t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.name), Num(r.count),
                          QueryMinutesText(r.minutes), QueryMoneyText(r.fee)});
        count += r.count, minutes += r.minutes, fee += r.fee;
      }
      t.totals = {"总合计", "", Num(count), QueryMinutesText(minutes), QueryMoneyText(fee)};
      break;
    }
    case kPreTeacher: {
      long long n = 0;
      for (const std::vector<BYTE>& bytes : m_preTeacher) {
        const CLASSUSEDROW r = QueryRowOf<CLASSUSEDROW>(bytes);
        if (IsSeparator(r)) {
          t.rows.push_back({"", "", "", "", ""});
          continue;
        }
        // A row without a class name is shown but gets no number and is not counted.
        t.rows.push_back({r.className[0] ? Num(++n) : "", SpanText(r), PreRoomsText(r.pcNo, sizeof r.pcNo, rooms),
                          Field(r.className), Field(r.courseName)});
      }
      // With 3 lessons held, the separator and 2 pending, all with class names, the table has 6
      // rows but 5 entries.
      t.entries = static_cast<std::size_t>(n);
      break;
    }
    case kPreStatistics:
      for (const std::vector<BYTE>& bytes : m_preStats) {
        const PRESTATROW r = QueryRowOf<PRESTATROW>(bytes);
        // The last cell is the machine time of the whole class: 40 people at 90 minutes make 3600
        // minutes. The cast comes before the multiplication because 50000 x 50000 would already
        // overflow 32 bits.
        t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.className), Field(r.teacherName),
                          Field(r.courseName), Num(r.count), Num(r.people), QueryMinutesTwoDigitText(r.minutes),
                          QueryMinutesTwoDigitText(static_cast<std::int64_t>(r.people) * r.minutes)});
      }
      break;
    default:
      break;
  }
  return t;
}

// In each case `columns` is one more than the number of cells PreTable puts in a row, for example
// 11 for the 10 cells of the details. Keep the two in step when adding a column.
void CQueryManager::FillPre() {
  const int kind = m_preCond.kind;
  int layout = 0, columns = 0;
  switch (kind) {
    case kPreDetails:
      layout = 14, columns = 11;
      break;
    case kPreClassSums:
    case kPreCourseSums:
      layout = 15, columns = 6;
      break;
    case kPreTeacher:
      layout = 39, columns = 6;
      break;
    case kPreStatistics:
      layout = 40, columns = 9;
      break;
    default:
      return;
  }
  const QueryTable t = PreTable();
  // The teacher table reports its numbered entries, so the separator does not raise the record
  // count.
  const std::size_t shown = kind == kPreTeacher ? t.entries : t.rows.size();
  // An empty condition leaves out its label too, so the caption names only the conditions that
  // were set.
  auto part = [](const char* label, const std::string& text) {
    return text.empty() ? std::string() : std::string(" ") + label + text + " ";
  };
  std::string caption = Field(m_preCond.title) + " 记录数:" + Num(static_cast<long long>(shown)) + " 条件:";
  // The meaning of text1 depends on the kind: the class for details and course sums, the course
  // for class sums, the teacher for the teacher table. The statistics show just the period.
  const std::string t1 = Field(m_preCond.text1);
  if (kind == kPreDetails)
    caption += part("班级:", t1) + part("课程:", Field(m_preCond.text2));
  else if (kind == kPreClassSums)
    caption += part("课程:", t1);
  else if (kind == kPreCourseSums)
    caption += part("班级:", t1);
  else if (kind == kPreTeacher)
    caption += part("教师:", t1);
  caption += QueryPeriodText(m_preCond.begin, m_preCond.end);
  DrawQueryTable(*m_ui, layout, columns, {}, t, caption, m_preCond);
}

// Prints from the stored rows without a new query. FALSE means there was nothing to print, an
// unknown kind, or a printout that could not begin or end properly.
BOOL CQueryManager::PrintPre() {
  const QueryTable t = PreTable();
  if (t.rows.empty())
    return FALSE;
  const int n = static_cast<int>(t.rows.size());
  CListPrinter p;
  switch (m_preCond.kind) {
    case kPreDetails: {
      // Two rows follow the data: with 3 records, row 3 is blank and row 4 holds the totals.
      if (!p.BeginPrint(6, n + 2, &m_preCond))
        return FALSE;
      for (int i = 0; i < n; ++i) {
        const CLASSUSEDROW r = QueryRowOf<CLASSUSEDROW>(m_preDetails[i]);
        const std::vector<std::string>& c = t.rows[i];
        p.SetCell(i, 0, c[0], kCellRight);
        p.SetCell(i, 1, c[1], kCellLeft);
        p.SetCell(i, 2, c[2], kCellLeft);
        // The printed list has no teacher column, so from here on the table's cell index is one
        // ahead of the print column. Column 7 takes the machine series from the raw row in place
        // of the room name.
        p.SetCell(i, 3, c[4], kCellLeft);
        p.SetCell(i, 4, c[5], kCellRight);
        p.SetCell(i, 5, c[6], kCellRight);
        p.SetCell(i, 6, c[7], kCellLeft);
        p.SetCell(i, 7, Field(r.pcNo), kCellLeft);
        p.SetCell(i, 8, c[9], kCellRight);
      }
      p.SetCell(n, 0, "", kCellLeft);
      p.SetCell(n + 1, 0, "合计", kCellCenter);
      // Total 6 goes under print column 5 and total 9 under column 8, following the shifted cells
      // above.
      p.SetCell(n + 1, 5, t.totals[6], kCellRight);
      p.SetCell(n + 1, 8, t.totals[9], kCellRight);
      return p.EndPrint();
    }
    case kPreClassSums:
    case kPreCourseSums: {
      if (!p.BeginPrint(7, n + 2, &m_preCond))
        return FALSE;
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 5; ++c)
          p.SetCell(i, c, t.rows[i][c], c == 1 ? kCellLeft : kCellRight);
      p.SetCell(n, 0, "", kCellLeft);
      p.SetCell(n + 1, 0, "总合计", kCellCenter);
      // Here the table and print columns agree, so the totals keep their indexes; columns 0 and 1
      // hold no sum.
      for (int c = 2; c < 5; ++c)
        p.SetCell(n + 1, c, t.totals[c], kCellRight);
      return p.EndPrint();
    }
    case kPreTeacher: {
      // The rows of the teacher table itself, whatever the other lists hold.
      if (!p.BeginPrint(17, n, &m_preCond))
        return FALSE;
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 5; ++c)
          p.SetCell(i, c, t.rows[i][c], c == 0 ? kCellRight : kCellLeft);
      return p.EndPrint();
    }
    case kPreStatistics: {
      if (!p.BeginPrint(23, n, &m_preCond))
        return FALSE;
      for (int i = 0; i < n; ++i) {
        const PRESTATROW r = QueryRowOf<PRESTATROW>(m_preStats[i]);
        const std::int64_t pm = static_cast<std::int64_t>(r.people) * r.minutes;
        for (int c = 0; c < 7; ++c)
          p.SetCell(i, c, t.rows[i][c], kCellCenter);
        // The first seven cells are the table's own; the class total is formatted here as hours
        // and minutes, so 3605 prints as "60:05".
        p.SetCell(i, 7, Fmt("%.2d:%.2d", static_cast<int>(pm / 60), static_cast<int>(pm % 60)), kCellCenter);
      }
      return p.EndPrint();
    }
    default:
      return FALSE;
  }
}
