#pragma once
// The console's main window: menu, three toolbars, the remark bar, the status
// bar and the tree/list splitter. It issues the logon once it first shows,
// drives the reconnect (1), room refresh (2) and card-reader (3) timers, turns
// every network event of the request channel (message 2025) into a NETNOTIFY
// for the application's router, takes the characters of a serial card reader
// and gates menu entries by the administrator's rights and the modes.

#include "COMMON/records/UserRecords.h"
#include "KelICCard/ICCard.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameServices.h"
#include "console/framework/KelComboBox.h"
#include "platform/afx/Afx.h"
#include "platform/afx/BCMenu.h"
#include "platform/afx/CDialogBar.h"
#include "platform/afx/CSerialPort.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CToolBar.h"
#include "platform/afx/CTreeCtrl.h"

#include <string>
#include <vector>

class CRookManTreeView;
class CRookManListView;

// The timers of the main window.
inline constexpr UINT_PTR kTimerReconnect = 1;
inline constexpr UINT_PTR kTimerRoomRefresh = 2;
inline constexpr UINT_PTR kTimerCardPoll = 3;
inline constexpr UINT_PTR kTimerFirstLogon = 1000;

class CMainFrame : public CFrameWnd, public IMainFrameServices {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // ---- services for the application (IMainFrameServices) ----
  // Shows a text in the remark bar's caption (the selectors hide).
  void SetCaptionText(const std::string& text) override;
  // The administrator's name in the status bar.
  void ShowAdministrator(const std::string& name) override;
  // The logon/logout buttons of the state; logged on, the tree loads; logged
  // off, the views empty.
  void ShowLogonButtons(BOOL bLoggedOn) override;
  // The remark bar's week selector and teaching-class filters: shown, and their
  // selections (-1 for none); a view mode 2 is reset to 0 once read.
  void ReadWeekSelector(int& weekFrom, int& weekTo, int& viewMode) override;
  void ReadTeachClassFilter(int& a, int& b, int& c) override;
  void ClearHistory() override;
  // The console's card desk; FALSE when the console is no card terminal.
  BOOL EnterSwipeMode() override;
  // At logout: the reconnect, room-refresh and card-poll timers stop, the
  // reconnect count starts again and the card desk ends with its reader.
  void EndSession();
  // The owner-drawn menu 128 becomes the window's menu.
  void InstallOwnerDrawnMenu() override;

  // ---- for the views ----
  void NoteTreeSelection(HTREEITEM hItem) override;
  CRookManTreeView* GetTreeView() const;
  CRookManListView* GetListView() const;

  // ---- seams and state ----
  // The card reader the poll reads (the frame's own by default).
  void SetCardReader(CICCard* pCard) { m_pCard = pCard ? pCard : &m_ICCard; }
  int GetReconnectFailures() const { return m_nReconnectFailures; }
  BOOL IsSwipeMode() const { return m_bSwipeMode; }
  const std::vector<HTREEITEM>& GetHistory() const { return m_history; }
  int GetHistoryIndex() const { return m_nHistory; }
  CToolBar& GetMainToolBar() { return m_wndToolBar; }
  CToolBar& GetLogonToolBar() { return m_wndLogonBar; }
  CToolBar& GetInfoToolBar() { return m_wndInfoBar; }
  CStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CDialogBar& GetRemarkBar() { return m_wndRemarkBar; }
  BCMenu& GetFrameMenu() { return m_menu; }
  // The card poll of timer 3 (also run on each tick of timer 2).
  void PollCard();
  // The card-desk input (Enter or command 1 in the ID-number field).
  void OnCardInput();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnClose() override;

  LRESULT OnNetNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnSerialChar(WPARAM wParam, LPARAM lParam);
  void OnLogon();
  void OnLogout();
  void OnRefresh();
  void OnDelete();
  void OnProperties();
  void OnGoUp();
  void OnGoBack();
  void OnGoForward();
  void OnFindButton();
  void OnToggleBar(UINT nID);
  void OnExit();
  void OnCardCommand();
  void OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult);
  void OnWeekFromChange();
  void OnWeekChange();
  void OnTeachFilter1Change();
  void OnTeachFilterChange();
  void OnUpdateLogon(CCmdUI* pCmdUI);
  void OnUpdateLogout(CCmdUI* pCmdUI);
  void OnUpdateToggleBar(CCmdUI* pCmdUI);
  void OnUpdateGated(CCmdUI* pCmdUI);
  void OnUpdateDelete(CCmdUI* pCmdUI);
  void OnUpdateProperties(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildMenu(BOOL bAfterLogon);
  void StartCardReader();
  void MoveInHistory(int index);
  CToolBar* BarOf(UINT nID);
  void ShowRemarkGroup(std::initializer_list<int> ids);

  CSplitterWnd m_wndSplitter;
  CToolBar m_wndToolBar;
  CToolBar m_wndLogonBar;
  CToolBar m_wndInfoBar;
  CStatusBar m_wndStatusBar;
  CDialogBar m_wndRemarkBar;
  // The remark bar's selectors that complete typed text.
  CKelComboBox m_cbWeekFrom;
  CKelComboBox m_cbWeekTo;
  CKelComboBox m_cbTeachFilter1;
  CKelComboBox m_cbTeachFilter2;
  CKelComboBox m_cbTeachFilter3;
  CImageList m_ilMain;
  CImageList m_ilMainHot;
  CImageList m_ilLogon;
  CImageList m_ilLogonHot;
  CImageList m_ilInfo;
  CImageList m_ilInfoHot;
  CImageList m_ilStatus;
  BCMenu m_menu;
  BCMenu m_findMenu;

  CSerialPort m_serialPort;
  std::string m_serialBuffer;
  UINT m_nSerialPort = 0;
  CICCard m_ICCard;
  CICCard* m_pCard = &m_ICCard;
  ICFULLUSERINFO m_CardInfo{};
  std::string m_lastCardNo;
  BOOL m_bBusy = FALSE;
  BOOL m_bSwipeMode = FALSE;
  BOOL m_bReaderStarted = FALSE;
  BOOL m_bUseCardMoney = FALSE;
  BOOL m_bActivated = FALSE;
  int m_nReconnectFailures = 0;

  std::vector<HTREEITEM> m_history;
  int m_nHistory = -1;
  BOOL m_bHistoryMove = FALSE;
};
