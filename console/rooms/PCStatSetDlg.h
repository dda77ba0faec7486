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
