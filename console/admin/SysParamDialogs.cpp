/*
 * Dialogs for the system menu, where each one edits its own copy of the values and hands them on
 * only when the user confirms. The option dialogs load a SYSCONFIG in the constructor, move it
 * through DoDataExchange and write it back through m_pConfig once the checks pass; sending it is
 * left to the caller. The super password and period dialogs work directly on CSysParamManager,
 * while the reader dialog keeps its settings in an ini file. The term dialog only builds a TERMREC
 * in m_term, which its caller picks up after IDOK.
 */
#include "console/admin/SysParamDialogs.h"

#include "console/admin/res/AdminResource.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/core/MonitorModeCall.h"
#include "console/framework/Formatting.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <string>

namespace {

// The check boxes of the system options and their fields.
struct CheckField {
  // Control id of the check box; the member pointer beside it lets one loop serve loading,
  // exchange and storing.
  int id;
  std::int32_t SYSCONFIG::*field;
};
// The position in this table is also the index into m_checks, so the constructor and
// DoDataExchange must walk it alike. Their loops count to a literal 6; a new entry needs those
// loops and the size of m_checks changed with it.
const CheckField kChecks[] = {{1046, &SYSCONFIG::noMessages},       {1047, &SYSCONFIG::stopChargeOnFault},
                              {1048, &SYSCONFIG::noLogon},          {1056, &SYSCONFIG::noLogonScreen},
                              {1049, &SYSCONFIG::shutDownAtLogoff}, {1050, &SYSCONFIG::noLockOnFailure}};

void OpenHelp(HelpPage page, CWnd* owner) {
  GetFrameHost()->ShowHelpPage(page, owner);
}

}  // namespace

// Subclassing needs the control's window to exist, so this is called from OnInitDialog, after the
// base class call, and not from a constructor.
void SetUpHelpLink(CHyperLink& link, int id, CWnd* dialog) {
  link.SubclassDlgItem(id, dialog);
  link.SetColours(0x800000, 0x800000, 0xFF0000);
}

BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
ON_BN_CLICKED(1048, &CConfigDlg::OnNoLogon)
ON_STN_CLICKED(1238, &CConfigDlg::OnHelpLink)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(SYSCONFIG* pConfig, CWnd* pParent) : CDialog(IDD_SYS_OPTIONS, pParent), m_pConfig(pConfig) {
  // pConfig is read here and written again in DoDataExchange, so it must not be null and must
  // outlive the dialog. A nonzero field of any value counts as checked and goes back as 1.
  for (int i = 0; i < 6; ++i)
    m_checks[i] = (m_pConfig->*kChecks[i].field) ? 1 : 0;
  m_cancel = m_pConfig->cancelMinutes;
  m_remind = m_pConfig->remindMinutes;
  m_early = m_pConfig->earlyMinutes;
  m_lowBalance = m_pConfig->lowBalanceMinutes;
  m_recover = m_pConfig->recoverMinutes;
  // Splits the minutes after midnight for the two edit fields: 485 becomes 8 and 5, and saving
  // computes 8 * 60 + 5 = 485 again. A stored value outside 0 to 1439 shows as 0:00.
  SyncTimeParts(m_pConfig->syncMinutes, &m_hour, &m_minute);
}

// Runs in both directions: filling the controls and, with m_bSaveAndValidate set, reading them
// back. Each DDV check follows the DDX call of its own control, because a failed check returns the
// focus to the control exchanged last.
void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 6; ++i)
    DDX_Check(pDX, kChecks[i].id, m_checks[i]);
  DDX_Text(pDX, 1055, m_cancel);
  DDV_MinMaxInt(pDX, m_cancel, 0, 2000);
  DDX_Text(pDX, 1057, m_remind);
  DDV_MinMaxInt(pDX, m_remind, 1, 30);
  DDX_Text(pDX, 1058, m_early);
  DDV_MinMaxInt(pDX, m_early, 0, 60);
  DDX_Text(pDX, 1054, m_lowBalance);
  DDV_MinMaxInt(pDX, m_lowBalance, 0, 2000);
  DDX_Text(pDX, 1053, m_recover);
  DDV_MinMaxInt(pDX, m_recover, 0, 60);
  DDX_Text(pDX, 1159, m_hour);
  DDV_MinMaxInt(pDX, m_hour, 0, 23);
  DDX_Text(pDX, 1160, m_minute);
  DDV_MinMaxInt(pDX, m_minute, 0, 59);
  DDX_Text(pDX, 1051, m_logDays);
  DDV_MinMaxInt(pDX, m_logDays, 10, 365);
  DDX_Text(pDX, 1157, m_closeHour);
  DDV_MinMaxInt(pDX, m_closeHour, 0, 23);
  DDX_Text(pDX, 1158, m_closeMinute);
  DDV_MinMaxInt(pDX, m_closeMinute, 0, 59);
  DDX_Text(pDX, 1052, m_overdraft);
  DDX_Radio(pDX, 1363, m_monitorMode);
  DDX_Check(pDX, 1181, m_noWeekend);
  // The amount is kept as text, so no DDV call covers it. It is tested only when saving and only
  // if nothing failed before, which keeps the user from getting a second message.
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed && !IsMoneyText(m_overdraft, 2)) {
    // Must come before Fail, which puts the focus on the control prepared here.
    pDX->PrepareEditCtrl(1052);
    AfxMessageBox("输入金额不合法", MB_OK | MB_ICONINFORMATION);
    pDX->Fail();
  }
  // m_bFailed is asked again because the amount check may just have set it. The record is
  // therefore changed as a whole or not at all. Values without a field in SYSCONFIG, such as those
  // of 1051 and 1052, stay in the dialog's members.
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
  // The base class call transfers the members to the controls, so it has to run before the state
  // of check box 1048 is read below.
  CDialog::OnInitDialog();
  // These three values are shown but cannot be edited here.
  for (int id : {1055, 1057, 1058}) {
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(FALSE);
  }
  // 1056 depends on 1048 and can be reached only while that one is checked; OnNoLogon keeps the
  // same rule after each click.
  if (CWnd* w = GetDlgItem(1056))
    w->EnableWindow(IsDlgButtonChecked(1048) == BST_CHECKED);
  // The internet libraries' restrictions, from the client-control area.
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(1161))) {
    MonitorModeCall call;
    call.type = 1;
    call.list = 0;
    // The combo is filled only if the call succeeds; otherwise it is left as the resource made it.
    if (CallManager(MgrOp::CtrlLibFillMonitorCombo, nullptr, 0, 0, &call)) {
      for (const auto& [text, data] : call.entries) {
        const int i = combo->AddString(text);
        // The data is attached to the index AddString returned, which holds even where the combo
        // box sorts its entries.
        combo->SetItemData(i, static_cast<DWORD_PTR>(data));
      }
      // A negative selection means none was given, and the first entry is chosen instead.
      combo->SetCurSel(call.selected >= 0 ? call.selected : 0);
    }
  }
  SetUpHelpLink(m_help, 1238, this);
  return TRUE;
}

void CConfigDlg::OnNoLogon() {
  const bool on = IsDlgButtonChecked(1048) == BST_CHECKED;
  // The dependent box is cleared before it is disabled: a disabled check box keeps its mark, and
  // DoDataExchange would still store it as 1.
  if (!on)
    CheckDlgButton(1056, BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(1056))
    w->EnableWindow(on);
}

void CConfigDlg::OnHelpLink() {
  OpenHelp(HelpPage::SystemOptions, this);
}

BEGIN_MESSAGE_MAP(CCardCfgDlg, CDialog)
ON_STN_CLICKED(1239, &CCardCfgDlg::OnHelpLink)
END_MESSAGE_MAP()

CCardCfgDlg::CCardCfgDlg(SYSCONFIG* pConfig, CWnd* pParent) : CDialog(IDD_CARD_OPTIONS, pParent), m_pConfig(pConfig) {
  m_oneWay = m_pConfig->oneWaySwipe == 1;
  m_noSwipe = m_pConfig->reservedNoSwipe != 0;
  // A stored value other than 1, 2 or 4 gives index -1, and the combo box opens without a
  // selection. If the user picks nothing, saving turns -1 into 1.
  m_allocation = AllocationIndex(m_pConfig->allocation);
}

BOOL CCardCfgDlg::OnInitDialog() {
  // The entries go in before the base class call, since that call selects m_allocation by index
  // and an empty list has nothing to select.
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
  // m_pConfig is touched only after the range check of the minutes has passed. The minutes
  // themselves have no field in the record and stay in m_freeMinutes.
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) {
    m_pConfig->oneWaySwipe = m_oneWay ? 1 : 0;
    m_pConfig->reservedNoSwipe = m_noSwipe ? 1 : 0;
    m_pConfig->allocation = AllocationValue(m_allocation);
  }
}

void CCardCfgDlg::OnHelpLink() {
  OpenHelp(HelpPage::CardOptions, this);
}

CSCCardConfig::CSCCardConfig(CWnd* pParent) : CDialog(IDD_READER_PORT, pParent) {}

BOOL CSCCardConfig::OnInitDialog() {
  CFrameHost* host = GetFrameHost();
  // Both values are read before the base class call, which copies them into the edit fields. Text
  // that is not a number becomes 0 through atoi.
  m_nPort = std::atoi(host->ReadIniString("SCPORT", "PORT", "0", 16).c_str());
  m_nBaud = std::atoi(host->ReadIniString("SCPORT", "BAUD", "9600", 16).c_str());
  return CDialog::OnInitDialog();
}

void CSCCardConfig::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_nPort);
  DDV_MinMaxInt(pDX, m_nPort, 0, 10);
  DDX_Text(pDX, 1158, m_nBaud);
  DDV_MinMaxInt(pDX, m_nBaud, 0, 10000000);
}

void CSCCardConfig::OnOK() {
  // A value out of range has already been reported by the DDV check; returning here leaves the
  // dialog open and the ini file unchanged.
  if (!UpdateData(TRUE))
    return;
  // No separator is added, so GetProgramDirectory has to end with one. The full path matters:
  // given a bare file name, the profile functions use the Windows directory.
  const std::string ini = GetProgramDirectory() + "RookManager.ini";
  WritePrivateProfileStringA("SCPORT", "PORT", std::to_string(m_nPort).c_str(), ini.c_str());
  WritePrivateProfileStringA("SCPORT", "BAUD", std::to_string(m_nBaud).c_str(), ini.c_str());
  // Stored; the dialog closes, where the old one stayed open until 取消.
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSetSuppPsd, CDialog)
ON_BN_CLICKED(1275, &CSetSuppPsd::OnRenew)
END_MESSAGE_MAP()

CSetSuppPsd::CSetSuppPsd(CSysParamManager* pParams, CWnd* pParent)
    : CDialog(IDD_SUPER_PASSWORD, pParent), m_pParams(pParams) {}

BOOL CSetSuppPsd::OnInitDialog() {
  CDialog::OnInitDialog();
  // The resource's placeholder becomes a report list, which m_list then owns.
  CListCtrl::CreateInPlace(this, 1276, LVS_REPORT);
  m_list.SubclassDlgItem(1276, this);
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.cx = 100;
  c.pszText = const_cast<char*>("历史种子");
  m_list.InsertColumn(0, &c);
  c.pszText = const_cast<char*>("历史密码");
  m_list.InsertColumn(1, &c);
  // The columns must exist by now, because Fill writes the password as the text of column 1. The
  // dialog shows the record cached in m_pParams and sends no read request of its own, so pParams
  // must not be null.
  Fill();
  return TRUE;
}

// Rebuilds the whole view from the manager's cached record, so it can be called again after a
// renewal.
void CSetSuppPsd::Fill() {
  const SUPERPASSWORD& sp = m_pParams->GetSuperPassword();
  SetDlgItemText(1278, CSysParamManager::SuperPasswordText(sp));
  m_list.DeleteAllItems();
  int row = 0;
  for (const auto& [seed, password] : CSysParamManager::SuperPasswordHistory(sp)) {
    const int r = m_list.InsertItem(row, seed.c_str());
    m_list.SetItemText(r, 1, password);
    // SuperPasswordHistory keeps the order and stops at the first empty pair, so row also indexes
    // sp.history. The item data carries the seed as a number beside its padded text.
    m_list.SetItemData(r, static_cast<DWORD_PTR>(sp.history[row].seed));
    ++row;
  }
}

void CSetSuppPsd::OnRenew() {
  const std::string text = std::string("新密码由系统随机生成，") + "该密码只有在客户端重新登录后才传递给客户端，" +
                           "且只有客户端有未受保护卡保护的分区时方可更新旧密码。" + "是否设置新密码？";
  if (MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The status is not needed here: RenewSuperPassword reports a failure itself, and Fill shows
  // whatever record the manager then holds.
  m_pParams->RenewSuperPassword();
  Fill();
}

CWRChg::CWRChg(int index, LESSONPERIOD* pPeriod, CSysParamManager* pParams, CWnd* pParent)
    : CDialog(IDD_PERIOD_EDIT, pParent), m_index(index), m_pPeriod(pPeriod), m_pParams(pParams) {
  // The controls edit m_fields, a copy, so cancelling leaves the caller's period as it was.
  if (m_pPeriod)
    m_fields = PeriodFieldsOf(*m_pPeriod);
}

BOOL CWRChg::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CWRChg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1045, m_fields.endHour);
  DDV_MinMaxInt(pDX, m_fields.endHour, 0, 23);
  DDX_Text(pDX, 1157, m_fields.name);
  DDX_Text(pDX, 1046, m_fields.endMinute);
  DDV_MinMaxInt(pDX, m_fields.endMinute, 0, 59);
  DDX_Text(pDX, 1043, m_fields.startHour);
  DDV_MinMaxInt(pDX, m_fields.startHour, 0, 23);
  DDX_Text(pDX, 1044, m_fields.startMinute);
  DDV_MinMaxInt(pDX, m_fields.startMinute, 0, 59);
}

void CWRChg::OnOK() {
  // Without a manager or a period there is nothing to store, and the dialog stays open.
  if (!UpdateData(TRUE) || !m_pParams || !m_pPeriod)
    return;
  // The DDV checks look at single fields only; ApplyPeriodEdit decides about the period as a
  // whole. If it is not stored, the dialog stays open with the entries kept, and a message box
  // appears only when there is text for it.
  const PeriodEditResult r = ApplyPeriodEdit(*m_pParams, m_index, m_fields, m_pPeriod);
  if (!r.stored) {
    if (!r.message.empty())
      AfxMessageBox(r.message, MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(IDOK);
}

CWRNumDlg::CWRNumDlg(CWnd* pParent) : CDialog(IDD_PERIOD_COUNT, pParent) {}

void CWRNumDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_nCount);
  DDV_MinMaxInt(pDX, m_nCount, kMinPeriodsPerDay, kMaxPeriodsPerDay);
}

namespace {

// Splits the packed date by division: 20240904 gives 2024, then 202409 % 100 = 9, then 4. The time
// is zeroed in both branches, so the value stands for a day only.
SYSTEMTIME DayTime(int yyyymmdd) {
  SYSTEMTIME st{};
  if (!CSysParamManager::IsCalendarDate(yyyymmdd))
    GetLocalTime(&st);  // a stored term without valid days opens on today
  else {
    st.wYear = static_cast<WORD>(yyyymmdd / 10000);
    st.wMonth = static_cast<WORD>(yyyymmdd / 100 % 100);
    st.wDay = static_cast<WORD>(yyyymmdd % 100);
  }
  st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
  return st;
}

// Packs the day again, the reverse of DayTime: 2024 * 10000 + 9 * 100 + 4 = 20240904. The time of
// day is ignored.
int DayOf(const SYSTEMTIME& st) {
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTermInit, CDialog)
ON_BN_CLICKED(1274, &CTermInit::OnInitTerm)
END_MESSAGE_MAP()

CTermInit::CTermInit(const TERMREC& current, CAdmin* pAdmin, CWnd* pParent)
    : CDialog(IDD_TERM_INIT, pParent), m_pAdmin(pAdmin) {
  m_name = GbkFieldToUtf8(current.name);
  m_first = DayTime(current.firstDay);
  m_last = DayTime(current.lastDay);
}

BOOL CTermInit::OnInitDialog() {
  return CDialog::OnInitDialog();
}

void CTermInit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_name);
  DDX_DateTimeCtrl(pDX, 1161, m_first);
  DDX_DateTimeCtrl(pDX, 1194, m_last);
  DDX_Check(pDX, 1181, m_deleteOld);
}

void CTermInit::OnInitTerm() {
  // The password is asked first; on refusal nothing is read from the controls and the dialog stays
  // open.
  if (!m_pAdmin || !m_pAdmin->ConfirmPassword())
    return;
  if (!UpdateData(TRUE))
    return;
  TermInitFields f;
  f.name = m_name;
  f.firstDay = DayOf(m_first);
  f.lastDay = DayOf(m_last);
  f.deleteOldLogs = m_deleteOld != 0;
  // The record is built in a local, and m_term is set only after BuildTermRecord accepts the
  // fields and the user answers yes. Every earlier return leaves m_term untouched.
  TERMREC t{};
  const std::string refused = BuildTermRecord(f, &t);
  if (!refused.empty()) {
    AfxMessageBox(refused, MB_OK | MB_ICONWARNING);
    return;
  }
  if (AfxMessageBox(TermInitQuestion(f.deleteOldLogs), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Set before EndDialog, so that a caller seeing IDOK finds the finished record. Nothing has been
  // sent to the server at this point.
  m_term = t;
  EndDialog(IDOK);
}
