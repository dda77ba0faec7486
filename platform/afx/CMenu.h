#pragma once
// Menus with command ids: menu resources (registered templates, as a resource
// script holds them), CMenu over a menu tree, popup menus tracked at a screen
// point, the frame's menu bar and its update handlers.
//
// A menu is a list of items, each a command (id, text, state, an optional
// icon), a separator or a popup with its own list. LoadMenu copies a
// registered template, so each loaded menu can be changed on its own
// (EnableMenuItem, DeleteMenu, ...). GetSubMenu returns a CMenu that the parent
// object keeps; it stays valid as long as the parent object lives.
//
// ::SetMenu(frame, menu) makes a menu the frame's menu bar (the frame's object
// keeps the CMenu). Before a popup of the bar opens, each command item is asked
// of the frame's command route (ON_UPDATE_COMMAND_UI: active view, document,
// frame, application); an item without an update handler is enabled exactly
// when some command handler exists. A handler may delete items from the menu
// (pCmdUI->m_pMenu). A chosen item posts WM_COMMAND to the frame. DrawMenuBar
// shows changes of the bar's own items.
//
// TrackPopupMenu shows a popup at a screen point. The chosen command is posted
// as WM_COMMAND to the owner, or returned with TPM_RETURNCMD; a frame owner
// runs the update handlers first, any other owner shows the items as they are.
// Tests answer popups through AfxSetPopupMenuHook instead of showing them.

#include "platform/afx/CCmdTarget.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class CImageList;
struct AfxMenuNode;
struct HMENU__;
using HMENU = HMENU__*;

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT kMenuStateNotFound = 0xFFFFFFFFu;

// ---- menu resources ----
struct MenuTemplateItem {
  UINT id = 0;
  std::string text;
  UINT flags = 0;                       // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
  std::vector<MenuTemplateItem> items;  // a popup's items
};
MenuTemplateItem MenuItem(UINT id, const std::string& text, UINT flags = 0);
MenuTemplateItem MenuSeparator();
MenuTemplateItem MenuPopup(const std::string& text, std::vector<MenuTemplateItem> items);
// Registering an id again replaces the menu.
void AfxRegisterMenu(UINT nID, std::vector<MenuTemplateItem> topLevel);
// Appends items to a popup of a registered menu, reached by positions from the
// top (the areas of the program add their commands to the shared context menu).
BOOL AfxAppendMenuItems(UINT nID, const std::vector<int>& popupPath, std::vector<MenuTemplateItem> items);
BOOL AfxIsRegisteredMenu(UINT nID);

// ---- menus ----
class CMenu : public CObject {
 public:
  CMenu();
  ~CMenu() override;

  BOOL LoadMenu(UINT nIDResource);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // A deep copy of another menu (a popup prepared for one showing).
  BOOL CreateCopyOf(const CMenu& other);
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const;
  HMENU m_hMenu = nullptr;
  static CMenu* FromHandle(HMENU hMenu);

  UINT GetMenuItemCount() const;
  // The command id at a position: -1 (as UINT) for a popup, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  CMenu* GetSubMenu(int nPos) const;
  int GetMenuString(UINT nIDItem, std::string& text, UINT nFlags) const;
  std::string GetMenuString(UINT nIDItem, UINT nFlags) const;
  // MF_GRAYED / MF_DISABLED / MF_CHECKED / MF_POPUP / MF_SEPARATOR bits, or
  // kMenuStateNotFound.
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  // MF_POPUP: nIDNewItem is the popup's HMENU; the popup is shared, not copied.
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
  // By command the search goes into the popups, as Windows does.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }
  // The previous state (MF_GRAYED|MF_DISABLED bits), kMenuStateNotFound when absent.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  // The picture shown beside a command (owner-drawn menus); by command, in popups too.
  BOOL SetMenuItemIcon(UINT nID, HICON hIcon);
  HICON GetMenuItemIcon(UINT nID) const;

  // TRUE (or the chosen id with TPM_RETURNCMD; 0 when nothing was chosen).
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

  std::shared_ptr<AfxMenuNode> Node() const { return m_node; }
  // Works on a node without becoming the owner of its handle.
  void AttachTemporary(std::shared_ptr<AfxMenuNode> node);

 private:
  void Attach(std::shared_ptr<AfxMenuNode> node);
  std::shared_ptr<AfxMenuNode> m_node;
  mutable std::map<const AfxMenuNode*, std::unique_ptr<CMenu>> m_subs;
};

// The update state of one menu item: Enable, SetCheck and SetText act on it.
class CMenuCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetText(const char* text) override;
  CMenu* m_pMenu = nullptr;
  UINT m_nIndexMax = 0;
};
// Runs the update handlers of a popup's command items against a command target
// (as a frame does before a popup opens).
void AfxUpdateMenuItems(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoMenuEnable = TRUE);

// ---- Win32-shaped entry points ----
// The frame's menu bar; the CMenu behind the handle must outlive its use.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
BOOL DrawMenuBar(HWND hWnd);

// ---- test seam ----
// Answers each tracked popup instead of showing it: the chosen command id, 0
// for none. The menu is the one being tracked, after its update handlers ran.
using AfxPopupMenuHook = std::function<UINT(CMenu& menu, int x, int y, CWnd* pOwner)>;
void AfxSetPopupMenuHook(AfxPopupMenuHook hook);
// Chooses a command of the frame's menu bar as a user would: opens the popup
// that holds it (running its update handlers) and, when the item is there and
// enabled, posts the command. FALSE when the item is absent or disabled.
BOOL AfxTestChooseMenuCommand(CWnd* pFrame, UINT nID);

// ---- accelerators ----
// A key table (resource id) that a frame translates in its PreTranslateMessage,
// before the focused window sees the key; a command whose update handler
// disables it is not sent.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
void AfxRegisterAccelerators(UINT nID, std::vector<ACCEL> table);
// TRUE when the key of pMsg (WM_KEYDOWN) is in the table; the command then went
// to the target (sent as WM_COMMAND with the accelerator code 1).
BOOL AfxTranslateAccelerator(CWnd* pTarget, UINT nAccelID, const MSG* pMsg);
