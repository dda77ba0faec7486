#pragma once
// The application as the main window, the document and the views see it
// (CFrameHost): its state, its services and its managers.

#include "console/core/FrameHost.h"

class CRookManagerApp;

class CAppFrameHost : public CFrameHost {
 public:
  explicit CAppFrameHost(CRookManagerApp* pApp) : m_pApp(pApp) {}

  BOOL IsLoggedIn() override;
  std::string GetAdminText() override;
  std::string GetSystemTitle() override;
  std::string ReadIniString(const char* section, const char* key, const char* defaultText, int size) override;
  int ReadIniInt(const char* section, const char* key, int defaultValue) override;
  void ShowWaitWindow(const std::string& text) override;
  void HideWaitWindow() override;
  int GetCurrentSiteId() override;
  BOOL GetSystemConfig(BYTE* buffer96) override;

  BOOL RunLogonDialog(const std::string& server, const std::string& latestUser) override;
  BOOL LoadAfterLogon() override;
  void Logout() override;
  BOOL Reconnect() override;
  BOOL RouteNotification(NETNOTIFY* notify) override;

  BOOL CheckRight(int objectId, int group, int right) override;
  DWORD GetAdminSecondWord() override;
  DWORD GetAdminOptionWord() override;
  DWORD GetSystemModeWord() override;

  BOOL HasManager(RookManagerId id) override;
  // Through the application's binding table.
  BOOL CallManager(MgrCall& call) override;
  const CCommandTable* GetCommandTable() override;
  const CNodeKindTable* GetNodeKindTable() override;

  // CModeSetDlg and the application's help pages.
  BOOL RunModeDialog(BYTE* config96, CWnd* parent) override;
  void ShowHelpPage(HelpPage page, CWnd* owner) override;

 private:
  CRookManagerApp* m_pApp;
};
