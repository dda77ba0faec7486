#include "console/reservations/WeekSchedule.h"

#include "COMMON/KelError.h"
#include "COMMON/records/MachineSeries.h"
#include "console/core/CsvText.h"
#include "console/core/FrameHost.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractManager.h"

#include <cstdio>
#include <cstring>

namespace {

const char kNoRight[] = "当前管理员不能进行本操作！";
// Offset of the lead-time minutes in the 96-byte system configuration.
constexpr std::size_t kLeadOffset = 32;

std::string Format(const char* format, int a, int b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace

CWeekSchedule::CWeekSchedule(CPrecontractManager& manager) : m_mgr(manager) {}

int CWeekSchedule::LeadMinutes() const {
  if (m_lead)
    return m_lead();
  BYTE config[96] = {};
  if (!GetFrameHost()->GetSystemConfig(config))
    return 0;
  std::int32_t lead = 0;
  std::memcpy(&lead, config + kLeadOffset, sizeof lead);
  return lead;
}

std::time_t CWeekSchedule::Now() const {
  return m_mgr.Now();
}

bool CWeekSchedule::ValidDate(int d) {
  const int year = d / 10000;
  const int month = d / 100 % 100;
  const int day = d % 100;
  return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool CWeekSchedule::SameBooking(const PRECONTRACTREC& a, const PRECONTRACTREC& b) {
  return a.date == b.date && a.begin == b.begin && a.end == b.end && a.classId == b.classId &&
         a.courseId == b.courseId && a.teacherId == b.teacherId &&
         std::strncmp(a.machines, b.machines, sizeof a.machines) == 0;
}

// ---- the week ----

void CWeekSchedule::Open() {
  m_weeks = m_mgr.GetContext()->TermWeeks();
  const int week = PreDates::WeekOf(m_weeks, m_mgr.Today());
  SelectWeek(week < 0 ? 0 : week);
}

BOOL CWeekSchedule::SelectWeek(int index) {
  if (index < 0 || index >= static_cast<int>(m_weeks.size())) {
    m_week = -1;
    SetRecords({});
    return FALSE;
  }
  m_week = index;
  Load();
  return TRUE;
}

PREWEEK CWeekSchedule::Week() const {
  return m_week >= 0 && m_week < static_cast<int>(m_weeks.size()) ? m_weeks[m_week] : PREWEEK{};
}

std::string CWeekSchedule::WeekComboText(const std::vector<PREWEEK>& weeks, int i) {
  char text[64];
  std::snprintf(text, sizeof text, "第%d周(%02d/%02d-%02d/%02d)", i + 1, weeks[i].firstDay / 100 % 100,
                weeks[i].firstDay % 100, weeks[i].lastDay / 100 % 100, weeks[i].lastDay % 100);
  return text;
}

int CWeekSchedule::Load() {
  std::vector<PRECONTRACTREC> records;
  const PREWEEK w = Week();
  if (m_week >= 0 && ValidDate(w.firstDay) && ValidDate(w.lastDay)) {
    // The lessons held come first, then what is still reserved; a part whose
    // request failed stays empty.
    m_mgr.LoadHistoryText(CPrecontractManager::WeekHistoryText(w.firstDay, w.lastDay), &records);
    m_mgr.LoadRecords(Format(" PreDate>=%d AND PreDate<=%d ", w.firstDay, w.lastDay), &records);
  }
  SetRecords(std::move(records));
  return static_cast<int>(m_records.size());
}

void CWeekSchedule::SetRecords(std::vector<PRECONTRACTREC> records) {
  m_records = std::move(records);
  Fill();
  m_clipValid = false;
}

// ---- the grid ----

std::string CWeekSchedule::RoomText(const char* series) {
  char text[sizeof(PRECONTRACTREC::machines) + 1] = {};
  std::strncpy(text, series, sizeof text - 1);
  CMachineSeries parsed;
  parsed.Parse(text);
  std::string out;
  IPrecontractContext* ctx = m_mgr.GetContext();
  for (const MACHINESERIESENTRY& e : parsed.GetEntries()) {
    PREROOM room;
    if (e.room <= 0 || !ctx->FindRoomByNumber(e.room, &room))
      continue;
    out += room.name;
    if (e.to != CMachineSeries::kWholeRoomLast)
      out += Format("(%d-%d)", e.from, e.to);
  }
  return out;
}

std::string CWeekSchedule::CellTextOf(const PRECONTRACTREC& rec) {
  char time[64];
  std::snprintf(time, sizeof time, "【%.2d:%.2d-%.2d:%.2d】", rec.begin / 60, rec.begin % 60, rec.end / 60,
                rec.end % 60);
  const std::string name = rec.classId == -1 ? "全体用户" : m_mgr.GetContext()->ClassName(rec.classId);
  return name + "\n" + RoomText(rec.machines) + "\n" + time;
}

void CWeekSchedule::Fill() {
  m_cells.clear();
  m_rows.clear();
  m_index.clear();
  int next[kDays] = {};
  for (const PRECONTRACTREC& rec : m_records) {
    const int column = rec.date < 19000101 || !ValidDate(rec.date) ? 0 : PreDates::Weekday(rec.date);
    const int row = next[column];
    if (row >= RowCount()) {
      m_rows.emplace_back(kDays);
      m_index.emplace_back(kDays, -1);
    }
    m_rows[row][column] = CellTextOf(rec);
    m_index[row][column] = static_cast<int>(m_cells.size());
    m_cells.push_back({row, column, rec.id, rec});
    next[column] = row + 1;
  }
  for (int i = 0; i < kSpareRows; ++i) {
    m_rows.emplace_back(kDays);
    m_index.emplace_back(kDays, -1);
  }
}

const std::string& CWeekSchedule::CellText(int row, int column) const {
  static const std::string kEmpty;
  if (row < 0 || row >= RowCount() || column < 0 || column >= kDays)
    return kEmpty;
  return m_rows[row][column];
}

const WEEKCELL* CWeekSchedule::CellAt(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kDays)
    return nullptr;
  const int i = m_index[row][column];
  return i < 0 ? nullptr : &m_cells[i];
}

int CWeekSchedule::GetCellReservation(int row, int column) const {
  const WEEKCELL* cell = CellAt(row, column);
  return cell ? cell->id : 0;
}

// ---- the context menu ----

bool CWeekSchedule::Allowed() {
  if (m_mgr.HasReservationRight())
    return true;
  m_mgr.GetUi()->Message(kNoRight);
  return false;
}

BOOL CWeekSchedule::OnNew(int, int column) {
  m_clipValid = false;
  const PREWEEK w = Week();
  if (m_week < 0 || !ValidDate(w.firstDay) || column < 0 || column >= kDays || !Allowed())
    return FALSE;
  if (!m_mgr.GetUi()->RunNewDialog(PreDates::AddDays(w.firstDay, column), 0, nullptr, 0))
    return FALSE;
  Load();
  return TRUE;
}

BOOL CWeekSchedule::OnModify(int row, int column) {
  m_clipValid = false;
  const WEEKCELL* cell = CellAt(row, column);
  if (!cell || !Allowed())
    return FALSE;
  if (cell->id == 0) {
    m_mgr.GetUi()->Message("本预约已过期，不能修改");
    return FALSE;
  }
  PRECONTRACTREC copy = cell->rec;
  if (!m_mgr.GetUi()->RunChangeDialog(&copy, TRUE))
    return FALSE;
  Load();
  return TRUE;
}

BOOL CWeekSchedule::OnDelete(int row, int column) {
  m_clipValid = false;
  const WEEKCELL* cell = CellAt(row, column);
  if (!cell || !Allowed())
    return FALSE;
  IPrecontractUi* ui = m_mgr.GetUi();
  // A lesson already held has no reservation left to delete.
  if (cell->id == 0) {
    ui->Message("本预约已过期，不能删除");
    return FALSE;
  }
  const int id = cell->id;
  if (!ui->ConfirmRows("您将删除下列预约，按【确认】后将不能恢复，若不想删除请按【取消】",
                       {m_mgr.GetContext()->ClassName(cell->rec.classId)}))
    return FALSE;
  const int status = m_mgr.DeleteReservation(id);
  if (status != 0)
    ui->Message(GetErrorText(status));
  if (ui->IsListShown())
    ui->Redraw();
  Load();
  return status == 0;
}

BOOL CWeekSchedule::OnCopy(int row, int column) {
  const WEEKCELL* cell = CellAt(row, column);
  if (!cell)
    return FALSE;
  m_clip = cell->rec;
  m_clipValid = true;
  return TRUE;
}

BOOL CWeekSchedule::OnPaste(int, int column) {
  if (!m_clipValid || column < 0 || column >= kDays)
    return FALSE;
  m_clipValid = false;
  if (!Allowed())
    return FALSE;
  PRECONTRACTREC rec = m_clip;
  if (!ValidDate(rec.date))
    return FALSE;
  rec.state = 0;
  rec.date = PreDates::AddDays(rec.date, column - PreDates::Weekday(rec.date));
  // The lesson must start later than the lead time from now.
  const std::time_t deadline =
      PreDates::Midnight(rec.date) + static_cast<std::time_t>(rec.begin) * 60 - LeadMinutes() * 60;
  if (Now() >= deadline) {
    m_mgr.GetUi()->Message("必须提前预约");
    return FALSE;
  }
  rec.id = 0;
  if (m_mgr.CreateReservation(&rec) != 0)
    return FALSE;
  Load();
  return TRUE;
}

int CWeekSchedule::CopyToNextWeek() {
  m_clipValid = false;
  const PREWEEK w = Week();
  if (m_week < 0 || !ValidDate(w.firstDay) || !ValidDate(w.lastDay) || !Allowed())
    return -1;
  IPrecontractUi* ui = m_mgr.GetUi();
  if (!ui->Ask(Format("是否将本周(第%d周)预约复制到下周(第%d周)?", m_week + 1, m_week + 2)))
    return -1;
  // What the next week holds already, so that a second press adds nothing.
  std::vector<PRECONTRACTREC> next;
  const int first = PreDates::AddDays(w.firstDay, 7);
  const int last = PreDates::AddDays(w.lastDay, 7);
  const int loaded = m_mgr.LoadRecords(Format(" PreDate>=%d AND PreDate<=%d ", first, last), &next);
  if (loaded < 0 || loaded == PRE_NO_REPLY) {
    ui->Message("读取下周预约失败，没有复制");
    return -1;
  }
  int copied = 0;
  int failed = 0;
  for (const PRECONTRACTREC& rec : m_records) {
    if (rec.id == 0)
      continue;  // a lesson held is history, not a reservation to repeat
    PRECONTRACTREC copy = rec;
    copy.state = 0;
    copy.date = PreDates::AddDays(rec.date, 7);
    bool there = false;
    for (const PRECONTRACTREC& n : next)
      there = there || SameBooking(n, copy);
    if (there)
      continue;
    copy.id = 0;
    if (m_mgr.CreateReservation(&copy) == 0) {
      ++copied;
      next.push_back(copy);
    } else {
      ++failed;
    }
  }
  char text[160];
  if (failed)
    std::snprintf(text, sizeof text, "复制结束,共成功复制%d条，有%d条无法复制", copied, failed);
  else
    std::snprintf(text, sizeof text, "复制结束,共成功复制%d条", copied);
  ui->Message(text);
  return copied;
}

// ---- the export ----

std::string CWeekSchedule::ExportTitle() const {
  return Format("第%d周机房安排表", m_week + 1, 0);
}

std::string CWeekSchedule::CsvText() const {
  const PREWEEK w = Week();
  std::string out = ",,," + ExportTitle() + ",,,\n";
  char period[96];
  std::snprintf(period, sizeof period, ",,,(%02d/%02d-%02d/%02d),,,\n\n", w.firstDay / 100 % 100, w.firstDay % 100,
                w.lastDay / 100 % 100, w.lastDay % 100);
  out += period;
  out += "星期一,星期二,星期三,星期四,星期五,星期六,星期天\n";
  for (const std::vector<std::string>& row : m_rows)
    for (int c = 0; c < kDays; ++c)
      out += CsvQuoted(row[c]) + (c + 1 < kDays ? "," : "\n");
  return out;
}

BOOL CWeekSchedule::ExportTo(const std::string& path) {
  if (WriteGbkTextFile(path, CsvText()))
    return TRUE;
  m_mgr.GetUi()->Message("保存文件出错!");
  return FALSE;
}
