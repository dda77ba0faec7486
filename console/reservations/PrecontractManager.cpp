/*
 * Keeps the console's reservation cache in step with the server and answers commands and queries
 * from it. Requests go through Send, and their replies are checked, copied and released before the
 * result is used. m_records holds the shown weeks, usage history included, while m_today is a
 * separate short-lived cache for questions about reservations in force. Creates, changes, deletes
 * and server pushes update m_records and mark m_today stale by setting m_todayLoaded to 0. The
 * commands test the reservation right before they open a dialog through m_ui.
 */
#include "console/reservations/PrecontractManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/records/MachineSeries.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr std::size_t kRecSize = sizeof(PRECONTRACTREC);
constexpr int kRightGroup = 261;
constexpr int kRightBit = 2;

// Guards the default clock, which all managers share; the function-local static is built on first
// use.
std::mutex& ClockLock() {
  static std::mutex m;
  return m;
}
CPrecontractManager::Clock& DefaultClock() {
  static CPrecontractManager::Clock clock;
  return clock;
}

// The reply code is the row count, so the length must be exactly that many rows: code 3 needs 3 *
// sizeof(T) bytes. The product is taken in 64 bits so a large count cannot wrap to a matching
// length. Rows are filled by memcpy, so T must be trivially copyable.
template <class T>
BOOL ParseRows(const NETREPLY& reply, std::vector<T>* rows) {
  if (reply.code < 0 || reply.length != static_cast<std::uint64_t>(reply.code) * sizeof(T) ||
      (reply.length && !reply.data))
    return FALSE;
  rows->assign(static_cast<std::size_t>(reply.code), T{});
  if (reply.length)
    std::memcpy(rows->data(), reply.data, reply.length);
  return TRUE;
}

}  // namespace

CPrecontractManager::CPrecontractManager(CSockWorker* pSock) : m_pSock(pSock) {
  // A changed reservation's pushed record replaces the whole cached one: of
  // several still waiting only the last counts.
  RegisterReplacingPush(static_cast<std::int32_t>(NOTIFY_PRE_CHANGED), offsetof(PRECONTRACTREC, id), kRecSize);
}
CPrecontractManager::~CPrecontractManager() = default;

void CPrecontractManager::SetDefaultClock(Clock clock) {
  std::lock_guard<std::mutex> lock(ClockLock());
  DefaultClock() = std::move(clock);
}

// The manager's own clock wins, then the shared default, then the system time. The default clock
// runs with the lock held, so it must not call SetDefaultClock or come back here through a manager
// that has no clock of its own.
std::time_t CPrecontractManager::Now() const {
  if (m_clock)
    return m_clock();
  std::lock_guard<std::mutex> lock(ClockLock());
  return DefaultClock() ? DefaultClock()() : std::time(nullptr);
}

int CPrecontractManager::Today() const {
  return PreDates::DateOf(Now());
}

// FALSE without a socket or when the request fails. After TRUE the caller reads the reply and must
// call ReleaseReply.
BOOL CPrecontractManager::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE);
}

// ---- requests ----

int CPrecontractManager::CreateReservation(PRECONTRACTREC* rec) {
  // The creator is always the logged-on administrator, whatever the caller put in the record.
  rec->adminId = m_ctx->AdminId();
  if (!Send(REQ_PRE_CREATE, rec, kRecSize))
    return PRE_NO_REPLY;
  // This is a reference into the socket's reply, so status and record are copied out before
  // ReleaseReply.
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  PRECONTRACTREC stored{};
  // Success must come with exactly one record; otherwise it is turned into an error status and
  // nothing is cached.
  if (status == 0 && (reply.length != kRecSize || !reply.data))
    status = 0x1000002;
  if (status == 0)
    std::memcpy(&stored, reply.data, kRecSize);
  m_pSock->ReleaseReply();
  if (status == 0) {
    if (rec->state != PRECONTRACT_STATE_MACHINE && IsDateShown(stored.date))
      Cache(stored);
    // Today's list is marked stale rather than patched, so the next TodayRecords call loads it
    // again.
    if (stored.date == m_todayDate)
      m_todayLoaded = 0;
    *rec = stored;
    return 0;
  }
  // The wait window is taken down before the message appears.
  m_ui->HideWait();
  m_ui->Message(status == PRE_STATUS_CONFLICT ? "当前设置与已有设置冲突,创建预约失败." : GetErrorText(status));
  return status;
}

BOOL CPrecontractManager::ModifyReservation(const PRECONTRACTREC& rec, BOOL onlyIfCached) {
  // A change of a reservation this console does not hold is refused, not
  // reported as done.
  if (onlyIfCached && !FindRecord(rec.id))
    return FALSE;
  if (!Send(REQ_PRE_MODIFY, &rec, kRecSize))
    return FALSE;
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    m_ui->HideWait();
    m_ui->Message(status == PRE_STATUS_CONFLICT ? "当前设置与已有设置冲突" : GetErrorText(status));
    return FALSE;
  }
  // A reservation moved to a date outside the shown range must leave the cache, or the list would
  // still show its old version.
  if (IsDateShown(rec.date))
    Cache(rec);
  else
    Drop(rec.id);
  // Done for any date, because the reservation may have been moved away from today.
  m_todayLoaded = 0;
  if (m_ui->IsListShown())
    m_ui->Redraw();
  return TRUE;
}

// Shows no message itself; the status goes back to the caller, and DeleteSelected reports the
// first error of a batch.
int CPrecontractManager::DeleteReservation(int id) {
  PREDELETEBODY body{};
  body.id = id;
  CopyToGbkField(body.adminName, m_ctx->AdminLogonName());
  if (!Send(REQ_PRE_DELETE, &body, sizeof body))
    return PRE_NO_REPLY;
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status == 0) {
    Drop(id);
    m_todayLoaded = 0;
  }
  return status;
}

BOOL CPrecontractManager::ParseRecordRows(const NETREPLY& reply, std::vector<PRECONTRACTREC>* rows) {
  return ParseRows(reply, rows);
}

std::string CPrecontractManager::RangeCondition(int first, int last) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " PreDate >= %d AND PreDate <= %d", first, last);
  return buf;
}

// Both bounds are inclusive, so touching bookings match too: a window of 480 to 540 also finds one
// that runs from 540 to 600.
std::string CPrecontractManager::WindowCondition(int date, int begin, int end) {
  char buf[128];
  std::snprintf(buf, sizeof buf, " PreDate=%d AND EndTime >= %d AND BeginTime <= %d", date, begin, end);
  return buf;
}

// The reply rows are copied byte for byte into CLASSUSEDROW, so the column list and that struct
// have to change together.
std::string CPrecontractManager::HistoryText(int first, int last) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "SELECT ClassName, CourseName, PreDate, BeginTime, EndTime, BeginSec, EndSec, TotalFee, Kind, "
                "NoLogon, AdminName, PCNo, Memo, TeacherTrueName, RoomName FROM tblClassUsed WHERE (Kind & 1) = 1 "
                "AND PreDate >= %d AND PreDate <= %d ORDER BY PreDate, BeginTime",
                first, last);
  return buf;
}

// Selects the same columns and rows as HistoryText; the two texts differ in spacing alone.
std::string CPrecontractManager::WeekHistoryText(int first, int last) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "SELECT ClassName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec,TotalFee,Kind"
                " ,NoLogon,AdminName,PCNo,Memo,TeacherTrueName,RoomName FROM tblClassUsed WHERE (Kind & 1)=1 "
                " AND PreDate >= %d AND PreDate <= %d ORDER BY PreDate,BeginTime",
                first, last);
  return buf;
}

// Appends to the list without clearing it. The condition is sent with its terminating zero.
int CPrecontractManager::LoadRecords(const std::string& condition, std::vector<PRECONTRACTREC>* list) {
  if (!Send(REQ_PRE_LIST, condition.c_str(), static_cast<DWORD>(condition.size() + 1)))
    return PRE_NO_REPLY;
  std::vector<PRECONTRACTREC> rows;
  const int ok = ParseRecordRows(m_pSock->GetReply(), &rows);
  m_pSock->ReleaseReply();
  if (!ok) {
    TRACE("reservation list reply refused");
    return -1;
  }
  for (const PRECONTRACTREC& r : rows)
    if (SeriesHasKnownRoom(r.machines))
      list->push_back(r);
  // Counts the rows received, including those skipped for having no known room, so it can exceed
  // the number appended.
  return static_cast<int>(rows.size());
}

// Rebuilds a reservation from a usage row, whose memo carries class, course and teacher ids:
// "12,5,7" gives class 12, course 5, teacher 7. Missing numbers stay 0, and a class of 0 rejects
// the row. The record's id stays 0, which marks it as history for FindRecord, Cache, Drop and the
// commands.
BOOL CPrecontractManager::RecordFromHistory(const CLASSUSEDROW& row, PRECONTRACTREC* rec) {
  std::memset(rec, 0, sizeof *rec);
  char memo[33] = {};
  std::memcpy(memo, row.memo, sizeof row.memo);
  int ids[3] = {0, 0, 0};
  std::sscanf(memo, "%d,%d,%d", &ids[0], &ids[1], &ids[2]);
  if (ids[0] == 0) {
    TRACE("预约信息不全");
    return FALSE;
  }
  rec->classId = ids[0];
  rec->courseId = ids[1];
  rec->teacherId = ids[2];
  rec->date = row.preDate;
  rec->begin = row.beginTime;
  rec->end = row.endTime;
  rec->beginPeriod = row.beginSec;
  rec->endPeriod = row.endSec;
  rec->fee = row.totalFee;
  rec->kind = static_cast<std::uint32_t>(row.kind);
  rec->flags = static_cast<std::uint32_t>(row.noLogon);
  std::memcpy(rec->machines, row.pcNo, sizeof rec->machines);
  // Forces a terminator in case the copied series fills the field.
  rec->machines[sizeof rec->machines - 1] = 0;
  return TRUE;
}

// A range that starts after today has no history and sends no request; otherwise its end is cut to
// today. Dates are yyyymmdd numbers, so they compare in calendar order.
int CPrecontractManager::LoadHistory(int first, int last, std::vector<PRECONTRACTREC>* list) {
  const int today = Today();
  if (today < first)
    return 0;
  return LoadHistoryText(HistoryText(first, std::min(last, today)), list);
}

int CPrecontractManager::LoadHistoryText(const std::string& sql, std::vector<PRECONTRACTREC>* list) {
  if (!Send(REQ_PRE_HISTORY, sql.c_str(), static_cast<DWORD>(sql.size() + 1)))
    return PRE_NO_REPLY;
  std::vector<CLASSUSEDROW> rows;
  const int ok = ParseRows(m_pSock->GetReply(), &rows);
  m_pSock->ReleaseReply();
  if (!ok) {
    TRACE("usage history reply refused");
    return -1;
  }
  for (const CLASSUSEDROW& row : rows) {
    PRECONTRACTREC rec;
    if (RecordFromHistory(row, &rec) && SeriesHasKnownRoom(rec.machines))
      list->push_back(rec);
  }
  return static_cast<int>(rows.size());
}

// Collects history first and reservations second into the caller's list and leaves the cache
// alone.
int CPrecontractManager::LoadRange(int first, int last, std::vector<PRECONTRACTREC>* list) {
  const int history = LoadHistory(first, last, list);
  const int records = LoadRecords(RangeCondition(first, last), list);
  return std::max(history, 0) + std::max(records, 0);
}

int CPrecontractManager::LoadShownRange() {
  // A first day of 0 means no range is set, as after ClearAll or without term weeks.
  if (m_first == 0)
    return 0;
  // Both answers are gathered aside and replace the cache in one step once both have arrived.
  std::vector<PRECONTRACTREC> fresh;
  const int history = LoadHistory(m_first, m_last, &fresh);
  const int records = LoadRecords(RangeCondition(m_first, m_last), &fresh);
  // Without a whole answer the cache stays as it was (with its pushes).
  if (history < 0 || history == PRE_NO_REPLY || records < 0 || records == PRE_NO_REPLY)
    return 0;
  m_records = std::move(fresh);
  LoadControlOptions();
  return history + records;
}

int CPrecontractManager::LoadControlOptions() {
  if (!Send(REQ_PRE_OPTIONS, nullptr, 0))
    return PRE_NO_REPLY;
  std::vector<PRECTRLOPTION> rows;
  const int ok = ParseRows(m_pSock->GetReply(), &rows);
  m_pSock->ReleaseReply();
  if (!ok)
    return -1;
  // The old options are kept until a valid answer has been parsed.
  m_options = std::move(rows);
  return static_cast<int>(m_options.size());
}

// ---- the shown range ----

void CPrecontractManager::SetShownWeeks(int fromWeek, int toWeek, int mode) {
  const std::vector<PREWEEK> weeks = m_ctx->TermWeeks();
  m_fromWeek = fromWeek;
  // The last week cannot lie before the first: from 5 to 3 becomes 5 to 5.
  m_toWeek = std::max(toWeek, fromWeek);
  m_mode = mode < 0 ? 0 : mode;
  if (weeks.empty()) {
    m_first = m_last = 0;
    return;
  }
  // An index outside the term falls back to the first week, so with 18 weeks index 20 gives week
  // 0.
  auto week = [&](int i) {
    return weeks[static_cast<std::size_t>(i >= 0 && i < static_cast<int>(weeks.size()) ? i : 0)];
  };
  m_first = week(m_fromWeek).firstDay;
  m_last = week(m_toWeek).lastDay;
}

// A negative weekday means today's. The result is counted from the first shown day, so weekday 2
// is two days after it; without a range it is today.
int CPrecontractManager::GetShownDate(int weekday) const {
  if (weekday < 0)
    weekday = PreDates::Weekday(Today());
  return m_first ? PreDates::AddDays(m_first, weekday) : Today();
}

// The pointer refers into m_records and is invalid once the cache changes, so callers copy the
// record before opening a dialog. Id 0 is not searched for, since all history rows share it.
const PRECONTRACTREC* CPrecontractManager::FindRecord(int id) const {
  for (const PRECONTRACTREC& r : m_records)
    if (r.id == id && id != 0)
      return &r;
  return nullptr;
}

// Replaces the record with the same id or appends a new one, which makes a repeated create
// harmless. Records with id 0 are appended without comparison.
void CPrecontractManager::Cache(const PRECONTRACTREC& rec) {
  for (PRECONTRACTREC& r : m_records) {
    if (r.id == rec.id && rec.id != 0) {
      r = rec;
      return;
    }
  }
  m_records.push_back(rec);
}

BOOL CPrecontractManager::Drop(int id) {
  const auto before = m_records.size();
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [id](const PRECONTRACTREC& r) { return r.id == id && id != 0; }),
                  m_records.end());
  return m_records.size() != before;
}

std::string CPrecontractManager::CourseName(int courseId) const {
  return m_courses && courseId ? m_courses->GetCourseName(courseId) : std::string();
}

// Class -1 stands for all users and has no entry to look up in the context.
std::string CPrecontractManager::ClassNameOf(int classId) const {
  return classId == -1 ? std::string("全体用户") : m_ctx->ClassName(classId);
}

std::vector<PRELISTROW> CPrecontractManager::ListRows(int weekdayFilter) const {
  const std::vector<PREWEEK> weeks = m_ctx->TermWeeks();
  const std::vector<PREPERIOD> periods = m_ctx->LessonPeriods();
  const int today = Today();
  auto periodName = [&](int i) {
    return i >= 0 && i < static_cast<int>(periods.size()) ? periods[static_cast<std::size_t>(i)].name : std::string();
  };
  std::vector<PRELISTROW> rows;
  for (const PRECONTRACTREC& r : m_records) {
    // A negative filter lets all weekdays through.
    if (weekdayFilter >= 0 && PreDates::Weekday(r.date) != weekdayFilter)
      continue;
    PRELISTROW row;
    row.id = r.id;
    row.image = r.state != 0 ? 31 : 7;
    row.cells.push_back(PreDates::Caption(weeks, r.date, today));
    // A booking by clock time shows its minutes as times; the others show the names of their
    // lesson periods, blank when the index is not defined. Both branches add two cells, which
    // keeps the later columns aligned.
    if (r.beginPeriod == PRECONTRACT_ABSOLUTE_PERIOD) {
      row.cells.push_back(PreDates::TimeText(r.begin));
      row.cells.push_back(PreDates::TimeText(r.end));
    } else {
      row.cells.push_back(periodName(r.beginPeriod));
      row.cells.push_back(periodName(r.endPeriod));
    }
    row.cells.push_back(GbkFieldToUtf8(r.machines));
    row.cells.push_back(ClassNameOf(r.classId));
    row.cells.push_back(CourseName(r.courseId));
    row.cells.push_back(r.teacherId > 0 ? m_ctx->TeacherName(r.teacherId) : std::string());
    row.cells.push_back(m_ctx->AdminName(r.adminId));
    row.cells.push_back(GbkFieldToUtf8(r.note));
    rows.push_back(std::move(row));
  }
  return rows;
}

// One known room is enough, even if the series names others. The series may fill its 32 bytes
// without a terminator, hence the bounded copy into 33.
BOOL CPrecontractManager::SeriesHasKnownRoom(const char* series) const {
  char text[33] = {};
  std::memcpy(text, series, strnlen(series, 32));
  CMachineSeries parsed;
  parsed.Parse(text);
  PREROOM room;
  for (const MACHINESERIESENTRY& e : parsed.GetEntries())
    if (e.room > 0 && m_ctx->FindRoomByNumber(e.room, &room))
      return TRUE;
  return FALSE;
}

void CPrecontractManager::ClearAll() {
  m_records.clear();
  m_options.clear();
  m_today.clear();
  m_todayDate = 0;
  m_todayLoaded = 0;
  m_first = m_last = 0;
  m_mode = 0;
}

// ---- pushes ----

int CPrecontractManager::OnServerNotify(const NETNOTIFY* pNotify) {
  // A push is used only if it carries exactly one whole record.
  if (!pNotify || pNotify->length != kRecSize || !pNotify->data)
    return FALSE;
  PRECONTRACTREC rec;
  std::memcpy(&rec, pNotify->data, kRecSize);
  BOOL changed = FALSE;
  switch (static_cast<std::uint32_t>(pNotify->code)) {
    case NOTIFY_PRE_CHANGED:
      for (PRECONTRACTREC& r : m_records) {
        if (r.id == rec.id && rec.id != 0) {
          if (SeriesHasKnownRoom(rec.machines))
            r = rec;
          else
            Drop(rec.id);
          changed = TRUE;
          // Drop erases from the vector being walked, so the loop has to end here before the
          // iterator is used again.
          break;
        }
      }
      break;
    case NOTIFY_PRE_CREATED:
      // Only rooms this administrator sees; one's own create (already cached
      // from the reply) is merged by its id.
      if (IsDateShown(rec.date) && SeriesHasKnownRoom(rec.machines)) {
        Cache(rec);
        changed = TRUE;
      }
      break;
    case NOTIFY_PRE_DELETED:
    case NOTIFY_PRE_REMOVED:
      changed = Drop(rec.id);
      break;
    default:
      return FALSE;
  }
  // Today's cache is marked stale even if the shown list did not change, because the two cover
  // different ranges.
  if (rec.date == m_todayDate)
    m_todayLoaded = 0;
  // The list is written again only where it is on screen; another list stays.
  if (changed && m_ui->IsListShown())
    m_ui->RedrawAfterPush();
  return TRUE;
}

// ---- commands ----

BOOL CPrecontractManager::HasReservationRight() const {
  return GetFrameHost()->CheckRight(0, kRightGroup, kRightBit) ? TRUE : FALSE;
}

int CPrecontractManager::OnCommand(UINT nID, int shownDate) {
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  switch (nID) {
    case 34201: {
      const std::vector<PRESELECTION> sel = m_ui->Selection();
      // A copy: every reservation the dialog creates grows the cache.
      const PRECONTRACTREC* cached = sel.size() == 1 ? FindRecord(sel[0].id) : nullptr;
      // The new dialog is prefilled when exactly one cached reservation is selected; otherwise it
      // opens empty.
      PRECONTRACTREC prefill{};
      if (cached)
        prefill = *cached;
      return m_ui->RunNewDialog(shownDate, 0, cached ? &prefill : nullptr, 0);
    }
    case 34203:
      return ModifySelected();
    case 34204:
      return DeleteSelected();
    case 34207:
      m_ui->RunWeekSchedule();
      return 1;
    case 34208:
      m_ui->RunImportDialog();
      return 0;
    default:
      return 0;
  }
}

int CPrecontractManager::ShowWeekSchedule() {
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  m_ui->RunWeekSchedule();
  return 1;
}

int CPrecontractManager::ModifySelectedReservation() {
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  return ModifySelected();
}

// Does not test the right itself; both callers have done so.
int CPrecontractManager::ModifySelected() {
  const std::vector<PRESELECTION> sel = m_ui->Selection();
  if (sel.size() != 1)
    return 0;
  // Id 0 is a usage-history row, which has no reservation on the server to change.
  if (sel[0].id == 0) {
    m_ui->Message("本预约已过期，不能修改");
    return 0;
  }
  const PRECONTRACTREC* cached = FindRecord(sel[0].id);
  if (!cached)
    return 0;
  // The dialog edits a copy, so cancelling leaves the cache untouched and pushes cannot invalidate
  // what it works on.
  PRECONTRACTREC copy = *cached;
  return m_ui->RunChangeDialog(&copy, FALSE);
}

int CPrecontractManager::DeleteSelected() {
  std::vector<PRESELECTION> sel = m_ui->Selection();
  // History rows are taken out before the confirmation, so the names listed are those that will be
  // deleted.
  sel.erase(std::remove_if(sel.begin(), sel.end(), [](const PRESELECTION& s) { return s.id == 0; }), sel.end());
  if (sel.empty())
    return 0;
  std::vector<std::string> names;
  for (const PRESELECTION& s : sel)
    names.push_back(s.className);
  if (!m_ui->ConfirmRows("您将删除下列预约，按【确认】后将不能恢复，若不想删除请按【取消】", names))
    return 0;
  int failures = 0;
  int first = 0;
  for (const PRESELECTION& s : sel) {
    const int status = DeleteReservation(s.id);
    // A failure does not stop the batch, and the first error is kept: statuses 0, 5, 7 give two
    // failures and report 5.
    if (status != 0 && failures++ == 0)
      first = status;
  }
  if (failures)
    m_ui->Message(GetErrorText(first));
  if (m_ui->IsListShown())
    m_ui->Redraw();
  return 1;
}

int CPrecontractManager::NewClassReservation(int classId) {
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  return m_ui->RunNewDialog(Today(), 0, nullptr, classId);
}

// ---- IReservationSource ----

const std::vector<PRECONTRACTREC>& CPrecontractManager::TodayRecords() {
  const std::time_t now = Now();
  const int today = PreDates::DateOf(now);
  // Reloads on a new day, after a change has reset the load time, or once the list is 60 seconds
  // old. The returned reference shows new content after a later reload.
  if (today != m_todayDate || m_todayLoaded == 0 || now - m_todayLoaded >= 60) {
    std::vector<PRECONTRACTREC> fresh;
    if (LoadRecords(RangeCondition(today, today), &fresh) >= 0) {
      m_today = std::move(fresh);
      m_todayDate = today;
      m_todayLoaded = now;
    }
  }
  return m_today;
}

// Tests whether the record covers the current minute in the given room; a machine below 0 accepts
// any machine. The begin counts and the end does not: a booking from 480 to 570 holds at 569 but
// not at 570. out is written only on a match.
BOOL CPrecontractManager::InForce(const PRECONTRACTREC& rec, int roomNumber, int machine, ACTIVERESERVATION* out) {
  const std::time_t now = Now();
  const int minute = PreDates::MinuteOf(now);
  if (rec.date != PreDates::DateOf(now) || minute < rec.begin || minute >= rec.end)
    return FALSE;
  char text[33] = {};
  std::memcpy(text, rec.machines, 32);
  CMachineSeries parsed;
  parsed.Parse(text);
  for (const MACHINESERIESENTRY& e : parsed.GetEntries()) {
    if (e.room != roomNumber || (machine >= 0 && (machine < e.from || machine > e.to)))
      continue;
    out->id = rec.id;
    out->className = ClassNameOf(rec.classId);
    out->begin = rec.begin;
    out->end = rec.end;
    // Converts the end minute to an absolute time: 570 becomes local midnight plus 34200 seconds.
    out->endTime = static_cast<std::int64_t>(PreDates::Midnight(rec.date)) + rec.end * 60;
    return TRUE;
  }
  return FALSE;
}

// Translates the room id to the room number, because the machine series names rooms by number. The
// first matching record of today wins.
BOOL CPrecontractManager::GetActiveReservation(int roomId, ACTIVERESERVATION* out) {
  int number = -1;
  for (const PREROOM& r : m_ctx->Rooms())
    if (r.id == roomId)
      number = r.number;
  if (number < 0 || !out)
    return FALSE;
  for (const PRECONTRACTREC& rec : TodayRecords())
    if (InForce(rec, number, -1, out))
      return TRUE;
  return FALSE;
}

BOOL CPrecontractManager::GetMachineReservation(int machineId, ACTIVERESERVATION* out) {
  int room = 0;
  int machine = 0;
  // out is tested first, so a null pointer returns before any lookup.
  if (!out || !m_ctx->FindMachine(machineId, &room, &machine))
    return FALSE;
  for (const PRECONTRACTREC& rec : TodayRecords())
    if (InForce(rec, room, machine, out))
      return TRUE;
  return FALSE;
}

BOOL CPrecontractManager::ShowRoomReservations(const std::string& roomNumber) {
  // The temporary reservation books machines like any other: the same right.
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return FALSE;
  }
  // TRUE only when the dialog ended with OK (the reservation was made).
  return m_ui->RunTemporaryDialog(roomNumber) ? TRUE : FALSE;
}

// Changing and ending reservations in force take the reservation right too.
int CPrecontractManager::ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) {
  // Without the right the answer is 0, the same as Cancel, so the caller changes nothing; -1 is
  // left for a missing dialog.
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  return m_ui->RunEndTimeDialog(currentEnd, newEnd);
}

int CPrecontractManager::ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) {
  if (!HasReservationRight()) {
    m_ui->Message("当前管理员不能进行本操作！");
    return 0;
  }
  return m_ui->RunReservationInfo(rows);
}
