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
