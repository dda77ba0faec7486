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
