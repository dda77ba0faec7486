/*
 * Runs the dialogs that collect one setting for a list of targets, all in one class that switches
 * on m_kind. The kind picks the template, OnInitDialog presets that template's controls, and OnOK
 * reads and checks them into m_result. Nothing is applied here: the caller takes m_result after
 * IDOK. A new kind needs a case in TemplateOf, MakeUserSettingDlg and OnOK, and one in
 * OnInitDialog if its controls need preset values.
 */
#include "console/users/UserSettingDlg.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/SettingDialogSupport.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace setting_dialogs;

// Both radio buttons share OnTimeKind, which reads the checked state instead of asking which one
// was clicked.
BEGIN_MESSAGE_MAP(CUserSettingDlg, CDialog)
ON_BN_CLICKED(IDC_SET_TIME, &CUserSettingDlg::OnTimeKind)
ON_BN_CLICKED(IDC_SET_SUBSIDY, &CUserSettingDlg::OnTimeKind)
ON_CBN_SELCHANGE(IDC_SET_GROUP, &CUserSettingDlg::OnGroupChange)
ON_CBN_SELCHANGE(IDC_SET_FEE, &CUserSettingDlg::OnFeeChange)
ON_BN_CLICKED(IDC_SET_SERIES_HELP, &CUserSettingDlg::OnSeriesHelp)
END_MESSAGE_MAP()

UINT CUserSettingDlg::TemplateOf(UserSettingKind kind) {
  // Static because the constructor calls it to initialise the base class, before m_kind is set.
  switch (kind) {
    case UserSettingKind::Time:
      return IDD_SET_TIME;
    case UserSettingKind::Password:
      return IDD_SET_PASSWORD;
    case UserSettingKind::FeeClass:
      return IDD_SET_FEE;
    case UserSettingKind::Class:
      return IDD_SET_CLASS;
    case UserSettingKind::Category:
      return IDD_SET_CATEGORY;
    case UserSettingKind::Enable:
      return IDD_SET_ENABLE;
    case UserSettingKind::DisabledMachines:
      return IDD_SET_DISABLED_PC;
  }
  // Reached only by a value outside the enumeration; the password template is then used.
  return IDD_SET_PASSWORD;
}

// Builds the class named for the kind and returns it as the shared base, so callers need only
// DoModal and m_result. A value outside the enumeration gets the plain base dialog.
std::unique_ptr<CUserSettingDlg> MakeUserSettingDlg(CRookUser* pUser, UserSettingKind kind,
                                                    std::vector<std::string> targets, CWnd* pParent) {
  switch (kind) {
    case UserSettingKind::Time:
      return std::make_unique<CTimeDlg>(pUser, std::move(targets), pParent);
    case UserSettingKind::Password:
      return std::make_unique<CChangePwDlg>(pUser, std::move(targets), pParent);
    case UserSettingKind::FeeClass:
      return std::make_unique<CChgFeeID>(pUser, std::move(targets), pParent);
    case UserSettingKind::Class:
      return std::make_unique<CClassChgDlg>(pUser, std::move(targets), pParent);
    case UserSettingKind::Category:
      return std::make_unique<CKindDlg>(pUser, std::move(targets), pParent);
    case UserSettingKind::Enable:
      return std::make_unique<CEnableDlg>(pUser, std::move(targets), pParent);
    case UserSettingKind::DisabledMachines:
      return std::make_unique<CDisablePC>(pUser, std::move(targets), pParent);
  }
  return std::make_unique<CUserSettingDlg>(pUser, kind, std::move(targets), pParent);
}

CUserSettingDlg::CUserSettingDlg(CRookUser* pUser, UserSettingKind kind, std::vector<std::string> targets,
                                 CWnd* pParent)
    : CDialog(TemplateOf(kind), pParent), m_pUser(pUser), m_kind(kind), m_targets(std::move(targets)) {}

BOOL CUserSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TARGETS));
  for (const std::string& t : m_targets)
    list->AddString(t);
  // Without targets there is nothing to set, so the dialog ends as cancelled before any control is
  // preset.
  if (list->GetCount() == 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CFrameHost* host = GetFrameHost();
  switch (m_kind) {
    case UserSettingKind::Time: {
      // Machine time and subsidy are separate rights, and each one enables its own button.
      const bool time = host->CheckRight(0, 258, 3) != 0, subsidy = host->CheckRight(0, 258, 4) != 0;
      GetDlgItem(IDC_SET_TIME)->EnableWindow(time ? TRUE : FALSE);
      GetDlgItem(IDC_SET_SUBSIDY)->EnableWindow(subsidy ? TRUE : FALSE);
      // Time is preferred. Only a user with the subsidy right alone starts on subsidy: time false
      // and subsidy true give false || false, which picks IDC_SET_SUBSIDY.
      CheckRadioButton(IDC_SET_TIME, IDC_SET_SUBSIDY, time || !subsidy ? IDC_SET_TIME : IDC_SET_SUBSIDY);
      CheckRadioButton(IDC_RADIO_1, IDC_RADIO_2, IDC_RADIO_1);
      SetDlgItemText(IDC_HOURS, "0");
      SetDlgItemText(IDC_MINUTES, "0");
      // Checking a button from code sends no click message, so the input fields have to be
      // switched by hand here.
      OnTimeKind();
      break;
    }
    case UserSettingKind::FeeClass: {
      CComboBox* fee = Combo(*this, IDC_SET_FEE);
      CComboBox* holiday = Combo(*this, IDC_SET_HOLIDAY_FEE);
      // Without a manager or fee manager both combos stay empty.
      if (CFeeManager* pFee = m_pUser ? m_pUser->GetFeeManager() : nullptr)
        for (const FEECLASS& f : pFee->Classes()) {
          // Both combos get the same classes in the same order, which OnFeeChange relies on when
          // it copies an index. The fee class id travels as item data.
          fee->SetItemData(fee->AddString(GbkFieldToUtf8(f.name)), static_cast<DWORD_PTR>(f.id));
          holiday->SetItemData(holiday->AddString(GbkFieldToUtf8(f.name)), static_cast<DWORD_PTR>(f.id));
        }
      fee->SetCurSel(0);
      holiday->SetCurSel(0);
      break;
    }
    case UserSettingKind::Class:
      FillGroups(Combo(*this, IDC_SET_GROUP), m_pUser, CLASSKIND_ADMINISTRATIVE,
                 m_pUser ? m_pUser->GetCurrentGroupId() : 0);
      // Filling the group combo from code sends no CBN_SELCHANGE, so the class combo is filled by
      // a direct call. It must come after FillGroups, because it reads the selected group.
      OnGroupChange();
      break;
    case UserSettingKind::Category: {
      CComboBox* c = Combo(*this, IDC_COMBO);
      // OnOK stores the position in this list as the category, so the order must not change on its
      // own.
      for (const char* name : {"预收费用户", "免刷卡用户", "临时用户"})
        c->AddString(name);
      c->SetCurSel(0);
      break;
    }
    case UserSettingKind::Enable:
      // The first button stands for disabling, so that is what OK does if nothing is changed.
      CheckRadioButton(IDC_RADIO_1, IDC_RADIO_2, IDC_RADIO_1);
      break;
    // The password and machine series fields start as the template has them.
    default:
      break;
  }
  return TRUE;
}

void CUserSettingDlg::OnTimeKind() {
  const BOOL subsidy = IsDlgButtonChecked(IDC_SET_SUBSIDY) ? TRUE : FALSE;
  // Hours and minutes are open for machine time, the money field for subsidy, never both.
  GetDlgItem(IDC_HOURS)->EnableWindow(!subsidy);
  GetDlgItem(IDC_MINUTES)->EnableWindow(!subsidy);
  GetDlgItem(IDC_SET_MONEY)->EnableWindow(subsidy);
}

void CUserSettingDlg::OnGroupChange() {
  // Refills the classes for the group now selected.
  FillClasses(Combo(*this, IDC_SET_CLASS), m_pUser, Data(*this, IDC_SET_GROUP), CLASSKIND_ADMINISTRATIVE);
}

void CUserSettingDlg::OnSeriesHelp() {
  GetFrameHost()->ShowHelpPage(HelpPage::MachineSeries, this);
}

void CUserSettingDlg::OnFeeChange() {
  // The holiday fee follows the ordinary fee by index. It can be changed afterwards, but choosing
  // another ordinary fee overwrites it again.
  Combo(*this, IDC_SET_HOLIDAY_FEE)->SetCurSel(Combo(*this, IDC_SET_FEE)->GetCurSel());
}

void CUserSettingDlg::OnOK() {
  std::string message;
  // Collected in a local record, so refused input leaves m_result as it was.
  UserSetting r;
  bool ok = true;
  switch (m_kind) {
    case UserSettingKind::Time: {
      CFrameHost* host = GetFrameHost();
      // The limits are read from the settings on each OK and are in fen: without a MAXMONEY entry
      // the limit is 10000 fen, or 100 yuan.
      ok = BuildTimeSetting(IsDlgButtonChecked(IDC_SET_SUBSIDY) != 0, IsDlgButtonChecked(IDC_RADIO_1) != 0,
                            GetDlgItemText(IDC_HOURS), GetDlgItemText(IDC_MINUTES), GetDlgItemText(IDC_SET_MONEY),
                            host->ReadIniInt("OPTION", "MAXMONEY", 10000), host->ReadIniInt("OPTION", "MINMONEY", 0),
                            &r, &message);
      break;
    }
    case UserSettingKind::Password:
      r.text = GetDlgItemText(IDC_SET_PASSWORD);
      ok = CheckPasswordSetting(r.text, GetDlgItemText(IDC_SET_CONFIRM), &message);
      break;
    case UserSettingKind::FeeClass:
      // Ids come from the item data, not from the combo positions.
      r.first = Data(*this, IDC_SET_FEE);
      r.second = Data(*this, IDC_SET_HOLIDAY_FEE);
      break;
    case UserSettingKind::Class:
      r.first = Data(*this, IDC_SET_CLASS);
      // Zero or a negative number is no class id, so it is treated as no class chosen.
      if (r.first <= 0) {
        message = "请选择新班级";
        ok = false;
      }
      break;
    case UserSettingKind::Category:
      // Here the position itself is the value, unlike the fee and class settings.
      r.first = Combo(*this, IDC_COMBO)->GetCurSel();
      break;
    case UserSettingKind::Enable:
      r.first = IsDlgButtonChecked(IDC_RADIO_1) ? STATUS_LOCAL_DISABLED : STATUS_NORMAL;
      break;
    case UserSettingKind::DisabledMachines:
      r.text = GetDlgItemText(IDC_SET_SERIES);
      ok = CheckDisabledMachines(r.text, &message);
      break;
  }
  // The text comes from whichever check failed. The dialog stays open with the input kept.
  if (!ok) {
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_result = r;
  EndDialog(IDOK);
}
