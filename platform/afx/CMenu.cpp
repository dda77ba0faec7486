/*
 * Keeps menus as trees of plain nodes and draws them with Qt on demand. Registered templates are
 * built into node trees, and a CMenu object owns or shares a node whose address serves as its
 * HMENU; a process-wide map leads from that address back to the object. Edits change only the
 * nodes: a popup in a frame's bar is updated by the command handlers and refilled from its node
 * each time it opens, while changes to the bar's top level show after SetMenu or DrawMenuBar.
 * Chosen menu commands are posted as WM_COMMAND, or returned by a tracked popup. Accelerator
 * tables are kept apart, but pass through the same kind of update handler before their command is
 * sent.
 */
#include "platform/afx/CMenu.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWnd.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

// One entry of a menu. A non-null popup makes it a submenu, whose id is then -1, so it can be
// reached by position but not by command. The icon handle is copied along with the entry and is
// not destroyed with it.
struct AfxMenuItem {
  UINT id = 0;
  std::string text;
  UINT state = 0;  // MF_GRAYED | MF_DISABLED | MF_CHECKED
  bool separator = false;
  std::shared_ptr<AfxMenuNode> popup;
  HICON icon = nullptr;
};

// The shared content of a menu. Nodes are held by shared_ptr, so a popup stays alive inside its
// parent after the CMenu that created it is gone. Pointers to entries hold only until the vector
// is changed.
struct AfxMenuNode {
  std::vector<AfxMenuItem> items;
};

namespace {

std::map<UINT, std::vector<MenuTemplateItem>>& Templates() {
  static std::map<UINT, std::vector<MenuTemplateItem>> t;
  return t;
}

// The object that stands for a menu handle (the one that loaded or created it).
std::map<const AfxMenuNode*, CMenu*>& Owners() {
  // One entry per node: the last Attach of a node wins. Temporary objects are not entered here.
  static std::map<const AfxMenuNode*, CMenu*> m;
  return m;
}

// The handle is the node's address and is used as a lookup key, so it stays the same for as long
// as the node lives, whatever is done to its items.
HMENU HandleOf(const AfxMenuNode* n) {
  return reinterpret_cast<HMENU>(const_cast<AfxMenuNode*>(n));
}

// Makes a new tree from a template, recursing into popups. Each load gets its own nodes, so later
// edits of one menu reach neither the template nor another menu loaded from it.
std::shared_ptr<AfxMenuNode> Build(const std::vector<MenuTemplateItem>& items) {
  auto node = std::make_shared<AfxMenuNode>();
  for (const MenuTemplateItem& t : items) {
    AfxMenuItem it;
    it.id = t.id;
    it.text = t.text;
    it.state = t.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    it.separator = (t.flags & MF_SEPARATOR) != 0;
    // Either the flag or the presence of children makes a popup, so a popup flagged as such may
    // start empty and be filled at run time.
    if ((t.flags & MF_POPUP) || !t.items.empty()) {
      it.popup = Build(t.items);
      it.id = static_cast<UINT>(-1);
    }
    node->items.push_back(std::move(it));
  }
  return node;
}

std::shared_ptr<AfxMenuNode> DeepCopy(const AfxMenuNode& src) {
  auto node = std::make_shared<AfxMenuNode>();
  for (const AfxMenuItem& s : src.items) {
    AfxMenuItem it = s;
    // The plain copy of the entry still shares the source's popup node; without this step, an edit
    // in the copied submenu would change the original as well.
    if (s.popup)
      it.popup = DeepCopy(*s.popup);
    node->items.push_back(std::move(it));
  }
  return node;
}

// The item of a command anywhere in the tree, with the list that holds it.
AfxMenuItem* FindCommand(AfxMenuNode* node, UINT id, AfxMenuNode** holder = nullptr, size_t* index = nullptr) {
  if (!node)
    return nullptr;
  for (size_t i = 0; i < node->items.size(); ++i) {
    AfxMenuItem& it = node->items[i];
    if (it.popup) {
      if (AfxMenuItem* r = FindCommand(it.popup.get(), id, holder, index))
        return r;
    } else if (!it.separator && it.id == id) {
      if (holder)
        *holder = node;
      if (index)
        *index = i;
      return &it;
    }
  }
  return nullptr;
}

// Resolves the position-or-command addressing that the editing methods share. By position it looks
// at this node alone and counts separators and popups; by command, which is the case when
// MF_BYPOSITION is absent, it searches the submenus too.
AfxMenuItem* ItemOf(AfxMenuNode* node, UINT nPosition, UINT nFlags, AfxMenuNode** holder = nullptr,
                    size_t* index = nullptr) {
  if (!node)
    return nullptr;
  if (nFlags & MF_BYPOSITION) {
    if (nPosition >= node->items.size())
      return nullptr;
    if (holder)
      *holder = node;
    if (index)
      *index = nPosition;
    return &node->items[nPosition];
  }
  return FindCommand(node, nPosition, holder, index);
}

AfxPopupMenuHook& PopupHook() {
  static AfxPopupMenuHook h;
  return h;
}

// The object of a menu node; a temporary one (never the node's owner) for a
// node that has none, so that update handlers can work on it.
CMenu* ObjectFor(const std::shared_ptr<AfxMenuNode>& node, std::unique_ptr<CMenu>& temp) {
  auto it = Owners().find(node.get());
  if (it != Owners().end())
    return it->second;
  temp = std::make_unique<CMenu>();
  temp->AttachTemporary(node);
  return temp.get();
}

QString QtText(const std::string& text) {
  return AfxQ(text);
}

// Fills a Qt menu from a node. Commands post WM_COMMAND to `target` when
// chosen (postCommands), or only carry their id (a tracked popup reads it).
void FillQtMenu(QMenu* qm, const std::shared_ptr<AfxMenuNode>& node, HWND target, bool postCommands,
                bool updateSubmenus);

// Makes a Qt menu refresh itself just before it shows. The lambda holds the node by shared_ptr, so
// the content survives even if the menu tree is edited meanwhile, and the connection ends with qm,
// its context object.
void ConnectUpdates(QMenu* qm, std::shared_ptr<AfxMenuNode> node, HWND target) {
  QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, node, target] {
    // During a wait no update handlers are run and the menu keeps its earlier content.
    if (AfxIsWaiting())
      return;
    // Handlers change the node first and the Qt menu is filled afterwards; in the reverse order,
    // the user would see the states of the previous opening.
    if (CWnd* owner = CWnd::FromHandle(target)) {
      std::unique_ptr<CMenu> temp;
      AfxUpdateMenuItems(ObjectFor(node, temp), owner, TRUE);
    }
    FillQtMenu(qm, node, target, true, true);
  });
}

void FillQtMenu(QMenu* qm, const std::shared_ptr<AfxMenuNode>& node, HWND target, bool postCommands,
                bool updateSubmenus) {
  qm->clear();
  for (const AfxMenuItem& it : node->items) {
    if (it.separator) {
      qm->addSeparator();
      continue;
    }
    if (it.popup) {
      QMenu* sub = qm->addMenu(QtText(it.text));
      sub->setEnabled(!(it.state & (MF_GRAYED | MF_DISABLED)));
      // With updates on, a submenu stays empty until it is about to show and then fills itself;
      // otherwise the whole subtree is filled at once.
      if (updateSubmenus)
        ConnectUpdates(sub, it.popup, target);
      else
        FillQtMenu(sub, it.popup, target, postCommands, false);
      continue;
    }
    QAction* a = qm->addAction(QtText(it.text));
    a->setData(static_cast<uint>(it.id));
    a->setEnabled(!(it.state & (MF_GRAYED | MF_DISABLED)));
    // Only checked items become checkable, so Qt does not toggle a mark on an unchecked item when
    // it is chosen. The node remains the source of the check state.
    if (it.state & MF_CHECKED) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    if (it.icon)
      a->setIcon(AfxIconOf(it.icon));
    // Posting queues the command, so its handler runs from the message loop and not inside the Qt
    // signal. The id is copied because the entry may be gone by the time the action is triggered.
    if (postCommands) {
      const UINT id = it.id;
      QObject::connect(a, &QAction::triggered, qm, [target, id] { ::PostMessage(target, WM_COMMAND, id, 0); });
    }
  }
}

// ---- the frames' menu bars ----
struct BarState {
  HMENU menu = nullptr;
  QPointer<QMenuBar> bar;
};
std::map<HWND, BarState>& Bars() {
  static std::map<HWND, BarState> b;
  return b;
}

void RebuildBar(HWND hWnd) {
  auto it = Bars().find(hWnd);
  if (it == Bars().end() || !it->second.bar)
    return;
  QMenuBar* bar = it->second.bar;
  // Cleared before the handle is looked up, so a menu that has been destroyed since SetMenu leaves
  // an empty bar and not stale entries.
  bar->clear();
  CMenu* menu = CMenu::FromHandle(it->second.menu);
  if (!menu || !menu->Node())
    return;
  std::shared_ptr<AfxMenuNode> node = menu->Node();
  for (const AfxMenuItem& item : node->items) {
    if (item.separator)
      continue;
    if (item.popup) {
      QMenu* qm = bar->addMenu(QtText(item.text));
      qm->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
      ConnectUpdates(qm, item.popup, hWnd);
      // Filled once now so that the bar knows its items before the first opening.
      FillQtMenu(qm, item.popup, hWnd, true, true);
    } else {
      QAction* a = bar->addAction(QtText(item.text));
      const UINT id = item.id;
      QObject::connect(a, &QAction::triggered, bar, [hWnd, id] { ::PostMessage(hWnd, WM_COMMAND, id, 0); });
    }
  }
}

std::map<UINT, std::vector<ACCEL>>& Accels() {
  static std::map<UINT, std::vector<ACCEL>> a;
  return a;
}

}  // namespace

// ---- templates ----

MenuTemplateItem MenuItem(UINT id, const std::string& text, UINT flags) {
  MenuTemplateItem t;
  t.id = id;
  t.text = text;
  t.flags = flags;
  return t;
}

MenuTemplateItem MenuSeparator() {
  MenuTemplateItem t;
  t.flags = MF_SEPARATOR;
  return t;
}

MenuTemplateItem MenuPopup(const std::string& text, std::vector<MenuTemplateItem> items) {
  MenuTemplateItem t;
  t.text = text;
  t.flags = MF_POPUP;
  t.items = std::move(items);
  return t;
}

// Replaces any earlier template with the same id; menus already loaded from it keep their own
// trees.
void AfxRegisterMenu(UINT nID, std::vector<MenuTemplateItem> topLevel) {
  Templates()[nID] = std::move(topLevel);
}

// Extends a registered template, which affects later loads. Each number in popupPath is a
// position, separators included: {0, 2} goes into the first top-level popup, then into its third
// entry, which must be a popup too. An empty path appends at the top level. The whole path is
// checked before anything is added, so a failure leaves the template unchanged.
BOOL AfxAppendMenuItems(UINT nID, const std::vector<int>& popupPath, std::vector<MenuTemplateItem> items) {
  auto it = Templates().find(nID);
  if (it == Templates().end())
    return FALSE;
  std::vector<MenuTemplateItem>* list = &it->second;
  for (int pos : popupPath) {
    if (pos < 0 || static_cast<size_t>(pos) >= list->size())
      return FALSE;
    MenuTemplateItem& p = (*list)[static_cast<size_t>(pos)];
    if (!(p.flags & MF_POPUP))
      return FALSE;
    list = &p.items;
  }
  for (MenuTemplateItem& t : items)
    list->push_back(std::move(t));
  return TRUE;
}

BOOL AfxIsRegisteredMenu(UINT nID) {
  return Templates().count(nID) ? TRUE : FALSE;
}

// ---- CMenu ----

CMenu::CMenu() = default;

CMenu::~CMenu() {
  DestroyMenu();
}

// Takes the node by value, so it stays alive through DestroyMenu even when it is the one this
// object already holds. Registering this object as owner is what makes FromHandle and GetSubMenu
// find it.
void CMenu::Attach(std::shared_ptr<AfxMenuNode> node) {
  DestroyMenu();
  m_node = std::move(node);
  m_hMenu = HandleOf(m_node.get());
  Owners()[m_node.get()] = this;
}

// An unknown id returns FALSE before the current menu is touched; a known one replaces it.
BOOL CMenu::LoadMenu(UINT nIDResource) {
  auto it = Templates().find(nIDResource);
  if (it == Templates().end())
    return FALSE;
  Attach(Build(it->second));
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  Attach(std::make_shared<AfxMenuNode>());
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  return CreateMenu();
}

BOOL CMenu::CreateCopyOf(const CMenu& other) {
  if (!other.m_node)
    return FALSE;
  // The copy is complete before Attach destroys the current menu, so copying an object onto itself
  // works.
  Attach(DeepCopy(*other.m_node));
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  // The submenu objects made by GetSubMenu go first, and each removes its own owner entry.
  // Pointers obtained from GetSubMenu to those objects end here.
  m_subs.clear();
  if (m_node) {
    auto it = Owners().find(m_node.get());
    // The entry may belong to another object that attached the same node later, or to the real
    // owner when this one was temporary; it must then stay.
    if (it != Owners().end() && it->second == this)
      Owners().erase(it);
  }
  const bool had = m_node != nullptr;
  m_node.reset();
  m_hMenu = nullptr;
  return had ? TRUE : FALSE;
}

HMENU CMenu::GetSafeHmenu() const {
  return m_hMenu;
}

// Like Attach but without an entry in the owner map, so the short-lived object cannot be found
// through FromHandle or displace the real owner.
void CMenu::AttachTemporary(std::shared_ptr<AfxMenuNode> node) {
  DestroyMenu();
  m_node = std::move(node);
  m_hMenu = HandleOf(m_node.get());
}

// The handle is only compared, never dereferenced, so null or the handle of a node without an
// owner gives null.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  auto it = Owners().find(reinterpret_cast<const AfxMenuNode*>(hMenu));
  return it == Owners().end() ? nullptr : it->second;
}

UINT CMenu::GetMenuItemCount() const {
  return m_node ? static_cast<UINT>(m_node->items.size()) : static_cast<UINT>(-1);
}

// Returns 0 for a separator and -1 for a popup, a bad position or an object without a menu;
// AfxUpdateMenuItems skips both values.
UINT CMenu::GetMenuItemID(int nPos) const {
  if (!m_node || nPos < 0 || static_cast<size_t>(nPos) >= m_node->items.size())
    return static_cast<UINT>(-1);
  const AfxMenuItem& it = m_node->items[static_cast<size_t>(nPos)];
  if (it.popup)
    return static_cast<UINT>(-1);
  return it.separator ? 0 : it.id;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  if (!m_node || nPos < 0 || static_cast<size_t>(nPos) >= m_node->items.size())
    return nullptr;
  const std::shared_ptr<AfxMenuNode>& p = m_node->items[static_cast<size_t>(nPos)].popup;
  if (!p)
    return nullptr;
  // If an object already stands for the popup, for example the one that was passed to AppendMenu,
  // that object is returned. Otherwise one is made, kept in m_subs and registered by Attach, so
  // later calls find it in the owner map and return the same pointer.
  auto owner = Owners().find(p.get());
  if (owner != Owners().end())
    return owner->second;
  std::unique_ptr<CMenu>& sub = m_subs[p.get()];
  if (!sub) {
    sub = std::make_unique<CMenu>();
    sub->Attach(p);
  }
  return sub.get();
}

// A missing item gives an empty text and 0, the same result as an item without text.
int CMenu::GetMenuString(UINT nIDItem, std::string& text, UINT nFlags) const {
  AfxMenuItem* it = ItemOf(m_node.get(), nIDItem, nFlags);
  text = it ? it->text : std::string();
  return static_cast<int>(text.size());
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
  std::string s;
  GetMenuString(nIDItem, s, nFlags);
  return s;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  AfxMenuItem* it = ItemOf(m_node.get(), nID, nFlags);
  if (!it)
    return kMenuStateNotFound;
  UINT s = it->state;
  if (it->separator)
    s |= MF_SEPARATOR;
  // A popup's item count goes into the bits from 8 up: with three items, MF_POPUP | 0x300 is added
  // to the state.
  if (it->popup)
    s |= MF_POPUP | (static_cast<UINT>(it->popup->items.size()) << 8);
  return s;
}

namespace {
// Builds an entry from the arguments of the Append, Insert and Modify calls. With MF_POPUP,
// nIDNewItem is a menu handle, and the entry shares that menu's node, so edits through either
// object show in both. A handle without an owner gives an empty popup.
AfxMenuItem MakeItem(UINT nFlags, UINT_PTR nIDNewItem, const char* text) {
  AfxMenuItem it;
  it.state = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  it.separator = (nFlags & MF_SEPARATOR) != 0;
  it.text = text ? text : "";
  if (nFlags & MF_POPUP) {
    auto* node = reinterpret_cast<AfxMenuNode*>(nIDNewItem);
    CMenu* owner = CMenu::FromHandle(reinterpret_cast<HMENU>(nIDNewItem));
    if (owner && owner->Node().get() == node)
      it.popup = owner->Node();
    else
      it.popup = std::make_shared<AfxMenuNode>();
    it.id = static_cast<UINT>(-1);
  } else {
    it.id = static_cast<UINT>(nIDNewItem);
  }
  return it;
}
}  // namespace

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  if (!m_node)
    return FALSE;
  m_node->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  if (!m_node)
    return FALSE;
  AfxMenuNode* holder = m_node.get();
  // The default is the end, so a position past it appends: with 3 items, position 7 leaves the
  // index at 3. By command, the new item goes in front of the one found, in whichever submenu
  // holds it.
  size_t index = m_node->items.size();
  if (nFlags & MF_BYPOSITION) {
    if (nPosition < index)
      index = nPosition;
  } else if (!FindCommand(m_node.get(), nPosition, &holder, &index)) {
    return FALSE;
  }
  holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index),
                       MakeItem(nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
  AfxMenuNode* holder = nullptr;
  size_t index = 0;
  if (!ItemOf(m_node.get(), nPosition, nFlags, &holder, &index))
    return FALSE;
  // MakeItem starts without an icon, so the old one is carried over; text, id, state and popup are
  // all replaced.
  HICON icon = holder->items[index].icon;
  holder->items[index] = MakeItem(nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem);
  holder->items[index].icon = icon;
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  AfxMenuNode* holder = nullptr;
  size_t index = 0;
  if (!ItemOf(m_node.get(), nPosition, nFlags, &holder, &index))
    return FALSE;
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

// nEnable carries both the addressing flag and the new state. Only the grey and disabled bits are
// replaced: a checked item stays checked when it is greyed. The earlier bits are returned, or
// kMenuStateNotFound if there is no such item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  AfxMenuItem* it = ItemOf(m_node.get(), nIDEnableItem, nEnable);
  if (!it)
    return kMenuStateNotFound;
  const UINT old = it->state & (MF_GRAYED | MF_DISABLED);
  it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  AfxMenuItem* it = ItemOf(m_node.get(), nIDCheckItem, nCheck);
  if (!it)
    return kMenuStateNotFound;
  const UINT old = it->state & MF_CHECKED;
  it->state = (it->state & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return old;
}

// Finds the item by command id only, submenus included; popups and separators cannot get an icon
// this way.
BOOL CMenu::SetMenuItemIcon(UINT nID, HICON hIcon) {
  AfxMenuItem* it = FindCommand(m_node.get(), nID);
  if (!it)
    return FALSE;
  it->icon = hIcon;
  return TRUE;
}

HICON CMenu::GetMenuItemIcon(UINT nID) const {
  AfxMenuItem* it = FindCommand(m_node.get(), nID);
  return it ? it->icon : nullptr;
}

// Shows the menu at x, y and waits for the choice. With TPM_RETURNCMD the result is the chosen id,
// or 0 if nothing was chosen, and no message is posted; otherwise the command is posted unless
// TPM_NONOTIFY is set.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!m_node || !pWnd || !pWnd->GetSafeHwnd())
    return FALSE;
  const HWND owner = pWnd->GetSafeHwnd();
  // Update handlers run for frames only; with another window, the items show the states the caller
  // has set.
  if (dynamic_cast<CFrameWnd*>(pWnd))
    AfxUpdateMenuItems(this, pWnd, TRUE);
  UINT chosen = 0;
  if (PopupHook()) {
    chosen = PopupHook()(*this, x, y, pWnd);
  } else {
    QMenu qm(pWnd->GetWidget());
    // The actions only carry their ids here. If they posted as well, a choice would send
    // WM_COMMAND a second time below, and also when the caller asked for the id alone.
    FillQtMenu(&qm, m_node, owner, false, false);
    if (QAction* a = qm.exec(QPoint(x, y)))
      chosen = a->data().toUInt();
  }
  if (nFlags & TPM_RETURNCMD)
    return static_cast<BOOL>(chosen);
  if (chosen && !(nFlags & TPM_NONOTIFY))
    ::PostMessage(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}

// ---- update handlers ----

void CMenuCmdUI::Enable(BOOL bOn) {
  CCmdUI::Enable(bOn);
  if (m_pMenu)
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CMenuCmdUI::SetCheck(int nCheck) {
  CCmdUI::SetCheck(nCheck);
  if (m_pMenu)
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const char* text) {
  CCmdUI::SetText(text);
  if (m_pMenu && m_pMenu->Node() && m_nIndex < m_pMenu->Node()->items.size())
    m_pMenu->Node()->items[m_nIndex].text = text ? text : "";
}

// Offers each command of this one level to the target's update handlers, which change the node
// through CMenuCmdUI. Submenus are not entered; they get their own call when they open.
void AfxUpdateMenuItems(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoMenuEnable) {
  if (!pPopup || !pTarget || !pPopup->Node())
    return;
  CMenuCmdUI state;
  state.m_pMenu = pPopup;
  state.m_nIndexMax = pPopup->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const UINT id = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (id == 0 || id == static_cast<UINT>(-1))
      continue;
    state.m_nID = id;
    // System commands (0xF000 and up) are the window's own: never disabled here.
    state.DoUpdate(pTarget, bAutoMenuEnable && id < 0xF000);
    // A handler may have removed items: go on after the one just updated (the
    // index wraps below 0 and back with the loop's step, as in MFC's loop).
    const UINT count = pPopup->GetMenuItemCount();
    // With 5 items and index 2, a handler that removes its own item leaves 4: the index drops to 1
    // and the loop's step brings it back to 2, now the next item. The inner loop passes over items
    // that still have the id just handled, so they are not updated again.
    if (count < state.m_nIndexMax) {
      state.m_nIndex -= state.m_nIndexMax - count;
      while (state.m_nIndex < count && pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == id)
        ++state.m_nIndex;
    }
    state.m_nIndexMax = count;
  }
}

// ---- menu bars ----

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hWnd));
  QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
  if (!mw)
    return FALSE;
  BarState& st = Bars()[hWnd];
  st.menu = hMenu;
  if (!hMenu) {
    // The empty bar widget is kept, so a later SetMenu for this window reuses it.
    if (st.bar)
      st.bar->clear();
    return TRUE;
  }
  if (!st.bar) {
    st.bar = new QMenuBar(mw);
    st.bar->setNativeMenuBar(false);
    mw->setMenuBar(st.bar);
  }
  RebuildBar(hWnd);
  return TRUE;
}

HMENU GetMenu(HWND hWnd) {
  auto it = Bars().find(hWnd);
  return it == Bars().end() ? nullptr : it->second.menu;
}

BOOL DrawMenuBar(HWND hWnd) {
  if (!Bars().count(hWnd))
    return FALSE;
  RebuildBar(hWnd);
  return TRUE;
}

// ---- test seams ----

void AfxSetPopupMenuHook(AfxPopupMenuHook hook) {
  // A hook set here takes the place of the Qt popup in TrackPopupMenu: it gets the menu, the
  // position and the window, and its result counts as the chosen id. An empty hook restores the
  // real popup.
  PopupHook() = std::move(hook);
}

BOOL AfxTestChooseMenuCommand(CWnd* pFrame, UINT nID) {
  if (!pFrame)
    return FALSE;
  CMenu* bar = CMenu::FromHandle(GetMenu(pFrame->GetSafeHwnd()));
  if (!bar)
    return FALSE;
  // Open each popup on the way to the item, as a user does.
  std::function<BOOL(CMenu*)> open = [&](CMenu* popup) -> BOOL {
    // Updating comes before the search because handlers may grey, add or remove items; the command
    // must still be present and enabled afterwards. It is posted, so its handler has not yet run
    // when TRUE is returned.
    AfxUpdateMenuItems(popup, pFrame, TRUE);
    for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
      if (CMenu* sub = popup->GetSubMenu(static_cast<int>(i))) {
        if (FindCommand(sub->Node().get(), nID) && open(sub))
          return TRUE;
        continue;
      }
      if (popup->GetMenuItemID(static_cast<int>(i)) == nID) {
        if (popup->GetMenuState(i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
          return FALSE;
        ::PostMessage(pFrame->GetSafeHwnd(), WM_COMMAND, nID, 0);
        return TRUE;
      }
    }
    return FALSE;
  };
  for (UINT i = 0; i < bar->GetMenuItemCount(); ++i) {
    CMenu* sub = bar->GetSubMenu(static_cast<int>(i));
    // The first popup of the bar that contains the command decides the result, even if a later one
    // contains it too.
    if (sub && FindCommand(sub->Node().get(), nID))
      return open(sub);
  }
  return FALSE;
}

// ---- accelerators ----

void AfxRegisterAccelerators(UINT nID, std::vector<ACCEL> table) {
  Accels()[nID] = std::move(table);
}

// Returns TRUE when the key is used up. The first entry whose key and Ctrl, Shift and Alt states
// all match exactly wins, so an entry for Ctrl+S does not fire on Ctrl+Shift+S.
BOOL AfxTranslateAccelerator(CWnd* pTarget, UINT nAccelID, const MSG* pMsg) {
  if (!pTarget || !pMsg || pMsg->message != WM_KEYDOWN)
    return FALSE;
  auto it = Accels().find(nAccelID);
  if (it == Accels().end())
    return FALSE;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : it->second) {
    if (a.key != pMsg->wParam || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FSHIFT) != 0) != shift ||
        ((a.fVirt & FALT) != 0) != alt)
      continue;
    // The update handler is asked at the moment of the key press, because the state stored in a
    // menu may date from its last opening.
    CCmdUI ui;
    ui.m_nID = a.cmd;
    ui.DoUpdate(pTarget, TRUE);
    if (ui.m_bEnableChanged && !ui.m_bEnabled)
      return TRUE;  // a disabled command eats its key, as with a grey menu item
    // Sent, not posted, so the command has been handled on return. The 1 in the high word marks it
    // as coming from an accelerator; menu choices have 0 there.
    pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}
