/*
 * Shows an identity record in a dialog and hands the edited boxes back to the model. OnInitDialog
 * fills the controls from the model's Initial fields, ReadFields collects them again, and OnOK
 * passes them with the services to Commit. The outcome alone decides whether a text is shown and
 * whether the window closes. Checks, requests and photo copying are left to the model, so this
 * class holds just the chosen photo path and the machine box's visibility.
 */
#include "console/carddesk/CardUserLogin.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

BEGIN_MESSAGE_MAP(CCardUserLogin, CDialog)
ON_BN_CLICKED(IDC_PHOTO_BROWSE, &CCardUserLogin::OnBrowse)
END_MESSAGE_MAP()

CCardUserLogin::CCardUserLogin(CCardUserLoginModel* pModel, CardLoginServices services, bool showMachine, CWnd* pParent)
    : CDialog(IDD_CARD_USER_LOGIN, pParent),
      m_pModel(pModel),
      m_services(std::move(services)),
      m_showMachine(showMachine) {}

BOOL CCardUserLogin::OnInitDialog() {
  CDialog::OnInitDialog();
  const CardLoginFields& f = m_pModel->Initial();
  if (auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_CARD_KIND))) {
    for (const char* k : {"二代身份证", "一代身份证", "读者证", "市民卡", "学生证"})
      kind->AddString(k);
  }
  SetDlgItemText(IDC_CARD_KIND, f.cardKind);
  if (auto* sex = static_cast<CComboBox*>(GetDlgItem(IDC_SEX))) {
    const std::pair<const char*, int> items[] = {{"男", 1}, {"女", 2}, {"未知", 0}};
    for (const auto& [text, value] : items) {
      // The index AddString returns is used for the item data and the selection, so each value
      // stays with its text even if the box sorts its entries.
      const int i = sex->AddString(text);
      sex->SetItemData(i, static_cast<DWORD_PTR>(value));
      if (value == f.sex)
        sex->SetCurSel(i);
    }
  }
  SetDlgItemText(IDC_ID_NUMBER, f.idNumber);
  SetDlgItemText(IDC_LOGON_NAME, f.logonName);
  SetDlgItemText(IDC_CARD_NO, f.cardNo);
  SetDlgItemText(IDC_TRUE_NAME, f.trueName);
  SetDlgItemText(IDC_GUARDIAN, f.guardian);
  // A date of all zeros means none is known, and the three boxes are then left untouched instead
  // of showing 0.
  if (f.year || f.month || f.day) {
    SetDlgItemText(IDC_YEAR, std::to_string(f.year));
    SetDlgItemText(IDC_MONTH, std::to_string(f.month));
    SetDlgItemText(IDC_DAY, std::to_string(f.day));
  }
  SetDlgItemText(IDC_TELEPHONE, f.telephone);
  SetDlgItemText(IDC_AUTHORITY, f.authority);
  SetDlgItemText(IDC_ADDRESS, f.address);
  for (int id : {IDC_MACHINE, IDC_MACHINE_LABEL}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(m_showMachine ? SW_SHOW : SW_HIDE);
  }
  // The photo control must be attached before the first Show, which looks for a picture already
  // stored under the logon name.
  m_photo.SubclassDlgItem(IDC_PHOTO, this);
  m_photo.Show(FindPhotoFor(m_services.picFolder, f.logonName));
  return TRUE;
}

CardLoginFields CCardUserLogin::ReadFields() {
  CardLoginFields f;
  f.cardKind = GetDlgItemText(IDC_CARD_KIND);
  f.idNumber = GetDlgItemText(IDC_ID_NUMBER);
  f.logonName = GetDlgItemText(IDC_LOGON_NAME);
  f.cardNo = GetDlgItemText(IDC_CARD_NO);
  f.trueName = GetDlgItemText(IDC_TRUE_NAME);
  f.guardian = GetDlgItemText(IDC_GUARDIAN);
  f.telephone = GetDlgItemText(IDC_TELEPHONE);
  f.authority = GetDlgItemText(IDC_AUTHORITY);
  f.address = GetDlgItemText(IDC_ADDRESS);
  // While the box is hidden machineText stays empty, which Commit takes as no machine chosen.
  if (m_showMachine)
    f.machineText = GetDlgItemText(IDC_MACHINE);
  if (auto* sex = static_cast<CComboBox*>(GetDlgItem(IDC_SEX))) {
    // GetCurSel gives a negative index when nothing is selected; that is read as 0, 未知.
    const int i = sex->GetCurSel();
    f.sex = i >= 0 ? static_cast<int>(sex->GetItemData(i)) : 0;
  }
  f.year = IntOf(this, IDC_YEAR);
  f.month = IntOf(this, IDC_MONTH);
  f.day = IntOf(this, IDC_DAY);
  f.photoFile = m_photoFile;
  return f;
}

void CCardUserLogin::OnBrowse() {
  // Every extension the label names.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "图形文件 (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|所有文件(*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK)
    return;
  // Only the path is remembered here; the file is copied when OK commits the fields.
  m_photoFile = dlg.GetPathName();
  m_photo.Show(m_photoFile);
}

// Message and close are independent: a saved account whose photo could not be stored shows a text
// and still closes, while a failed check leaves the dialog open for correction.
void CCardUserLogin::OnOK() {
  const CCardUserLoginModel::Outcome out = m_pModel->Commit(ReadFields(), m_services);
  if (!out.message.empty())
    Say(out.message);
  if (out.close)
    EndDialog(IDOK);
}
