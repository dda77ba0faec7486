/*
 * Shows several accounts in a list and returns the one chosen. The constructor resolves each
 * candidate's class and group into display texts, OnInitDialog puts them in the list, and OnOK,
 * also reached by a double click, stores the logon name and id of the selected row. m_rows,
 * m_cells and the list rows share one index, so they must stay in the same order.
 */
#include "console/users/UserSelect.h"

#include "console/users/AccountDialogSupport.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>

using namespace account_dialogs;

BEGIN_MESSAGE_MAP(CUserSelect, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_TARGETS, &CUserSelect::OnDoubleClick)
END_MESSAGE_MAP()

CUserSelect::CUserSelect(const CRookUser& users, std::vector<USERACCOUNT> candidates, CWnd* pParent)
    : CDialog(IDD_USER_SELECT, pParent) {
  for (const USERACCOUNT& u : candidates) {
    // A candidate whose class is not found is skipped in both vectors. With three candidates and
    // the second one skipped, row 1 is the third candidate.
    const USERCLASS* cls = users.FindClass(u.classId, USERCLASS_CLASS);
    if (!cls)
      continue;
    // A missing group only leaves the first column blank; the user is still offered.
    const USERCLASS* group = users.FindClass(cls->parentId, USERCLASS_GROUP);
    // The columns of the chooser: group, class, logon name, true name, sex, identity.
    m_rows.push_back(u);
    m_cells.push_back({group ? GbkFieldToUtf8(group->name) : std::string(), GbkFieldToUtf8(cls->name),
                       GbkFieldToUtf8(u.logonName), GbkFieldToUtf8(u.trueName), SexText(u.sex),
                       IdentityText(u.identity)});
  }
}

BOOL CUserSelect::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_TARGETS, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_TARGETS));
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  const struct {
    const char* title;
    int width;
  } columns[] = {{" 学    院", 120}, {" 班    级", 120}, {"学    号", 100},
                 {"姓    名", 70},   {"性  别", 60},     {"身  份", 60}};
  int c = 0;
  for (const auto& col : columns)
    list->InsertColumn(c++, col.title, LVCFMT_LEFT, col.width);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    // Column 0 is the item's own text; the other columns can be set only once the item exists.
    const int row = list->InsertItem(static_cast<int>(i), m_cells[i][0].c_str());
    for (std::size_t k = 1; k < m_cells[i].size(); ++k)
      list->SetItemText(row, static_cast<int>(k), m_cells[i][k]);
    list->SetItemData(row, static_cast<DWORD_PTR>(m_rows[i].id));
  }
  // The first row is preselected so that OK works at once; an empty list has no row 0 to select.
  if (!m_rows.empty())
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  GotoDlgCtrl(list);
  // FALSE because the focus was set by hand to the list.
  return FALSE;
}

void CUserSelect::OnDoubleClick(NMHDR*, LRESULT* pResult) {
  if (pResult)
    *pResult = 0;
  OnOK();
}

void CUserSelect::OnOK() {
  const int sel = static_cast<CListCtrl*>(GetDlgItem(IDC_TARGETS))->GetNextItem(-1, LVNI_SELECTED);
  // GetNextItem gives -1 without a selection. The upper bound guards the index into m_rows.
  if (sel < 0 || sel >= static_cast<int>(m_rows.size())) {
    Say("未选择用户");
    return;
  }
  m_logonName = GbkFieldToUtf8(m_rows[static_cast<std::size_t>(sel)].logonName);
  m_userId = m_rows[static_cast<std::size_t>(sel)].id;
  EndDialog(IDOK);
}
