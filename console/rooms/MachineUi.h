#pragma once
// What CMachine and CComputerInfo need of the screen: message boxes, the wait
// window, the confirmation dialogs, the current node and the selected rows,
// and the redraw of rows after the caches changed. The GUI library implements
// it over the tree and list views; tests record the calls. The default does
// nothing and answers Cancel, so a manager without a screen never acts on its
// own.

#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/TreeNodeRec.h"
#include "console/core/ReservationSource.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CTempMonitorMode;

class IMachineUi {
 public:
  virtual ~IMachineUi() = default;

  // A message box with an OK button (UTF-8).
  virtual void Message(const std::string& text) {}
  // OK/Cancel (or Yes/No) question; TRUE for OK/Yes.
  virtual BOOL Ask(const std::string& text) { return FALSE; }
  // The list confirmation (CConfirmDlg): the text above the names; TRUE for OK.
  virtual BOOL ConfirmRows(const std::string& text, const std::vector<std::string>& names) { return FALSE; }
  // The remote-command confirmation (CCtrldlg): the code on OK, 0 on Cancel.
  virtual int ConfirmCommand(const std::string& target, int code) { return 0; }
  // The machine-state dialog (CCtrlDiable): 1, 8193 or 16385 on OK (damage
  // type out), 0 on Cancel.
  virtual int ChooseMachineState(const std::string& target, int* damageType) { return 0; }
  // The new end of a room's reservation in force (CPCRoomPreChg), seconds
  // since 1970; FALSE on Cancel.
  virtual BOOL ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) { return FALSE; }
  // The reservation information of the selected machines (CPreInfoDlg); TRUE
  // when the administrator ends the reservations of the machines without a user.
  virtual BOOL ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) { return FALSE; }
  // The attendance kind for the chosen students (CRollcallChg): the flags, 0
  // on Cancel.
  virtual DWORD ChooseAttendanceKind(const std::vector<std::string>& students) { return 0; }
  // The logon option dialog (CPCStatSetDlg): the target names, the present
  // state (0 off, 1 on, 2 mixed) and the command; the flag value on OK.
  virtual BOOL ChooseLogonOption(const std::vector<std::string>& names, BOOL roomForm, int state, UINT nID,
                                 std::int32_t* value) {
    return FALSE;
  }
  // The temporary monitor-mode page (CMachineCIMTmpMT) in a sheet with that
  // title; the page sends its requests itself. FALSE when this screen has none.
  virtual BOOL EditTempMonitorMode(const std::string& title, CTempMonitorMode& page) { return FALSE; }
  // The editors a command opens (new room or machine, properties, move,
  // automatic creation, the client-information file); FALSE when this screen
  // has none for the command.
  virtual BOOL OpenEditor(UINT nID) { return FALSE; }
  // A function whose dialog is not in this console yet: says so.
  virtual void NotAvailable(const std::string& what) {}
  virtual void ShowWait(const std::string& text) {}
  virtual void HideWait() {}
  // The caption field of the main window's remark bar.
  virtual void SetCaption(const std::string& text) {}

  // ---- views ----
  // Whether a tree and a list view are there (the managers remember them).
  virtual BOOL HasViews() { return FALSE; }
  // The current node record; FALSE without one.
  virtual BOOL GetCurrentNode(TREENODEREC* node) { return FALSE; }
  // The list's layout (-1 without a list).
  virtual int GetLayout() { return -1; }
  // Item data of the selected rows, in list order.
  virtual std::vector<DWORD> GetSelectedRows() { return {}; }
  // A machine changed in the cache: its row is redrawn when it is listed.
  virtual void MachineChanged(const ROOKMACHINE& machine) {}
  virtual void MachineRemoved(int machineId) {}
  // The rooms changed: the room list is filled again when it is on screen.
  virtual void RoomsChanged() {}
  // The room nodes under the caret are made again (after a create, change,
  // delete or an explicit refresh; the timed reload leaves the tree alone).
  virtual void RoomNodesChanged() {}
  // The machine list of the current room is filled again.
  virtual void RoomMachinesChanged() {}
  // The attendance of the current class changed: its list is written again.
  virtual void AttendanceChanged() {}
  // The tree caret moves to the parent of the current node.
  virtual void SelectParentNode() {}
  // The remote screen view of a machine; nonzero when it started.
  virtual int StartDesktopView(const std::string& dottedIp, int port) { return 0; }
};
