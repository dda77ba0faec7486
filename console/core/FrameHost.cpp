/*
 * Keeps the one host pointer through which managers and application state are reached, and falls
 * back to a built-in host while none is set. That fallback inherits the base CallManager, so
 * manager calls made early answer FALSE instead of crashing.
 */
#include "console/core/FrameHost.h"

namespace {

// Before the application sets its host: nobody is logged on, no right is held
// and no manager exists.
class NullFrameHost : public CFrameHost {
 public:
  BOOL IsLoggedIn() override { return FALSE; }
  std::string GetAdminText() override { return "未登录"; }
  std::string GetSystemTitle() override { return std::string(); }
  std::string ReadIniString(const char*, const char*, const char* defaultText, int) override {
    // Building a std::string from a null pointer is undefined, so a null default becomes empty
    // text.
    return defaultText ? defaultText : "";
  }
  int ReadIniInt(const char*, const char*, int defaultValue) override { return defaultValue; }
  void ShowWaitWindow(const std::string&) override {}
  void HideWaitWindow() override {}
  int GetCurrentSiteId() override { return 0; }
  BOOL GetSystemConfig(BYTE*) override { return FALSE; }
  BOOL RunLogonDialog(const std::string&, const std::string&) override { return FALSE; }
  BOOL LoadAfterLogon() override { return FALSE; }
  void Logout() override {}
  BOOL Reconnect() override { return FALSE; }
  BOOL RouteNotification(NETNOTIFY*) override { return FALSE; }
  BOOL CheckRight(int, int, int) override { return FALSE; }
  DWORD GetAdminSecondWord() override { return 0; }
  DWORD GetAdminOptionWord() override { return 0; }
  DWORD GetSystemModeWord() override { return 0; }
};

NullFrameHost g_nullHost;
CFrameHost* g_host = nullptr;

}  // namespace

CFrameHost* GetFrameHost() {
  return g_host ? g_host : &g_nullHost;
}

void SetFrameHost(CFrameHost* host) {
  // Only the pointer is stored: the host must outlive its use here, and passing null brings the
  // built-in host back.
  g_host = host;
}

BOOL CallManager(MgrOp op, CWnd* view, int arg, int arg2) {
  MgrCall call;
  call.op = op;
  call.view = view;
  call.arg = arg;
  call.arg2 = arg2;
  return GetFrameHost()->CallManager(call);
}
