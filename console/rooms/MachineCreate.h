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
