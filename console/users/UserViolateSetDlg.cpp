/*
 * Shows the violation records of one user and lets the operator add or delete them. The dialog
 * keeps no records of its own: it hands each change to m_model and rebuilds the whole list from
 * m_model.Records() through Fill. What ties a visible row to its record is the index Fill stores
 * as item data, so the list has to be refilled after a change and before the next deletion.
 */
#include "console/users/UserViolateSetDlg.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RecordDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

using namespace record_dialogs;

BEGIN_MESSAGE_MAP(CUserViolateSetDlg, CDialog)
ON_BN_CLICKED(IDC_VIOLATION_ADD, &CUserViolateSetDlg::OnAdd)
ON_BN_CLICKED(IDC_VIOLATION_DELETE, &CUserViolateSetDlg::OnDelete)
END_MESSAGE_MAP()

CUserViolateSetDlg::CUserViolateSetDlg(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent)
    : CDialog(IDD_VIOLATIONS, pParent), m_model(pUser, user) {}

// The clock is not kept in a dialog object, so a replacement counts for later additions in every
// dialog.
void CUserViolateSetDlg::SetClock(std::function<std::time_t()> clock) {
  ViolationClock() = std::move(clock);
}

BOOL CUserViolateSetDlg::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_VIOLATION_LIST, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_VIOLATION_USER, m_model.Label());
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  list->InsertColumn(0, "违纪日期", LVCFMT_LEFT, 120);
  list->InsertColumn(1, "违纪内容", LVCFMT_LEFT, 200);
  m_model.Load();
  Fill();
  return TRUE;
}

void CUserViolateSetDlg::Fill() {
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  list->DeleteAllItems();
  int row = 0;
  for (const VIOLATIONREC& v : m_model.Records()) {
    const int at = list->InsertItem(row, CViolationModel::TimeText(v.time).c_str());
    list->SetItemText(at, 1, GbkFieldToUtf8(v.text));
    list->SetItemData(at, static_cast<DWORD_PTR>(row));
    ++row;
  }
}

void CUserViolateSetDlg::OnAdd() {
  std::string message;
  if (!m_model.Add(GetDlgItemText(IDC_TEXT_1157), Now(ViolationClock()), &message)) {
    // With an empty message there is nothing to tell, so the dialog stays silent and the typed
    // text remains.
    if (!message.empty())
      MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Fill();
  SetDlgItemText(IDC_TEXT_1157, "");
  // The record has already been added here; any answer but yes just skips disabling the user.
  if (MessageBox(m_model.Question(), "", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!m_model.DisableUser(&message))
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
}

void CUserViolateSetDlg::OnDelete() {
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  // GetNextItem gives -1 when no row is selected.
  if (row < 0)
    return;
  if (MessageBox("确实要删除所选违纪内容吗?", "确定", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::string message;
  if (!m_model.Delete(static_cast<std::size_t>(list->GetItemData(row)), &message))
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
  // Runs after a failed deletion too, so the list shows what the model holds now.
  Fill();
}
