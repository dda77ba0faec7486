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
