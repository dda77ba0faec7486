#pragma once
// What the application, the document and the views ask of the console's main
// window. The main frame implements this interface next to its CFrameWnd base;
// the others find it with dynamic_cast on the frame window they have, and
// without it these services do nothing.

#include "platform/win/WinTypes.h"

#include <string>

struct _TREEITEM;

class IMainFrameServices {
 public:
  virtual ~IMainFrameServices() = default;

  // The remark bar shows the text in its caption field (1045) and hides its
  // selectors; in card-desk mode the ID-number input stays.
  virtual void SetCaptionText(const std::string& text) = 0;
  // Status-bar pane 1: the administrator's name ("未登录" when logged off).
  virtual void ShowAdministrator(const std::string& name) = 0;
  // The logon and logout toolbar buttons for the state; logged on also loads the tree.
  virtual void ShowLogonButtons(BOOL bLoggedOn) = 0;
  virtual void ClearHistory() = 0;
  // The console's card desk; FALSE when it could not start.
  virtual BOOL EnterSwipeMode() = 0;
  // Shows the week selector and returns its selections (a view mode 2 is reset
  // to 0 after it is read).
  virtual void ReadWeekSelector(int& weekFrom, int& weekTo, int& viewMode) = 0;
  virtual void ReadTeachClassFilter(int& a, int& b, int& c) = 0;
  // The tree's newly selected node, for the back and forward history.
  virtual void NoteTreeSelection(_TREEITEM* item) = 0;
  // Start-up: the frame's owner-drawn menu replaces its standard menu.
  virtual void InstallOwnerDrawnMenu() = 0;
};
