#pragma once
// The main window under test: a recording host in place of the application
// (its state, rights, modes and the manager calls it received), and the frame,
// document and views made by the single-document template as at start-up, in a
// fresh program directory.

#include "console/core/CommandTable.h"
#include "console/core/FrameHost.h"
#include "console/core/NodeKindTable.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CMenu.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FakeHost : public CFrameHost {
 public:
  BOOL IsLoggedIn() override { return loggedIn; }
  std::string GetAdminText() override { return loggedIn ? admin : "未登录"; }
  std::string GetSystemTitle() override { return title; }
  std::string ReadIniString(const char* section, const char* key, const char* defaultText, int size) override;
  int ReadIniInt(const char* section, const char* key, int defaultValue) override;
  void ShowWaitWindow(const std::string& text) override { events.push_back("wait:" + text); }
  void HideWaitWindow() override { events.push_back("hide"); }
  int GetCurrentSiteId() override { return siteId; }
  BOOL GetSystemConfig(BYTE* buffer96) override;
  BOOL RunLogonDialog(const std::string& server, const std::string& latestUser) override;
  BOOL LoadAfterLogon() override;
  void Logout() override;
  BOOL Reconnect() override;
  BOOL RouteNotification(NETNOTIFY* notify) override;
  BOOL CheckRight(int objectId, int group, int right) override;
  DWORD GetAdminSecondWord() override { return secondWord; }
  DWORD GetAdminOptionWord() override { return optionWord; }
  DWORD GetSystemModeWord() override { return modeWord; }
  BOOL HasManager(RookManagerId id) override { return managers.count(id) ? TRUE : FALSE; }
  BOOL CallManager(MgrCall& call) override;
  // The mode dialog sets the copy's mode word to modeChoice and closes with OK;
  // with 0 it is cancelled.
  BOOL RunModeDialog(BYTE* config96, CWnd* parent) override;
  void ShowHelpPage(HelpPage page, CWnd*) override { helpPages.push_back(page); }
  const CCommandTable* GetCommandTable() override { return &commands; }
  const CNodeKindTable* GetNodeKindTable() override { return &nodeKinds; }

  // What the host answers.
  BOOL loggedIn = FALSE;
  std::string admin = "admin";
  std::string title = "演示机房";
  std::map<std::string, std::string> ini;  // "SECTION/KEY"
  bool allRights = false;
  std::set<std::pair<int, int>> rights;  // (group, bit)
  DWORD secondWord = 0;
  DWORD optionWord = 0;
  DWORD modeWord = 0;
  BYTE configByte8 = 0;
  int siteId = 7;
  // The own site: name (field 1), level (3) and kind (5) when set.
  bool siteKnown = false;
  std::string siteName;
  int siteLevel = -1;
  int siteKind = -1;
  BOOL logonAnswer = TRUE;
  BOOL loadAnswer = TRUE;
  std::deque<BOOL> reconnectAnswers;
  std::set<RookManagerId> managers;
  std::int32_t modeChoice = 0;
  // The command rows the frame builds its menus from (empty unless a test adds some).
  CCommandTable commands;
  CNodeKindTable nodeKinds;  // the areas' refresh and properties, as a test registers them
  // Answers a manager call before the recording (TRUE: taken).
  std::function<BOOL(MgrCall&)> onCall;

  // What the host saw.
  std::vector<std::string> events;
  struct Routed {
    std::int32_t socket;
    std::int32_t code;
    std::int32_t requestId;
    std::int32_t replyWanted;
    std::string data;
  };
  std::vector<Routed> routed;
  std::vector<MgrCall> calls;
  std::vector<std::pair<int, int>> rightsAsked;
  std::vector<std::int32_t> modeDialogs;  // the mode word each mode dialog opened with
  std::vector<HelpPage> helpPages;

  std::vector<MgrOp> Ops() const;
  // The calls of one operation.
  std::vector<MgrCall> CallsOf(MgrOp op) const;
};

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The logon as the frame runs it (timer 1000), with the host answering yes.
  void LogOn();
  void Pump();
  // Selects the first tree node with this text (searching the whole tree).
  HTREEITEM Find(const std::string& text) const;
  std::vector<std::string> ListColumn(int column) const;
  std::vector<std::string> Captions() const;

  TempDir m_dir;
  FakeHost host;
  std::unique_ptr<CWinApp> m_app;
  CSingleDocTemplate* tmpl = nullptr;
  CMainFrame* frame = nullptr;
  CRookManagerDoc* doc = nullptr;
  CRookManTreeView* tree = nullptr;
  CRookManListView* list = nullptr;
  std::unique_ptr<CAfxTestSeams> seams;
  // Popups tracked (their item ids, after preparation) and the answer to give.
  std::vector<std::vector<UINT>> popups;
  std::vector<std::string> popupFirstTexts;
  std::vector<std::set<UINT>> popupStates;  // the greyed ids of each tracked popup
  UINT popupAnswer = 0;
};

// The command ids of a menu, separators left out.
std::vector<UINT> MenuIds(CMenu& menu);
