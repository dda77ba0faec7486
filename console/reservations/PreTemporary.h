#pragma once
// The small dialogs the rooms view opens: the temporary reservation
// (CPCRoomPreDlg, dialog 256: machines for a class from now until later today,
// no client logon) and the end-time change of a reservation in force
// (CPCRoomPreChg, dialog 443). Their checks and records, without a window.

#include "COMMON/records/PrecontractRec.h"
#include "console/reservations/PrecontractContext.h"

#include <cstdint>
#include <ctime>
#include <string>

class CPrecontractManager;

struct PRETEMPORARY {
  int classId = 0;
  int courseId = 0;
  int beginHour = 0, beginMinute = 0, endHour = 0, endMinute = 0;
  std::string series;
  int internetOption = 0;
  int programOption = 0;
  int endHandling = 1;  // 0 none, 1 强制关机, 2 强制重启
};

class CPreTemporaryModel {
 public:
  CPreTemporaryModel(CPrecontractManager& manager, IPrecontractUi& ui) : m_manager(manager), m_ui(ui) {}

  // The proposal: from now for 90 minutes, kept on today (at most 23:59), so
  // that a booking late in the evening is not refused as ending before it begins.
  static void Propose(std::time_t now, int* begin, int* end);
  // Checks in order, then creates: 0 done, -1 refused by a check (its message
  // shown), else the server's status (shown by the manager).
  int Run(const PRETEMPORARY& t);
  PRECONTRACTREC BuildRecord(const PRETEMPORARY& t, int today) const;

  // The change dialog's first proposal: the current end plus ten minutes.
  static std::int64_t ProposedEnd(std::int64_t currentEnd) { return currentEnd + 600; }
  // The typed time on the local calendar day of the current end.
  static std::int64_t NewEndTime(std::int64_t currentEnd, int hour, int minute);
  static std::string ChangeQuestion(std::int64_t currentEnd, int hour, int minute);

 private:
  CPrecontractManager& m_manager;
  IPrecontractUi& m_ui;
};
