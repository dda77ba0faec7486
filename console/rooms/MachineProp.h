#pragma once

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/RoomEditors.h"
#include "platform/afx/CDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMachine;
class CMachineViewUi;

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
