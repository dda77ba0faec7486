/*
 * Lets the user load account rows from a file, review them in a list and create the accounts with
 * a chosen fee class and password mode. LoadFile parses the file into m_file, fills the list and
 * shows the refused lines; OnOK later imports exactly those parsed rows, not the list's contents.
 * OnOK collects the options first, then ends the dialog, runs the import and reports errors and
 * generated passwords.
 */
#include "console/users/AccFromFile.h"

#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UserErrInfo.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace import_dialogs;

BEGIN_MESSAGE_MAP(CAccFromFile, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CAccFromFile::OnBrowse)
ON_BN_CLICKED(IDC_SAMPLE_1, &CAccFromFile::OnSample1)
ON_BN_CLICKED(IDC_SAMPLE_2, &CAccFromFile::OnSample2)
ON_CBN_SELCHANGE(IDC_FEE_CLASS, &CAccFromFile::OnFeeChange)
END_MESSAGE_MAP()

CAccFromFile::CAccFromFile(CRookUser* pUser, CFeeManager* pFee, CWnd* pParent)
    : CDialog(IDD_ACC_FROM_FILE, pParent), m_pUser(pUser), m_pFee(pFee) {}

BOOL CAccFromFile::OnInitDialog() {
  // The list control has to exist before the columns are set on it further down.
  CListCtrl::CreateInPlace(this, IDC_IMPORT_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  SetColumns(ListOf(*this), {{"班 级 组 ", 100},
                             {" 班 级(原始班)", 100},
                             {" 学    号", 100},
                             {"  姓    名", 100},
                             {" 卡  号", 100},
                             {" 密  码", 100},
                             {" 余   额", 100},
                             {" 机  时", 100},
                             {"性  别", 60}});
  auto* fee = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS));
  auto* holiday = static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE));
  if (m_pFee) {
    for (const FEECLASS& f : m_pFee->Classes()) {
      const std::string name = GbkFieldToUtf8(f.name);
      // AddString returns the index where the name landed, and the class id is stored there. Both
      // combos receive the same names in the same order, which lets OnFeeChange carry an index
      // from one to the other.
      fee->SetItemData(fee->AddString(name), static_cast<DWORD_PTR>(f.id));
      holiday->SetItemData(holiday->AddString(name), static_cast<DWORD_PTR>(f.id));
    }
  }
  // This covers both a null fee manager and one without classes. The dialog ends here, so the
  // later code can count on a valid selection in both combos.
  if (fee->GetCount() == 0) {
    Say(this, "没有收费类别，不能创建用户");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  fee->SetCurSel(0);
  holiday->SetCurSel(0);
  CheckRadioButton(IDC_PW_NUMBER, IDC_PW_FILE, IDC_PW_NUMBER);
  // Passwords from the file cannot be chosen until LoadFile has found some.
  GetDlgItem(IDC_PW_FILE)->EnableWindow(FALSE);
  return TRUE;
}

void CAccFromFile::OnFeeChange() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS))->GetCurSel();
  // The holiday class follows the normal one, but not the other way round: a different holiday
  // class must be picked after the fee class, or it is overwritten.
  static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE))->SetCurSel(sel);
}

void CAccFromFile::OnBrowse() {
  const std::string path = ChooseFile(this);
  if (!path.empty())
    LoadFile(path);
}

BOOL CAccFromFile::LoadFile(const std::string& path) {
  ImportText text;
  // A failed read leaves the previously loaded rows and the list as they were.
  if (!ReadForDialog(*this, path, &text))
    return FALSE;
  CFrameHost* host = GetFrameHost();
  // The balance limits are read again at each load, so a changed setting applies to the next file.
  m_file = ParseAccountImport(text, host->ReadIniInt("OPTION", "MAXMONEY", 10000),
                              host->ReadIniInt("OPTION", "MINMONEY", 0));
  FillRows(ListOf(*this), m_file.rows, [](const AccountImportRow& r) {
    return std::vector<std::string>(std::begin(r.fields), std::end(r.fields));
  });
  // Field 5 is the password column, and the first row alone decides: if its password is empty the
  // option stays disabled, whatever later rows hold.
  GetDlgItem(IDC_PW_FILE)->EnableWindow(!m_file.rows.empty() && !m_file.rows[0].fields[5].empty() ? TRUE : FALSE);
  // The option may still be checked from an earlier file that had passwords; the choice then falls
  // back to the number mode.
  if (IsDlgButtonChecked(IDC_PW_FILE) && !GetDlgItem(IDC_PW_FILE)->IsWindowEnabled())
    CheckRadioButton(IDC_PW_NUMBER, IDC_PW_FILE, IDC_PW_NUMBER);
  ShowRefusals(this, m_file.refusals);
  return TRUE;
}

void CAccFromFile::OnSample1() {
  WriteSample(SampleAccountFileName(1), SampleAccountFile(1));
}
void CAccFromFile::OnSample2() {
  WriteSample(SampleAccountFileName(2), SampleAccountFile(2));
}

void CAccFromFile::OnOK() {
  // Without rows OK does nothing and the dialog stays open.
  if (m_file.rows.empty() || !m_pUser)
    return;
  AccountImportOptions options;
  // Mode 0 uses the number, 1 random passwords, 2 those of the file; 3 means that none of these
  // three buttons is checked.
  options.mode = IsDlgButtonChecked(IDC_PW_NUMBER)   ? 0
                 : IsDlgButtonChecked(IDC_PW_RANDOM) ? 1
                 : IsDlgButtonChecked(IDC_PW_FILE)   ? 2
                                                     : 3;
  if (options.mode == 2)
    options.digested = MessageBox("文件中的密码为旧版本的加密密码吗？", "确定", MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (MessageBox(AccountImportQuestion(options.mode), "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  auto* fee = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS));
  auto* holiday = static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE));
  options.feeClassId = static_cast<int>(fee->GetItemData(fee->GetCurSel()));
  options.holidayFeeClassId = static_cast<int>(holiday->GetItemData(holiday->GetCurSel()));
  // EndDialog only marks the modal loop to finish, so the rest of this handler still runs and the
  // dialog can still be the parent of the boxes below.
  EndDialog(IDOK);
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在创建用户...");
  m_result = RunAccountImport(*m_pUser, m_file, options, WaitProgress());
  host->HideWaitWindow();
  m_ran = true;
  if (m_result.errors.empty()) {
    Say(this, "导入帐户成功 ");
  } else {
    CUserErrInfo info("导入以下帐户时出错:", "usererr", m_result.errors, this);
    info.DoModal();
  }
  // Random passwords are listed even when some rows failed, as long as at least one account was
  // created.
  if (options.mode == 1 && m_result.created > 0) {
    CUserErrInfo info("用户名和密码对照表:", "userwd", m_result.passwords, this);
    info.DoModal();
  }
}
