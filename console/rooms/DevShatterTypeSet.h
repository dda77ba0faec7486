/*
 * Declares the damage-type editor, whose handlers work on one list of id and name pairs.
 */
#pragma once

#include "console/rooms/RoomKinds.h"
#include "platform/afx/CDialog.h"

class CRookManListView;
class IMachineUi;

// 设备损坏类别设置: the damage types of the system parameters.
class CDevShatterTypeSet : public CDialog {
 public:
  explicit CDevShatterTypeSet(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void Refill();
  // The row index in the list box is the index here.
  std::vector<std::pair<int, std::string>> m_list;
};
