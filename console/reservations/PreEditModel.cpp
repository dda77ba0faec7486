/*
 * Turns the edited values of a reservation into records and sends them through the manager. RunNew
 * and RunChange run their checks in a fixed order, show a message for the first one that fails and
 * send nothing in that case. Both read times through BeginMinutes and EndMinutes and build the
 * record in BuildRecord. RunNew makes one record for each day of SeriesDates, while RunChange
 * makes a single record for the start day. Term weeks and lesson periods are asked from the
 * manager's context on every use, so nothing is cached between calls.
 */
#include "console/reservations/PreEditModel.h"

#include "COMMON/records/MachineSeries.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

const char* const CPreEditModel::kRepeatTexts[3] = {"每周一次", "两周一次", "每天一次"};

CPreEditModel::CPreEditModel(CPrecontractManager& manager, IPrecontractUi& ui) : m_manager(manager), m_ui(ui) {}

int CPreEditModel::RepeatStep(int repeat) {
  // Any value other than 1 and 2 counts as weekly, so an unset combo index still gives a step that
  // moves forward.
  return repeat == 1 ? 14 : repeat == 2 ? 1 : 7;
}

std::uint32_t CPreEditModel::EndHandlingFlag(int index) {
  return index == 1 ? PRECONTRACT_FORCE_SHUTDOWN : index == 2 ? PRECONTRACT_FORCE_RESTART : 0;
}

int CPreEditModel::EndHandlingIndex(std::uint32_t flags) {
  // The remaining value is compared whole, not bit by bit: a word with both end flags, or with
  // some further bit, gives entry 0.
  const std::uint32_t end = flags & ~PRECONTRACT_NO_LOGON;
  return end == PRECONTRACT_FORCE_RESTART ? 2 : end == PRECONTRACT_FORCE_SHUTDOWN ? 1 : 0;
}

// Minutes since midnight: 8:30 as an absolute time gives 8 * 60 + 30 = 510. Periods are zero-based
// indexes into the context's list, and an index outside it gives 0.
int CPreEditModel::BeginMinutes(const PREEDIT& e) const {
  if (e.absolute)
    return e.beginHour * 60 + e.beginMinute;
  const std::vector<PREPERIOD> p = m_manager.GetContext()->LessonPeriods();
  return e.beginPeriod >= 0 && e.beginPeriod < static_cast<int>(p.size())
             ? p[static_cast<std::size_t>(e.beginPeriod)].start
             : 0;
}

// An end period outside the list gives 0, which the begin-before-end check of RunNew and RunChange
// then refuses.
int CPreEditModel::EndMinutes(const PREEDIT& e) const {
  if (e.absolute)
    return e.endHour * 60 + e.endMinute;
  const std::vector<PREPERIOD> p = m_manager.GetContext()->LessonPeriods();
  return e.endPeriod >= 0 && e.endPeriod < static_cast<int>(p.size()) ? p[static_cast<std::size_t>(e.endPeriod)].end
                                                                      : 0;
}

std::vector<int> CPreEditModel::SeriesDates(const std::vector<PREWEEK>& weeks, const PREEDIT& e) {
  std::vector<int> dates;
  if (weeks.empty())
    return dates;
  // Without weeks there is no day to look up, hence the return above. The days are yyyymmdd
  // numbers, so comparing them as integers follows the calendar, but stepping needs AddDays to
  // cross a month end.
  const int first = PreDates::WeekDay(weeks, e.startWeek, e.startWeekday);
  const int last = PreDates::WeekDay(weeks, e.endWeek, e.endWeekday);
  const int step = RepeatStep(e.repeat);
  // The last day is a limit and need not be hit: from a Monday to the Wednesday two weeks later, a
  // step of 7 gives three Mondays. The size test caps a series at 400 days.
  for (int d = first; d <= last && dates.size() < 400; d = PreDates::AddDays(d, step))
    dates.push_back(d);
  return dates;
}

PRECONTRACTREC CPreEditModel::BuildRecord(const PREEDIT& e, int date) const {
  PRECONTRACTREC rec;
  // Zeroing leaves id, adminId and state at 0, which is right for a new reservation; RunChange has
  // to put the original's values back afterwards.
  std::memset(&rec, 0, sizeof rec);
  rec.classId = e.classId;
  rec.courseId = e.courseId;
  rec.teacherId = e.teacherId;
  CopyToGbkField(rec.machines, e.series);
  CopyToGbkField(rec.note, e.note);
  rec.date = date;
  rec.begin = BeginMinutes(e);
  rec.end = EndMinutes(e);
  // With absolute times both period fields carry the marker, and only begin and end tell the time.
  rec.beginPeriod = e.absolute ? PRECONTRACT_ABSOLUTE_PERIOD : e.beginPeriod;
  rec.endPeriod = e.absolute ? PRECONTRACT_ABSOLUTE_PERIOD : e.endPeriod;
  // A personal reservation keeps fee 0 and never gets the no-logon flag, whatever the edit holds.
  if (e.personal) {
    rec.kind = PRECONTRACT_KIND_PERSONAL;
  } else {
    rec.kind = PRECONTRACT_KIND_CLASS;
    rec.fee = e.fee;
    rec.flags = e.noLogon ? PRECONTRACT_NO_LOGON : 0;
  }
  rec.flags |= EndHandlingFlag(e.endHandling);
  // The kind word is packed: the kind itself in the lowest two bits, the program option in bits 2
  // to 15, the internet option in the upper 16. Internet option 4 and program option 3 add 262144
  // and 12. The kind must be assigned before these are or-ed in.
  rec.kind |= static_cast<std::uint32_t>(e.internetOption & 0xFFFF) << 16;
  rec.kind |= static_cast<std::uint32_t>(e.programOption & 0x3FFF) << 2;
  return rec;
}

int CPreEditModel::CountSeriesMachines(const std::string& series, BOOL report) const {
  CMachineSeries parsed;
  if (!parsed.Parse(series.c_str()))
    return -1;
  IPrecontractContext* ctx = m_manager.GetContext();
  int n = 0;
  for (const MACHINESERIESENTRY& entry : parsed.GetEntries()) {
    PREROOM room;
    if (!ctx->FindRoomByNumber(entry.room, &room)) {
      if (report)
        m_ui.Message(UnknownRoomText(entry.room));
      continue;
    }
    // One attendance room settles the result: the entries after it are neither counted nor
    // reported.
    if (room.attendance)
      return 65535;
    n += ctx->CountUsableMachines(room.id, entry.from, entry.to);
  }
  return n;
}

std::string CPreEditModel::UnknownRoomText(int room) {
  char text[96];
  std::snprintf(text, sizeof text, "机房编号 %d 对应的机房不存在", room);
  return text;
}

// Unlike CountSeriesMachines this stops at the first unknown room and counts no machines, so a
// series whose rooms have no usable machine passes.
BOOL CPreEditModel::CheckSeries(IPrecontractContext& ctx, IPrecontractUi& ui, const std::string& series) {
  CMachineSeries parsed;
  if (!parsed.Parse(series.c_str())) {
    ui.Message("设置的预约机器系列不正确");
    return FALSE;
  }
  for (const MACHINESERIESENTRY& entry : parsed.GetEntries()) {
    PREROOM room;
    if (!ctx.FindRoomByNumber(entry.room, &room)) {
      ui.Message(UnknownRoomText(entry.room));
      return FALSE;
    }
  }
  return TRUE;
}

// The first day's midnight plus the begin minutes; later days of a series do not enter into it.
std::time_t CPreEditModel::StartTime(const PREEDIT& e) const {
  const std::vector<PREWEEK> weeks = m_manager.GetContext()->TermWeeks();
  const int day = PreDates::WeekDay(weeks, e.startWeek, e.startWeekday);
  return PreDates::Midnight(day) + static_cast<std::time_t>(BeginMinutes(e)) * 60;
}

std::string CPreEditModel::TimeFieldsError(int beginHour, int beginMinute, int endHour, int endMinute) {
  auto out = [](int value, int last) { return value < 0 || value > last; };
  // A minute of 75 would roll over into the next hour, an hour of 24 into
  // the next day: refused as the fields' own range check does.
  for (int hour : {beginHour, endHour})
    if (out(hour, 23))
      return "请输入 0 到 23 之间的整数。";
  for (int minute : {beginMinute, endMinute})
    if (out(minute, 59))
      return "请输入 0 到 59 之间的整数。";
  return {};
}

// The order of the checks decides which message the user sees when several values are wrong.
// Everything up to the head count only reads; the first reservation is sent in the loop below.
int CPreEditModel::RunNew(const PREEDIT& e, int lessJs) {
  if (e.absolute) {
    const std::string refused = TimeFieldsError(e.beginHour, e.beginMinute, e.endHour, e.endMinute);
    if (!refused.empty()) {
      m_ui.Message(refused);
      return -1;
    }
  }
  // A class the dialog could not resolve is never sent.
  if (e.classId == 0) {
    m_ui.Message("请选择一个预约班级");
    return -1;
  }
  if (!e.feeValid) {
    m_ui.Message("输入金额不合法");
    return -1;
  }
  if (e.startWeek > e.endWeek) {
    m_ui.Message("开始周不能大于结束周");
    return -1;
  }
  // Equal times make no reservation: refused as the message says.
  if (BeginMinutes(e) >= EndMinutes(e)) {
    m_ui.Message("开始时间必须小于结束时间");
    return -1;
  }
  const std::time_t now = m_manager.Now();
  const std::time_t start = StartTime(e);
  if (start <= now) {
    // Only an earlier date can be confirmed, and only with lessJs set. At 10:00, a start at 9:00
    // the same day is refused in either case, while one on the day before brings the question.
    if (lessJs && PreDates::DateOf(start) < PreDates::DateOf(now)) {
      if (!m_ui.Ask("新建已过期的预约会扣除学生机时，请确定选择的班级是否正确"))
        return -1;
    } else {
      m_ui.Message("必须提前预约");
      return -1;
    }
  }
  if (e.series.empty()) {
    m_ui.Message("未设置预约机器");
    return -1;
  }
  const int n = CountSeriesMachines(e.series, TRUE);
  // This also catches the -1 of a series that cannot be parsed.
  if (n <= 0) {
    m_ui.Message("预约机器数为0");
    return -1;
  }
  // The head count is skipped for all users (-1) and for 65535, which marks an attendance room and
  // is no real machine count.
  if (!lessJs && e.classId != -1 && n != 65535) {
    const int users = m_manager.GetContext()->CountClassUsers(e.classId);
    if (n < users) {
      char text[160];
      std::snprintf(text, sizeof text, "预约机器数【%d】小于预约班级人数【%d】，是否继续？", n, users);
      if (!m_ui.Ask(text))
        return -1;
    }
  }
  const std::vector<int> dates = SeriesDates(m_manager.GetContext()->TermWeeks(), e);
  m_ui.ShowWait("正在进行预约处理...");
  int created = 0;
  std::size_t i = 0;
  for (; i < dates.size(); ++i) {
    PRECONTRACTREC rec = BuildRecord(e, dates[i]);
    // The first refusal ends the series, so i stays on the day that failed and everything from
    // there on is listed as not created.
    if (m_manager.CreateReservation(&rec) != 0)
      break;
    ++created;
  }
  m_ui.HideWait();
  if (i < dates.size()) {
    // The server's refusal has been shown; the days already made stay.
    std::string rest;
    for (std::size_t k = i; k < dates.size(); ++k) {
      char d[16];
      // Month and day are cut out of yyyymmdd: 20240305 gives 3-5. The comma goes before every
      // entry but the first.
      std::snprintf(d, sizeof d, "%s%d-%d", rest.empty() ? "" : ",", dates[k] / 100 % 100, dates[k] % 100);
      rest += d;
    }
    char text[96];
    std::snprintf(text, sizeof text, "已创建%d个预约，以下日期的预约未创建：", created);
    m_ui.Message(text + rest);
    return created;
  }
  m_ui.Message("设置预约成功");
  return created;
}

// The end week, end weekday and repetition are not used, since one reservation stays one
// reservation. A start that has passed is refused outright, without the question RunNew can ask.
BOOL CPreEditModel::RunChange(const PREEDIT& e, const PRECONTRACTREC& original, BOOL hasOwner) {
  if (e.absolute) {
    const std::string refused = TimeFieldsError(e.beginHour, e.beginMinute, e.endHour, e.endMinute);
    if (!refused.empty()) {
      m_ui.Message(refused);
      return FALSE;
    }
  }
  if (!e.feeValid) {
    m_ui.Message("输入金额不合法");
    return FALSE;
  }
  if (BeginMinutes(e) >= EndMinutes(e)) {
    m_ui.Message("开始时间必须小于结束时间");
    return FALSE;
  }
  if (StartTime(e) <= m_manager.Now()) {
    m_ui.Message("必须提前预约");
    return FALSE;
  }
  if (e.series.empty()) {
    m_ui.Message("未设置预约机器");
    return FALSE;
  }
  if (!CheckSeries(*m_manager.GetContext(), m_ui, e.series))
    return FALSE;
  // Rebuilt from the dialog; only what the dialog does not edit is kept.
  PREEDIT edit = e;
  // The class cannot be changed here: whatever the edit holds is replaced by the original's class.
  edit.classId = original.classId;
  const int date = PreDates::WeekDay(m_manager.GetContext()->TermWeeks(), e.startWeek, e.startWeekday);
  PRECONTRACTREC rec = BuildRecord(edit, date);
  rec.id = original.id;
  rec.adminId = original.adminId;
  rec.state = original.state;
  return m_manager.ModifyReservation(rec, !hasOwner);
}
