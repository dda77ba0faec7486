// The attendance family of the query manager: the lessons of a period, their
// sums by room, and the roll call of one lesson.
#include "console/queries/QueryManager.h"

#include "console/print/ListPrinter.h"
#include "console/queries/QueryAttendDialogs.h"
#include "console/queries/QueryFormat.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <memory>

namespace {

constexpr DWORD kLessonCode = 0x29020A;
constexpr DWORD kRoomSumCode = 0x29020B;
constexpr DWORD kRollCallCode = 0x290201;
// The kind kept in m_attendCond tells which record the bytes in m_attendRows are read as, so the
// two must change together. PrintAttendance repeats these three numbers as literals.
constexpr int kRollCall = 12;
constexpr int kRoomSum = 13;
constexpr int kLessons = 34;

// The array's size is taken from its type, so the conversion is bounded by the field.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

// A format with two numbers simply ignores the third argument. Text beyond 63 characters is cut.
std::string Fmt(const char* format, int a, int b, int c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// Takes minutes since midnight: 495 gives 495 / 60 = 8 and 495 % 60 = 15, so "08:15".
std::string ClockOf(int minute) {
  return Fmt("%.2d:%.2d", minute / 60, minute % 60);
}

}  // namespace

// FALSE means only that the id doesn't belong to this family. A cancelled dialog or a failed query
// still returns TRUE, as the command was taken.
BOOL CQueryManager::OnAttendanceCommand(UINT nID) {
  switch (nID) {
    case 35021:
    case 35022: {
      const bool summary = nID == 35022;
      std::unique_ptr<CQClassDialogModel> dlg;
      if (summary)
        dlg = std::make_unique<CQClassSum>(&m_attendCond, m_lookups);
      else
        dlg = std::make_unique<CQClassDetail>(&m_attendCond, m_lookups);
      // Runs before the title is set and the request sent, so cancelling leaves the rows on screen
      // as they are.
      if (!RunConditionDialog(*dlg))
        return TRUE;
      CopyToGbkField(m_attendCond.title, summary ? "机房上机汇总表" : "班级上机统计");
      QueryAttendance(summary ? kRoomSum : kLessons, dlg->Sql());
      return TRUE;
    }
    case 35020:
    case 35024:
      QueryRollCall();
      return TRUE;
    case 35023:
      PrintAttendance();
      return TRUE;
    default:
      return FALSE;
  }
}

// Sends the statement with the code and row size of its kind, then replaces kind and rows and
// redraws. A non-zero result returns before that, so the old rows keep the kind they are read
// with.
int CQueryManager::QueryAttendance(int kind, const std::string& sql) {
  const std::size_t size = kind == kLessons   ? sizeof(CLASSSTATROW)
                           : kind == kRoomSum ? sizeof(ROOMSUMROW)
                                              : sizeof(ROLLCALLROW);
  const DWORD code = kind == kLessons ? kLessonCode : kind == kRoomSum ? kRoomSumCode : kRollCallCode;
  QueryRows rows;
  const int rc = RunSqlRequest(code, sql, size, &rows);
  if (rc != 0)
    return rc;
  m_attendCond.kind = kind;
  m_attendRows = std::move(rows);
  FillAttendance();
  return 0;
}

BOOL CQueryManager::QueryRollCall() {
  DWORD preId = 0;
  // Works only from the lesson list with a row selected; the item data is the lesson's id, put
  // there by FillAttendance. After a success the kind is kRollCall, so another call returns FALSE
  // until lessons are queried again.
  if (m_attendCond.kind != kLessons || !m_ui->GetSelectedItemData(&preId))
    return FALSE;
  for (const std::vector<BYTE>& bytes : m_attendRows) {
    // `r` is a copy on purpose: QueryAttendance replaces m_attendRows, the very list this loop
    // walks. For the same reason both outcomes below return at once instead of going on with the
    // loop.
    const CLASSSTATROW r = QueryRowOf<CLASSSTATROW>(bytes);
    if (static_cast<DWORD>(r.preId) != preId)
      continue;
    const CLASSSTATROW before = m_lesson;
    const QUERYCOND cond = m_attendCond;
    // Lesson and title must be set before the query, because QueryAttendance draws on success and
    // the caption is made from m_lesson.
    m_lesson = r;
    CopyToGbkField(m_attendCond.title, "上机考勤明细");
    if (QueryAttendance(kRollCall, RollCallSql(r.preId)) != 0) {
      // The lessons stay on screen: so do their record and title.
      m_lesson = before;
      m_attendCond = cond;
      return FALSE;
    }
    return TRUE;
  }
  return FALSE;
}

// "班级:… 课程:… 教师:…" of the kept lesson with its separator; the printed
// heading sets the counsellor apart by one more blank and ends without one.
std::string CQueryManager::LessonLine(const char* separator, bool printed) const {
  const CLASSSTATROW& l = m_lesson;
  const std::string assistant = Field(l.assistant);
  const std::string line = "班级:" + Field(l.className) + separator + "课程:" + Field(l.courseName) + separator +
                           "教师:" + Field(l.teacherTrueName);
  if (assistant.empty())
    return line + " ";
  return printed ? line + " " + separator + "辅导员:" + assistant : line + separator + "辅导员:" + assistant + " ";
}

// Builds the table for both the screen and the printer, so the two show the same cells. `itemData`
// may be null; otherwise it gets one id per row, in row order, except for the room sums, whose
// rows are groups without an id.
QueryTable CQueryManager::AttendanceTable(std::vector<DWORD>* itemData) const {
  QueryTable t;
  const int kind = m_attendCond.kind;
  std::int64_t periods = 0, present = 0, personPeriods = 0;
  for (const std::vector<BYTE>& bytes : m_attendRows) {
    const std::string n = Num(static_cast<long long>(t.rows.size() + 1));
    if (kind == kLessons) {
      const CLASSSTATROW r = QueryRowOf<CLASSSTATROW>(bytes);
      // Both ends count: periods 3 to 4 make 2.
      const int p = r.endSec - r.beginSec + 1;
      // The date is one number, year first: 20240315 is split into 2024, 03 and 15. The last cell,
      // periods times those present, is widened before multiplying so that the product can't
      // overflow an int.
      t.rows.push_back({n, Field(r.className), Field(r.courseName), Field(r.teacherTrueName), Field(r.roomName),
                        Fmt("%.4d-%.2d-%.2d", r.preDate / 10000, r.preDate / 100 % 100, r.preDate % 100),
                        Fmt("%d-%d节", r.beginSec, r.endSec), Num(r.preUsers), Num(r.present), Num(p),
                        Num(static_cast<long long>(p) * r.present)});
      if (itemData)
        itemData->push_back(static_cast<DWORD>(r.preId));
    } else if (kind == kRoomSum) {
      const ROOMSUMROW r = QueryRowOf<ROOMSUMROW>(bytes);
      // The planned users are shown as an average per lesson in whole numbers: 95 over 2 lessons
      // gives 47. The test keeps a row with 0 lessons from dividing by zero.
      t.rows.push_back({n, Field(r.roomName), Field(r.className), Field(r.courseName), Field(r.teacherTrueName),
                        Num(r.lessons > 0 ? r.preUsers / r.lessons : 0), Num(r.periods), Num(r.present),
                        Num(r.personPeriods)});
      periods += r.periods, present += r.present, personPeriods += r.personPeriods;
    } else if (kind == kRollCall) {
      const ROLLCALLROW r = QueryRowOf<ROLLCALLROW>(bytes);
      // A logon time of 0 means that the user didn't log on, and both clock cells stay blank
      // instead of showing 00:00.
      const bool came = r.logonTime != 0;
      t.rows.push_back({n, Field(r.logonName), Field(r.trueName), RollCallStatusText(r.status),
                        came ? ClockOf(r.logonTime) : "", came ? ClockOf(r.outTime) : "",
                        r.machineSn ? Num(r.machineSn) : "", Field(r.rollCaller)});
      if (itemData)
        itemData->push_back(static_cast<DWORD>(r.rollRecordId));
    }
  }
  // Six leading cells place the sums under columns 7 to 9. The average column stays blank, since
  // averages don't add up.
  if (kind == kRoomSum)
    t.totals = {"合计", "", "", "", "", "", Num(periods), Num(present), Num(personPeriods)};
  return t;
}

void CQueryManager::FillAttendance() {
  const int kind = m_attendCond.kind;
  // Before the first query, or with a kind from elsewhere, nothing is drawn and the list stays as
  // it is.
  if (kind != kLessons && kind != kRoomSum && kind != kRollCall)
    return;
  std::vector<DWORD> itemData;
  const QueryTable t = AttendanceTable(&itemData);
  std::string caption;
  // A roll call is headed by its lesson, the other two by title, row count, room and period; the
  // room is left out when the field is empty.
  if (kind == kRollCall) {
    const CLASSSTATROW& l = m_lesson;
    caption = LessonLine(" ", false) +
              "上机时间:" + Fmt("%4d/%02d/%02d", l.preDate / 10000, l.preDate / 100 % 100, l.preDate % 100) +
              Fmt("(%d-%d节) ", l.beginSec, l.endSec) + "应到人数:" + Num(l.preUsers) + " 实到人数:" + Num(l.present);
  } else {
    const std::string room = Field(m_attendCond.text1);
    caption = Field(m_attendCond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) +
              " 条件:" + (room.empty() ? "" : " 机房:" + room + " ") +
              QueryPeriodText(m_attendCond.begin, m_attendCond.end);
  }
  if (kind == kLessons)
    DrawQueryTable(*m_ui, 73, 12, {}, t, caption, m_attendCond);
  else if (kind == kRoomSum)
    DrawQueryTable(*m_ui, 19, 10, {}, t, caption, m_attendCond);
  else
    DrawQueryTable(*m_ui, 18, 9, {}, t, caption, m_attendCond);
  // Must follow the drawing, because the rows have to exist before data can be attached. Entry i
  // belongs to row i; for room sums the list is empty and the loop does nothing.
  for (std::size_t i = 0; i < itemData.size(); ++i)
    m_ui->SetItemData(static_cast<int>(i), itemData[i]);
}

BOOL CQueryManager::PrintAttendance() {
  const QueryTable t = AttendanceTable();
  switch (m_attendCond.kind) {
    case kRollCall: {
      // An empty roll call is not printed, and neither heading nor page is begun.
      if (t.rows.empty())
        return FALSE;
      const CLASSSTATROW& l = m_lesson;
      CListPrinter p;
      if (!p.BeginPrint(12, static_cast<int>(t.rows.size()), &m_attendCond))
        return FALSE;
      p.SetAttendanceHeading(
          LessonLine(" /", true),
          "上机时间:" + Fmt("%4d/%02d/%02d", l.preDate / 10000, l.preDate / 100 % 100, l.preDate % 100) +
              Fmt("(%d-%d节) ", l.beginSec, l.endSec) + "应到人数:" + Num(l.preUsers) + " 实到人数:" + Num(l.present));
      // The 8 matches the cells AttendanceTable gives a roll-call row. Change both together: with
      // fewer cells this would read past the end of the row.
      for (std::size_t r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < 8; ++c)
          p.SetCell(static_cast<int>(r), c, t.rows[r][c], kCellLeft);
      return p.EndPrint();
    }
    case kRoomSum:
      // The list names the columns to print and the string has one alignment letter for each, so
      // both must keep the same length.
      return PrintQueryTable(13, &m_attendCond, t, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "LLLLLLLLL");
    case kLessons:
      // Every column of the table, "实到", "时数" and "人时数" included.
      return PrintQueryTable(34, &m_attendCond, t, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "LLLLLLLLLLL");
    default:
      return FALSE;
  }
}

// The caller's `kind` picks the form, but the text comes from the stored condition and lesson, so
// it fits only while that result is the current one. Room sums and unknown kinds get an empty
// header.
std::string CQueryManager::GetExportHeaderText(int kind) const {
  if (kind == kLessons)
    return " 机房:" + Field(m_attendCond.text1) + "\n";
  if (kind != kRollCall)
    return {};
  const CLASSSTATROW& l = m_lesson;
  return LessonLine(" ,", false) +
         "\n上机时间:" + Fmt("%4d/%02d/%02d", l.preDate / 10000, l.preDate / 100 % 100, l.preDate % 100) +
         Fmt("(%d-%d节) ", l.beginSec, l.endSec) + ",应到人数:" + Num(l.preUsers) + " ,实到人数:" + Num(l.present) +
         "\n";
}
