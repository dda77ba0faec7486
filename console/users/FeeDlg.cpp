/*
 * Edits the two limits and the identity of a fee class. It works on its own copy in m_rec, which
 * the caller takes and stores after IDOK, since no manager is called here.
 */
#include "console/users/FeeDlg.h"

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

CFeeDlg::CFeeDlg(const FEECLASS& rec, std::string siteName, CWnd* pParent)
    : CDialog(IDD_FEE_MODIFY, pParent), m_rec(rec), m_siteName(std::move(siteName)) {}

BOOL CFeeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The name is held in a GBK field and converted to UTF-8 for display.
  SetDlgItemText(IDC_TEXT_1157, GbkFieldToUtf8(m_rec.name));
  SetDlgItemText(IDC_SITE_NAME, m_siteName);
  SetDlgItemText(IDC_RADIO_1, std::to_string(m_rec.daily));
  SetDlgItemText(IDC_RADIO_2, std::to_string(m_rec.perUse));
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), m_rec.identity);
  return TRUE;
}

void CFeeDlg::OnOK() {
  long long daily = 0, perUse = 0;
  // Each limit accepts 0 to 1440, and nothing is stored unless both pass.
  if (!ReadInt(*this, IDC_RADIO_1, 0, 1440, &daily) || !ReadInt(*this, IDC_RADIO_2, 0, 1440, &perUse)) {
    Say("请输入一个介于 0 和 1440 之间的整数。");
    return;
  }
  m_rec.daily = static_cast<std::int32_t>(daily);
  m_rec.perUse = static_cast<std::int32_t>(perUse);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // No selection leaves the identity of the record as it was; the other fields are carried through
  // unchanged.
  if (combo->GetCurSel() >= 0)
    m_rec.identity = static_cast<std::int32_t>(combo->GetItemData(combo->GetCurSel()));
  EndDialog(IDOK);
}
