#include "console/reservations/AddHolidayType.h"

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

BEGIN_MESSAGE_MAP(CAddHolidayType, CDialog)
ON_BN_CLICKED(1259, &CAddHolidayType::OnKind)
ON_BN_CLICKED(1260, &CAddHolidayType::OnKind)
END_MESSAGE_MAP()

CAddHolidayType::CAddHolidayType(IHolidayStore* store, const HOLIDAYTYPE* record, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_HOLIDAY_ADD), pParent), m_store(store), m_record(record) {}

BOOL CAddHolidayType::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : {1191, 1041})
    for (int m = 1; m <= 12; ++m) {
      char t[8];
      std::snprintf(t, sizeof t, "%02d", m);
      static_cast<CComboBox*>(GetDlgItem(id))->AddString(t);
    }
  for (int id : {1192, 1194})
    for (int d = 1; d <= 31; ++d) {
      char t[8];
      std::snprintf(t, sizeof t, "%02d", d);
      static_cast<CComboBox*>(GetDlgItem(id))->AddString(t);
    }
  const HOLIDAYINPUT in = m_record ? HolidayInputOf(*m_record) : HOLIDAYINPUT{};
  if (m_record)
    SetWindowText("修改假日类型");
  static_cast<CButton*>(GetDlgItem(in.weekly ? 1259 : 1260))->SetCheck(BST_CHECKED);
  static_cast<CButton*>(GetDlgItem(1181 + std::max(0, std::min(in.weekday, 6))))->SetCheck(BST_CHECKED);
  SetDlgItemText(1158, in.weekNote);
  SetDlgItemText(1157, in.name);
  SetDlgItemText(1159, in.note);
  static_cast<CComboBox*>(GetDlgItem(1191))->SetCurSel(in.startMonth);
  static_cast<CComboBox*>(GetDlgItem(1192))->SetCurSel(in.startDay);
  static_cast<CComboBox*>(GetDlgItem(1041))->SetCurSel(in.endMonth);
  static_cast<CComboBox*>(GetDlgItem(1194))->SetCurSel(in.endDay);
  OnKind();
  return TRUE;
}

void CAddHolidayType::OnKind() {
  const bool weekly = static_cast<CButton*>(GetDlgItem(1259))->GetCheck() == BST_CHECKED;
  for (int id = 1181; id <= 1187; ++id)
    GetDlgItem(id)->EnableWindow(weekly);
  GetDlgItem(1158)->EnableWindow(weekly);
  for (int id : {1157, 1191, 1192, 1041, 1194, 1159})
    GetDlgItem(id)->EnableWindow(!weekly);
}

HOLIDAYINPUT CAddHolidayType::ReadInput() {
  HOLIDAYINPUT in;
  in.weekly = static_cast<CButton*>(GetDlgItem(1259))->GetCheck() == BST_CHECKED;
  for (int id = 1181; id <= 1187; ++id)
    if (static_cast<CButton*>(GetDlgItem(id))->GetCheck() == BST_CHECKED)
      in.weekday = id - 1181;
  in.weekNote = GetDlgItemText(1158);
  in.name = GetDlgItemText(1157);
  in.note = GetDlgItemText(1159);
  in.startMonth = static_cast<CComboBox*>(GetDlgItem(1191))->GetCurSel();
  in.startDay = static_cast<CComboBox*>(GetDlgItem(1192))->GetCurSel();
  in.endMonth = static_cast<CComboBox*>(GetDlgItem(1041))->GetCurSel();
  in.endDay = static_cast<CComboBox*>(GetDlgItem(1194))->GetCurSel();
  return in;
}

void CAddHolidayType::OnOK() {
  HOLIDAYTYPE rec;
  const std::string problem = BuildHolidayType(ReadInput(), &rec);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return;
  }
  int status = 0;
  if (m_record) {
    rec.id = m_record->id;
    status = m_store->Modify(rec);
  } else {
    status = m_store->Add(&rec);
  }
  // A refusal (shown by the system parameters) keeps the input.
  if (status == 0)
    EndDialog(IDOK);
}
