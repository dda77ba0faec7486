/*
 * Edits one machine-time kind or creates a series of them. In edit mode the record is shown,
 * checked by BuildTimeKind and written back through m_rec, after which the dialog closes. In
 * creation mode each accepted entry goes to the manager through AddTimeKind and the form is reset
 * by ShowFresh for the next number.
 */
#include "console/users/FTKindDlg.h"

#include "COMMON/KelError.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeDialogSupport.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

#include <cstring>

using namespace fee_dialogs;

CFTKindDlg::CFTKindDlg(CKindManager* pKind, TIMEKIND* rec, bool isNew, CWnd* pParent)
    : CDialog(IDD_FT_KIND, pParent), m_pKind(pKind), m_rec(rec), m_new(isNew) {}

BOOL CFTKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM));
  for (int n = 1; n <= 10; ++n) {
    const int i = combo->AddString("类别" + std::to_string(n));
    combo->SetItemData(i, static_cast<DWORD_PTR>(n));
  }
  if (m_new) {
    ShowFresh(1);
    // FALSE tells the dialog manager to keep the focus that ShowFresh has put on the name edit.
    return FALSE;
  }
  SetWindowText("修改机房类别");
  SetDlgItemText(IDC_KIND_NUMBER, std::to_string(m_rec->number));
  // The number identifies the kind being edited, so it is shown but cannot be changed; OnOK still
  // reads it from the disabled edit.
  GetDlgItem(IDC_KIND_NUMBER)->EnableWindow(FALSE);
  SetDlgItemText(IDC_KIND_NAME, GbkFieldToUtf8(m_rec->name));
  SetDlgItemText(IDC_KIND_NOTE, GbkFieldToUtf8(m_rec->note));
  SetDlgItemText(IDC_KIND_DAYS, std::to_string(m_rec->days));
  // The record holds one total in minutes: 125 is shown as 2 hours and 5 minutes.
  SetDlgItemText(IDC_KIND_HOURS, std::to_string(m_rec->minutes / 60));
  SetDlgItemText(IDC_KIND_MINUTES, std::to_string(m_rec->minutes % 60));
  // A stored room kind outside 1 to 10 falls back to the first entry; 3 selects index 2.
  combo->SetCurSel(m_rec->roomKind >= 1 && m_rec->roomKind <= 10 ? m_rec->roomKind - 1 : 0);
  return TRUE;
}

void CFTKindDlg::ShowFresh(int number) {
  SetDlgItemText(IDC_KIND_NUMBER, std::to_string(number));
  SetDlgItemText(IDC_KIND_DAYS, "1");
  SetDlgItemText(IDC_KIND_HOURS, "0");
  SetDlgItemText(IDC_KIND_MINUTES, "0");
  SetDlgItemText(IDC_KIND_NAME, "");
  SetDlgItemText(IDC_KIND_NOTE, "");
  static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM))->SetCurSel(0);
  GotoDlgCtrl(GetDlgItem(IDC_KIND_NAME));
}

void CFTKindDlg::OnOK() {
  TimeKindInput in;
  long long number = 0, days = 0;
  if (!ReadInt(*this, IDC_KIND_NUMBER, 1, 99999999, &number) || !ReadInt(*this, IDC_KIND_DAYS, 1, 99999999, &days) ||
      !ReadInt(*this, IDC_KIND_HOURS, 0, 99999999, &in.hours) ||
      !ReadInt(*this, IDC_KIND_MINUTES, 0, 59, &in.minutes)) {
    Say("请输入有效的数值");
    return;
  }
  in.number = static_cast<int>(number);
  in.days = static_cast<int>(days);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM));
  in.roomKind = combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 1;
  in.name = GetDlgItemText(IDC_KIND_NAME);
  in.note = GetDlgItemText(IDC_KIND_NOTE);
  TIMEKIND rec{};
  std::string text;
  if (!BuildTimeKind(in, &rec, &text)) {
    Say(text);
    return;
  }
  // Edit mode replaces the caller's whole record and makes no manager call, so m_rec must not be
  // null here.
  if (!m_new) {
    *m_rec = rec;
    EndDialog(IDOK);
    return;
  }
  if (m_pKind->AddTimeKind(&rec) != 0) {
    Say("创建机时类别失败！");
    return;
  }
  // In creation mode m_rec is optional; when given, it receives the last kind created.
  if (m_rec)
    *m_rec = rec;
  ++m_created;
  // After number 7 has been stored, the form offers 8.
  ShowFresh(in.number + 1);
}
