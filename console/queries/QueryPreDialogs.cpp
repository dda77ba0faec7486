/*
 * Turns the choices made in the reservation dialogs into SQL or a request record, and reservation
 * records into rows of the history table. The constructors fill the combos from the lookups and
 * then call OnComboChanged themselves, so that the dependent list matches the preselected entry.
 * OnOK builds the query from the selections and stores the period in the shared condition; where
 * it checks the input, it does so before changing that condition. Lookup functions may be unset,
 * which leaves their lists empty.
 */
#include "console/queries/QueryPreDialogs.h"

#include "COMMON/records/MachineSeries.h"
#include "COMMON/records/UserRecords.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kClassKinds = CLASSKIND_ADMINISTRATIVE | CLASSKIND_COURSE;
constexpr std::time_t kTeacherDays = 60;

std::string Int(long long v) {
  return std::to_string(v);
}

// Ends in WHERE, so a caller must append a first condition without AND; "Kind > 0" takes that
// place, and the further conditions bring their own AND.
const char kHistorySelect[] =
    "SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind"
    " ,NoLogon,AdminName,PCNo,Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE ";

// Days are compared as yyyymmdd numbers and both ends are included, so the time of day in begin
// and end does not matter.
std::string DateConditions(std::time_t begin, std::time_t end) {
  return " AND PreDate >= " + Int(QueryYmdOf(begin)) + " AND PreDate <= " + Int(QueryYmdOf(end));
}

// Checks ranges only, so day 31 passes for every month; mktime in MomentOfYmd then carries
// 20230231 over to 3 March. A zeroed field fails the year range.
bool ValidYmd(int ymd) {
  const int m = ymd / 100 % 100, d = ymd % 100;
  return ymd >= 19000101 && ymd <= 99991231 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// 20240305 becomes year 124, month 2 and day 5 in the terms of tm. Noon with tm_isdst -1 keeps the
// result inside the day even when the clocks change.
std::time_t MomentOfYmd(int ymd) {
  std::tm tm{};
  tm.tm_year = ymd / 10000 - 1900;
  tm.tm_mon = ymd / 100 % 100 - 1;
  tm.tm_mday = ymd % 100;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

// ---- 254 ----

CQPreDetail::CQPreDetail(QUERYCOND* cond, int mode, const QueryLookups& lookups)
    : CQueryDialogModel(254, "预约查询", cond), m_mode(mode), m_lookups(lookups) {
  QueryCombo groups;
  groups.label = "班级组:";
  combos[IDC_Q_CLASS].label = "预约班级:";
  // Sums by class run over all classes, so both class combos are switched off and stay unfilled.
  if (mode == kPreClassSums) {
    groups.enabled = false;
    combos[IDC_Q_CLASS].enabled = false;
  } else if (lookups.classRecords) {
    int current = 0;
    for (const USERCLASS& c : lookups.classRecords(&current))
      if (c.type == USERCLASS_GROUP && (c.kind & kClassKinds)) {
        // The size before the push is the index this group is about to get, so the group of the
        // current class id is preselected. If none matches, the first group is taken.
        if (c.id == current)
          groups.sel = static_cast<int>(groups.items.size());
        groups.items.push_back({GbkFieldToUtf8(c.name), static_cast<DWORD>(c.id)});
      }
    if (groups.sel < 0 && !groups.items.empty())
      groups.sel = 0;
  }
  // Must be stored before the call below, because OnComboChanged reads the selected group from
  // combos.
  combos[IDC_Q_CLASSGROUP] = groups;
  if (mode != kPreClassSums)
    OnComboChanged(IDC_Q_CLASSGROUP);
  QueryCombo courses;
  courses.label = "预约课程:";
  if (mode == kPreCourseSums) {
    courses.enabled = false;
  } else {
    // The blank first entry stands for any course; OnOK treats index 0 as no filter.
    courses = QueryComboWithFirst("预约课程:", "   ", 0, lookups.courses);
  }
  combos[IDC_Q_PRE_COURSE] = courses;
  PresetPeriod();
}

void CQPreDetail::OnComboChanged(int id) {
  if (id != IDC_Q_CLASSGROUP)
    return;
  QueryCombo& classes = combos[IDC_Q_CLASS];
  // Every change of group starts again from the blank entry, so a class of the former group cannot
  // stay selected. Without a group or a lookup only this entry remains.
  classes.items = {{"      ", 0}};
  classes.sel = 0;
  const QueryComboItem* group = combos[IDC_Q_CLASSGROUP].Selected();
  if (!group || !m_lookups.classRecords)
    return;
  int current = 0;
  for (const USERCLASS& c : m_lookups.classRecords(&current))
    if (c.type == USERCLASS_CLASS && static_cast<DWORD>(c.parentId) == group->data && (c.kind & kClassKinds))
      classes.items.push_back({GbkFieldToUtf8(c.name), static_cast<DWORD>(c.id)});
}

BOOL CQPreDetail::OnOK() {
  if (!PeriodOk(kPeriodMustText))
    return FALSE;
  const QueryCombo& classes = combos[IDC_Q_CLASS];
  const QueryCombo& courses = combos[IDC_Q_PRE_COURSE];
  // Only an index above 0 is a real choice; 0 is the blank entry and -1 no selection. The filter
  // is the name, not the id, since the history table is searched by ClassName and CourseName.
  const std::string className = classes.sel > 0 ? classes.Text() : std::string();
  const std::string courseName = courses.sel > 0 ? courses.Text() : std::string();
  const std::string classCond = className.empty() ? "" : " AND ClassName=" + SqlQuote(className);
  const std::string courseCond = courseName.empty() ? "" : " AND CourseName=" + SqlQuote(courseName);
  const std::string dates = DateConditions(times[IDC_Q_BEGIN], times[IDC_Q_END]);
  const char* sums = "COUNT(*),SUM(EndTime - BeginTime),SUM(TotalFee) \t\tFROM tblClassUsed WHERE Kind>0 ";
  // The sums fill only text1, so both fields are cleared first; otherwise a filter of an earlier
  // query would remain in text2.
  std::memset(m_cond->text1, 0, sizeof m_cond->text1);
  std::memset(m_cond->text2, 0, sizeof m_cond->text2);
  // The sums by class can be narrowed only by course and the sums by course only by class, so
  // text1 holds the course in the first case and the class in the other two.
  if (m_mode == kPreClassSums) {
    m_sql = std::string("SELECT ClassName,") + sums + courseCond + dates + " GROUP BY ClassName" +
            " ORDER BY COUNT(*) DESC";
    CopyToGbkField(m_cond->text1, courseName);
  } else if (m_mode == kPreCourseSums) {
    m_sql = std::string("SELECT CourseName,") + sums + classCond + dates + " GROUP BY CourseName" +
            " ORDER BY COUNT(*) DESC";
    CopyToGbkField(m_cond->text1, className);
  } else {
    m_sql = std::string(kHistorySelect) + "Kind > 0 " + classCond + courseCond + dates + " ORDER BY PreDate";
    CopyToGbkField(m_cond->text1, className);
    CopyToGbkField(m_cond->text2, courseName);
  }
  StorePeriod();
  return TRUE;
}

// ---- 396 ----

CQPreTeacher::CQPreTeacher(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(396, "教师预约表", cond), m_lookups(lookups) {
  QueryCombo colleges;
  colleges.label = "学院:";
  if (lookups.colleges)
    colleges.items = lookups.colleges();
  colleges.sel = colleges.items.empty() ? -1 : 0;
  combos[IDC_Q_PRE_COLLEGE] = colleges;
  combos[IDC_Q_PRE_TEACHER].label = "教师:";
  OnComboChanged(IDC_Q_PRE_COLLEGE);
  const std::time_t now = Now();
  times[IDC_Q_BEGIN] = QueryDayStart(now - kTeacherDays * 86400);
  times[IDC_Q_END] = QueryDayEnd(now);
}

void CQPreTeacher::OnComboChanged(int id) {
  if (id != IDC_Q_PRE_COLLEGE)
    return;
  QueryCombo& teachers = combos[IDC_Q_PRE_TEACHER];
  teachers.items.clear();
  const QueryComboItem* college = combos[IDC_Q_PRE_COLLEGE].Selected();
  if (college && m_lookups.collegeTeachers)
    teachers.items = m_lookups.collegeTeachers(college->data);
  // With no teachers the selection is -1, and OnOK refuses with kNoTeacherText.
  teachers.sel = teachers.items.empty() ? -1 : 0;
}

BOOL CQPreTeacher::OnOK() {
  const QueryComboItem* teacher = combos[IDC_Q_PRE_TEACHER].Selected();
  if (!teacher) {
    message = kNoTeacherText;
    return FALSE;
  }
  if (!PeriodOk(kPeriodMustText))
    return FALSE;
  const int t = static_cast<int>(teacher->data);
  // The history is searched by the teacher's id written as text and compared with TeacherName,
  // whereas the condition built below compares the numeric TeacherID. Both cover the same days.
  m_sql = std::string(kHistorySelect) + "Kind>0 " + " AND TeacherName=" + SqlQuote(Int(t)) +
          DateConditions(times[IDC_Q_BEGIN], times[IDC_Q_END]) + " ORDER BY PreDate,BeginTime";
  m_reservation = PreTeacherCondition(t, QueryYmdOf(times[IDC_Q_BEGIN]), QueryYmdOf(times[IDC_Q_END]));
  std::memset(m_cond->text1, 0, sizeof m_cond->text1);
  std::memset(m_cond->text2, 0, sizeof m_cond->text2);
  CopyToGbkField(m_cond->text1, Int(t));
  StorePeriod();
  return TRUE;
}

// The result already ends with ORDER BY, so nothing may be appended as a further condition. Even
// three numbers of 11 characters give 99 characters, which fits the buffer.
std::string PreTeacherCondition(int teacherId, int firstDay, int lastDay) {
  char buf[128];
  std::snprintf(buf, sizeof buf, " TeacherID=%d AND PreDate>=%d AND PreDate<=%d ORDER BY PreDate,BeginTime", teacherId,
                firstDay, lastDay);
  return buf;
}

// ---- 1044 ----

CQPreStat::CQPreStat(PRESTATCOND* pair, QUERYCOND* cond) : CQueryDialogModel(1044, "预约机时统计", cond), m_pair(pair) {
  const std::time_t now = Now();
  // One invalid day discards both, and the dialog then opens with today as the whole period.
  const bool valid = ValidYmd(pair->firstDay) && ValidYmd(pair->lastDay);
  times[IDC_Q_BEGIN] = QueryDayStart(valid ? MomentOfYmd(pair->firstDay) : now);
  times[IDC_Q_END] = QueryDayEnd(valid ? MomentOfYmd(pair->lastDay) : now);
}

BOOL CQPreStat::OnOK() {
  // No order check: an end before the start finds nothing.
  StorePeriod();
  // Writing the days back to the caller's pair lets the next opening start with the same period.
  m_pair->firstDay = QueryYmdOf(times[IDC_Q_BEGIN]);
  m_pair->lastDay = QueryYmdOf(times[IDC_Q_END]);
  SetRecord(*m_pair);
  return TRUE;
}

// ---- helpers ----

std::string PreRoomsText(const char* series, std::size_t size, const std::map<int, std::string>& roomsByNumber) {
  // The series may fill its field to the last byte without a terminator, so the length is bounded
  // by size.
  const std::string text(series, strnlen(series, size));
  CMachineSeries parser;
  parser.Parse(text.c_str());
  std::string out;
  for (const MACHINESERIESENTRY& e : parser.GetEntries()) {
    // Rooms missing from the map are left out, and the separator below is added only once
    // something has been written, so no stray ";" appears.
    auto it = roomsByNumber.find(e.room);
    if (it == roomsByNumber.end())
      continue;
    if (!out.empty())
      out += ";";
    out += it->second;
    // A whole room shows just its name, a part also its range: "A" and machines 5 to 12 of "B"
    // give "A;B(5-12)".
    if (e.to != CMachineSeries::kWholeRoomLast) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "(%d-%d)", e.from, e.to);
      out += buf;
    }
  }
  return out;
}

CLASSUSEDROW PreRowOfReservation(const PRECONTRACTREC& rec, const std::map<DWORD, std::string>& classNames,
                                 const std::map<DWORD, std::string>& courseNames) {
  // Zeroed first: columns a reservation has no value for, and names missing from the maps, stay
  // empty or 0.
  CLASSUSEDROW row{};
  auto cls = classNames.find(static_cast<DWORD>(rec.classId));
  if (cls != classNames.end())
    CopyToGbkField(row.className, cls->second);
  auto course = courseNames.find(static_cast<DWORD>(rec.courseId));
  if (course != courseNames.end())
    CopyToGbkField(row.courseName, course->second);
  row.preDate = rec.date;
  row.beginTime = rec.begin;
  row.endTime = rec.end;
  // Copies the full width of the target, so rec.machines must be at least as long as row.pcNo. The
  // last byte is then overwritten to guarantee a terminated string.
  std::memcpy(row.pcNo, rec.machines, sizeof row.pcNo);
  row.pcNo[sizeof row.pcNo - 1] = '\0';
  return row;
}
