/*
 * Runs the card desk's dialogs as thin windows over models: they fill controls, take input from
 * the reader, serial port or keyboard, and leave the decisions to a model or callback. The desk
 * and the transfer dialog get their reader from MakeCardReader and poll it on a timer that is
 * stopped during each poll. Account opening gathers its controls into one record for Commit. The
 * room choice leaves its result in a member, and the extension closes only when its callback
 * accepts the minutes.
 */
#include "console/carddesk/CardDeskDialogs.h"

#include "COMMON/trace/Trace.h"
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

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 200;

// The static is built on the first call, so the factory exists whichever caller comes first.
CardReaderFactory& Factory() {
  static CardReaderFactory factory;
  return factory;
}

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

int IntOf(CWnd* dlg, int id) {
  return std::atoi(dlg->GetDlgItemText(id).c_str());
}

}  // namespace

void SetCardReaderFactory(CardReaderFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<CICCard> MakeCardReader() {
  if (Factory())
    return Factory()();
  return std::make_unique<CICCard>();
}

// ---- the photo box ----

void CPhotoBox::Show(const std::string& path) {
  // An empty path or a failed load drops the old picture, so one person's photo never stays on
  // show for the next.
  if (path.empty() || !m_picture.Load(path))
    m_picture.Free();
  // Show may run before the box is attached to a control; then there is nothing to repaint yet.
  if (GetSafeHwnd())
    Invalidate();
}

void CPhotoBox::OnPaint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  // Leaves a 3-pixel margin on each side: a client area 100 wide gets a picture 94 wide, starting
  // at 3.
  if (m_picture.IsLoaded())
    m_picture.Draw(&dc, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6);
}

// ---- the card desk ----

BEGIN_MESSAGE_MAP(CCardUserDep, CDialog)
ON_MESSAGE(WM_COMM_RXCHAR, &CCardUserDep::OnSerialChar)
END_MESSAGE_MAP()

CCardUserDep::CCardUserDep(CCardUserDepModel* pModel, CCardUserManager* pCardUser, CWnd* pParent)
    : CDialog(IDD_CARD_USER_DEP, pParent), m_pModel(pModel), m_pCardUser(pCardUser) {}

// Exit is paired with a successful Initialize, which is what m_bReader records.
CCardUserDep::~CCardUserDep() {
  if (m_bReader && m_pCard)
    m_pCard->Exit();
  m_serial.ClosePort();
}

BOOL CCardUserDep::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pModel->Caption().empty())
    SetWindowText(m_pModel->Caption());
  if (m_pModel->UsesReader()) {
    SetDlgItemText(IDC_DESK_LABEL, m_pModel->Label());
    OpenReader();
  }
  SetDlgItemText(IDC_DESK_TEXT, m_pModel->Description());
  // The desk works only as a registered card terminal, so a missing manager or a refused
  // registration ends the dialog at once.
  if (!m_pCardUser || !m_pCardUser->RegisterConsole(CAdmin::GetComputerName())) {
    Say("刷卡端注册失败");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  GotoDlgCtrl(GetDlgItem(IDC_DESK_NUMBER));
  // FALSE keeps the focus just given to the number box; TRUE would let the dialog manager move it
  // to its default control.
  return FALSE;
}

// Chooses one of two input paths from the ini settings: a nonzero SPECIALCARD gives a card reader
// polled by timer, otherwise a port number gives a serial reader that delivers characters. It
// needs the window to exist, because the reader receives its handle.
void CCardUserDep::OpenReader() {
  CFrameHost* host = GetFrameHost();
  const int port = host->ReadIniInt("SCPORT", "PORT", 0);
  if (host->ReadIniInt("SCPORT", "SPECIALCARD", 0) != 0) {
    m_pCard = MakeCardReader();
    if (!m_pCard->Initialize(GetSafeHwnd(), port)) {
      char text[128];
      std::snprintf(text, sizeof text, "初始化失败,端口:%d,请检查是否正确连接了刷卡机", port);
      Say(text);
    } else {
      m_bReader = TRUE;
    }
    // Polling starts whatever Initialize returned; m_bReader only decides whether Exit is called
    // later.
    SetTimer(kPollTimer, kPollMs);
    return;
  }
  if (port == 0)
    return;
  const int baud = host->ReadIniInt("SCPORT", "BAUD", 9600);
  // A port that cannot be opened leaves the desk without a reader.
  if (m_serial.InitPort(this, static_cast<UINT>(port), static_cast<UINT>(baud), 'N', 8, 1, EV_RXCHAR | EV_RXFLAG,
                        512) &&
      m_serial.StartMonitoring())
    m_nSerialPort = static_cast<UINT>(port);
}

void CCardUserDep::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kPollTimer || !m_pCard) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // Poll can run the model's callbacks. With the timer stopped, a callback that pumps messages
  // cannot bring a second tick in here.
  KillTimer(kPollTimer);
  std::string number;
  // Poll has already confirmed the number, so a reader mode clears the box for the next card.
  if (m_pModel->Poll(*m_pCard, &number))
    SetDlgItemText(IDC_DESK_NUMBER, m_pModel->UsesReader() ? std::string() : number);
  // The window may be gone once the callbacks return, so the timer restarts only if the handle is
  // still there.
  if (GetSafeHwnd())
    SetTimer(kPollTimer, kPollMs);
}

// Collects serial bytes until a carriage return or line feed, then confirms them as one number.
// For "123" followed by both, the first confirms 123 and empties the buffer, and the second finds
// it empty and does nothing.
LRESULT CCardUserDep::OnSerialChar(WPARAM wParam, LPARAM lParam) {
  // m_nSerialPort stays 0 until the port has been opened and monitored, so 0 rejects everything.
  if (static_cast<UINT>(lParam) != m_nSerialPort || m_nSerialPort == 0)
    return 0;
  const char c = static_cast<char>(wParam);
  if (c == 13 || c == 10) {
    if (!m_serialBuffer.empty()) {
      // Converted only as a whole, since the two bytes of a GBK character arrive in separate
      // calls.
      SetDlgItemText(IDC_DESK_NUMBER, GbkToUtf8(m_serialBuffer));
      // Emptied before OnOK, so bytes that arrive while the confirmation runs start a new number.
      m_serialBuffer.clear();
      OnOK();
    }
    return 0;
  }
  // Holds at most 31 bytes; later ones are dropped until the line ends.
  if (m_serialBuffer.size() < 31)
    m_serialBuffer += c;
  return 0;
}

void CCardUserDep::OnOK() {
  // The desk stays open for the next card.
  const std::string kept = m_pModel->Confirm(GetDlgItemText(IDC_DESK_NUMBER));
  // The model decides what stays in the box: empty for the next card, or the text just entered.
  SetDlgItemText(IDC_DESK_NUMBER, kept);
  if (CWnd* box = GetDlgItem(IDC_DESK_NUMBER))
    box->SetFocus();
}

BOOL CCardUserDep::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    OnOK();
    // TRUE marks the key as handled, so the dialog's default Enter processing does not confirm a
    // second time.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CCardUserDep::OnDestroy() {
  KillTimer(kPollTimer);
  CDialog::OnDestroy();
}

// ---- account opening and swipe login ----

BEGIN_MESSAGE_MAP(CCardUserLogin, CDialog)
ON_BN_CLICKED(IDC_PHOTO_BROWSE, &CCardUserLogin::OnBrowse)
END_MESSAGE_MAP()

CCardUserLogin::CCardUserLogin(CCardUserLoginModel* pModel, CardLoginServices services, bool showMachine, CWnd* pParent)
    : CDialog(IDD_CARD_USER_LOGIN, pParent),
      m_pModel(pModel),
      m_services(std::move(services)),
      m_showMachine(showMachine) {}

BOOL CCardUserLogin::OnInitDialog() {
  CDialog::OnInitDialog();
  const CardLoginFields& f = m_pModel->Initial();
  if (auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_CARD_KIND))) {
    for (const char* k : {"二代身份证", "一代身份证", "读者证", "市民卡", "学生证"})
      kind->AddString(k);
  }
  SetDlgItemText(IDC_CARD_KIND, f.cardKind);
  if (auto* sex = static_cast<CComboBox*>(GetDlgItem(IDC_SEX))) {
    // The sex code travels as item data, because list positions and codes differ: 未知 is added last
    // but has code 0. ReadFields reads the code back the same way.
    const std::pair<const char*, int> items[] = {{"男", 1}, {"女", 2}, {"未知", 0}};
    for (const auto& [text, value] : items) {
      const int i = sex->AddString(text);
      sex->SetItemData(i, static_cast<DWORD_PTR>(value));
      if (value == f.sex)
        sex->SetCurSel(i);
    }
  }
  SetDlgItemText(IDC_ID_NUMBER, f.idNumber);
  SetDlgItemText(IDC_LOGON_NAME, f.logonName);
  SetDlgItemText(IDC_CARD_NO, f.cardNo);
  SetDlgItemText(IDC_TRUE_NAME, f.trueName);
  SetDlgItemText(IDC_GUARDIAN, f.guardian);
  // An unknown date, all three parts 0, leaves the boxes blank instead of showing zeros.
  // ReadFields turns blank boxes back into 0.
  if (f.year || f.month || f.day) {
    SetDlgItemText(IDC_YEAR, std::to_string(f.year));
    SetDlgItemText(IDC_MONTH, std::to_string(f.month));
    SetDlgItemText(IDC_DAY, std::to_string(f.day));
  }
  SetDlgItemText(IDC_TELEPHONE, f.telephone);
  SetDlgItemText(IDC_AUTHORITY, f.authority);
  SetDlgItemText(IDC_ADDRESS, f.address);
  for (int id : {IDC_MACHINE, IDC_MACHINE_LABEL}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(m_showMachine ? SW_SHOW : SW_HIDE);
  }
  // Attached before Show, which needs the window handle to request a repaint.
  m_photo.SubclassDlgItem(IDC_PHOTO, this);
  // The path found here is not put in m_photoFile, so ReadFields reports only a file picked
  // through OnBrowse.
  m_photo.Show(FindPhotoFor(m_services.picFolder, f.logonName));
  return TRUE;
}

CardLoginFields CCardUserLogin::ReadFields() {
  CardLoginFields f;
  f.cardKind = GetDlgItemText(IDC_CARD_KIND);
  f.idNumber = GetDlgItemText(IDC_ID_NUMBER);
  f.logonName = GetDlgItemText(IDC_LOGON_NAME);
  f.cardNo = GetDlgItemText(IDC_CARD_NO);
  f.trueName = GetDlgItemText(IDC_TRUE_NAME);
  f.guardian = GetDlgItemText(IDC_GUARDIAN);
  f.telephone = GetDlgItemText(IDC_TELEPHONE);
  f.authority = GetDlgItemText(IDC_AUTHORITY);
  f.address = GetDlgItemText(IDC_ADDRESS);
  if (m_showMachine)
    f.machineText = GetDlgItemText(IDC_MACHINE);
  if (auto* sex = static_cast<CComboBox*>(GetDlgItem(IDC_SEX))) {
    const int i = sex->GetCurSel();
    // No selection counts as 0, the code of 未知.
    f.sex = i >= 0 ? static_cast<int>(sex->GetItemData(i)) : 0;
  }
  f.year = IntOf(this, IDC_YEAR);
  f.month = IntOf(this, IDC_MONTH);
  f.day = IntOf(this, IDC_DAY);
  f.photoFile = m_photoFile;
  return f;
}

void CCardUserLogin::OnBrowse() {
  // Every extension the label names.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "图形文件 (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|所有文件(*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK)
    return;
  m_photoFile = dlg.GetPathName();
  m_photo.Show(m_photoFile);
}

// The message and the closing are independent: Commit can report a problem and keep the entries
// open for correction, or close without a word.
void CCardUserLogin::OnOK() {
  const CCardUserLoginModel::Outcome out = m_pModel->Commit(ReadFields(), m_services);
  if (!out.message.empty())
    Say(out.message);
  if (out.close)
    EndDialog(IDOK);
}

// ---- the IC-card transfer ----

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
  // The model must exist before ShowView and the first timer tick, as both use it without a check.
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

// Copies the model's current view into the controls; called at the start, after a poll that
// reports a change and after each transfer.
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
  // Stopped during the poll, so a slow read cannot overlap with the next tick.
  KillTimer(kPollTimer);
  if (m_pModel->Poll(*m_pCard))
    ShowView();
  SetTimer(kPollTimer, kPollMs);
}

void CICTransferDlg::OnOK() {
  const CICTransferModel::Outcome out = m_pModel->Transfer(*m_pCard, GetDlgItemText(IDC_TRANSFER_AMOUNT));
  // Refreshed before the message box, so the operator reads the message over up-to-date fields.
  ShowView();
  if (!out.message.empty())
    Say(out.message);
}

void CICTransferDlg::OnDestroy() {
  KillTimer(kPollTimer);
  CDialog::OnDestroy();
}

// ---- the room choice and the extension ----

CCardSelRoomDlg::CCardSelRoomDlg(std::vector<std::pair<int, std::string>> rooms, CWnd* pParent)
    : CDialog(IDD_CARD_SEL_ROOM, pParent), m_rooms(std::move(rooms)) {}

BOOL CCardSelRoomDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_COMBO))) {
    combo->SetItemData(combo->AddString("全部机房"), 0);
    for (const auto& [id, name] : m_rooms)
      combo->SetItemData(combo->AddString(name), static_cast<DWORD_PTR>(id));
    combo->SetCurSel(0);
  }
  return TRUE;
}

void CCardSelRoomDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_COMBO));
  const int i = combo ? combo->GetCurSel() : 0;
  // Index 0 is the entry for all rooms and -1 means no selection; both give 0. With room 7 at
  // index 1, the result is 7.
  m_roomId = i > 0 ? static_cast<int>(combo->GetItemData(i)) : 0;
  EndDialog(IDOK);
}

CDlgAddThisTime::CDlgAddThisTime(std::string trueName, std::function<bool(int)> ok, CWnd* pParent)
    : CDialog(IDD_ADD_THIS_TIME, pParent), m_trueName(std::move(trueName)), m_ok(std::move(ok)) {}

BOOL CDlgAddThisTime::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_DESK_TEXT, "30");
  SetDlgItemText(IDC_EXTEND_NAME, m_trueName);
  return TRUE;
}

// A false answer keeps the dialog open for another try. Non-numeric text reaches the callback as
// 0, so judging the range is up to the callback.
void CDlgAddThisTime::OnOK() {
  if (m_ok && m_ok(IntOf(this, IDC_DESK_TEXT)))
    EndDialog(IDOK);
}
