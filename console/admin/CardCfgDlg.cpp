/*
 * Edits three card settings directly in the caller's SYSCONFIG. The constructor reads them into
 * members, and DoDataExchange writes them back on a successful save, so cancelling changes
 * nothing.
 */
#include "console/admin/CardCfgDlg.h"

#include "console/admin/SysParamDialogSupport.h"
#include "console/admin/res/AdminResource.h"

using sys_param_dialogs::OpenHelp;
using sys_param_dialogs::SetUpHelpLink;

BEGIN_MESSAGE_MAP(CCardCfgDlg, CDialog)
ON_STN_CLICKED(1239, &CCardCfgDlg::OnHelpLink)
END_MESSAGE_MAP()

CCardCfgDlg::CCardCfgDlg(SYSCONFIG* pConfig, CWnd* pParent) : CDialog(IDD_CARD_OPTIONS, pParent), m_pConfig(pConfig) {
  // Only the value 1 counts as one-way, while any nonzero reservedNoSwipe counts as set. Saving
  // writes both back as 0 or 1.
  m_oneWay = m_pConfig->oneWaySwipe == 1;
  m_noSwipe = m_pConfig->reservedNoSwipe != 0;
  m_allocation = AllocationIndex(m_pConfig->allocation);
}

BOOL CCardCfgDlg::OnInitDialog() {
  // The strings go in before the base call, whose data exchange selects the entry by index.
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(1191))) {
    for (const char* t : {"指定机器", "指定机房", "无限制"})
      combo->AddString(t);
  }
  CDialog::OnInitDialog();
  SetUpHelpLink(m_help, 1239, this);
  return TRUE;
}

void CCardCfgDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, 1212, m_oneWay);
  DDX_Check(pDX, 1217, m_noSwipe);
  DDX_Text(pDX, 1214, m_freeMinutes);
  DDV_MinMaxInt(pDX, m_freeMinutes, 0, 6000);
  DDX_CBIndex(pDX, 1191, m_allocation);
  // A number of minutes outside 0 to 6000 sets m_bFailed, and the record is then left untouched.
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
    m_pConfig->oneWaySwipe = m_oneWay ? 1 : 0;
    m_pConfig->reservedNoSwipe = m_noSwipe ? 1 : 0;
    m_pConfig->allocation = AllocationValue(m_allocation);
  }
}

void CCardCfgDlg::OnHelpLink() {
  OpenHelp(HelpPage::CardOptions, this);
}
