#include "console/admin/ConfigDlg.h"

#include "console/admin/SysParamDialogSupport.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "console/core/MonitorModeCall.h"
#include "console/framework/Formatting.h"

using sys_param_dialogs::OpenHelp;
using sys_param_dialogs::SetUpHelpLink;

namespace {

// The check boxes of the system options and their fields.
struct CheckField {
  int id;
  std::int32_t SYSCONFIG::*field;
};
const CheckField kChecks[] = {{1046, &SYSCONFIG::noMessages},       {1047, &SYSCONFIG::stopChargeOnFault},
                              {1048, &SYSCONFIG::noLogon},          {1056, &SYSCONFIG::noLogonScreen},
                              {1049, &SYSCONFIG::shutDownAtLogoff}, {1050, &SYSCONFIG::noLockOnFailure}};

}  // namespace

BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
ON_BN_CLICKED(1048, &CConfigDlg::OnNoLogon)
ON_STN_CLICKED(1238, &CConfigDlg::OnHelpLink)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(SYSCONFIG* pConfig, CWnd* pParent) : CDialog(IDD_SYS_OPTIONS, pParent), m_pConfig(pConfig) {
  for (int i = 0; i < 6; ++i)
    m_checks[i] = (m_pConfig->*kChecks[i].field) ? 1 : 0;
  m_cancel = m_pConfig->cancelMinutes;
  m_remind = m_pConfig->remindMinutes;
  m_early = m_pConfig->earlyMinutes;
  m_lowBalance = m_pConfig->lowBalanceMinutes;
  m_recover = m_pConfig->recoverMinutes;
  SyncTimeParts(m_pConfig->syncMinutes, &m_hour, &m_minute);
}

void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 6; ++i)
    DDX_Check(pDX, kChecks[i].id, m_checks[i]);
  // The number fields in the order they are checked, with their ranges.
  static constexpr struct {
    int id;
    int CConfigDlg::*value;
    int min, max;
  } kNumbers[] = {{1055, &CConfigDlg::m_cancel, 0, 2000},  {1057, &CConfigDlg::m_remind, 1, 30},
                  {1058, &CConfigDlg::m_early, 0, 60},     {1054, &CConfigDlg::m_lowBalance, 0, 2000},
                  {1053, &CConfigDlg::m_recover, 0, 60},   {1159, &CConfigDlg::m_hour, 0, 23},
                  {1160, &CConfigDlg::m_minute, 0, 59},    {1051, &CConfigDlg::m_logDays, 10, 365},
                  {1157, &CConfigDlg::m_closeHour, 0, 23}, {1158, &CConfigDlg::m_closeMinute, 0, 59}};
  for (const auto& n : kNumbers) {
    DDX_Text(pDX, n.id, this->*n.value);
    DDV_MinMaxInt(pDX, this->*n.value, n.min, n.max);
  }
  DDX_Text(pDX, 1052, m_overdraft);
  DDX_Radio(pDX, 1363, m_monitorMode);
  DDX_Check(pDX, 1181, m_noWeekend);
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed && !IsMoneyText(m_overdraft, 2)) {
    pDX->PrepareEditCtrl(1052);
    AfxMessageBox("输入金额不合法", MB_OK | MB_ICONINFORMATION);
    pDX->Fail();
  }
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
    for (int i = 0; i < 6; ++i)
      m_pConfig->*kChecks[i].field = m_checks[i] ? 1 : 0;
    m_pConfig->cancelMinutes = m_cancel;
    m_pConfig->remindMinutes = m_remind;
    m_pConfig->earlyMinutes = m_early;
    m_pConfig->lowBalanceMinutes = m_lowBalance;
    m_pConfig->recoverMinutes = m_recover;
    m_pConfig->syncMinutes = m_hour * 60 + m_minute;
  }
}

BOOL CConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : {1055, 1057, 1058}) {
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(FALSE);
  }
  if (CWnd* w = GetDlgItem(1056))
    w->EnableWindow(IsDlgButtonChecked(1048) == BST_CHECKED);
  // The internet libraries' restrictions, from the client-control area.
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(1161))) {
    MonitorModeCall call;
    call.type = 1;
    call.list = 0;
    if (CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &call)) {
      for (const auto& [text, data] : call.entries) {
        const int i = combo->AddString(text);
        combo->SetItemData(i, static_cast<DWORD_PTR>(data));
      }
      combo->SetCurSel(call.selected >= 0 ? call.selected : 0);
    }
  }
  SetUpHelpLink(m_help, 1238, this);
  return TRUE;
}

void CConfigDlg::OnNoLogon() {
  const bool on = IsDlgButtonChecked(1048) == BST_CHECKED;
  if (!on)
    CheckDlgButton(1056, BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(1056))
    w->EnableWindow(on);
}

void CConfigDlg::OnHelpLink() {
  OpenHelp(HelpPage::SystemOptions, this);
}
