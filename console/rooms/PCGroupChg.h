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
