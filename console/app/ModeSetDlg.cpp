/*
 * Lets the user pick the system mode with two groups of radio buttons and writes it into the
 * caller's record on OK. Buttons 1240 and 1242 stand for the account mode, 1241 and 1243 for the
 * card mode, and OnRadio keeps the groups in step. Cancelling leaves the record untouched.
 */
#include "console/app/ModeSetDlg.h"

#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CModeSetDlg, CDialog)
ON_STN_CLICKED(1245, &CModeSetDlg::OnNotesLink)
ON_STN_CLICKED(1244, &CModeSetDlg::OnModesLink)
ON_CONTROL_RANGE(BN_CLICKED, 1240, 1243, &CModeSetDlg::OnRadio)
END_MESSAGE_MAP()

CModeSetDlg::CModeSetDlg(void* pConfig, CWnd* pParent) : CDialog(IDD_MODE_SET, pParent), m_pConfig(pConfig) {}

// A null record reads as 0, which is neither mode, so the dialog then opens with no button
// checked. memcpy avoids any demand on the record's alignment.
std::int32_t CModeSetDlg::GetModeWord(const void* pConfig) {
  std::int32_t mode = 0;
  if (pConfig)
    std::memcpy(&mode, static_cast<const char*>(pConfig) + kSysConfigModeOffset, sizeof(mode));
  return mode;
}

void CModeSetDlg::SetModeWord(void* pConfig, std::int32_t mode) {
  if (pConfig)
    std::memcpy(static_cast<char*>(pConfig) + kSysConfigModeOffset, &mode, sizeof(mode));
}

BOOL CModeSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_linkNotes.SubclassDlgItem(1245, this);
  m_linkModes.SubclassDlgItem(1244, this);
  for (CHyperLink* link : {&m_linkNotes, &m_linkModes})
    link->SetColours(0x800000, 0x800000, 0xFF0000);
  const std::int32_t mode = GetModeWord(m_pConfig);
  if (mode == SYSMODE_ACCOUNT) {
    CheckDlgButton(1240, BST_CHECKED);
    CheckDlgButton(1242, BST_CHECKED);
  } else if (mode == SYSMODE_CARD) {
    CheckDlgButton(1241, BST_CHECKED);
    CheckDlgButton(1243, BST_CHECKED);
  }
  return TRUE;
}

// A click on 1241 gives mirror 1243 and other 1242; a click on 1242 gives mirror 1240 and other
// 1241.
void CModeSetDlg::OnRadio(UINT nID) {
  // The two groups show one choice: the software and the protection-card form of
  // a version are the same mode, so the other group follows the click.
  const UINT mirror = nID < 1242 ? nID + 2 : nID - 2;
  const UINT other = (mirror % 2 == 0) ? mirror + 1 : mirror - 1;
  CheckDlgButton(static_cast<int>(mirror), BST_CHECKED);
  CheckDlgButton(static_cast<int>(other), BST_UNCHECKED);
}

// The second group is read first. With nothing checked, the account mode is stored.
void CModeSetDlg::OnOK() {
  std::int32_t mode = SYSMODE_ACCOUNT;
  if (IsDlgButtonChecked(1243))
    mode = SYSMODE_CARD;
  else if (IsDlgButtonChecked(1242))
    mode = SYSMODE_ACCOUNT;
  else if (IsDlgButtonChecked(1241))
    mode = SYSMODE_CARD;
  SetModeWord(m_pConfig, mode);
  CDialog::OnOK();
}

void CModeSetDlg::OnNotesLink() {
  if (CRookManagerApp* app = AfxGetRookApp())
    app->ShowModeSettingNotesHelp(this);
}

void CModeSetDlg::OnModesLink() {
  if (CRookManagerApp* app = AfxGetRookApp())
    app->ShowSystemModeHelp(this);
}
