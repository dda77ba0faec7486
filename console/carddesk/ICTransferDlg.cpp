#include "console/carddesk/ICTransferDlg.h"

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

CICTransferDlg::CICTransferDlg(ICardDeskAccounts* accounts, CWnd* pParent)
    : CDialog(IDD_IC_TRANSFER, pParent), m_accounts(accounts) {}

CICTransferDlg::~CICTransferDlg() {
  if (m_bReader && m_pCard)
    m_pCard->Exit();
}

BOOL CICTransferDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CFrameHost* host = GetFrameHost();
  const int port = host->ReadIniInt("SCPORT", "PORT", 1);
  m_pModel = std::make_unique<CICTransferModel>(m_accounts, host->ReadIniInt("OPTION", "MAXMONEY", 10000),
                                                host->ReadIniInt("OPTION", "MINMONEY", 0));
  m_pCard = MakeCardReader();
  if (!m_pCard->Initialize(GetSafeHwnd(), port)) {
    char text[128];
    std::snprintf(text, sizeof text, "初始化失败,端口:%d,请检查是否正确连接了收费机", port);
    Say(text);
  } else {
    m_bReader = TRUE;
  }
  ShowView();
  SetTimer(kPollTimer, kPollMs);
  return TRUE;
}

void CICTransferDlg::ShowView() {
  const ICTransferView& v = m_pModel->View();
  SetDlgItemText(IDC_TRANSFER_STATUS, v.status);
  SetDlgItemText(IDC_DESK_NUMBER, v.cardNo);
  SetDlgItemText(IDC_TRUE_NAME, v.trueName);
  SetDlgItemText(IDC_CARD_AMOUNT, v.amount);
}

void CICTransferDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kPollTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kPollTimer);
  if (m_pModel->Poll(*m_pCard))
    ShowView();
  SetTimer(kPollTimer, kPollMs);
}

void CICTransferDlg::OnOK() {
  const CICTransferModel::Outcome out = m_pModel->Transfer(*m_pCard, GetDlgItemText(IDC_TRANSFER_AMOUNT));
  ShowView();
  if (!out.message.empty())
    Say(out.message);
}

void CICTransferDlg::OnDestroy() {
  KillTimer(kPollTimer);
  CDialog::OnDestroy();
}
