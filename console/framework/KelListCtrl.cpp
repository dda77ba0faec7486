/*
 * Puts the list's header under m_HeaderCtrl when the list is subclassed, and sets the check boxes
 * of all rows in one call.
 */
#include "console/framework/KelListCtrl.h"

CKelListCtrl::CKelListCtrl() = default;
CKelListCtrl::~CKelListCtrl() = default;

void CKelListCtrl::PreSubclassWindow() {
  // The header is the list's child window with control id 0.
  if (CWnd* header = GetDlgItem(0); header && !m_HeaderCtrl.GetSafeHwnd())
    m_HeaderCtrl.SubclassWindow(header->GetSafeHwnd());
  CListCtrl::PreSubclassWindow();
}

void CKelListCtrl::SetAllChecks(BOOL bCheck) {
  // Without this style the rows have no check boxes to set.
  if (!(GetExtendedStyle() & LVS_EX_CHECKBOXES))
    return;
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i)
    SetCheck(i, bCheck);
}
