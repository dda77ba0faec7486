#include "console/control/DlgUrl.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

CDlgUrl::CDlgUrl(CKelStruct<KELCTRLURL>* pUrl, BOOL bCreate, CCtrlLibManager* pMgr, std::string admin, CWnd* pParent)
    : CDialog(IDD_URL, pParent), m_pUrl(pUrl), m_bCreate(bCreate), m_pMgr(pMgr), m_admin(std::move(admin)) {}

BOOL CDlgUrl::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_bCreate) {
    SetWindowText("修改网址");
    m_texts.Show(this, 1345, (*m_pUrl)[ctrlf::kUrlDomain]);
    SetDlgItemText(1159, std::to_string((*m_pUrl)[ctrlf::kUrlPort].Value()));
    m_texts.Show(this, 1003, (*m_pUrl)[ctrlf::kUrlNote]);
  } else {
    SetDlgItemText(1159, "0");
  }
  return TRUE;
}

void CDlgUrl::OnOK() {
  UrlInput in{m_texts.Take(this, 1345), GetDlgItemText(1159), m_texts.Take(this, 1003)};
  std::string why;
  const bool applied = ApplyUrlInput(*m_pUrl, in, m_admin, m_pMgr->m_nUrlLibrary, &why);
  if (!StoredForNext(
          this, applied, why, m_bCreate, "创建网址失败！", [&](std::string* m) { return m_pMgr->SetUrl(*m_pUrl, m); },
          m_onStored))
    return;
  // Ready for the next URL of the library.
  *m_pUrl = CKelStruct<KELCTRLURL>();
  SetDlgItemText(1345, "");
  SetDlgItemText(1159, "0");
  SetDlgItemText(1003, "");
  FocusOn(this, 1345);
}
