#pragma once
// The weekly room schedule (CWeekPreDlg, dialog 391) without its window: one
// term week as seven day columns, the lessons held (usage history, drawn red)
// and the reservations pending, one cell each; the commands of its context
// menu, the copy to the next week and the CSV text of the export.
//
// Every command that creates, changes or deletes asks the reservation right
// (group 261, bit 2) first. The clipboard lives until the next load or the
// next command other than "复制".

#include "COMMON/records/PrecontractRec.h"
#include "console/reservations/PrecontractContext.h"
#include "platform/win/WinTypes.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CPrecontractManager;

struct WEEKCELL {
  int row = 0;
  int column = 0;  // 0 Monday .. 6 Sunday
  int id = 0;      // 0 for a lesson read back from the history
  PRECONTRACTREC rec{};
};

class CWeekSchedule {
 public:
  static constexpr int kDays = 7;
  // Empty rows below the last lesson, so that every day has cells to click.
  static constexpr int kSpareRows = 2;

  explicit CWeekSchedule(CPrecontractManager& manager);

  // The reservation lead time in minutes ("预约提前生效时间(分钟)" of the
  // system configuration); read from the frame host unless set.
  void SetLeadMinutes(std::function<int()> lead) { m_lead = std::move(lead); }
  int LeadMinutes() const;

  // ---- the week ----
  const std::vector<PREWEEK>& Weeks() const { return m_weeks; }
  // Takes the term weeks again and shows the week holding today (or week 0).
  void Open();
  // Shows term week i and loads it; FALSE when there is no such week.
  BOOL SelectWeek(int index);
  int WeekIndex() const { return m_week; }
  PREWEEK Week() const;
  static std::string WeekComboText(const std::vector<PREWEEK>& weeks, int index);

  // History, then the pending reservations, then the grid; clears the clipboard.
  int Load();
  // The grid from the records as they are (the records stay as given).
  void SetRecords(std::vector<PRECONTRACTREC> records);
  const std::vector<PRECONTRACTREC>& Records() const { return m_records; }

  // ---- the grid ----
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  const std::string& CellText(int row, int column) const;
  const WEEKCELL* CellAt(int row, int column) const;
  // The reservation id of a cell: 0 for an empty cell or a lesson held.
  int GetCellReservation(int row, int column) const;
  const std::vector<WEEKCELL>& Cells() const { return m_cells; }
  // Class name, rooms and "【hh:mm-hh:mm】", one per line.
  std::string CellTextOf(const PRECONTRACTREC& rec);
  // The rooms of a machine series: known rooms only, "(first-last)" unless whole.
  std::string RoomText(const char* series);

  // ---- the context menu (cell: column, row) ----
  bool CanPaste() const { return m_clipValid; }
  bool CanModify(int row, int column) const { return GetCellReservation(row, column) != 0; }
  BOOL OnNew(int row, int column);
  BOOL OnModify(int row, int column);
  BOOL OnDelete(int row, int column);
  BOOL OnCopy(int row, int column);
  BOOL OnPaste(int row, int column);
  // "复制到下周": the pending reservations created again a week later, without
  // their ids; history lessons and those already in the next week are left
  // out. The number created (-1 when asked nothing or refused).
  int CopyToNextWeek();

  // ---- the export ----
  std::string ExportTitle() const;
  std::string CsvText() const;
  // Writes CsvText as GBK; FALSE (with "保存文件出错!") when it cannot.
  BOOL ExportTo(const std::string& path);

  static bool ValidDate(int yyyymmdd);
  // The same reservation: day, times, class, course, teacher and machines.
  static bool SameBooking(const PRECONTRACTREC& a, const PRECONTRACTREC& b);

 private:
  bool Allowed();
  void Fill();
  std::time_t Now() const;

  CPrecontractManager& m_mgr;
  std::function<int()> m_lead;
  std::vector<PREWEEK> m_weeks;
  int m_week = -1;
  std::vector<PRECONTRACTREC> m_records;
  std::vector<WEEKCELL> m_cells;
  std::vector<std::vector<std::string>> m_rows;  // row x 7 cell texts
  std::vector<std::vector<int>> m_index;         // row x 7: index into m_cells, -1 empty
  PRECONTRACTREC m_clip{};
  bool m_clipValid = false;
};
