#pragma once
// What the main window, the document and the two views need of the
// application object and of the managers.
//
// CRookManagerApp provides it: it derives from CFrameHost (or holds an
// adapter) and calls SetFrameHost(this) in InitInstance before the document
// template makes the frame. The frame, document and views reach the
// application only through this interface, and the managers only through
// CallManager: each call names the manager operation it stands for (MgrOp,
// named after the operation), so a manager that does not exist yet, or an
// accessor that returns null, simply answers FALSE and the caller goes on as
// the design does for a missing manager.
//
// Without a host (tests of other parts, start-up order) a built-in one is
// used: never logged on, every right refused, no managers.

#include "COMMON/records/NetNotify.h"
#include "console/core/MgrOp.h"
#include "platform/win/WinTypes.h"

#include <string>

class CWnd;

// The application's help pages.
enum class HelpPage {
  MachineSeries,
  StudentNoSeries,
  SystemOptions,
  CardOptions,
  SystemModes,
  ModeSettingNotes,
};

class CCommandTable;
class CNodeKindTable;

class CFrameHost {
 public:
  virtual ~CFrameHost() = default;

  // ---- application state (kept by the application object) ----
  virtual BOOL IsLoggedIn() = 0;
  // The administrator text: the logged-on name, "未登录" when logged off.
  virtual std::string GetAdminText() = 0;
  // The system title of the server's version block (empty before the first logon).
  virtual std::string GetSystemTitle() = 0;
  virtual std::string ReadIniString(const char* section, const char* key, const char* defaultText, int size) = 0;
  virtual int ReadIniInt(const char* section, const char* key, int defaultValue) = 0;
  virtual void ShowWaitWindow(const std::string& text) = 0;
  virtual void HideWaitWindow() = 0;
  // The application's current site id.
  virtual int GetCurrentSiteId() = 0;
  // The 96-byte system configuration (FALSE when none is loaded).
  virtual BOOL GetSystemConfig(BYTE* buffer96) = 0;

  // ---- logon, link and notifications ----
  // Runs the logon dialog filled with the server address and the last name;
  // TRUE when it closed with OK (the administrator is logged on).
  virtual BOOL RunLogonDialog(const std::string& server, const std::string& latestUser) = 0;
  virtual BOOL LoadAfterLogon() = 0;
  virtual void Logout() = 0;
  virtual BOOL Reconnect() = 0;
  virtual BOOL RouteNotification(NETNOTIFY* notify) = 0;

  // ---- the logged-on administrator ----
  // CAdmin::CheckRight (object, group, right).
  virtual BOOL CheckRight(int objectId, int group, int right) = 0;
  // The second word of the administrator record (logon reply offset 4): bit
  // 0x100 marks a branch server's administrator.
  virtual DWORD GetAdminSecondWord() = 0;
  // The administrator's option and flag word (logon reply offset 64).
  virtual DWORD GetAdminOptionWord() = 0;
  // The mode word of the system-mode block (its offset 12).
  virtual DWORD GetSystemModeWord() = 0;

  // ---- managers ----
  virtual BOOL HasManager(RookManagerId id) { return FALSE; }
  // FALSE when no manager took the call.
  virtual BOOL CallManager(MgrCall& call) { return FALSE; }
  // The commands the areas put on the menus (null when no area is bound).
  virtual const CCommandTable* GetCommandTable() { return nullptr; }
  // The refresh and properties operations of the node kinds (null when no area is bound).
  virtual const CNodeKindTable* GetNodeKindTable() { return nullptr; }

  // ---- the application's own dialogs and pages ----
  // The system-mode dialog on the caller's copy of the 96-byte configuration;
  // TRUE when it closed with OK (the copy's mode word then holds the choice).
  virtual BOOL RunModeDialog(BYTE* config96, CWnd* parent) { return FALSE; }
  virtual void ShowHelpPage(HelpPage page, CWnd* owner) {}
};

// The host in use; never null (the built-in one when none was set).
CFrameHost* GetFrameHost();
void SetFrameHost(CFrameHost* host);

// Shorthand for the common calls.
BOOL CallManager(MgrOp op, CWnd* view = nullptr, int arg = 0, int arg2 = 0);
template <class T>
BOOL CallManager(MgrOp op, CWnd* view, int arg, int arg2, T* data) {
  MgrCall call;
  call.op = op;
  call.view = view;
  call.arg = arg;
  call.arg2 = arg2;
  call.SetData(data);
  return GetFrameHost()->CallManager(call);
}
