#pragma once
// CDialogBar: a control bar filled from a dialog template, its controls in one
// row. The controls belong to the owner frame as dialog items do to a dialog:
// frame->GetDlgItem(id) finds them and their notifications (BN_CLICKED,
// CBN_SELCHANGE, EN_CHANGE, ...) reach the frame's message map.

#include "platform/afx/CControlBar.h"

class CDialogBar : public CControlBar {
 public:
  CDialogBar();
  ~CDialogBar() override;

  BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
  UINT GetTemplateID() const { return m_nIDTemplate; }

 private:
  UINT m_nIDTemplate = 0;
};
