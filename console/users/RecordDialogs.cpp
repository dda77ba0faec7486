#include "console/users/RecordDialogs.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

namespace {

std::function<std::time_t()>& ViolationClock() {
  static std::function<std::time_t()> clock;
  return clock;
}
std::function<std::time_t()>& CheckClock() {
  static std::function<std::time_t()> clock;
  return clock;
}
std::time_t Now(const std::function<std::time_t()>& clock) {
  return clock ? clock() : std::time(nullptr);
}

CListCtrl* List(CDialog& dlg, int id) {
  return static_cast<CListCtrl*>(dlg.GetDlgItem(id));
}

}  // namespace

// ---- CUserViolateSetDlg ----

BEGIN_MESSAGE_MAP(CUserViolateSetDlg, CDialog)
ON_BN_CLICKED(IDC_VIOLATION_ADD, &CUserViolateSetDlg::OnAdd)
ON_BN_CLICKED(IDC_VIOLATION_DELETE, &CUserViolateSetDlg::OnDelete)
END_MESSAGE_MAP()

CUserViolateSetDlg::CUserViolateSetDlg(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent)
    : CDialog(IDD_VIOLATIONS, pParent), m_model(pUser, user) {}

void CUserViolateSetDlg::SetClock(std::function<std::time_t()> clock) {
  ViolationClock() = std::move(clock);
}

BOOL CUserViolateSetDlg::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_VIOLATION_LIST, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_VIOLATION_USER, m_model.Label());
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  list->InsertColumn(0, "违纪日期", LVCFMT_LEFT, 120);
  list->InsertColumn(1, "违纪内容", LVCFMT_LEFT, 200);
  m_model.Load();
  Fill();
  return TRUE;
}

void CUserViolateSetDlg::Fill() {
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  list->DeleteAllItems();
  int row = 0;
  for (const VIOLATIONREC& v : m_model.Records()) {
    const int at = list->InsertItem(row, CViolationModel::TimeText(v.time).c_str());
    list->SetItemText(at, 1, GbkFieldToUtf8(v.text));
    list->SetItemData(at, static_cast<DWORD_PTR>(row));
    ++row;
  }
}

void CUserViolateSetDlg::OnAdd() {
  std::string message;
  if (!m_model.Add(GetDlgItemText(IDC_TEXT_1157), Now(ViolationClock()), &message)) {
    if (!message.empty())
      MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Fill();
  SetDlgItemText(IDC_TEXT_1157, "");
  if (MessageBox(m_model.Question(), "", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!m_model.DisableUser(&message))
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
}

void CUserViolateSetDlg::OnDelete() {
  CListCtrl* list = List(*this, IDC_VIOLATION_LIST);
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return;
  if (MessageBox("确实要删除所选违纪内容吗?", "确定", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::string message;
  if (!m_model.Delete(static_cast<std::size_t>(list->GetItemData(row)), &message))
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
  Fill();
}

// ---- CUserCardNo ----

BEGIN_MESSAGE_MAP(CUserCardNo, CDialog)
ON_MESSAGE(WM_COMM_RXCHAR, &CUserCardNo::OnSerialChar)
END_MESSAGE_MAP()

CUserCardNo::CUserCardNo(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent)
    : CDialog(IDD_CARD_NO, pParent), m_pUser(pUser), m_user(user) {}

BOOL CUserCardNo::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT_1157, GbkFieldToUtf8(m_user.logonName));
  SetDlgItemText(IDC_CARD_TRUE_NAME, GbkFieldToUtf8(m_user.trueName));
  SetDlgItemText(IDC_CARD_NUMBER, GbkFieldToUtf8(m_user.cardNo));
  CFrameHost* host = GetFrameHost();
  // A serial reader on COM<PORT>; without one the number is typed. The T10
  // reader (SPECIALCARD) reads no card number with this card library.
  m_portNumber = static_cast<UINT>(host->ReadIniInt("SCPORT", "PORT", 0));
  if (m_portNumber && !host->ReadIniInt("SCPORT", "SPECIALCARD", 0) &&
      m_port.InitPort(this, m_portNumber, static_cast<UINT>(host->ReadIniInt("SCPORT", "BAUD", 9600)), 'N', 8, 1,
                      EV_RXCHAR | EV_RXFLAG, 512))
    m_port.StartMonitoring();
  GotoDlgCtrl(GetDlgItem(IDC_CARD_NUMBER));
  return FALSE;
}

void CUserCardNo::OnDestroy() {
  m_port.ClosePort();
  CDialog::OnDestroy();
}

LRESULT CUserCardNo::OnSerialChar(WPARAM ch, LPARAM port) {
  if (static_cast<UINT>(port) != m_portNumber)
    return 0;
  const std::string number = m_input.Feed(static_cast<char>(ch));
  if (!number.empty()) {
    SetDlgItemText(IDC_CARD_NUMBER, number);
    OnOK();
  }
  return 0;
}

void CUserCardNo::OnOK() {
  const std::string number = GetDlgItemText(IDC_CARD_NUMBER);
  if (number.empty()) {
    MessageBox("卡号不能为空", "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  USERACCOUNT rec{};
  USERACCOUNT::InitUnset(rec);
  rec.id = m_user.id;
  CopyToGbkField(rec.cardNo, number);
  const DWORD status = m_pUser ? m_pUser->ModifyUser(rec) : KELERR_NO_REPLY;
  if (status != 0) {
    // The server's own reason: a taken number is one of several.
    MessageBox(status == 0x1000008 ? std::string("卡号已存在") : std::string(GetErrorText(static_cast<LONG>(status))),
               "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CopyToGbkField(m_user.cardNo, number);
  EndDialog(IDOK);
}

// ---- CUserAccCheck ----

CUserAccCheck::CUserAccCheck(CWnd* pParent) : CDialog(IDD_ACC_CHECK, pParent) {}

void CUserAccCheck::SetClock(std::function<std::time_t()> clock) {
  CheckClock() = std::move(clock);
}

BOOL CUserAccCheck::OnInitDialog() {
  CDialog::OnInitDialog();
  const int yesterday = YesterdayOf(Now(CheckClock()));
  SetDlgItemInt(IDC_CHECK_YEAR, static_cast<UINT>(yesterday / 10000));
  SetDlgItemInt(IDC_CHECK_MONTH, static_cast<UINT>(yesterday / 100 % 100));
  SetDlgItemInt(IDC_CHECK_DAY, static_cast<UINT>(yesterday % 100));
  return TRUE;
}

void CUserAccCheck::OnOK() {
  const auto field = [this](int id) { return std::atoi(GetDlgItemText(id).c_str()); };
  std::string message;
  if (!CheckReconcileDate(field(IDC_CHECK_YEAR), field(IDC_CHECK_MONTH), field(IDC_CHECK_DAY), Now(CheckClock()),
                          &m_date, &message)) {
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}

// ---- CDestroyInfoDlg ----

CDestroyInfoDlg::CDestroyInfoDlg(std::vector<CLOSINGNOTE> notes, CWnd* pParent)
    : CDialog(IDD_DESTROY_INFO, pParent), m_notes(std::move(notes)) {}

BOOL CDestroyInfoDlg::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_DESTROY_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  CListCtrl* list = List(*this, IDC_DESTROY_LIST);
  int column = 0;
  for (const std::string& h : ClosingNoteHeadings())
    list->InsertColumn(column++, h.c_str(), LVCFMT_LEFT, 100);
  int row = 0;
  for (const auto& cells : ClosingNoteRows(m_notes)) {
    const int at = list->InsertItem(row++, cells[0].c_str());
    for (std::size_t c = 1; c < cells.size(); ++c)
      list->SetItemText(at, static_cast<int>(c), cells[c]);
  }
  return TRUE;
}

void CDestroyInfoDlg::OnOK() {
  CFileDialog dlg(FALSE, "csv", "销户信息", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV文件 (*.csv)|*.csv||", this);
  if (dlg.DoModal() != IDOK)
    return;
  if (!ReplaceFileContents(dlg.GetPathName(), Utf8ToGbk(ClosingNotesCsv(m_notes))))
    MessageBox("保存文件出错!", "", MB_OK | MB_ICONERROR);
}
