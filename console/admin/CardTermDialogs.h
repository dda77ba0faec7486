#pragma once
// The card-terminal dialogs: a new terminal (297) and its managed rooms (1057).

#include "console/admin/AdminDialogModels.h"
#include "console/admin/CardTermManager.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CFlexGrid.h"

#include <memory>

class CCardNew : public CDialog {
 public:
  explicit CCardNew(CWnd* pParent = nullptr);
  // The record OK built (zero but for name, coefficient, type and address).
  const CARDTERMREC& Record() const { return m_record; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTypeChange();
  DECLARE_MESSAGE_MAP()

 private:
  CARDTERMREC m_record{};
};

class CCardChg : public CDialog {
 public:
  CCardChg(CARDTERMREC* pRecord, ObjectList rooms, CWnd* pParent = nullptr);
  CFlexGrid& Grid() { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowMarks();
  CARDTERMREC* m_pRecord;
  ObjectList m_rooms;
  CFlexGrid m_grid;
  std::unique_ptr<CCardRoomsChoice> m_choice;
};
