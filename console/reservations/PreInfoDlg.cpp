/*
 * Shows a caller's reservation rows in a five-column report list. The constructor keeps a pointer
 * to the rows, and OnInitDialog walks them once, in the order given, to build the list items.
 */
#include "console/reservations/PreInfoDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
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

// The comma expression registers the resources before the base class receives the template id, so
// the template is known when the dialog is built.
CPreInfoDlg::CPreInfoDlg(const std::vector<RESERVATIONROW>* rows, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_INFO), pParent), m_rows(rows) {}

BOOL CPreInfoDlg::OnInitDialog() {
  m_list = MakeList(this, 1014, LVS_REPORT);
  CDialog::OnInitDialog();
  const std::pair<const char*, int> columns[] = {
      {"预约机器", 100}, {"预约班级", 100}, {"开始时间", 80}, {"结束时间", 80}, {"登录用户", 100}};
  for (int i = 0; i < 5; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.cx = columns[i].second;
    c.pszText = const_cast<char*>(columns[i].first);
    m_list->InsertColumn(i, &c);
  }
  int row = 0;
  for (const RESERVATIONROW& r : *m_rows) {
    const int i = m_list->InsertItem(row++, r.machine.c_str());
    m_list->SetItemText(i, 1, r.className);
    m_list->SetItemText(i, 2, r.begin);
    m_list->SetItemText(i, 3, r.end);
    m_list->SetItemText(i, 4, r.user);
    // The machine id travels as item data, so a list row can be traced back to its machine without
    // parsing the displayed name.
    m_list->SetItemData(i, static_cast<DWORD_PTR>(r.machineId));
  }
  return TRUE;
}
