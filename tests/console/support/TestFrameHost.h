#pragma once
// A frame host for tests below the UI (unlike the stand-in the core uses when
// none is set, which answers logged off): logged on as "admin", every right
// granted, the ini's defaults, no wait window, no logon, no notifications.
// Test hosts derive from it and answer only what their tests look at.
#include "console/core/FrameHost.h"

#include <string>

class TestFrameHost : public CFrameHost {
 public:
  BOOL IsLoggedIn() override { return TRUE; }
  std::string GetAdminText() override { return "admin"; }
  std::string GetSystemTitle() override { return ""; }
  std::string ReadIniString(const char*, const char*, const char* d, int) override { return d; }
  int ReadIniInt(const char*, const char*, int d) override { return d; }
  void ShowWaitWindow(const std::string&) override {}
  void HideWaitWindow() override {}
  int GetCurrentSiteId() override { return 0; }
  BOOL GetSystemConfig(BYTE*) override { return FALSE; }
  BOOL RunLogonDialog(const std::string&, const std::string&) override { return FALSE; }
  BOOL LoadAfterLogon() override { return FALSE; }
  void Logout() override {}
  BOOL Reconnect() override { return FALSE; }
  BOOL RouteNotification(NETNOTIFY*) override { return FALSE; }
  BOOL CheckRight(int, int, int) override { return TRUE; }
  DWORD GetAdminSecondWord() override { return 0; }
  DWORD GetAdminOptionWord() override { return 0; }
  DWORD GetSystemModeWord() override { return 0; }
};
