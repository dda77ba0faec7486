#pragma once

#include "console/rooms/RoomKinds.h"
#include "platform/afx/CDialog.h"

class CRookManListView;
class IMachineUi;

class CRoomKindDlg : public CDialog {
 public:
  // New mode creates kinds itself and stays open; change mode edits *rec.
  CRoomKindDlg(CRoomKinds* pKinds, ROOMKIND* rec, bool isNew, CWnd* pParent = nullptr);
  int m_created = 0;
  std::function<void()> onCreated;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRoomKinds* m_pKinds;
  ROOMKIND* m_rec;
  bool m_new;
};
