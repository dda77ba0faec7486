/*
 * Binds each QWidget to an AfxWindow record that turns Qt events into Win32-style messages. A
 * message goes through AfxCallWindow to the window's hooks, newest first, then to the attached
 * CWnd, or to DefaultProc when there is none. Records are found by handle or by widget, and
 * handles are looked up again after handlers have run, because a handler may destroy the window.
 * While the GUI thread waits, focus changes, close requests and control notifications are posted
 * and timer ticks are held, except for exempt windows. Teardown sends WM_DESTROY first and then
 * detaches hooks, timers and objects.
 */
#include "platform/afx/AfxWindow.h"

#include "platform/afx/AfxGui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHash>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

// HWND -> record. Other threads only ask whether a handle is live (PostMessage).
std::mutex g_regMu;
std::unordered_map<HWND, AfxWindow*> g_byHandle;  // guarded by g_regMu
QHash<const QWidget*, AfxWindow*> g_byWidget;     // GUI thread only

// Handles are never reused: a message for a destroyed window cannot reach a new one.
std::atomic<std::uintptr_t> g_nextHandle{0x10000};

// fetch_add returns the value before the step, so handles run 0x10000, 0x10010 and so on, and two
// threads can't get the same one.
HWND NewHandle() {
  return reinterpret_cast<HWND>(g_nextHandle.fetch_add(0x10));
}

// The dispatch of one message through a window's hooks.
struct HookFrame {
  // hooks is a copy, so installing or removing one during the dispatch doesn't disturb the walk.
  // next counts down: with three hooks it starts at 3 and hooks[2] runs first.
  HWND hwnd;
  std::vector<CWndHook*> hooks;
  size_t next;
};
// A stack, since a handler may send further messages. A deque keeps references to existing frames
// valid while frames are pushed and popped at the end.
thread_local std::deque<HookFrame> t_hookFrames;

// A Qt event turned into a message: its default processing is Qt's own.
struct DefaultScope {
  HWND hwnd;
  UINT message;
  bool defaulted = false;
  DefaultScope* prev;
};
// Innermost scope of this thread; the scopes form a list through prev.
thread_local DefaultScope* t_scope = nullptr;

// Links its scope in on construction and unlinks it on destruction, so instances must be destroyed
// in the reverse order of their creation, as locals are.
class ScopedDefault {
 public:
  ScopedDefault(HWND h, UINT m) : m_scope{h, m, false, t_scope} { t_scope = &m_scope; }
  ~ScopedDefault() { t_scope = m_scope.prev; }
  bool Defaulted() const { return m_scope.defaulted; }

 private:
  DefaultScope m_scope;
};

}  // namespace

struct AfxHookAccess {
  static LRESULT Call(CWndHook* h, UINT m, WPARAM w, LPARAM l) { return h->HookProc(m, w, l); }
};

namespace {

// Looks the handle up afresh because a hook may have destroyed the window by now; a dead handle
// yields 0.
LRESULT DeliverToObject(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  AfxWindow* w = AfxWindow::FromHandle(h);
  if (!w)
    return 0;
  if (w->wnd)
    return w->wnd->WindowProc(message, wParam, lParam);
  return w->DefaultProc(message, wParam, lParam);
}

// Runs the next hook of the frame, and a hook passes the message on by coming back here through
// CallNext. A hook that doesn't call it ends the chain, and its own result is returned. Once next
// reaches 0 the window's object gets the message.
LRESULT CallFrame(size_t level, UINT message, WPARAM wParam, LPARAM lParam) {
  for (;;) {
    HookFrame& f = t_hookFrames[level];
    if (f.next == 0)
      return DeliverToObject(f.hwnd, message, wParam, lParam);
    CWndHook* hook = f.hooks[--f.next];
    AfxWindow* w = AfxWindow::FromHandle(f.hwnd);
    // A hook removed during the dispatch is skipped.
    if (w && std::find(w->hooks.begin(), w->hooks.end(), hook) != w->hooks.end())
      return AfxHookAccess::Call(hook, message, wParam, lParam);
  }
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT f = 0;
  if (buttons & Qt::LeftButton)
    f |= MK_LBUTTON;
  if (buttons & Qt::RightButton)
    f |= MK_RBUTTON;
  if (mods & Qt::ShiftModifier)
    f |= MK_SHIFT;
  if (mods & Qt::ControlModifier)
    f |= MK_CONTROL;
  return f;
}

}  // namespace

// Marks only the innermost scope that matches, so a nested dispatch of the same message to the
// same window doesn't mark the outer one.
void AfxMarkDefaulted(HWND hWnd, UINT message) {
  for (DefaultScope* s = t_scope; s; s = s->prev) {
    if (s->hwnd == hWnd && s->message == message) {
      s->defaulted = true;
      return;
    }
  }
}

// Returns true when default processing was requested during the dispatch, which tells the caller
// to let Qt do its part.
bool AfxDispatchDefaultable(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedDefault scope(hWnd, message);
  AfxCallWindow(hWnd, message, wParam, lParam);
  return scope.Defaulted();
}

LRESULT AfxCallWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  AfxWindow* w = AfxWindow::FromHandle(hWnd);
  if (!w)
    return 0;
  if (w->hooks.empty())
    return DeliverToObject(hWnd, message, wParam, lParam);
  // The level is taken after the push, so it names this frame even when handlers push and pop
  // others above it.
  t_hookFrames.push_back(HookFrame{hWnd, w->hooks, w->hooks.size()});
  const size_t level = t_hookFrames.size() - 1;
  LRESULT r = CallFrame(level, message, wParam, lParam);
  t_hookFrames.pop_back();
  return r;
}

// ---- CWndHook ----

CWndHook::~CWndHook() {
  Unhook();
}

// One hook object watches one window at a time: a previous hook is dropped first, even if the new
// handle turns out to be dead.
BOOL CWndHook::Hook(HWND hWnd) {
  Unhook();
  AfxWindow* w = AfxWindow::FromHandle(hWnd);
  if (!w)
    return FALSE;
  w->hooks.push_back(this);
  m_hHooked = hWnd;
  return TRUE;
}

void CWndHook::Unhook() {
  if (!m_hHooked)
    return;
  if (AfxWindow* w = AfxWindow::FromHandle(m_hHooked))
    w->hooks.erase(std::remove(w->hooks.begin(), w->hooks.end(), this), w->hooks.end());
  m_hHooked = nullptr;
}

// Continues from the position stored in the top frame, provided that frame belongs to the hooked
// window. After the window is gone m_hHooked is null and the result is 0.
LRESULT CWndHook::CallNext(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!t_hookFrames.empty() && t_hookFrames.back().hwnd == m_hHooked)
    return CallFrame(t_hookFrames.size() - 1, message, wParam, lParam);
  // Called outside a dispatch of its window: straight to the window's object.
  return DeliverToObject(m_hHooked, message, wParam, lParam);
}

// ---- AfxWindow ----

AfxWindow::AfxWindow(QWidget* w, AfxKind k, int id, HWND parent, DWORD st)
    : QObject(w), hwnd(NewHandle()), widget(w), kind(k), ctrlId(id), notifyParent(parent), style(st) {
  {
    std::lock_guard<std::mutex> lock(g_regMu);
    g_byHandle[hwnd] = this;
  }
  g_byWidget.insert(w, this);
  // A later control with the same id replaces the earlier entry in the parent's table.
  if (AfxWindow* p = FromHandle(parent); p && id != 0 && id != IDC_STATIC)
    p->children[id] = hwnd;
  w->installEventFilter(this);
}

AfxWindow::~AfxWindow() {
  // The widget died without DestroyWindow (its parent widget went first, or
  // Qt freed it): let the objects know, without WM_DESTROY to a half-gone widget.
  if (!destroyed) {
    destroyed = true;
    ReleaseAll();
  }
  g_byWidget.remove(widget);
  // The default object belongs to this record. The pointer is cleared before the delete, so
  // nothing reached from its destructor finds it here.
  CWnd* own = defaultWnd;
  defaultWnd = nullptr;
  delete own;
}

// The lock covers the lookup only, not the use of the returned pointer. IsLive gives other threads
// an answer without handing out the record.
AfxWindow* AfxWindow::FromHandle(HWND hWnd) {
  if (!hWnd)
    return nullptr;
  std::lock_guard<std::mutex> lock(g_regMu);
  auto it = g_byHandle.find(hWnd);
  return it == g_byHandle.end() ? nullptr : it->second;
}

// A destroyed record stays in the table until its widget is freed, so the flag has to be checked
// here.
AfxWindow* AfxWindow::FromWidget(const QWidget* widget) {
  AfxWindow* w = g_byWidget.value(widget, nullptr);
  return w && !w->destroyed ? w : nullptr;
}

AfxWindow* AfxWindow::FromWidgetUp(const QWidget* widget) {
  for (const QWidget* p = widget; p; p = p->parentWidget()) {
    if (AfxWindow* w = FromWidget(p))
      return w;
  }
  return nullptr;
}

bool AfxWindow::IsLive(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_regMu);
  return g_byHandle.count(hWnd) != 0;
}

bool AfxWindow::IsExempt(HWND hWnd) {
  AfxWindow* w = FromHandle(hWnd);
  return w && w->m_exempt;
}

// Passing null only clears the record's side; the object that was attached keeps its own fields.
void AfxWindow::Attach(CWnd* o) {
  wnd = o;
  if (o) {
    o->m_hWnd = hwnd;
    o->m_pWindow = this;
  }
}

void AfxWindow::AttachOwner(CWnd* o) {
  Attach(o);
  if (o)
    o->m_bOwnsWindow = TRUE;
}

// Cuts every tie between the window and the rest of the program. The handle leaves the registry
// before hooks and objects are called, so messages they send to it return 0.
void AfxWindow::ReleaseAll() {
  for (auto& [id, t] : m_timers)
    killTimer(t.qtId);
  m_timers.clear();
  std::vector<CWndHook*> hooked;
  // The list is emptied before the callbacks run, so a callback that unhooks or deletes its hook
  // can't upset the loop.
  hooked.swap(hooks);
  {
    std::lock_guard<std::mutex> lock(g_regMu);
    g_byHandle.erase(hwnd);
  }
  for (CWndHook* h : hooked) {
    h->m_hHooked = nullptr;
    h->OnHookedWindowDestroyed();
  }
  if (AfxWindow* p = FromHandle(notifyParent)) {
    auto it = p->children.find(ctrlId);
    // The id may since have passed to a newer control, whose entry has to survive.
    if (it != p->children.end() && it->second == hwnd)
      p->children.erase(it);
  }
  // Detach every object of the window (the current one and those it subclassed).
  CWnd* o = wnd;
  wnd = nullptr;
  while (o) {
    // Read before PostNcDestroy, after which the object may no longer exist. The default object is
    // left out of that call because the destructor deletes it.
    CWnd* prev = o->m_pPrevOwner;
    o->DetachDestroyed();
    if (o != defaultWnd)
      o->PostNcDestroy();  // may delete o
    o = prev;
  }
}

void AfxWindow::Destroy(bool deleteNow) {
  if (destroyed)
    return;
  // This window and every window inside it, parents first.
  std::vector<HWND> all{hwnd};
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    if (AfxWindow* c = FromWidget(child))
      all.push_back(c->hwnd);
  }
  for (HWND h : all)
    AfxCallWindow(h, WM_DESTROY, 0, 0);
  // Children first, as WM_NCDESTROY goes.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (AfxWindow* w = FromHandle(*it)) {
      // Set before ReleaseAll so that a nested Destroy returns at once and the destructor doesn't
      // release a second time.
      w->destroyed = true;
      w->ReleaseAll();
    }
  }
  // Deleting the widget also deletes this record, its QObject child, so the pointer is copied and
  // no member is touched afterwards. deleteLater postpones that to the event loop, for callers
  // still running inside one of the widget's events.
  QWidget* victim = widget;
  victim->hide();
  if (deleteNow)
    delete victim;
  else
    victim->deleteLater();
}

// Returning true keeps the event from the widget, false lets Qt handle it. Painting, mouse and
// context menu events go on to Qt only if the handlers asked for default processing.
bool AfxWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget || destroyed || !wnd)
    return false;
  switch (event->type()) {
    case QEvent::Paint: {
      ScopedDefault scope(hwnd, WM_PAINT);
      AfxCallWindow(hwnd, WM_PAINT, 0, 0);
      return !scope.Defaulted();
    }
    case QEvent::Resize: {
      QSize s = widget->size();
      AfxCallWindow(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(s.width()), static_cast<WORD>(s.height())));
      return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      const UINT msg = event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS;
      if (AfxIsWaitingNow() && !m_exempt)
        ::PostMessage(hwnd, msg, 0, 0);
      else
        AfxCallWindow(hwnd, msg, 0, 0);
      return false;
    }
    case QEvent::Close: {
      // Qt must not close the widget by itself; the WM_CLOSE handler decides whether the window
      // goes.
      event->ignore();
      // A close request during a wait is held like any other input.
      if (AfxIsWaitingNow() && !m_exempt)
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
      else
        AfxCallWindow(hwnd, WM_CLOSE, 0, 0);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      UINT msg = 0;
      const bool right = me->button() == Qt::RightButton;
      if (event->type() == QEvent::MouseButtonPress)
        msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      else if (event->type() == QEvent::MouseButtonRelease)
        msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
      else if (event->type() == QEvent::MouseButtonDblClick)
        msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
      else
        msg = WM_MOUSEMOVE;
      // A press of the middle button, for example, is left to Qt. Plain moves carry NoButton and
      // pass this test.
      if (me->button() != Qt::NoButton && me->button() != Qt::LeftButton && me->button() != Qt::RightButton)
        return false;
      QPoint p = me->position().toPoint();
      ScopedDefault scope(hwnd, msg);
      AfxCallWindow(hwnd, msg, MouseFlags(me->buttons(), me->modifiers()),
                    MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())));
      return !scope.Defaulted();
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(event);
      // From the keyboard the point is (-1, -1), as Windows reports it.
      QPoint g = ce->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : ce->globalPos();
      ScopedDefault scope(hwnd, WM_CONTEXTMENU);
      AfxCallWindow(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
      return !scope.Defaulted();
    }
    default:
      return false;
  }
}

// ---- timers ----

UINT_PTR AfxWindow::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc, UINT flags) {
  // Setting an id again replaces its timer; without this the old Qt timer would keep running.
  KillTimer(id);
  // Windows raises shorter periods to its minimum of 10 ms.
  const UINT ms = std::max<UINT>(elapse, 10);
  // startTimer takes an int, so the period is capped at its largest value; 0xFFFFFFFF would
  // otherwise turn into -1.
  int qtId = startTimer(static_cast<int>(std::min<UINT>(ms, 0x7FFFFFFF)));
  if (qtId == 0)
    return 0;
  m_timers[id] = Timer{qtId, ms, proc, flags, false};
  // Zero is the failure result, so a timer with id 0 reports 1, though it stays stored under 0.
  return id == 0 ? 1 : id;
}

BOOL AfxWindow::KillTimer(UINT_PTR id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end())
    return FALSE;
  killTimer(it->second.qtId);
  m_timers.erase(it);
  return TRUE;
}

UINT AfxWindow::TimerElapse(UINT_PTR id) const {
  auto it = m_timers.find(id);
  return it == m_timers.end() ? 0 : it->second.elapse;
}

void AfxWindow::timerEvent(QTimerEvent* event) {
  for (auto& [id, t] : m_timers) {
    if (t.qtId != event->timerId())
      continue;
    // Ticks that fall into a wait collapse into one: a 100 ms timer during a one-second wait
    // leaves a single held tick and is noted once.
    if (AfxIsWaitingNow() && !(t.flags & TIMER_DURING_WAITS) && !m_exempt) {
      if (!t.held) {
        t.held = true;
        AfxNoteHeldTimer();
      }
      return;
    }
    t.held = false;
    // Return straight after this call, because the handler may have changed m_timers or destroyed
    // the window.
    DeliverTimer(id);
    return;
  }
}

void AfxWindow::DeliverTimer(UINT_PTR id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end())
    return;
  TIMERPROC proc = it->second.proc;
  HWND h = hwnd;
  if (proc)
    proc(h, WM_TIMER, id, GetTickCount());
  else
    AfxCallWindow(h, WM_TIMER, id, 0);
}

bool AfxWindow::DeliverHeldTimers() {
  // Ids are gathered first because handlers may set or kill timers, which would break the
  // iteration. DeliverTimer looks each one up again, so a timer killed by an earlier tick is not
  // delivered.
  std::vector<UINT_PTR> due;
  for (auto& [id, t] : m_timers) {
    if (t.held) {
      t.held = false;
      due.push_back(id);
    }
  }
  HWND h = hwnd;
  for (UINT_PTR id : due) {
    AfxWindow* w = FromHandle(h);  // an earlier tick may have destroyed the window
    if (!w)
      break;
    w->DeliverTimer(id);
  }
  return !due.empty();
}

void AfxWindow::DeliverAllHeldTimers() {
  // The handles are copied under the lock and used after it is released: delivery calls
  // FromHandle, which takes the same non-recursive mutex and would deadlock.
  std::vector<HWND> all;
  {
    std::lock_guard<std::mutex> lock(g_regMu);
    for (auto& [h, w] : g_byHandle)
      all.push_back(h);
  }
  for (HWND h : all) {
    if (AfxWindow* w = FromHandle(h))
      w->DeliverHeldTimers();
  }
}

// ---- default processing ----

LRESULT AfxWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  LRESULT r = AfxControlProc(this, message, wParam, lParam, &handled);
  if (handled)
    return r;
  switch (message) {
    case WM_SETTEXT:
      widget->setWindowTitle(QString::fromUtf8(reinterpret_cast<const char*>(lParam)));
      return TRUE;
    case WM_GETTEXTLENGTH:
      return widget->windowTitle().toUtf8().size();
    case WM_GETTEXT: {
      QByteArray t = widget->windowTitle().toUtf8();
      auto* buf = reinterpret_cast<char*>(lParam);
      if (!buf || wParam == 0)
        return 0;
      // One byte of the buffer is reserved for the terminator: wParam 5 with the title "Window"
      // copies "Wind" and returns 4. Lengths count UTF-8 bytes, not characters.
      size_t n = std::min<size_t>(static_cast<size_t>(t.size()), wParam - 1);
      std::copy_n(t.constData(), n, buf);
      buf[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    default:
      return 0;
  }
}

void AfxNotifyParent(AfxWindow* control, int code) {
  if (!control || control->suppressNotify || control->destroyed)
    return;
  // Control 1001 reporting EN_CHANGE gives 0x030003E9: the code 0x0300 above the id 0x03E9.
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(control->ctrlId), static_cast<WORD>(code));
  const LPARAM lParam = reinterpret_cast<LPARAM>(control->hwnd);
  // A notification that comes up during a wait (focus moving to a window that
  // appeared) waits with the rest, so no handler runs inside the waiting code.
  if (AfxIsWaitingNow() && !AfxWindow::IsExempt(control->notifyParent))
    ::PostMessage(control->notifyParent, WM_COMMAND, wParam, lParam);
  else
    AfxCallWindow(control->notifyParent, WM_COMMAND, wParam, lParam);
}
