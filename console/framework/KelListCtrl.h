#pragma once
// CKelListCtrl: the list control of the dialogs, with check boxes and a header
// that shows the sort arrow (m_HeaderCtrl, subclassed when the list is taken
// over).

#include "console/framework/HeaderCtrlEx.h"
#include "platform/afx/CListCtrl.h"

class CKelListCtrl : public CListCtrl {
 public:
  CKelListCtrl();
  ~CKelListCtrl() override;

  // Sets every row's check box; nothing without LVS_EX_CHECKBOXES.
  void SetAllChecks(BOOL bCheck);
  CHeaderCtrlEx m_HeaderCtrl;

 protected:
  void PreSubclassWindow() override;
};
