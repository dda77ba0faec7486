#pragma once
// The rooms area on screen: the room nodes of the tree, the room, machine,
// inventory, class and attendance lists, their text colours, and the dialogs
// the managers ask for, over the console's tree and list views.

#include "console/rooms/MachineUi.h"

#include <functional>
#include <string>

class CMachine;
class CComputerInfo;
class CRookManListView;
class CRookManTreeView;
class CWnd;
struct NMHDR;

class CMachineViewUi : public IMachineUi {
 public:
  CMachineViewUi(CMachine* pMachine, CComputerInfo* pInfo);
  ~CMachineViewUi() override;

  // The views, remembered from the hooks and fills that hand them over.
  void RememberView(CWnd* view);
  CRookManListView* List() const { return m_pList; }
  CRookManTreeView* Tree() const { return m_pTree; }

  // ---- tree hooks and list fills ----
  BOOL AddTreeNodes(int childKind);
  BOOL ShowRooms();
  BOOL ShowRoomMachines(int kind);
  BOOL CustomDrawRooms(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL CustomDrawMachines(NMHDR* pNMHDR, LRESULT* pResult, int stateColumn);
  BOOL AddClassTreeNodes();
  BOOL ShowAttendance(int kind);
  BOOL ListCurrentClasses();
  BOOL ListAttendance();
  BOOL InfoAddTreeNodes();
  BOOL InfoShowRooms();
  BOOL InfoShowRoomComputers(BOOL reload);
  BOOL InfoCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  // Text colours of a list by the text of each cell.
  BOOL CustomDrawByText(NMHDR* pNMHDR, LRESULT* pResult,
                        const std::function<DWORD(int column, const std::string& text)>& colour);
  BOOL ShowMachineProperties();
  BOOL ShowRoomProperties();

  // ---- IMachineUi ----
  void Message(const std::string& text) override;
  BOOL Ask(const std::string& text) override;
  BOOL ConfirmRows(const std::string& text, const std::vector<std::string>& names) override;
  int ConfirmCommand(const std::string& target, int code) override;
  int ChooseMachineState(const std::string& target, int* damageType) override;
  BOOL ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) override;
  BOOL ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) override;
  DWORD ChooseAttendanceKind(const std::vector<std::string>& students) override;
  BOOL EditTempMonitorMode(const std::string& title, CTempMonitorMode& page) override;
  BOOL ChooseLogonOption(const std::vector<std::string>& names, BOOL roomForm, int state, UINT nID,
                         std::int32_t* value) override;
  BOOL OpenEditor(UINT nID) override;
  void NotAvailable(const std::string& what) override;
  void ShowWait(const std::string& text) override;
  void HideWait() override;
  void SetCaption(const std::string& text) override;
  BOOL HasViews() override;
  BOOL GetCurrentNode(TREENODEREC* node) override;
  int GetLayout() override;
  std::vector<DWORD> GetSelectedRows() override;
  void MachineChanged(const ROOKMACHINE& machine) override;
  void MachineRemoved(int machineId) override;
  void RoomsChanged() override;
  void RoomNodesChanged() override;
  void RoomMachinesChanged() override;
  void AttendanceChanged() override;
  void SelectParentNode() override;
  int StartDesktopView(const std::string& dottedIp, int port) override;

 private:
  void WriteMachineRow(int row, const ROOKMACHINE& m, int layout);
  std::vector<std::string> TargetNames(const std::string& target);
  void ShowRoomCaption();
  // The caption after pushes: at the next frame, once, while the room is shown.
  void ShowPushedRoomCaption(int roomId);

  CMachine* m_pMachine;
  CComputerInfo* m_pInfo;
  CRookManListView* m_pList = nullptr;
  CRookManTreeView* m_pTree = nullptr;
};
