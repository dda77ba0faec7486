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
