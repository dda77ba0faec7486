#pragma once
// The room and machine editors, the automatic creation, the client-information
// file and the command and state dialogs. Each is a thin editor over the
// checks of RoomEditors, AutoCreatePC, ExportPCInfo and CtrlDialogModels; the
// records go to CMachine.

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/CDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMachine;
class CMachineViewUi;

// Resource ids of the dialogs.
inline constexpr UINT IDD_MACHINE_PROP = 106, IDD_MACHINE_CREATE = 130, IDD_ROOM_CREATE = 131, IDD_ROOM_PROP = 134,
                      IDD_GROUP_CHG = 188, IDD_CTRL = 191, IDD_AUTO_CREATE = 306, IDD_EXPORT_PCINFO = 307,
                      IDD_BAD_PCINFO = 309, IDD_PCSTAT_SET = 367, IDD_CTRL_DISABLE = 378, IDD_PERMIT_CLASS = 440;
inline constexpr int IDC_ROOMS_APPLY = 0x3021;  // 应用 of the pages shown as dialogs

// A whole number from an edit (an optional leading minus); FALSE when it is none.
bool ReadDlgNumber(const CWnd& dlg, int id, long long* value);

// Registers the area's dialog templates.
void RegisterRoomDialogTemplates();

// Opens the editor of a command; FALSE when the command has none here.
BOOL OpenRoomsEditor(CMachine& machine, CMachineViewUi& ui, UINT nID);

// 新建机器.
class CMachineCreate : public CDialog {
 public:
  CMachineCreate(CMachine* pMachine, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CMachine* m_pMachine;
};

// 常规 of a machine, shown as "%s 的属性" with OK, Cancel and Apply.
class CMachineProp : public CDialog {
 public:
  CMachineProp(CMachine* pMachine, const ROOKMACHINE& machine, CWnd* pParent = nullptr);
  BOOL Apply();
  bool m_modified = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CMachine* m_pMachine;
  ROOKMACHINE m_machine;
  bool m_filling = false;
};

// 新建机房: stays open for the next room.
class CPCRoomCreate : public CDialog {
 public:
  CPCRoomCreate(CMachine* pMachine, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreate();
  void CreateRoomMachines(const WRENPCROOM& room, long long count);
  CMachine* m_pMachine;
};

// 常规 of a room; a change of any field, the number and type included, is saved.
class CPCRoomProp : public CDialog {
 public:
  CPCRoomProp(CMachine* pMachine, const WRENPCROOM& room, CWnd* pParent = nullptr);
  BOOL Apply();
  bool m_modified = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Show(const WRENPCROOM& room);
  CMachine* m_pMachine;
  WRENPCROOM m_room;
  bool m_filling = false;
};

// 机房设置: the room the selected machines move to.
class CPCGroupChg : public CDialog {
 public:
  CPCGroupChg(CMachine* pMachine, std::vector<std::string> names, CWnd* pParent = nullptr);
  int m_roomId = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CMachine* m_pMachine;
  std::vector<std::string> m_names;
};

// A list of machine records and a question (CBadPCInfo, also the machines a
// scan found): IDOK goes on.
class CBadPCInfo : public CDialog {
 public:
  CBadPCInfo(std::vector<ROOKMACHINE> machines, bool dynamicIp, std::string prompt, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<ROOKMACHINE> m_machines;
  bool m_dynamic;
  std::string m_prompt;
};

// 自动新建机器.
class CAutoCreatePC : public CDialog {
 public:
  CAutoCreatePC(CMachine* pMachine, int roomId, std::uint32_t ownIp, CWnd* pParent = nullptr);
  // The lookup the scan runs (NBT_GetMacAddress unless a test sets another).
  CAutoCreateScan::Lookup m_lookup;
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CMachine* m_pMachine;
  int m_roomId;
  std::uint32_t m_ownIp;
  CAutoCreateScan* m_scan = nullptr;  // while a scan runs
};

// 生成客户机信息文件.
class CExportPCInfo : public CDialog {
 public:
  CExportPCInfo(CMachine* pMachine, CWnd* pParent = nullptr);
  // The chosen path; tests set it to skip the save dialog.
  std::string m_path;
  bool m_written = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CMachine* m_pMachine;
};

// 管理客户机 and the other command captions.
class CCtrldlg : public CDialog {
 public:
  CCtrldlg(std::vector<std::string> names, int code, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<std::string> m_names;
  int m_code;
};

// 设置机器状态 (damaged, under repair, back in use).
class CCtrlDiable : public CDialog {
 public:
  CCtrlDiable(std::vector<std::string> names, CWnd* pParent = nullptr);
  int m_value = 0;
  int m_damageType = 0;
  std::string m_damageName;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::string> m_names;
};

// 设置机器状态 of a logon option.
class CPCStatSetDlg : public CDialog {
 public:
  CPCStatSetDlg(std::vector<std::string> names, BOOL roomForm, int state, UINT nID, CWnd* pParent = nullptr);
  std::int32_t m_value = 0;
  int m_state;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::string> m_names;
  BOOL m_room;
  UINT m_nID;
};

// 使用对象设置: the class the machines are kept for (0 = 无限制).
class CPermitClassDlg : public CDialog {
 public:
  CPermitClassDlg(std::vector<std::string> names, std::vector<USERCLASS> classes, CWnd* pParent = nullptr);
  int m_classId = -1;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillGroups();
  void FillClasses();
  std::vector<std::string> m_names;
  std::vector<USERCLASS> m_classes;
  int m_kindBits = 3;
};
