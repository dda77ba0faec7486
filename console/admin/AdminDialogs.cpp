#include "console/admin/AdminDialogs.h"

#include "COMMON/KelError.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "console/core/LogonSequence.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

SYSTEMTIME DateToTime(int yyyymmdd) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(yyyymmdd / 10000);
  st.wMonth = static_cast<WORD>(yyyymmdd / 100 % 100);
  st.wDay = static_cast<WORD>(yyyymmdd % 100);
  return st;
}

void FillCombo(CComboBox* combo, const std::vector<std::pair<std::string, int>>& entries, int selected) {
  if (!combo)
    return;
  combo->ResetContent();
  for (const auto& [text, data] : entries) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(data));
    if (data == selected)
      combo->SetCurSel(i);
  }
}

}  // namespace

// ---- rights ----

CAdminPopDlg::CAdminPopDlg(CAdmin* pAdmin, int adminId, const std::string& name, ObjectList classes, ObjectList rooms,
                           CWnd* pParent)
    : CDialog(IDD_ADMIN_RIGHTS, pParent),
      m_pAdmin(pAdmin),
      m_adminId(adminId),
      m_name(name),
      m_classList(std::move(classes)),
      m_roomList(std::move(rooms)) {}

BOOL CAdminPopDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1157, m_name);
  std::vector<POPEDOMREC> rows;
  if (m_pAdmin)
    m_pAdmin->QueryRights(m_adminId, rows);
  m_model = std::make_unique<CAdminRightsModel>(m_adminId, rows);
  m_classes.SubclassDlgItem(1072, this);
  m_rooms.SubclassDlgItem(1073, this);
  m_model->Setup(m_classes.Model(), m_classList, m_rooms.Model(), m_roomList);
  m_classes.Refresh();
  m_rooms.Refresh();
  m_classes.Model().onClick = [this] { m_model->ClickClasses(m_classes.Model()); };
  m_rooms.Model().onClick = [this] { m_model->ClickRooms(m_rooms.Model()); };
  for (int id : {CAdminRightsModel::kBoxReservation, CAdminRightsModel::kBoxCourses, CAdminRightsModel::kBoxQuery,
                 CAdminRightsModel::kBoxPasswords, CAdminRightsModel::kBoxClients})
    CheckDlgButton(id, m_model->GetBox(id) ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CAdminPopDlg::OnOK() {
  for (int id : {CAdminRightsModel::kBoxReservation, CAdminRightsModel::kBoxCourses, CAdminRightsModel::kBoxQuery,
                 CAdminRightsModel::kBoxPasswords, CAdminRightsModel::kBoxClients})
    m_model->SetBox(id, IsDlgButtonChecked(id) == BST_CHECKED);
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在设置管理员...");
  for (const auto& change : m_model->Changes(m_classes.Model(), m_rooms.Model())) {
    host->ShowWaitWindow(change.waitText);
    // A refused row is reported by SetRight; the others are still sent.
    m_pAdmin->SetRight(change.row);
  }
  host->HideWaitWindow();
  EndDialog(IDOK);
}

// ---- general page ----

BEGIN_MESSAGE_MAP(CAdminProp, CDialog)
ON_BN_CLICKED(IDC_ADMIN_APPLY, &CAdminProp::OnApply)
ON_CBN_SELCHANGE(1177, &CAdminProp::OnModeChange)
END_MESSAGE_MAP()

CAdminProp::CAdminProp(CAdmin* pAdmin, const ADMININFO& record, CWnd* pParent)
    : CDialog(IDD_ADMIN_GENERAL, pParent), m_pAdmin(pAdmin), m_record(record), m_model(record) {}

BOOL CAdminProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GbkFieldToUtf8(m_record.logonName) + " 的属性");
  SetDlgItemText(1068, GbkFieldToUtf8(m_record.logonName));
  SetDlgItemText(1157, GbkFieldToUtf8(m_record.trueName));
  SetDlgItemText(1071, m_model.Description());
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1176)), m_model.LevelEntries(), m_model.SelectedLevel());
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1177)), {{"维护学生机", 0}, {"使用学生机", 1}}, m_model.Mode());
  SetDlgItemText(1072, m_model.CountText());
  if (CWnd* count = GetDlgItem(1072))
    count->EnableWindow(m_model.IsCountEnabled());
  if (auto* date = static_cast<CDateTimeCtrl*>(GetDlgItem(1161))) {
    const SYSTEMTIME st = DateToTime(m_model.ShownDate());
    date->SetTime(&st);
  }
  return TRUE;
}

void CAdminProp::OnModeChange() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1177));
  const int mode = combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
  if (CWnd* count = GetDlgItem(1072))
    count->EnableWindow(mode == 1);
  if (mode == 0)
    SetDlgItemText(1072, "0");
}

void CAdminProp::ReadControls() {
  if (auto* level = static_cast<CComboBox*>(GetDlgItem(1176)); level && level->GetCurSel() >= 0)
    m_model.SetLevel(static_cast<int>(level->GetItemData(level->GetCurSel())));
  m_model.SetDescription(GetDlgItemText(1071));
  if (auto* mode = static_cast<CComboBox*>(GetDlgItem(1177)); mode && mode->GetCurSel() >= 0)
    m_model.SetMode(static_cast<int>(mode->GetItemData(mode->GetCurSel())));
  m_model.SetCount(GetDlgItemText(1072));
  if (auto* date = static_cast<CDateTimeCtrl*>(GetDlgItem(1161))) {
    SYSTEMTIME st{};
    date->GetTime(&st);
    m_model.SetDate(st.wYear * 10000 + st.wMonth * 100 + st.wDay);
  }
}

BOOL CAdminProp::Apply() {
  ReadControls();
  ADMININFO out{};
  bool send = false;
  const std::string problem = m_model.Apply(&out, &send);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (!send)
    return TRUE;
  if (m_pAdmin->ModifyAdmin(out) != 0)
    return FALSE;
  m_model.Applied();
  if (onApplied)
    onApplied();
  return TRUE;
}

void CAdminProp::OnApply() {
  Apply();
}

void CAdminProp::OnOK() {
  if (Apply())
    EndDialog(IDOK);
}

// ---- new administrator ----

CAdminPropDlg::CAdminPropDlg(CAdmin* pAdmin, CWnd* pParent) : CDialog(IDD_ADMIN_NEW, pParent), m_pAdmin(pAdmin) {}

BOOL CAdminPropDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const int own = m_pAdmin ? m_pAdmin->GetLoggedOnAdmin().level : ADMIN_LEVEL_SYSTEM;
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1070)), CAdmin::LevelComboEntries(),
            (own & 0x100) ? ADMIN_LEVEL_SITE : ADMIN_LEVEL_SYSTEM);
  return TRUE;
}

void CAdminPropDlg::OnOK() {
  const std::string name = GetDlgItemText(1067);
  const std::string password = GetDlgItemText(1028);
  const NewAdminCheck check = CheckNewAdmin(name, password, GetDlgItemText(1069));
  if (!check.text.empty()) {
    AfxMessageBox(check.text, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(check.focusId))
      GotoDlgCtrl(w);
    return;
  }
  ADMININFO rec{};
  CopyToGbkField(rec.logonName, TrimBlanks(name));
  CopyToGbkField(rec.trueName, GetDlgItemText(1068));
  CopyToGbkField(rec.description, GetDlgItemText(1071));
  rec.validDate = 20990101;
  auto* level = static_cast<CComboBox*>(GetDlgItem(1070));
  rec.level =
      level && level->GetCurSel() >= 0 ? static_cast<int>(level->GetItemData(level->GetCurSel())) : ADMIN_LEVEL_SYSTEM;
  const int status = m_pAdmin->CreateAdmin(rec, password);
  if (status != 0) {
    AfxMessageBox(GetErrorText(status), MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_nNewId = rec.id;
  EndDialog(IDOK);
}

// ---- passwords ----

CAdminPWDDlg::CAdminPWDDlg(CWnd* pParent) : CDialog(IDD_ADMIN_PASSWORD, pParent) {}

void CAdminPWDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1002, m_strPassword);
  DDV_MaxChars(pDX, m_strPassword, 14);
}

CChangePWDDlg::CChangePWDDlg(CWnd* pParent) : CDialog(IDD_ADMIN_SET_PASSWORD, pParent) {}

void CChangePWDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1035, m_strOld);
  DDX_Text(pDX, 1036, m_strNew);
  DDV_MaxChars(pDX, m_strNew, 14);
  DDX_Text(pDX, 1037, m_strConfirm);
  DDV_MaxChars(pDX, m_strConfirm, 14);
}

void CChangePWDDlg::OnOK() {
  if (!UpdateData(TRUE))
    return;
  const std::string problem = CheckNewPassword(m_strNew, m_strConfirm);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(1037))) {
      GotoDlgCtrl(edit);
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}
