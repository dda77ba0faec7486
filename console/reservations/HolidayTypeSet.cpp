/*
 * Shows the store's holiday types in a one-column list and lets the user add, change or delete
 * them. Fill() copies the store's list into m_cache and rebuilds the rows, each carrying its
 * type's id as item data. Selection, description and commands all go from the selected row to that
 * id and from the id to the cached record, so rows and cache must come from the same Fill().
 */
#include "console/reservations/HolidayTypeSet.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/AddHolidayType.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

using namespace pre_dialogs;

BEGIN_MESSAGE_MAP(CHolidayTypeSet, CDialog)
ON_BN_CLICKED(1232, &CHolidayTypeSet::OnAdd)
ON_BN_CLICKED(1234, &CHolidayTypeSet::OnModify)
ON_BN_CLICKED(1233, &CHolidayTypeSet::OnDelete)
ON_NOTIFY(LVN_ITEMCHANGED, 1257, &CHolidayTypeSet::OnSelect)
ON_NOTIFY(NM_CLICK, 1257, &CHolidayTypeSet::OnSelect)
END_MESSAGE_MAP()

CHolidayTypeSet::CHolidayTypeSet(IHolidayStore* store, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_HOLIDAY_SET), pParent), m_store(store) {}

BOOL CHolidayTypeSet::OnInitDialog() {
  // m_list is null until here, and Fill() below uses it.
  m_list = MakeList(this, 1257, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.cx = 100;
  c.pszText = const_cast<char*>("假日名称");
  m_list->InsertColumn(0, &c);
  Fill();
  return TRUE;
}

void CHolidayTypeSet::Fill() {
  m_cache = m_store->List();
  m_list->DeleteAllItems();
  int row = 0;
  for (const HOLIDAYTYPE& h : m_cache) {
    const int i = m_list->InsertItem(row++, GbkFieldToUtf8(h.name).c_str());
    m_list->SetItemData(i, static_cast<DWORD_PTR>(h.id));
  }
}

// Returns 0 when no row is selected. Id 0 marks a record not yet added, so the callers can treat
// it as "none".
int CHolidayTypeSet::SelectedId() {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  return sel >= 0 ? static_cast<int>(m_list->GetItemData(sel)) : 0;
}

void CHolidayTypeSet::OnSelect(NMHDR*, LRESULT* pResult) {
  ShowDescription();
  if (pResult)
    *pResult = 0;
}

// Without a matching record the text stays empty, which clears the description when the selection
// goes away.
void CHolidayTypeSet::ShowDescription() {
  const int id = SelectedId();
  std::string text;
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id)
      text = HolidayDescription(h);
  SetDlgItemText(1258, text);
}

void CHolidayTypeSet::OnAdd() {
  CAddHolidayType dlg(m_store, nullptr, this);
  dlg.DoModal();
  Fill();
}

void CHolidayTypeSet::OnModify() {
  const int id = SelectedId();
  const HOLIDAYTYPE* rec = nullptr;
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id && id != 0)
      rec = &h;
  if (!rec) {
    AfxMessageBox("请选择需要修改的假日设置！", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The dialog gets a pointer to this local copy, so it does not depend on the elements of
  // m_cache, which Fill() replaces.
  const HOLIDAYTYPE copy = *rec;
  CAddHolidayType dlg(m_store, &copy, this);
  dlg.DoModal();
  Fill();
  // Fill() deleted the rows and their selection with them, so the changed type is found again by
  // its id and not by its old row number.
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (static_cast<int>(m_list->GetItemData(row)) == id)
      m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id)
      SetDlgItemText(1258, HolidayDescription(h));
}

void CHolidayTypeSet::OnDelete() {
  const int id = SelectedId();
  if (id == 0) {
    AfxMessageBox("请选择需要删除的假日设置！", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox("确实要删除所选假日设置吗?", "确定", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The row goes only when the server removed the type.
    if (m_store->Delete(id) == 0)
      Fill();
  }
  SetDlgItemText(1258, "");
}
