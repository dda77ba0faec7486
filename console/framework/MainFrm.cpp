/*
 * Runs the console's main window: it builds the splitter, bars and menu, and turns commands,
 * timers, card input and network messages into calls to the frame host and its managers. A session
 * starts in OnLogon, which loads the data, fills the tree and starts the room timer; EndSession
 * stops the timers and closes the readers. Card numbers from the keyboard, the serial port and the
 * card library all pass through the card input field into OnCardInput. Menu and button states are
 * worked out on update from the login state, the current node and the command table.
 */
#include "console/framework/MainFrm.h"

#include "COMMON/net/KelClient.h"
#include "COMMON/trace/Trace.h"
#include "console/core/CardDeskCall.h"
#include "console/core/CommandRules.h"
#include "console/core/FrameHost.h"
#include "console/core/ListRules.h"
#include "console/core/NodeKindTable.h"
#include "console/core/NodeKinds.h"
#include "console/core/ServerFacts.h"
#include "console/framework/CommandMenus.h"
#include "console/framework/CommonProp.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "platform/afx/CMenu.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

// A 2025 message whose window is gone still owns its records.
void FreeDroppedNotify(const MSG& msg) {
  if (msg.message == WM_NETNOTIFY)
    FreeNetNotify(msg.wParam, msg.lParam);
}

// Copies GBK bytes into a record field, cut at a character boundary.
void CopyGbk(char* field, size_t size, const char* gbk, size_t max) {
  // The source may fill its whole array without a terminator, so the length is bounded by max. One
  // byte of the field stays free for the closing zero, and the memset clears whatever the copy
  // does not cover.
  const size_t len = strnlen(gbk, max);
  const size_t n = GbkCutLength(std::string_view(gbk, len), size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, gbk, n);
}

// The kind a read names (an ID card's "二代身份证"); a card of the IC kind names none.
std::string CardKindText(const ICFULLUSERINFO& info) {
  const std::string kind = GbkFieldToUtf8(info.CardPara);
  return kind.empty() ? "IC卡" : kind;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_MESSAGE(WM_NETNOTIFY, &CMainFrame::OnNetNotify)
ON_MESSAGE(WM_COMM_RXCHAR, &CMainFrame::OnSerialChar)
ON_COMMAND(IDOK, &CMainFrame::OnCardCommand)
ON_COMMAND(ID_LOGON, &CMainFrame::OnLogon)
ON_COMMAND(ID_LOGOUT, &CMainFrame::OnLogout)
ON_COMMAND(ID_VIEW_REFRESH, &CMainFrame::OnRefresh)
ON_COMMAND(ID_EDIT_DELETE, &CMainFrame::OnDelete)
ON_COMMAND(ID_PROPERTIES, &CMainFrame::OnProperties)
ON_COMMAND(ID_GO_UP, &CMainFrame::OnGoUp)
ON_COMMAND(ID_GO_BACK, &CMainFrame::OnGoBack)
ON_COMMAND(ID_GO_FORWARD, &CMainFrame::OnGoForward)
ON_COMMAND(ID_FIND_DROPDOWN, &CMainFrame::OnFindButton)
ON_COMMAND_RANGE(ID_VIEW_SYSTEMBAR, ID_VIEW_INFOBAR, &CMainFrame::OnToggleBar)
ON_COMMAND(ID_APP_EXIT, &CMainFrame::OnExit)
ON_NOTIFY(TBN_DROPDOWN, ID_BAR_MAIN, &CMainFrame::OnToolbarDropDown)
ON_CBN_SELCHANGE(IDC_WEEK_FROM, &CMainFrame::OnWeekFromChange)
ON_CBN_SELCHANGE(IDC_WEEK_TO, &CMainFrame::OnWeekChange)
ON_CBN_SELCHANGE(IDC_VIEW_MODE, &CMainFrame::OnWeekChange)
ON_CBN_SELCHANGE(IDC_TEACH_FILTER1, &CMainFrame::OnTeachFilter1Change)
ON_CBN_SELCHANGE(IDC_TEACH_FILTER2, &CMainFrame::OnTeachFilterChange)
ON_CBN_SELCHANGE(IDC_TEACH_FILTER3, &CMainFrame::OnTeachFilterChange)
ON_UPDATE_COMMAND_UI(ID_LOGON, &CMainFrame::OnUpdateLogon)
ON_UPDATE_COMMAND_UI(ID_LOGOUT, &CMainFrame::OnUpdateLogout)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SYSTEMBAR, ID_VIEW_INFOBAR, &CMainFrame::OnUpdateToggleBar)
ON_UPDATE_COMMAND_UI(ID_BACKUP_DATABASE, &CMainFrame::OnUpdateGated)
ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, &CMainFrame::OnUpdateGated)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, &CMainFrame::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_PROPERTIES, &CMainFrame::OnUpdateProperties)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  m_serialPort.ClosePort();
}

// The result is null when the pane does not hold a tree view, so callers test it before use;
// GetListView follows the same rule.
CRookManTreeView* CMainFrame::GetTreeView() const {
  return dynamic_cast<CRookManTreeView*>(m_wndSplitter.GetPane(0, 0));
}

CRookManListView* CMainFrame::GetListView() const {
  return dynamic_cast<CRookManListView*>(m_wndSplitter.GetPane(0, 1));
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.cx = 800;
  cs.cy = 540;
  return CFrameWnd::PreCreateWindow(cs);
}

// Runs inside CFrameWnd::OnCreate, so both views exist before the bars are made. The pane
// positions used here are the ones GetTreeView and GetListView ask for: the tree at column 0, 210
// pixels wide, and the list at column 1.
BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (!m_wndSplitter.CreateStatic(this, 1, 2))
    return FALSE;
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CRookManTreeView), CSize(210, 0), pContext) ||
      !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CRookManListView), CSize(0, 0), pContext))
    return FALSE;
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The resources must be registered before anything loads a toolbar, icon or menu by its id. A
  // return of -1 from any later step makes the creation of the window fail.
  RegisterFrameResources();
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
    return -1;
  AfxSetDroppedMessageHandler(&FreeDroppedNotify);
  // Pushes that replace each other keep only the last while they wait.
  AfxSetPostMergeKey(WM_NETNOTIFY, &NetNotifyMergeKey);
  const DWORD barStyle =
      WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  const COLORREF mask = RGB(0xC0, 0xC0, 0xC0);

  // The main toolbar, its find button a drop-down.
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), ID_BAR_MAIN) ||
      !m_wndToolBar.LoadToolBar(IDR_MAIN_TOOLBAR))
    return -1;
  // Each button image is 30 pixels wide, and the grey of the mask is drawn as transparent. The
  // image lists are members because the toolbar only refers to them and does not keep a copy.
  m_ilMain.Create(IDB_MAIN_TOOLBAR, 30, 1, mask);
  m_ilMainHot.Create(IDB_MAIN_TOOLBAR_HOT, 30, 1, mask);
  m_wndToolBar.GetToolBarCtrl().SetImageList(&m_ilMain);
  m_wndToolBar.GetToolBarCtrl().SetHotImageList(&m_ilMainHot);
  // With this extended style the arrow is a part of its own: pressing it sends TBN_DROPDOWN, while
  // pressing the rest of the button sends the plain command.
  m_wndToolBar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  const int find = m_wndToolBar.CommandToIndex(ID_FIND_DROPDOWN);
  // The style is added to the one the button already has, so nothing set by LoadToolBar is lost.
  m_wndToolBar.SetButtonStyle(find, m_wndToolBar.GetButtonStyle(find) | TBSTYLE_DROPDOWN);
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);

  // The logon toolbar; logged off, the logout button is hidden.
  if (!m_wndLogonBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), ID_BAR_LOGON) ||
      !m_wndLogonBar.LoadToolBar(IDR_LOGON_TOOLBAR))
    return -1;
  m_ilLogon.Create(IDB_LOGON_TOOLBAR, 52, 1, mask);
  m_ilLogonHot.Create(IDB_LOGON_TOOLBAR_HOT, 52, 1, mask);
  m_wndLogonBar.GetToolBarCtrl().SetImageList(&m_ilLogon);
  m_wndLogonBar.GetToolBarCtrl().SetHotImageList(&m_ilLogonHot);
  m_wndLogonBar.GetToolBarCtrl().HideButton(ID_LOGOUT, TRUE);
  m_wndLogonBar.EnableDocking(CBRS_ALIGN_ANY);

  if (!m_wndInfoBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), ID_BAR_INFO) ||
      !m_wndInfoBar.LoadToolBar(IDR_INFO_TOOLBAR))
    return -1;
  m_ilInfo.Create(IDB_INFO_TOOLBAR, 30, 1, mask);
  m_ilInfoHot.Create(IDB_INFO_TOOLBAR_HOT, 30, 1, mask);
  m_wndInfoBar.GetToolBarCtrl().SetImageList(&m_ilInfo);
  m_wndInfoBar.GetToolBarCtrl().SetHotImageList(&m_ilInfoHot);
  m_wndInfoBar.EnableDocking(CBRS_ALIGN_ANY);

  // The status bar: the message pane and the administrator's pane with its icon.
  const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_ADMIN};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
    return -1;
  m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_ADMIN, SBPS_NORMAL, 120);
  m_ilStatus.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2);
  // The order matters: ShowAdministrator picks image 0 when logged in and image 1 when logged off.
  m_ilStatus.Add(AfxLoadIcon(IDR_MAINFRAME));
  m_ilStatus.Add(AfxLoadIcon(IDI_LOGGED_OFF));
  m_wndStatusBar.GetStatusBarCtrl().SetIcon(1, m_ilStatus.ExtractIcon(1));

  // The remark bar in a row of its own under the toolbars.
  if (!m_wndRemarkBar.Create(this, IDD_REMARK_BAR, CBRS_TOP, ID_BAR_REMARK))
    return -1;
  m_wndRemarkBar.DockTo(AFX_IDW_DOCKBAR_TOP, TRUE);
  // The combo boxes belong to the remark bar's dialog, so they can be subclassed only after the
  // bar has been created.
  m_cbWeekFrom.SubclassDlgItem(IDC_WEEK_FROM, this);
  m_cbWeekTo.SubclassDlgItem(IDC_WEEK_TO, this);
  m_cbTeachFilter1.SubclassDlgItem(IDC_TEACH_FILTER1, this);
  m_cbTeachFilter2.SubclassDlgItem(IDC_TEACH_FILTER2, this);
  m_cbTeachFilter3.SubclassDlgItem(IDC_TEACH_FILTER3, this);

  BuildMenu(FALSE);
  CenterWindow();
  return 0;
}

void CMainFrame::BuildMenu(BOOL bAfterLogon) {
  // The menu is built from scratch each time, because the deletions below cannot be undone on a
  // loaded menu. Registering the template again lets LoadMenu pick up the rows the command table
  // holds now.
  m_menu.DestroyMenu();
  // The frame's own items with the areas' rows at their order keys.
  AfxRegisterMenu(IDR_MAINFRAME, MainMenuTemplate(MainMenuItems(GetFrameHost()->GetCommandTable())));
  if (!m_menu.LoadMenu(IDR_MAINFRAME))
    return;
  m_menu.ModifyODMenu(nullptr, ID_LOGON, IDI_MENU_LOGON);
  m_menu.ModifyODMenu(nullptr, ID_LOGOUT, IDI_MENU_LOGOUT);
  m_menu.ModifyODMenu(nullptr, ID_MENU_HELP_TOPICS, IDI_MENU_HELP);
  if (bAfterLogon) {
    const ServerFacts f = ReadServerFacts();
    if (f.branch) {
      // An e-reading room's administrator has no second menu.
      if (f.kindPresent && f.kind == 2)
        m_menu.DeleteMenu(1, MF_BYPOSITION);
    } else {
      // Deleted from the right: taking out position 2 first would move the menu at position 3 down
      // to 2, and the second call would then miss it.
      m_menu.DeleteMenu(3, MF_BYPOSITION);
      m_menu.DeleteMenu(2, MF_BYPOSITION);
    }
  }
  ::SetMenu(GetSafeHwnd(), m_menu.GetSafeHmenu());
  ::DrawMenuBar(GetSafeHwnd());
}

void CMainFrame::ActivateFrame(int nCmdShow) {
  CFrameWnd::ActivateFrame(nCmdShow);
  BringWindowToTop();
  // The logon comes 100 ms after the window first shows.
  if (!m_bActivated) {
    // Frames are activated again later, for example when restored; the flag keeps those calls from
    // starting another logon.
    m_bActivated = TRUE;
    SetTimer(kTimerFirstLogon, 100);
  }
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  // Enter in the card field is caught before the accelerators and the normal dispatch see it.
  // Returning TRUE ends the handling of the key, so one press gives one card input.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    CWnd* input = GetDlgItem(IDC_CARD_INPUT);
    if (input && CWnd::GetFocus() == input) {
      OnCardInput();
      return TRUE;
    }
  }
  if (AfxTranslateAccelerator(this, IDR_MAINFRAME, pMsg))
    return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

// ---- timers ----

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  CFrameHost* host = GetFrameHost();
  switch (nIDEvent) {
    case kTimerFirstLogon:
      // Windows timers repeat, and the send below does not return until the logon is done. Were
      // the timer still running, a message loop inside the logon could deliver further ticks and
      // start it again.
      KillTimer(kTimerFirstLogon);
      SendMessage(WM_COMMAND, ID_LOGON, 0);
      return;
    case kTimerReconnect:
      // A tick that was on its way when the administrator logged out.
      if (!host->IsLoggedIn()) {
        KillTimer(kTimerReconnect);
        m_nReconnectFailures = 0;
        return;
      }
      // Four failed attempts raise the count from 0 to 4, and the fifth tick gives up without
      // trying. The timer is stopped before the message box, whose own message loop would
      // otherwise let more ticks in and open more boxes.
      if (m_nReconnectFailures == 4) {
        KillTimer(kTimerReconnect);
        AfxMessageBox("与服务器断开连接，请检查网络", MB_OK | MB_ICONINFORMATION);
        host->Logout();
        m_nReconnectFailures = 0;
        return;
      }
      // A success ends the series and clears the count, so the next lost connection again gets its
      // full four attempts.
      if (host->Reconnect()) {
        KillTimer(kTimerReconnect);
        m_nReconnectFailures = 0;
      } else {
        ++m_nReconnectFailures;
      }
      return;
    case kTimerRoomRefresh:
      // The timer is stopped during the reload, so a slow server cannot make reloads pile up. It
      // is set again only at the end; returning early when logged out therefore ends the series
      // until the next logon.
      KillTimer(kTimerRoomRefresh);
      if (!host->IsLoggedIn())
        return;
      CallManager(MgrOp::MachineReloadRooms, GetListView());
      // Counted from the end of the reload.
      SetTimer(kTimerRoomRefresh, 5000);
      PollCard();
      return;
    default:
      // The card timer arrives here, as does any other timer id without a case of its own.
      PollCard();
      return;
  }
}

void CMainFrame::PollCard() {
  // Only a started reader of the card library is polled, and never while the
  // card of the last poll is still being handled.
  if (m_bBusy || !m_bReaderStarted)
    return;
  // Handling a card can open message boxes that pump messages, so the card timer is stopped first
  // to keep its own ticks from starting another read meanwhile.
  KillTimer(kTimerCardPoll);
  // OnCardInput takes the name, class and address of a card without an account from this record,
  // so nothing of the previous card may be left in it.
  std::memset(&m_CardInfo, 0, sizeof(m_CardInfo));
  TRACE("Start m_ICCard.ReadFullInfoFromCard(&m_CardInfo,sizeof(ICFULLUSERINFO))");
  const BOOL read = m_pCard->ReadFullInfoFromCard(&m_CardInfo, sizeof(ICFULLUSERINFO));
  // The number may fill its field without a terminator, so its length is bounded by the field's
  // size.
  const std::string cardNo(m_CardInfo.CardNo, strnlen(m_CardInfo.CardNo, sizeof(m_CardInfo.CardNo)));
  if (!read) {
    // After a failed read the same card counts as new again. Lifting a card off the reader and
    // putting it back is thus a second swipe, provided a poll in between found nothing.
    m_lastCardNo.clear();
  } else {
    // Only the kind of card: the number of a resident ID card is the holder's
    // ID number, and the card library keeps holder data out of the logs.
    TRACE("读到卡片,类型:%s", CardKindText(m_CardInfo).c_str());
    TRACE("End m_ICCard.ReadFullInfoFromCard(&m_CardInfo,sizeof(ICFULLUSERINFO))");
    if (m_pCard->HaveLastFailed(cardNo.c_str())) {
      m_pCard->ProcessLastFailed(cardNo.c_str());
      m_pCard->ClearLastFailed(cardNo.c_str());
      // The next tick of timer 2 polls again.
      return;
    }
    // A card left lying on the reader is read again every 200 ms; while its number equals the last
    // one it is not handled a second time.
    if (GbkCompareNoCase(cardNo, m_lastCardNo) == 0) {
      SetTimer(kTimerCardPoll, 200);
      return;
    }
    m_lastCardNo = cardNo;
    // The number goes through the input field, because OnCardInput takes its text from there;
    // typed, serial and library cards so share one path.
    SetDlgItemText(IDC_CARD_INPUT, GbkToUtf8(cardNo));
    OnCardInput();
    m_bBusy = TRUE;
    m_pCard->CardOpOver();
  }
  TRACE("end ReadCard");
  m_bBusy = FALSE;
  SetTimer(kTimerCardPoll, 200);
}

// ---- network events ----

LRESULT CMainFrame::OnNetNotify(WPARAM wParam, LPARAM lParam) {
  const auto* link = reinterpret_cast<const NETLINKHEADER*>(wParam);
  const auto* reply = reinterpret_cast<const NETREPLY*>(lParam);
  if (link && reply) {
    // The notification borrows from the message: data points into the reply and is not copied. It
    // holds only until FreeNetNotify below, so whoever handles it must copy what is to be kept.
    NETNOTIFY notify{};
    notify.socket = link->socket;
    notify.code = reply->code;
    notify.requestId = link->requestId;
    notify.replyWanted = link->replyWanted;
    notify.length = reply->length;
    notify.data = reply->data;
    GetFrameHost()->RouteNotification(&notify);
  }
  // Both records are released here even when one of them is null and nothing was routed. This
  // handler owns them once the message arrives; FreeDroppedNotify does the same for messages that
  // never reach it.
  FreeNetNotify(wParam, lParam);
  return 1;
}

// ---- the card desk ----

LRESULT CMainFrame::OnSerialChar(WPARAM wParam, LPARAM lParam) {
  // Characters count only from the port that StartCardReader opened. Port number 0 stands for no
  // open port, so it is refused even if a message carries it.
  if (static_cast<UINT>(lParam) != m_nSerialPort || m_nSerialPort == 0)
    return 0;
  const char c = static_cast<char>(wParam);
  if (c == 13 || c == 10) {
    // Either line end closes a number, and an empty buffer is skipped. For "123" followed by CR
    // and LF, the CR submits 123 and the LF finds the buffer empty, so the card is handled once.
    if (!m_serialBuffer.empty()) {
      SetDlgItemText(IDC_CARD_INPUT, m_serialBuffer);
      // Cleared before OnCardInput, which may open a dialog; characters arriving meanwhile then
      // start a new number instead of extending this one.
      m_serialBuffer.clear();
      OnCardInput();
    }
    return 0;
  }
  m_serialBuffer += c;
  return 0;
}

void CMainFrame::OnCardCommand() {
  OnCardInput();
}

void CMainFrame::OnCardInput() {
  CFrameHost* host = GetFrameHost();
  TRACE("START  OnCard()");
  const std::string text = GetDlgItemText(IDC_CARD_INPUT);
  if (!text.empty()) {
    USERACCOUNT account{};
    CARDUSER card{};
    // The lookup holds pointers to the two local records. What is written to card further down is
    // therefore also what UserOpenCardLogin sees, and the records are valid only until this method
    // returns.
    CardDeskLookup lookup;
    lookup.cardNo = text;
    lookup.account = &account;
    lookup.card = &card;
    if (CallManager(MgrOp::UserGetUserByCardNo, GetListView(), 0, 0, &lookup)) {
      // The swipe record begins with the account's core.
      std::memcpy(&card, &account, USERACCOUNT::kCoreSize);
    } else {
      // Without an account the text is treated as a resident ID number: it fills the logon name,
      // card number and ID number, and the birth date and sex are derived from it. The remaining
      // fields come from the last library read in m_CardInfo.
      CopyToGbkField(card.cardKind, "二代身份证");
      card.birthday = BirthDateOfIdNumber(text);
      card.sex = SexOfIdNumber(text);
      CopyToGbkField(card.logonName, text);
      CopyToGbkField(card.cardNo, text);
      CopyToGbkField(card.idNumber, text);
      CopyGbk(card.trueName, sizeof(card.trueName), m_CardInfo.TrueName, sizeof(m_CardInfo.TrueName));
      CopyGbk(card.className, sizeof(card.className), m_CardInfo.ClassName, sizeof(m_CardInfo.ClassName));
      CopyGbk(card.groupName, sizeof(card.groupName), m_CardInfo.GroupName, sizeof(m_CardInfo.GroupName));
      CopyGbk(card.address, sizeof(card.address), m_CardInfo.ExtInfo, sizeof(m_CardInfo.ExtInfo));
    }
    // With the setting at 1 the swipe is sent as a card terminal login and its outcome is shown as
    // a message. Any other value, including the default 0, opens the card login for the record
    // instead.
    if (host->ReadIniInt("OPTION", "认证模式", 0) == 1) {
      MgrCall call;
      call.op = MgrOp::CardTermSwipeLogin;
      call.view = GetListView();
      call.SetData(&card);
      if (host->CallManager(call)) {
        // The result and message are read from the same record that was passed in, so card must
        // stay alive across the call. An empty text means there is nothing to tell the user.
        const std::string shown = SwipeLoginMessage(call.answer == 0, card.result, GbkFieldToUtf8(card.message),
                                                    host->ReadIniInt("OPTION", "刷卡模式", 0));
        if (!shown.empty())
          AfxMessageBox(shown, MB_OK | MB_ICONINFORMATION);
      }
    } else {
      CallManager(MgrOp::UserOpenCardLogin, GetListView(), 0, 0, &lookup);
    }
  }
  TRACE("END  OnCard()");
  // Done for empty input as well, so the next card starts in an empty field that has the keyboard
  // focus.
  SetDlgItemText(IDC_CARD_INPUT, "");
  if (CWnd* input = GetDlgItem(IDC_CARD_INPUT))
    input->SetFocus();
}

BOOL CMainFrame::EnterSwipeMode() {
  m_bSwipeMode = TRUE;
  if (!CallManager(MgrOp::CardDeskRegister, GetListView())) {
    AfxMessageBox("请先配置管理端刷卡，检查本机机器名是否已配置", MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  StartCardReader();
  // With a plain serial reader these ticks read nothing, because PollCard returns at once while
  // m_bReaderStarted is false; such a reader delivers its cards through OnSerialChar.
  SetTimer(kTimerCardPoll, 200);
  if (CWnd* caption = GetDlgItem(IDC_CAPTION_TEXT))
    caption->ShowWindow(SW_HIDE);
  for (int id : {IDC_CARD_LABEL, IDC_CARD_INPUT}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(SW_SHOW);
  }
  if (CWnd* input = GetDlgItem(IDC_CARD_INPUT))
    input->SetFocus();
  return TRUE;
}

void CMainFrame::EndSession() {
  // Stopping a timer does not take back a tick that is already queued. The flags reset below cover
  // that case: a late card tick finds m_bReaderStarted false and returns.
  KillTimer(kTimerReconnect);
  KillTimer(kTimerRoomRefresh);
  KillTimer(kTimerCardPoll);
  m_nReconnectFailures = 0;
  // The card desk ends with the session; its reader is closed so that the next
  // desk can open the port again.
  if (m_bReaderStarted)
    m_pCard->Exit();
  m_bReaderStarted = FALSE;
  m_serialPort.ClosePort();
  // Characters the port posted before it closed may still arrive; with the number at 0
  // OnSerialChar drops them, so they cannot end up in the next session's first card.
  m_nSerialPort = 0;
  m_serialBuffer.clear();
  m_lastCardNo.clear();
  m_bBusy = FALSE;
  m_bSwipeMode = FALSE;
  // The card label and field give way to the caption, the reverse of what EnterSwipeMode does.
  SetDlgItemText(IDC_CARD_INPUT, "");
  for (int id : {IDC_CARD_LABEL, IDC_CARD_INPUT}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(SW_HIDE);
  }
  if (CWnd* caption = GetDlgItem(IDC_CAPTION_TEXT))
    caption->ShowWindow(SW_SHOW);
}

void CMainFrame::StartCardReader() {
  CFrameHost* host = GetFrameHost();
  const int port = host->ReadIniInt("SCPORT", "PORT", 0);
  const int special = host->ReadIniInt("SCPORT", "SPECIALCARD", 0);
  m_bUseCardMoney = host->ReadIniInt("OPTION", "USECARDMONEY", 0) != 0;
  // There are two ways to read cards. A nonzero SPECIALCARD uses the card library, which PollCard
  // has to ask; otherwise PORT names a serial port that sends characters by itself, and a port of
  // 0 means there is no reader.
  if (special) {
    if (!m_pCard->Initialize(GetSafeHwnd(), port)) {
      char text[128];
      std::snprintf(text, sizeof(text), "初始化失败,端口:%d,请检查是否正确连接了刷卡机", port);
      AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    m_bReaderStarted = TRUE;
    SetTimer(kTimerCardPoll, 200);
    return;
  }
  if (port == 0)
    return;
  const int baud = host->ReadIniInt("SCPORT", "BAUD", 9600);
  // The line runs with no parity, eight data bits and one stop bit, at 9600 baud unless the
  // settings name another rate.
  if (!m_serialPort.InitPort(this, static_cast<UINT>(port), static_cast<UINT>(baud), 'N', 8, 1, EV_RXCHAR | EV_RXFLAG,
                             512) ||
      !m_serialPort.StartMonitoring()) {
    char text[160];
    std::snprintf(text, sizeof(text), "COM%d 没有发现，或被其它设备占用,该端口的刷卡数据不能接收", port);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Recorded only once monitoring has started, since a nonzero number is what makes OnSerialChar
  // accept characters.
  m_nSerialPort = static_cast<UINT>(port);
}

// ---- commands ----

void CMainFrame::OnLogon() {
  CFrameHost* host = GetFrameHost();
  const std::string server = host->ReadIniString("SERVER", "IP", "192.168.0.1", 64);
  const std::string latest = host->ReadIniString("COMMON", "LatestUser", "", 16);
  if (!host->RunLogonDialog(server, latest))
    return;
  // Repaints what the dialog covered now, because the load that follows keeps the window from
  // painting for a while.
  UpdateWindow();
  ShowAdministrator(host->GetAdminText());
  SetWindowText(host->GetSystemTitle());
  host->ShowWaitWindow("正在从服务器读取数据...");
  const BOOL loaded = host->LoadAfterLogon();
  // Hidden before the result is tested, so the wait window does not stay behind the error message.
  host->HideWaitWindow();
  if (!loaded) {
    AfxMessageBox("无法从服务器获取数据,请检查服务器数据!", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // These steps need the loaded data: ShowLogonButtons also fills the tree, and BuildMenu reads
  // the server facts to decide which menus stay.
  ShowLogonButtons(TRUE);
  BuildMenu(TRUE);
  // This starts the series that OnTimer keeps going by setting the timer again after each reload.
  SetTimer(kTimerRoomRefresh, 5000);
}

void CMainFrame::OnLogout() {
  GetFrameHost()->Logout();
}

void CMainFrame::OnClose() {
  // The logout has to come first, because the base class goes on to destroy the window and its
  // views.
  if (GetFrameHost()->IsLoggedIn())
    GetFrameHost()->Logout();
  CFrameWnd::OnClose();
}

void CMainFrame::OnExit() {
  // Posted rather than sent, so the menu command finishes before the window begins to close.
  PostMessage(WM_CLOSE);
}

void CMainFrame::OnRefresh() {
  if (!GetFrameHost()->IsLoggedIn())
    return;
  CRookManListView* list = GetListView();
  TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
  if (!node)
    return;
  const CNodeKindTable* kinds = GetFrameHost()->GetNodeKindTable();
  // MgrOp::End stands for "no reload": a node kind without one, or a missing table, makes the
  // command do nothing.
  const MgrOp op = kinds ? kinds->ReloadOf(node->NodeKind) : MgrOp::End;
  if (op != MgrOp::End)
    CallManager(op, list);
}

void CMainFrame::OnDelete() {
  if (!GetFrameHost()->IsLoggedIn())
    return;
  if (CRookManListView* list = GetListView())
    list->DeleteSelected();
}

void CMainFrame::OnProperties() {
  if (!GetFrameHost()->IsLoggedIn())
    return;
  CRookManListView* list = GetListView();
  TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
  if (!node)
    return;
  // The same kind of node can be a folder in the tree or a row in the list, and the two may have
  // different properties; the origin tells them apart.
  const bool folder = node->Origin == NODE_ORIGIN_TREE;
  // Kind 0 is the frame's own: the about box on its folder, the general page of a row.
  if (node->NodeKind == 0) {
    if (folder) {
      SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    } else {
      CListCtrl& l = list->GetListCtrl();
      // The page describes a single row, so nothing opens for none or several. The row's image is
      // the only clue to its kind here, and a negative result means the image belongs to no kind.
      if (l.GetSelectedCount() == 1) {
        const int row = l.GetNextItem(-1, LVNI_SELECTED);
        LVITEM it{};
        it.mask = LVIF_IMAGE;
        it.iItem = row;
        l.GetItem(&it);
        const int kind = NodeKindOfImage(it.iImage);
        if (kind >= 0)
          ShowGeneralPage(it.iImage, l.GetItemText(row, 0), kind);
      }
    }
    return;
  }
  const CNodeKindTable* kinds = GetFrameHost()->GetNodeKindTable();
  const NodeProperties what = kinds ? kinds->PropertiesOf(node->NodeKind, folder) : NodeProperties{};
  switch (what.kind) {
    case NodeProperties::Kind::GeneralPage:
      ShowGeneralPage(node->Image, GbkFieldToUtf8(node->Name), node->NodeKind);
      break;
    case NodeProperties::Kind::Operation:
      CallManager(what.op, list);
      break;
    case NodeProperties::Kind::None:
      break;
  }
}

void CMainFrame::OnUpdateDelete(CCmdUI* pCmdUI) {
  CFrameHost* host = GetFrameHost();
  CRookManListView* list = GetListView();
  TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
  // The command stays disabled unless each step succeeds: a login, a current node, a delete
  // command for its kind and a row for that command. The row's rule then has the last word.
  BOOL enable = FALSE;
  if (host->IsLoggedIn() && node) {
    // The delete command of the node's kind, by its row: its right and selection.
    const UINT command = DeleteCommandOf(node->NodeKind, node->Origin);
    const CCommandTable* table = host->GetCommandTable();
    const CommandRow* row = table && command ? table->Find(command) : nullptr;
    if (row) {
      CRookManagerDoc* doc = list->GetDocument();
      // Without a document the rule is tested against an empty context, so the row alone decides
      // what that allows.
      const CommandContext ctx = doc ? doc->CommandContextFor(nullptr) : CommandContext{};
      enable = CCommandTable::Enabled(*row, ctx, HostRightQuery()) ? TRUE : FALSE;
    }
  }
  pCmdUI->Enable(enable);
}

void CMainFrame::OnUpdateProperties(CCmdUI* pCmdUI) {
  CFrameHost* host = GetFrameHost();
  CRookManListView* list = GetListView();
  TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
  const bool folder = node && node->Origin == NODE_ORIGIN_TREE;
  bool enable = host->IsLoggedIn() && node && HasPropertiesOf(node->NodeKind, folder);
  // The sheet is the one a command row opens: that row's right and selection.
  const UINT command = enable ? PropertiesCommandOf(node->NodeKind, folder) : 0;
  const CCommandTable* table = host->GetCommandTable();
  if (const CommandRow* row = table && command ? table->Find(command) : nullptr) {
    CRookManagerDoc* doc = list->GetDocument();
    const CommandContext ctx = doc ? doc->CommandContextFor(nullptr) : CommandContext{};
    enable = CCommandTable::Enabled(*row, ctx, HostRightQuery());
  }
  pCmdUI->Enable(enable ? TRUE : FALSE);
}

void CMainFrame::OnGoUp() {
  if (CRookManTreeView* tree = GetTreeView())
    tree->SelectParentNode();
}

void CMainFrame::NoteTreeSelection(HTREEITEM hItem) {
  // Moves made by Back and Forward also change the tree's selection; without this test they would
  // be recorded as new visits.
  if (m_bHistoryMove)
    return;
  // New visits go to the end, whatever the current position. With A, B, C and the position back on
  // B, choosing D gives A, B, C, D, and Back then leads to C.
  m_history.push_back(hItem);
  m_nHistory = static_cast<int>(m_history.size()) - 1;
}

void CMainFrame::MoveInHistory(int index) {
  CRookManTreeView* tree = GetTreeView();
  if (!tree || index < 0 || index >= static_cast<int>(m_history.size()))
    return;
  m_nHistory = index;
  // The flag is up just around SelectItem, so that the selection change it causes is not added by
  // NoteTreeSelection. The index is set beforehand and already names the new place.
  m_bHistoryMove = TRUE;
  tree->GetTreeCtrl().SelectItem(m_history[static_cast<size_t>(index)]);
  m_bHistoryMove = FALSE;
}

void CMainFrame::OnGoBack() {
  if (m_nHistory > 0)
    MoveInHistory(m_nHistory - 1);
}

void CMainFrame::OnGoForward() {
  if (m_nHistory + 1 < static_cast<int>(m_history.size()))
    MoveInHistory(m_nHistory + 1);
}

void CMainFrame::ClearHistory() {
  // The entries are handles of tree items and mean nothing once those items are deleted, so the
  // history must be emptied along with the tree. At -1 with no entries both Back and Forward do
  // nothing.
  m_history.clear();
  m_nHistory = -1;
}

void CMainFrame::OnFindButton() {
  if (!GetFrameHost()->IsLoggedIn())
    return;
  if (CRookManTreeView* tree = GetTreeView())
    tree->SendMessage(WM_COMMAND, ID_FIND_USER, 0);
}

void CMainFrame::OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = TBDDRET_DEFAULT;
  auto* nm = reinterpret_cast<NMTOOLBAR*>(pNMHDR);
  if (nm->iItem != static_cast<int>(ID_FIND_DROPDOWN) || !GetFrameHost()->IsLoggedIn())
    return;
  // The menu is loaded on first use and kept, so its icon is assigned just once.
  if (!m_findMenu.GetSafeHmenu()) {
    m_findMenu.LoadMenu(IDR_FIND_MENU);
    m_findMenu.ModifyODMenu(nullptr, ID_FIND_USER, IDI_FIND);
  }
  CMenu* popup = m_findMenu.GetSubMenu(0);
  if (!popup)
    return;
  // The menu opens under the button's lower left corner. The notification gives that point
  // relative to the toolbar, while TrackPopupMenu expects screen co-ordinates.
  POINT p{nm->rcButton.left, nm->rcButton.bottom};
  m_wndToolBar.ClientToScreen(&p);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, p.y, this);
}

CToolBar* CMainFrame::BarOf(UINT nID) {
  switch (nID) {
    case ID_VIEW_SYSTEMBAR:
      return &m_wndLogonBar;
    case ID_VIEW_COMMONBAR:
      return &m_wndToolBar;
    case ID_VIEW_INFOBAR:
      return &m_wndInfoBar;
    default:
      // The message map passes a whole range of ids, so an id inside it that names no bar gets
      // null, and both callers test for that.
      return nullptr;
  }
}

void CMainFrame::OnToggleBar(UINT nID) {
  if (CToolBar* bar = BarOf(nID))
    AfxShowControlBar(bar, !bar->IsVisible());
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI) {
  CToolBar* bar = BarOf(pCmdUI->m_nID);
  pCmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnUpdateLogon(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!GetFrameHost()->IsLoggedIn());
}

void CMainFrame::OnUpdateLogout(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetFrameHost()->IsLoggedIn());
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The main menu's area entries are the frame's to update: the gated rules
  // with their mode conditions and variants, and the rows' own rules.
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    // Handled here before the usual routing, which would offer the entry to the active view first
    // and disable it if no handler were found.
    const CCommandTable* table = GetFrameHost()->GetCommandTable();
    const CommandRow* row = table ? table->Find(nID) : nullptr;
    if (IsGatedCommand(nID) || nID == 35408 || (row && !row->mainMenu.empty())) {
      OnUpdateGated(static_cast<CCmdUI*>(pExtra));
      return TRUE;
    }
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnUpdateGated(CCmdUI* pCmdUI) {
  CFrameHost* host = GetFrameHost();
  const UINT id = pCmdUI->m_nID;
  // Three levels decide. The about box is available at any time, everything else is disabled while
  // logged off, and after logon the gate is tested first and the command's row second.
  BOOL enable = FALSE;
  if (id == ID_APP_ABOUT) {
    enable = TRUE;
  } else if (host->IsLoggedIn()) {
    const DWORD m = host->GetSystemModeWord();
    auto right = [host](int group, int bit) { return host->CheckRight(0, group, bit) != FALSE; };
    // Backing up and initialising the database need the whole right; the
    // gated entries their own rows; the other entries only their command's row.
    enable =
        (IsGatedCommand(id) || id == ID_BACKUP_DATABASE || id == 35408) ? IsGatedCommandEnabled(id, m, right) : TRUE;
    const CCommandTable* table = host->GetCommandTable();
    // The row is asked only when the gate has agreed, so it can take an entry away but never bring
    // one back.
    if (const CommandRow* row = table ? table->Find(id) : nullptr; row && enable) {
      CRookManagerDoc* doc = GetListView() ? GetListView()->GetDocument() : nullptr;
      const CommandContext ctx = doc ? doc->CommandContextFor(nullptr) : CommandContext{};
      enable = CCommandTable::Enabled(*row, ctx, HostRightQuery()) ? TRUE : FALSE;
    }
  }
  pCmdUI->Enable(enable);
  // The menu variant of the administrator's flag word.
  if (auto* menuUI = dynamic_cast<CMenuCmdUI*>(pCmdUI); menuUI && menuUI->m_pMenu) {
    if (host->GetAdminOptionWord() & 0x10000) {
      menuUI->m_pMenu->DeleteMenu(32926, MF_BYCOMMAND);
      menuUI->m_pMenu->DeleteMenu(32990, MF_BYCOMMAND);
    } else {
      menuUI->m_pMenu->DeleteMenu(33009, MF_BYCOMMAND);
      menuUI->m_pMenu->DeleteMenu(33010, MF_BYCOMMAND);
    }
  }
}

// ---- the remark bar ----

void CMainFrame::ShowRemarkGroup(std::initializer_list<int> ids) {
  // Goes through the full set of controls and hides those not in ids, so a caller names just what
  // should be seen. A control added to the bar must be entered here too, or it keeps its state
  // when the group changes.
  for (int id : {IDC_CAPTION_TEXT, IDC_WEEK_FROM, IDC_WEEK_TO_LABEL, IDC_WEEK_TO, IDC_VIEW_MODE, IDC_TEACH_FILTER1,
                 IDC_TEACH_FILTER2, IDC_TEACH_FILTER3, IDC_CARD_LABEL, IDC_CARD_INPUT}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(std::find(ids.begin(), ids.end(), id) != ids.end() ? SW_SHOW : SW_HIDE);
  }
}

void CMainFrame::SetCaptionText(const std::string& text) {
  // In swipe mode the card field must survive a change of caption, or the desk would lose its
  // input while the administrator moves through the tree.
  if (m_bSwipeMode)
    ShowRemarkGroup({IDC_CAPTION_TEXT, IDC_CARD_LABEL, IDC_CARD_INPUT});
  else
    ShowRemarkGroup({IDC_CAPTION_TEXT});
  SetDlgItemText(IDC_CAPTION_TEXT, text);
}

void CMainFrame::ShowAdministrator(const std::string& name) {
  m_wndStatusBar.SetPaneText(1, name.c_str());
  // The icon follows the login state and not the name, so the host's state must be up to date
  // before this is called.
  const bool on = GetFrameHost()->IsLoggedIn() != FALSE;
  m_wndStatusBar.GetStatusBarCtrl().SetIcon(1, m_ilStatus.ExtractIcon(on ? 0 : 1));
}

void CMainFrame::ShowLogonButtons(BOOL bLoggedOn) {
  m_wndLogonBar.GetToolBarCtrl().HideButton(ID_LOGON, bLoggedOn);
  m_wndLogonBar.GetToolBarCtrl().HideButton(ID_LOGOUT, !bLoggedOn);
  CRookManTreeView* tree = GetTreeView();
  if (bLoggedOn) {
    // Logging on loads the tree from the server's data; logging off only tells the views to update
    // themselves.
    if (tree)
      tree->LoadTree();
  } else if (tree && tree->GetDocument()) {
    tree->GetDocument()->UpdateAllViews(nullptr);
  }
}

void CMainFrame::ReadWeekSelector(int& weekFrom, int& weekTo, int& viewMode) {
  // Reading the selection also brings its controls into view. A missing box or one without a
  // selection gives -1.
  ShowRemarkGroup({IDC_WEEK_FROM, IDC_WEEK_TO_LABEL, IDC_WEEK_TO, IDC_VIEW_MODE});
  auto sel = [this](int id) {
    auto* c = dynamic_cast<CComboBox*>(GetDlgItem(id));
    return c ? c->GetCurSel() : -1;
  };
  weekFrom = sel(IDC_WEEK_FROM);
  weekTo = sel(IDC_WEEK_TO);
  viewMode = sel(IDC_VIEW_MODE);
  // The caller receives 2 once, and the box then goes back to its first entry, so the next reading
  // gives 0. SetCurSel sends no change message, so this does not start another round.
  if (viewMode == 2) {
    if (auto* c = dynamic_cast<CComboBox*>(GetDlgItem(IDC_VIEW_MODE)))
      c->SetCurSel(0);
  }
}

void CMainFrame::ReadTeachClassFilter(int& a, int& b, int& c) {
  // As with the week selector, reading the filters also shows them and hides the rest of the bar.
  ShowRemarkGroup({IDC_TEACH_FILTER1, IDC_TEACH_FILTER2, IDC_TEACH_FILTER3});
  // The item data of the selections (the term key, the teacher and course ids); 0 without one.
  auto sel = [this](int id) {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    const int index = combo ? combo->GetCurSel() : -1;
    return index >= 0 ? static_cast<int>(combo->GetItemData(index)) : 0;
  };
  a = sel(IDC_TEACH_FILTER1);
  b = sel(IDC_TEACH_FILTER2);
  c = sel(IDC_TEACH_FILTER3);
}

void CMainFrame::InstallOwnerDrawnMenu() {
  // FALSE leaves out the deletions that depend on the server, which gives the full menu as it is
  // before a logon.
  BuildMenu(FALSE);
}

void CMainFrame::OnWeekFromChange() {
  auto* from = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WEEK_FROM));
  auto* to = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WEEK_TO));
  // A new first week pulls the last week along, so the range starts as one week. Setting the box
  // from code sends no change message, hence the direct call below.
  if (from && to)
    to->SetCurSel(from->GetCurSel());
  OnWeekChange();
}

void CMainFrame::OnWeekChange() {
  CallManager(MgrOp::PrecontractShowSelectedWeek, GetListView());
}

void CMainFrame::OnTeachFilter1Change() {
  // A new first filter reloads the classes, whereas the other two filters only have them shown
  // again.
  CallManager(MgrOp::UserReloadTeachClasses, GetListView());
}

void CMainFrame::OnTeachFilterChange() {
  CallManager(MgrOp::UserShowTeachClasses, GetListView());
}
