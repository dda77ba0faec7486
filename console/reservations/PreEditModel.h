#pragma once
// The model of dialog 287 "新建或修改预约" (CPreNew and CPreChg): the values
// of its controls, the checks of OK in their order, the series of days a new
// reservation repeats on, and the record it sends. The dialog view fills a
// PREEDIT from its controls and hands it here.

#include "COMMON/records/PrecontractRec.h"
#include "console/reservations/PrecontractContext.h"
#include "platform/win/WinTypes.h"

#include <ctime>
#include <string>
#include <vector>

class CPrecontractManager;

struct PREEDIT {
  int startWeek = 0;
  int startWeekday = 0;  // Monday 0
  int endWeek = 0;
  int endWeekday = 0;
  int repeat = 0;  // 0 每周一次, 1 两周一次, 2 每天一次
  bool absolute = false;
  int beginPeriod = 0;
  int endPeriod = 0;
  int beginHour = 0, beginMinute = 0, endHour = 0, endMinute = 0;
  int classId = -1;  // -1 全体用户; 0 when the teaching class was not found
  int courseId = 0;
  int teacherId = -1;
  std::string series;  // UTF-8
  std::string note;
  bool personal = false;
  bool feeValid = true;  // the fee text passed the money check
  int fee = 0;           // fen
  bool noLogon = true;
  int endHandling = 1;  // combo index: 0 none, 1 强制关机, 2 强制重启
  int internetOption = 0;
  int programOption = 0;
};

class CPreEditModel {
 public:
  CPreEditModel(CPrecontractManager& manager, IPrecontractUi& ui);

  static const char* const kRepeatTexts[3];
  static int RepeatStep(int repeat);
  // The flag an end-handling entry adds (0 for the empty entry).
  static std::uint32_t EndHandlingFlag(int index);
  // The entry of a stored flags word (the no-logon value left out).
  static int EndHandlingIndex(std::uint32_t flags);
  // The feature bits of the system-mode flag word that enable the option combos.
  static bool InternetOptionsEnabled(DWORD modeWord) { return (modeWord & 2) != 0; }
  static bool ProgramOptionsEnabled(DWORD modeWord) { return (modeWord & 4) != 0; }

  // Begin and end minutes of the edit (periods or absolute times).
  int BeginMinutes(const PREEDIT& e) const;
  int EndMinutes(const PREEDIT& e) const;
  // The days a new reservation is made on: from the start week's start weekday
  // to the end week's end weekday, by the repetition's step.
  static std::vector<int> SeriesDates(const std::vector<PREWEEK>& weeks, const PREEDIT& e);
  // The record of one day, built whole from the edit (nothing kept from before).
  PRECONTRACTREC BuildRecord(const PREEDIT& e, int date) const;
  // Usable machines of a series: -1 unparsable, 65535 with an attendance room;
  // unknown rooms are reported and skipped.
  int CountSeriesMachines(const std::string& series, BOOL report) const;
  // The change and temporary dialogs' series check: unparsable ("设置的预约机器系列不正确") or
  // naming a room that does not exist; FALSE with its message shown.
  static BOOL CheckSeries(IPrecontractContext& ctx, IPrecontractUi& ui, const std::string& series);
  static std::string UnknownRoomText(int room);
  // The hour (0..23) and minute (0..59) fields, as the dialog data check
  // words a value out of range; empty when all four are in range.
  static std::string TimeFieldsError(int beginHour, int beginMinute, int endHour, int endMinute);

  // CPreNew OK: the number of reservations created, -1 when a check refused
  // (its message shown). A failure part-way keeps the days created and names
  // the rest. lessJs: the ini key LESSJS.
  int RunNew(const PREEDIT& e, int lessJs);
  // CPreChg OK on the reservation: TRUE when the server took the change.
  BOOL RunChange(const PREEDIT& e, const PRECONTRACTREC& original, BOOL hasOwner);

 private:
  std::time_t StartTime(const PREEDIT& e) const;

  CPrecontractManager& m_manager;
  IPrecontractUi& m_ui;
};
