#pragma once
// What the reservations need of the other areas and of the screen. The
// application's composition root answers the context from the rooms, users
// and system-parameter managers; the area's GUI library answers the screen.
// The defaults know nothing and answer Cancel, so a manager without them
// never acts on its own.

#include "COMMON/records/PrecontractRec.h"
#include "console/core/ReservationSource.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct PREROOM {
  int id = 0;
  int number = 0;
  std::string name;         // UTF-8
  bool attendance = false;  // described "考勤": an attendance room
};

struct PREWEEK {
  int firstDay = 0;  // yyyymmdd
  int lastDay = 0;
};

struct PREPERIOD {
  std::string name;
  int start = 0;  // minutes after midnight
  int end = 0;
};

class IPrecontractContext {
 public:
  virtual ~IPrecontractContext() = default;
  // ---- rooms (only those the administrator may see) ----
  virtual std::vector<PREROOM> Rooms() { return {}; }
  virtual BOOL FindRoomByNumber(int number, PREROOM* out) { return FALSE; }
  // Machines of the room numbered first..last that are not out of use.
  virtual int CountUsableMachines(int roomId, int first, int last) { return 0; }
  // Marks the machine numbers of the room (0..1023); how many machines.
  virtual int MarkRoomMachines(int roomId, BYTE* table1024) { return 0; }
  // The room number and machine number of a machine.
  virtual BOOL FindMachine(int machineId, int* roomNumber, int* machineNumber) { return FALSE; }
  // ---- term and lesson periods ----
  virtual std::vector<PREWEEK> TermWeeks() { return {}; }
  // The defined lesson periods, slot 0 first.
  virtual std::vector<PREPERIOD> LessonPeriods() { return {}; }
  // ---- classes, teachers, administrators ----
  virtual std::string ClassName(int classId) { return {}; }
  virtual std::string TeacherName(int teacherId) { return {}; }
  virtual std::string AdminName(int adminId) { return {}; }
  virtual int CountClassUsers(int classId) { return 0; }
  // Class groups (id, name) of the kind mask and the classes of a group.
  struct Item {
    int id = 0;
    std::string name;
  };
  virtual std::vector<Item> ClassGroups(int kindMask) { return {}; }
  virtual std::vector<Item> ClassesOfGroup(int groupId, int kindMask) { return {}; }
  virtual std::vector<Item> Teachers() { return {}; }
  // The cached teaching classes: the class they teach, their teacher (found by
  // logon name) and course (found by course code), 0 when not known.
  struct TeachClass {
    int id = 0;
    std::string name;
    int classId = 0;
    int teacherId = 0;
    int courseId = 0;
  };
  virtual std::vector<TeachClass> TeachClasses() { return {}; }
  // ---- the logged-on administrator ----
  virtual int AdminId() { return 0; }
  virtual std::string AdminLogonName() { return {}; }
};

// One row of the delete confirmation.
struct PRESELECTION {
  int id = 0;
  std::string className;
};

class IPrecontractUi {
 public:
  virtual ~IPrecontractUi() = default;
  virtual void Message(const std::string& text) {}
  // Yes/No with the caption "确定"; TRUE for Yes.
  virtual BOOL Ask(const std::string& text) { return FALSE; }
  // CConfirmDlg over the names; TRUE on OK.
  virtual BOOL ConfirmRows(const std::string& text, const std::vector<std::string>& names) { return FALSE; }
  virtual void ShowWait(const std::string& text) {}
  virtual void HideWait() {}
  virtual void NotAvailable(const std::string& what) {}
  // Whether the reservation list (layout 24) or the day chart is on screen.
  virtual BOOL IsListShown() { return FALSE; }
  // Writes the list again from the cache (no reload).
  virtual void Redraw() {}
  // The same after a push; a screen may gather the pushes of a frame into one
  // redraw.
  virtual void RedrawAfterPush() { Redraw(); }
  // The selected reservations (list order), or the chart's clicked box.
  virtual std::vector<PRESELECTION> Selection() { return {}; }
  // The new-reservation dialog (date yyyymmdd, begin minute, prefill or null,
  // class preset or 0); TRUE when at least one was created.
  virtual BOOL RunNewDialog(int date, int beginMinute, const PRECONTRACTREC* prefill, int classId) { return FALSE; }
  // The change dialog on a copy; TRUE when the server took the change. With
  // an owner (the weekly schedule) the reservation need not be in the cache.
  virtual BOOL RunChangeDialog(PRECONTRACTREC* rec, BOOL hasOwner) { return FALSE; }
  // The temporary reservation with the series preset; TRUE on OK.
  virtual BOOL RunTemporaryDialog(const std::string& series) { return FALSE; }
  // The end-time change (CPCRoomPreChg): 1 chosen, 0 Cancel, -1 no dialog.
  virtual int RunEndTimeDialog(std::int64_t currentEnd, std::int64_t* newEnd) { return -1; }
  // The reservation information (CPreInfoDlg): 1 end them, 0 Cancel, -1 no dialog.
  virtual int RunReservationInfo(const std::vector<RESERVATIONROW>& rows) { return -1; }
  // The weekly room schedule (dialog 391), modal.
  virtual void RunWeekSchedule() { NotAvailable("周预约表"); }
  // The reservation import (dialog 427), modal.
  virtual void RunImportDialog() { NotAvailable("从文件导入预约"); }
};
