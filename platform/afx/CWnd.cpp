/*
 * Implements a window object on top of a Qt widget. An AfxWindow record ties the widget, its HWND
 * and the attached object together; m_hWnd and m_pWindow are set while attached and null
 * otherwise, and most methods then do nothing or return zero. A message enters through WindowProc,
 * which notes it in t_current, tries OnWndMsg and falls back to DefWindowProc. Base handlers reach
 * the same default through Default, which reads the noted message. Subclassing objects form a
 * chain through m_pPrevOwner, with the newest in the record's wnd, and every way of leaving that
 * chain must keep it linked.
 */
#include "platform/afx/CWnd.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

struct CurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// A stack, because a handler may send another message before it returns: the back entry is the
// innermost message being handled. It is kept per thread, and WindowProc pairs each push with a
// pop.
thread_local std::vector<CurrentMessage> t_current;

// Unpacks two signed 16-bit coordinates. The SHORT cast matters for points left of or above the
// origin: a low word of 0xFFFF becomes x = -1 rather than 65535.
CPoint PointOf(LPARAM lParam) {
  return CPoint(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
}

// Right and bottom are exclusive in a RECT, while QRect::right() is the last pixel inside. With
// left 10 and width 100 this gives right = 110, where QRect::right() would say 109.
RECT RectOf(const QRect& r) {
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

CWnd::CWnd() = default;

// Three cases: the owner on top destroys the window, a subclassing object on top hands it back,
// and an object with others above it only leaves the chain.
CWnd::~CWnd() {
  AfxWindow* w = m_pWindow;
  if (!w)
    return;
  if (m_bOwnsWindow && w->wnd == this) {
    // Virtual calls reach only CWnd's handlers from here, as in any destructor.
    w->Destroy(false);
    return;
  }
  if (w->wnd == this) {
    UnsubclassWindow();
    return;
  }
  // Somebody subclassed this object's window: unlink it from their chain.
  for (CWnd* o = w->wnd; o; o = o->m_pPrevOwner) {
    if (o->m_pPrevOwner == this) {
      o->m_pPrevOwner = m_pPrevOwner;
      break;
    }
  }
  m_hWnd = nullptr;
  m_pWindow = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  AfxWindow* w = AfxWindow::FromHandle(hWnd);
  if (!w)
    return nullptr;
  // With no object attached, the record's defaultWnd stands in, so a live window can still be
  // addressed through a CWnd.
  return w->wnd ? w->wnd : w->defaultWnd;
}

QWidget* CWnd::GetWidget() const {
  return m_pWindow ? m_pWindow->widget : nullptr;
}

// Refuses a null widget and an object that already has a window. The notify parent is stored as a
// handle, not a pointer, and is looked up again whenever it is needed.
BOOL CWnd::AttachNewWidget(QWidget* widget, int kind, int nID, CWnd* pNotifyParent, DWORD dwStyle) {
  if (!widget || m_pWindow)
    return FALSE;
  auto* w =
      new AfxWindow(widget, static_cast<AfxKind>(kind), nID, pNotifyParent ? pNotifyParent->m_hWnd : nullptr, dwStyle);
  w->Attach(this);
  m_bOwnsWindow = TRUE;
  return TRUE;
}

void CWnd::DetachDestroyed() {
  CWinApp* app = AfxGetApp();
  // Losing the main window ends the program's event loop. The pointer is cleared before the quit
  // is posted, so that AfxGetMainWnd users do not meet a destroyed window.
  const bool wasMain = app && app->m_pMainWnd == this;
  m_hWnd = nullptr;
  m_pWindow = nullptr;
  m_pPrevOwner = nullptr;
  m_bOwnsWindow = FALSE;
  if (wasMain) {
    app->m_pMainWnd = nullptr;
    AfxPostQuitMessage(0);
  }
}

BOOL CWnd::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                  CCreateContext* pContext) {
  if (m_pWindow || !AfxIsGuiThread())
    return FALSE;
  QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
  // WS_CHILD counts only together with a parent that has a widget; without one the window becomes
  // top-level.
  const bool child = (dwStyle & WS_CHILD) && parent;
  auto* widget = new QWidget(child ? parent : nullptr);
  if (!child && parent)
    widget->setParent(parent->window(), Qt::Window);
  AttachNewWidget(widget, static_cast<int>(AfxKind::Window), static_cast<int>(nID), child ? pParentWnd : nullptr,
                  dwStyle);
  // Registers the child under its id for GetDlgItem. Id 0 is not registered, and a second child
  // with the same id replaces the first entry.
  if (child && pParentWnd->m_pWindow && nID != 0)
    pParentWnd->m_pWindow->children[static_cast<int>(nID)] = m_hWnd;
  widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (lpszWindowName)
    widget->setWindowTitle(QString::fromUtf8(lpszWindowName));
  widget->setEnabled(!(dwStyle & WS_DISABLED));
  // The fields are positional: height comes before width and top before left.
  CREATESTRUCT cs{pContext,
                  AfxGetInstanceHandle(),
                  nullptr,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  rect.bottom - rect.top,
                  rect.right - rect.left,
                  rect.top,
                  rect.left,
                  static_cast<LONG>(dwStyle),
                  lpszWindowName,
                  nullptr,
                  0};
  // WM_CREATE goes out when geometry, title and enabled state are set but before the window is
  // shown, so OnCreate can build its children unseen. A result of -1 cancels the creation. As
  // DestroyWindow may delete this object, nothing but the return follows it.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (dwStyle & WS_VISIBLE)
    widget->show();
  return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  AfxWindow* w = AfxWindow::FromHandle(hWnd);
  if (!w || m_pWindow)
    return FALSE;
  // The previous object must be read before Attach puts this one in its place; it is what
  // UnsubclassWindow restores.
  m_pPrevOwner = w->wnd;
  w->Attach(this);
  // Not owning the window means that this object's destructor gives it back instead of destroying
  // it.
  m_bOwnsWindow = FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Works only for the newest object in the chain; one that was subclassed in turn gets null and
// stays attached. Returns the handle, which remains valid because the window itself lives on.
HWND CWnd::UnsubclassWindow() {
  AfxWindow* w = m_pWindow;
  if (!w || w->wnd != this)
    return nullptr;
  HWND h = m_hWnd;
  w->wnd = m_pPrevOwner;
  m_hWnd = nullptr;
  m_pWindow = nullptr;
  m_pPrevOwner = nullptr;
  return h;
}

BOOL CWnd::DestroyWindow() {
  if (!m_pWindow)
    return FALSE;
  // The object may delete itself in PostNcDestroy: touch nothing afterwards.
  m_pWindow->Destroy(false);
  return TRUE;
}

void CWnd::DestroyWindowNow() {
  if (m_pWindow)
    m_pWindow->Destroy(true);
}

// ---- messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // From another thread the message is dropped and the result is 0, which the caller cannot tell
  // from a handler's own 0. Other threads use PostMessage.
  if (!m_hWnd || !AfxIsGuiThread())
    return 0;
  return AfxCallWindow(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Replays the message with the values it arrived with. An override that passes changed arguments
// to its base handler therefore does not change what the default does. Outside any message it
// returns 0.
LRESULT CWnd::Default() {
  if (t_current.empty())
    return 0;
  CurrentMessage m = t_current.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  t_current.push_back(CurrentMessage{m_hWnd, message, wParam, lParam});
  LRESULT result = 0;
  // The handlers may destroy and delete this object; only locals after them.
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  t_current.pop_back();
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      // Input and paint messages stop here: they are reported to AfxMarkDefaulted and never reach
      // the record's DefaultProc.
      AfxMarkDefaulted(m_hWnd, message);
      return 0;
    case WM_CLOSE:
      // Closing a window destroys it unless OnClose or a map entry takes the message first. The
      // call is virtual, so a class with its own DestroyWindow has its version run.
      DestroyWindow();
      return 0;
    default:
      // The window may already have been destroyed by a handler, hence the test.
      return m_pWindow ? m_pWindow->DefaultProc(message, wParam, lParam) : 0;
  }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A map entry wins over the virtual handler: with an entry for WM_TIMER, OnTimer is not called
  // for that message.
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, false)) {
    *pResult = e->fn(this, wParam, lParam);
    return TRUE;
  }
  switch (message) {
    case WM_COMMAND:
      if (OnCommand(wParam, lParam)) {
        *pResult = 1;
        return TRUE;
      }
      // An unhandled command or notification reports FALSE, so WindowProc still runs DefWindowProc
      // for it.
      return FALSE;
    case WM_NOTIFY: {
      LRESULT r = 0;
      if (OnNotify(wParam, lParam, &r)) {
        *pResult = r;
        return TRUE;
      }
      return FALSE;
    }
    // OnCreate's value is passed on as the message result; Create compares it with -1.
    case WM_CREATE:
      *pResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
      return TRUE;
    case WM_TIMER:
      // This and the following handlers count as having taken the message even when only the base
      // version ran. The base version has called Default itself, and returning FALSE would run the
      // default twice.
      OnTimer(static_cast<UINT_PTR>(wParam));
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_SIZE:
      // Sizes are read as unsigned words, unlike the mouse positions, which go through PointOf.
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      return TRUE;
    case WM_CLOSE:
      OnClose();
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)),
                HIWORD(static_cast<DWORD_PTR>(lParam)));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_RBUTTONDOWN:
      OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_RBUTTONUP:
      OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
      return TRUE;
    case WM_CONTEXTMENU:
      // For this message and the two focus messages wParam carries the HWND of the other window;
      // FromHandle gives null when there is none.
      OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam));
      return TRUE;
    case WM_SETFOCUS:
      OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case WM_KILLFOCUS:
      OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  int nCode = static_cast<int>(HIWORD(wParam));
  HWND hCtl = reinterpret_cast<HWND>(lParam);
  // Without a control handle the high word is no notification code. An accelerator has 1 there in
  // Win32, for example, and would miss handlers registered for CN_COMMAND.
  if (!hCtl)
    nCode = CN_COMMAND;  // a menu, an accelerator or a command sent in code
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr)
    return FALSE;
  AFX_NOTIFY notify{pResult, hdr};
  // Puts WM_NOTIFY in the high word to keep notifications apart from WM_COMMAND codes, which fit
  // in 16 bits. With WM_NOTIFY as 0x004E, code 5 becomes 0x004E0005. The map must hold codes built
  // the same way.
  const int code = static_cast<int>(MAKELONG(LOWORD(hdr->code), static_cast<WORD>(WM_NOTIFY)));
  return OnCmdMsg(static_cast<UINT>(hdr->idFrom), code, &notify, nullptr);
}

int CWnd::OnCreate(LPCREATESTRUCT) {
  return 0;
}
void CWnd::OnTimer(UINT_PTR) {
  Default();
}
void CWnd::OnPaint() {
  Default();
}
void CWnd::OnSize(UINT, int, int) {
  Default();
}
void CWnd::OnClose() {
  Default();
}
void CWnd::OnDestroy() {
  Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
  Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
  Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
  Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
  Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
  Default();
}
void CWnd::OnSetFocus(CWnd*) {
  Default();
}
void CWnd::OnKillFocus(CWnd*) {
  Default();
}
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// ---- ids and relatives ----

int CWnd::GetDlgCtrlID() const {
  return m_pWindow ? m_pWindow->ctrlId : 0;
}

// Changes the id in the record and in the notify parent's table together, since GetDlgItem looks
// in both. Returns the old id.
int CWnd::SetDlgCtrlID(int nID) {
  if (!m_pWindow)
    return 0;
  AfxWindow* w = m_pWindow;
  int old = w->ctrlId;
  if (AfxWindow* p = AfxWindow::FromHandle(w->notifyParent)) {
    auto it = p->children.find(old);
    // The old entry is removed only if it is this window's; a sibling created later with the same
    // id may have taken it over.
    if (it != p->children.end() && it->second == w->hwnd)
      p->children.erase(it);
    p->children[nID] = w->hwnd;
  }
  w->ctrlId = nID;
  return old;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  if (!m_pWindow)
    return nullptr;
  auto it = m_pWindow->children.find(nID);
  if (it != m_pWindow->children.end())
    return FromHandle(it->second);
  // Windows made by code under another parent (bars of a frame).
  for (QWidget* child : m_pWindow->widget->findChildren<QWidget*>()) {
    AfxWindow* c = AfxWindow::FromWidget(child);
    if (c && c->ctrlId == nID)
      return FromHandle(c->hwnd);
  }
  return nullptr;
}

CWnd* CWnd::GetParent() const {
  if (!m_pWindow)
    return nullptr;
  // The window that receives the notifications is the logical parent, even if the widget sits
  // inside another one. Only without it does the Qt parent chain decide.
  if (m_pWindow->notifyParent)
    return FromHandle(m_pWindow->notifyParent);
  QWidget* p = m_pWindow->widget->parentWidget();
  AfxWindow* r = p ? AfxWindow::FromWidgetUp(p) : nullptr;
  return r ? FromHandle(r->hwnd) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  if (!m_pWindow)
    return nullptr;
  AfxWindow* r = AfxWindow::FromWidgetUp(m_pWindow->widget->window());
  return r ? FromHandle(r->hwnd) : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
  // Starts at the parent, so a frame asking for its parent frame does not get itself.
  for (CWnd* p = GetParent(); p; p = p->GetParent()) {
    if (auto* f = dynamic_cast<CFrameWnd*>(p))
      return f;
  }
  return nullptr;
}

DWORD CWnd::GetStyle() const {
  if (!m_pWindow)
    return 0;
  // The two state bits come from the widget, because showing and enabling do not update the stored
  // style. A shown child of a hidden window still has WS_VISIBLE here, while IsWindowVisible says
  // FALSE. WS_DISABLED also appears when an ancestor is disabled.
  DWORD s = m_pWindow->style & ~(WS_VISIBLE | WS_DISABLED);
  if (!m_pWindow->widget->isHidden())
    s |= WS_VISIBLE;
  if (!m_pWindow->widget->isEnabled())
    s |= WS_DISABLED;
  return s;
}

// ---- texts ----

void CWnd::SetWindowText(const std::string& text) {
  // The pointer needs to last only for the call, as the send is synchronous.
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string CWnd::GetWindowText() const {
  auto* self = const_cast<CWnd*>(this);
  LRESULT n = self->SendMessage(WM_GETTEXTLENGTH);
  if (n <= 0)
    return std::string();
  // One byte more than the length, for the terminator; the resize then cuts the string to the
  // count returned. For "abc" the buffer has 4 bytes and ends up with 3.
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  LRESULT got = self->SendMessage(WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
  return buf;
}

int CWnd::GetWindowTextLength() const {
  return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetDlgItemText(int nID, const std::string& text) {
  if (CWnd* item = GetDlgItem(nID))
    item->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int nID) const {
  CWnd* item = GetDlgItem(nID);
  return item ? item->GetWindowText() : std::string();
}

void CWnd::SetDlgItemInt(int nID, UINT value, BOOL bSigned) {
  // The cast decides how the same bits read: 4294967295 is written as -1 when signed.
  SetDlgItemText(nID, bSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

// Accepts one decimal number with blanks or tabs around it. Anything else gives 0, and only
// pTranslated tells that from a real 0. A signed -5 comes back as 4294967291 and is -5 again once
// cast to int.
UINT CWnd::GetDlgItemInt(int nID, BOOL* pTranslated, BOOL bSigned) const {
  if (pTranslated)
    *pTranslated = FALSE;
  CWnd* item = GetDlgItem(nID);
  if (!item)
    return 0;
  std::string t = item->GetWindowText();
  size_t b = t.find_first_not_of(" \t");
  if (b == std::string::npos)
    return 0;
  const char* start = t.c_str() + b;
  char* end = nullptr;
  // Overflow ends in the range test below. Unsigned 99999999999999999999 saturates to the largest
  // 64-bit value, turns into -1 in v and is refused as negative; signed input saturates far
  // outside the 32-bit limits.
  long long v = bSigned ? std::strtoll(start, &end, 10) : static_cast<long long>(std::strtoull(start, &end, 10));
  // strtoull accepts a minus sign and wraps the value, so the sign has to be refused explicitly.
  if (end == start || (!bSigned && *start == '-'))
    return 0;
  while (*end == ' ' || *end == '\t')
    ++end;
  if (*end != '\0')
    return 0;
  if (bSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > static_cast<long long>(UINT32_MAX)))
    return 0;
  if (pTranslated)
    *pTranslated = TRUE;
  return static_cast<UINT>(v);
}

void CWnd::CheckDlgButton(int nID, UINT nCheck) {
  if (CWnd* item = GetDlgItem(nID))
    item->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nID) const {
  CWnd* item = GetDlgItem(nID);
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
  // Clear first, so that an exclusive group never sees two checked buttons.
  for (int id = nIDFirst; id <= nIDLast; ++id) {
    if (id != nIDCheck)
      CheckDlgButton(id, BST_UNCHECKED);
  }
  // An id outside the range leaves the whole group cleared.
  if (nIDCheck >= nIDFirst && nIDCheck <= nIDLast)
    CheckDlgButton(nIDCheck, BST_CHECKED);
}

// Returns the lowest checked id, or 0 when none is checked, so 0 is unusable as a button id here.
int CWnd::GetCheckedRadioButton(int nIDFirst, int nIDLast) const {
  for (int id = nIDFirst; id <= nIDLast; ++id) {
    if (IsDlgButtonChecked(id) == BST_CHECKED)
      return id;
  }
  return 0;
}

// ---- state ----

BOOL CWnd::EnableWindow(BOOL bEnable) {
  QWidget* w = GetWidget();
  if (!w)
    return FALSE;
  // The return value is the former disabled state, as in Win32: TRUE means the window was disabled
  // before the call.
  const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
  w->setEnabled(bEnable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = GetWidget();
  return w && w->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = GetWidget();
  if (!w)
    return FALSE;
  // Asks whether the window itself was hidden, not whether it could be seen: a shown child of a
  // hidden parent counts as visible.
  const BOOL wasVisible = w->isHidden() ? FALSE : TRUE;
  switch (nCmdShow) {
    case SW_HIDE:
      w->hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      w->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      w->showMaximized();
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // A child has no window state to restore, so it is simply shown.
      if (w->isWindow())
        w->showNormal();
      else
        w->show();
      break;
    default:
      w->show();
      break;
  }
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = GetWidget();
  return w && w->isVisible() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  // Must be read before the focus moves, since it is the return value.
  CWnd* previous = GetFocus();
  if (QWidget* w = GetWidget()) {
    if (w->isWindow())
      w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

CWnd* CWnd::GetFocus() {
  QWidget* f = QApplication::focusWidget();
  if (!f) {
    // No window is active (a headless run): the focus child of the window in front.
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
      top = QApplication::activeWindow();
    f = top ? top->focusWidget() : nullptr;
  }
  AfxWindow* r = f ? AfxWindow::FromWidgetUp(f) : nullptr;
  return r ? FromHandle(r->hwnd) : nullptr;
}

BOOL CWnd::SetForegroundWindow() {
  QWidget* w = GetWidget();
  if (!w)
    return FALSE;
  w->window()->raise();
  w->window()->activateWindow();
  return TRUE;
}

void CWnd::BringWindowToTop() {
  if (QWidget* w = GetWidget())
    w->window()->raise();
}

// ---- geometry ----

void CWnd::GetWindowRect(LPRECT lpRect) const {
  QWidget* w = GetWidget();
  if (!lpRect)
    return;
  if (!w) {
    *lpRect = RECT{0, 0, 0, 0};
    return;
  }
  // For a top-level window the rectangle includes title bar and borders. A child's is its own
  // area, moved to screen coordinates.
  if (w->isWindow())
    *lpRect = RectOf(w->frameGeometry());
  else
    *lpRect = RectOf(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  QWidget* w = GetWidget();
  if (lpRect)
    *lpRect = w ? RECT{0, 0, w->width(), w->height()} : RECT{0, 0, 0, 0};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  QWidget* w = GetWidget();
  if (!w)
    return;
  if (w->isWindow()) {
    // For a top-level window move places the corner of the frame, whereas resize sets the size
    // without the frame. A child is placed relative to its parent.
    w->move(x, y);
    w->resize(nWidth, nHeight);
  } else {
    w->setGeometry(x, y, nWidth, nHeight);
  }
  if (bRepaint)
    w->update();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  // Turns edges into sizes: {10, 20, 110, 70} is a window at 10, 20 that is 100 wide and 50 high.
  if (lpRect)
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// The stacking argument is ignored; position, size and visibility change independently, according
// to the flags.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
  QWidget* w = GetWidget();
  if (!w)
    return FALSE;
  if (!(nFlags & SWP_NOMOVE))
    w->move(x, y);
  if (!(nFlags & SWP_NOSIZE))
    w->resize(cx, cy);
  if (nFlags & SWP_SHOWWINDOW)
    w->show();
  if (nFlags & SWP_HIDEWINDOW)
    w->hide();
  return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  QWidget* w = GetWidget();
  if (!w)
    return;
  // The window to centre over is chosen in order: the given one, the Qt parent's top-level window,
  // the main window. If it is missing or not visible, the screen's free area is used.
  QWidget* over = pAlternateOwner ? pAlternateOwner->GetWidget() : nullptr;
  if (!over && w->isWindow() && w->parentWidget())
    over = w->parentWidget()->window();
  if (!over && AfxGetMainWnd() && AfxGetMainWnd() != this)
    over = AfxGetMainWnd()->GetWidget();
  if (!w->isWindow()) {
    QWidget* p = w->parentWidget();
    // A child is centred in its parent, in parent coordinates: 100 wide in a parent of 300 puts it
    // at x = 100.
    if (p)
      w->move((p->width() - w->width()) / 2, (p->height() - w->height()) / 2);
    return;
  }
  QRect area;
  if (over && over->isVisible())
    area = over->frameGeometry();
  else if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  QSize size = w->frameGeometry().size();
  // The frame size is used because move places the frame. An area from 0 with width 1000 has its
  // centre at 499, so a window 400 wide goes to x = 299.
  w->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  QWidget* w = GetWidget();
  if (!w || !lpPoint)
    return;
  QPoint g = w->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
  lpPoint->x = g.x();
  lpPoint->y = g.y();
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  if (!lpRect)
    return;
  // The two corners are converted separately, which keeps the exclusive right and bottom edges as
  // they are.
  POINT a{lpRect->left, lpRect->top};
  POINT b{lpRect->right, lpRect->bottom};
  ClientToScreen(&a);
  ClientToScreen(&b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  QWidget* w = GetWidget();
  if (!w || !lpPoint)
    return;
  QPoint c = w->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
  lpPoint->x = c.x();
  lpPoint->y = c.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  if (!lpRect)
    return;
  POINT a{lpRect->left, lpRect->top};
  POINT b{lpRect->right, lpRect->bottom};
  ScreenToClient(&a);
  ScreenToClient(&b);
  *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::Invalidate(BOOL) {
  // Only schedules a repaint, and Qt may merge several requests into one; UpdateWindow paints
  // before it returns.
  if (QWidget* w = GetWidget())
    w->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL) {
  QWidget* w = GetWidget();
  if (!w)
    return;
  if (lpRect)
    w->update(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
  else
    w->update();
}

void CWnd::UpdateWindow() {
  if (QWidget* w = GetWidget())
    w->repaint();
}

// ---- timers ----

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer, UINT nFlags) {
  // Timers belong to the window's record, so without a window there is no timer and the result is
  // 0.
  return m_pWindow ? m_pWindow->SetTimer(nIDEvent, nElapse, lpfnTimer, nFlags) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  return m_pWindow ? m_pWindow->KillTimer(nIDEvent) : FALSE;
}

void CWnd::SetWaitExempt(BOOL bExempt) {
  if (!m_pWindow)
    return;
  m_pWindow->m_exempt = bExempt != FALSE;
  // The wait window must not take the focus from the window that waits.
  if (m_pWindow->widget->isWindow())
    m_pWindow->widget->setAttribute(Qt::WA_ShowWithoutActivating, bExempt != FALSE);
}

int CWnd::MessageBox(const std::string& text, LPCSTR lpszCaption, UINT nType) {
  return AfxShowMessageBox(this, text, lpszCaption, nType);
}

// ---- Win32-shaped entry points ----

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The same rule as in the member function: off the GUI thread nothing is delivered and 0 comes
  // back.
  if (!AfxIsGuiThread())
    return 0;
  return AfxCallWindow(hWnd, message, wParam, lParam);
}

BOOL IsWindow(HWND hWnd) {
  return AfxWindow::IsLive(hWnd) ? TRUE : FALSE;
}
