#include "platform/afx/AfxGui.h"

#include "platform/afx/AfxWindow.h"
#include "platform/afx/CWinApp.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x2A1);

struct QueuedItem {
  MSG msg{};
  std::function<void()> call;  // set for AfxPostCall items (msg unused)
  std::uint64_t mergeKey = 0;  // nonzero: listed in g_merge
};

// A message that later ones of its kind merge into.
struct MergeSlot {
  HWND hwnd;
  UINT message;
  std::uint64_t key;
  bool operator==(const MergeSlot&) const = default;
};
struct MergeSlotHash {
  size_t operator()(const MergeSlot& s) const {
    return std::hash<std::uint64_t>()(s.key) ^ (std::hash<const void*>()(s.hwnd) << 1) ^ (size_t{s.message} << 7);
  }
};

using Queue = std::list<QueuedItem>;
std::mutex g_mu;
Queue g_queue;                                                          // guarded by g_mu
std::unordered_map<MergeSlot, Queue::iterator, MergeSlotHash> g_merge;  // guarded by g_mu
std::unordered_map<UINT, AfxMergeKeyFn> g_mergeKeys;                    // guarded by g_mu
bool g_wakePosted = false;                                              // guarded by g_mu
std::atomic<DWORD (*)()> g_deliveryClock{nullptr};
QObject* g_dispatcher = nullptr;  // guarded by g_mu
std::atomic<AfxDroppedMessageHandler> g_dropped{nullptr};

QThread* g_guiThread = nullptr;
int g_pumpDepth = 0;        // GUI thread
bool g_heldTimers = false;  // GUI thread
QObject* g_keyFilter = nullptr;

void DeliverQueued(bool sliced);

class Dispatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == kWakeEvent) {
      {
        std::lock_guard<std::mutex> lock(g_mu);
        g_wakePosted = false;
      }
      DeliverQueued(true);
      return true;
    }
    return QObject::event(e);
  }
};

// Caller holds g_mu.
void WakeLocked() {
  if (!g_wakePosted && g_dispatcher) {
    g_wakePosted = true;
    QCoreApplication::postEvent(g_dispatcher, new QEvent(kWakeEvent));
  }
}

void Dropped(const MSG& m) {
  if (AfxDroppedMessageHandler h = g_dropped.load())
    h(m);
}

// Caller holds g_mu: takes the item out of the queue and of the merge index.
QueuedItem TakeLocked(Queue::iterator it) {
  QueuedItem item = std::move(*it);
  if (item.mergeKey)
    g_merge.erase(MergeSlot{item.msg.hwnd, item.msg.message, item.mergeKey});
  g_queue.erase(it);
  return item;
}

BOOL PostToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!AfxWindow::IsLive(hwnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  QueuedItem item;
  item.msg = MSG{hwnd, message, wParam, lParam, GetTickCount(), {0, 0}};
  bool merged = false;
  MSG replaced{};
  {
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_dispatcher) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (auto fn = g_mergeKeys.find(message); fn != g_mergeKeys.end())
      item.mergeKey = fn->second(item.msg);
    if (item.mergeKey) {
      const MergeSlot slot{hwnd, message, item.mergeKey};
      if (auto old = g_merge.find(slot); old != g_merge.end()) {
        replaced = old->second->msg;
        merged = true;
        g_queue.erase(old->second);
        g_merge.erase(old);
      }
      g_queue.push_back(std::move(item));
      g_merge.emplace(slot, std::prev(g_queue.end()));
    } else {
      g_queue.push_back(std::move(item));
    }
    WakeLocked();
  }
  // Freed outside the lock: the handler may take locks of its own.
  if (merged)
    Dropped(replaced);
  return TRUE;
}

DWORD DeliveryNow() {
  DWORD (*clock)() = g_deliveryClock.load();
  return clock ? clock() : GetTickCount();
}

// Delivers queued items in order. Sliced (the run loop): stops after
// kAfxDeliverySliceMs and asks for another turn, so that Qt's own events run in
// between. Re-entered from modal loops that handlers open: each step takes one
// item at a time, so nothing is delivered twice.
void DeliverQueued(bool sliced) {
  if (!AfxIsGuiThread())
    return;
  const bool waiting = g_pumpDepth > 0;
  const DWORD start = DeliveryNow();
  for (;;) {
    QueuedItem item;
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(g_mu);
      if (sliced && !waiting && DeliveryNow() - start >= kAfxDeliverySliceMs) {
        if (!g_queue.empty())
          WakeLocked();
        break;
      }
      for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        // During a wait only messages for wait-exempt windows go out; the rest
        // keep their order for later.
        if (waiting && (it->call || !AfxWindow::IsExempt(it->msg.hwnd)))
          continue;
        item = TakeLocked(it);
        found = true;
        break;
      }
    }
    if (!found)
      break;
    if (item.call) {
      item.call();
    } else if (AfxWindow* w = AfxWindow::FromHandle(item.msg.hwnd); w && (w->wnd || w->defaultWnd)) {
      AfxCallWindow(item.msg.hwnd, item.msg.message, item.msg.wParam, item.msg.lParam);
    } else {
      Dropped(item.msg);
    }
  }
  if (!waiting && g_heldTimers) {
    g_heldTimers = false;
    AfxWindow::DeliverAllHeldTimers();
  }
}

// ---- frame work ----

struct FrameItem {
  const void* key;
  std::function<void()> fn;
  bool duringWaits;
  std::uint64_t seq;  // order of registration
};
std::vector<FrameItem> g_frameWork;  // GUI thread
std::uint64_t g_frameSeq = 0;        // GUI thread
bool g_frameForced = false;          // GUI thread, inside AfxFlushFrame
QPointer<QTimer> g_frameTimer;       // GUI thread

void RunFrameWork();

void ArmFrameTimer() {
  if (!g_frameTimer) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
      return;
    g_frameTimer = new QTimer(app);
    g_frameTimer->setSingleShot(true);
    g_frameTimer->setInterval(kAfxFrameMs);
    QObject::connect(g_frameTimer.data(), &QTimer::timeout, &RunFrameWork);
  }
  if (!g_frameTimer->isActive())
    g_frameTimer->start();
}

void RunFrameWork() {
  // One call at a time, looked up afresh each time: a call may cancel or add
  // work. What is registered meanwhile waits for the next frame.
  const bool waiting = g_pumpDepth > 0;
  const std::uint64_t last = g_frameSeq;
  for (;;) {
    auto it = std::find_if(g_frameWork.begin(), g_frameWork.end(),
                           [&](const FrameItem& f) { return f.seq <= last && (!waiting || f.duringWaits); });
    if (it == g_frameWork.end())
      break;
    std::function<void()> fn = std::move(it->fn);
    g_frameWork.erase(it);
    fn();
  }
  if (!g_frameWork.empty())
    ArmFrameTimer();
}

void WaitPump() {
  if (g_pumpDepth > 0 || QThread::currentThread() != g_guiThread)
    return;
  ++g_pumpDepth;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  --g_pumpDepth;
  // What was held must be delivered once the wait is over.
  std::lock_guard<std::mutex> lock(g_mu);
  if (!g_queue.empty() || g_heldTimers)
    WakeLocked();
}

int VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z)
    return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
    return VK_F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    default:
      return 0;
  }
}

thread_local Qt::KeyboardModifiers t_keyMods;
thread_local bool t_inKey = false;

// Keys go through PreTranslateMessage of the focused window, its parents up to
// the top-level window and the application, then to the focused window as
// WM_KEYDOWN / WM_KEYUP; Qt handles what none of them took.
class KeyFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return false;
    if (!watched->isWidgetType())
      return false;
    auto* target = static_cast<QWidget*>(watched);
    // Only the first delivery; the propagation to parents is the same key.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? target != focus : !target->isWindow())
      return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const int vk = VirtualKeyOf(ke);
    if (vk == 0)
      return false;
    const bool down = event->type() == QEvent::KeyPress;
    AfxWindow* first = AfxWindow::FromWidgetUp(target);
    MSG msg{first ? first->hwnd : nullptr,
            down ? WM_KEYDOWN : WM_KEYUP,
            static_cast<WPARAM>(vk),
            static_cast<LPARAM>(1 | (ke->isAutoRepeat() ? (1 << 30) : 0) | (down ? 0 : (3 << 30))),
            GetTickCount(),
            {0, 0}};
    const bool outerKey = t_inKey;
    const Qt::KeyboardModifiers outerMods = t_keyMods;
    t_inKey = true;
    t_keyMods = ke->modifiers();
    bool eaten = false;
    // The chain stops at the target's own top-level window: a message box over
    // a dialog does not feed the dialog's PreTranslateMessage.
    std::vector<HWND> chain;
    for (QWidget* p = target; p; p = p->parentWidget()) {
      if (AfxWindow* w = AfxWindow::FromWidget(p))
        chain.push_back(w->hwnd);
      if (p->isWindow())
        break;
    }
    for (HWND h : chain) {
      CWnd* o = CWnd::FromHandle(h);
      if (o && o->PreTranslateMessage(&msg)) {
        eaten = true;
        break;
      }
    }
    if (!eaten && !chain.empty()) {
      if (CWinApp* app = AfxGetApp(); app && app->PreTranslateMessage(&msg))
        eaten = true;
    }
    // Qt runs its own handling unless the window's handler took the key.
    if (!eaten && first && AfxWindow::FromHandle(first->hwnd))
      eaten = !AfxDispatchDefaultable(first->hwnd, msg.message, msg.wParam, msg.lParam);
    t_inKey = outerKey;
    t_keyMods = outerMods;
    return eaten;
  }
};

}  // namespace

bool AfxIsWaitingNow() {
  return g_pumpDepth > 0;
}
void AfxNoteHeldTimer() {
  g_heldTimers = true;
}

void AfxInitGuiThread() {
  if (g_guiThread)
    return;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app)
    return;
  g_guiThread = QThread::currentThread();
  QApplication::setQuitOnLastWindowClosed(false);
  {
    std::lock_guard<std::mutex> lock(g_mu);
    g_dispatcher = new Dispatcher;
  }
  g_keyFilter = new KeyFilter;
  app->installEventFilter(g_keyFilter);
  SetWindowPoster(&PostToWindow);
  SetWaitPumpHook(&WaitPump);
}

void AfxTermGuiThread() {
  if (!g_guiThread || QThread::currentThread() != g_guiThread)
    return;
  SetWaitPumpHook(nullptr);
  SetWindowPoster(nullptr);
  Queue rest;
  QObject* dispatcher = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    rest.swap(g_queue);
    g_merge.clear();
    dispatcher = g_dispatcher;
    g_dispatcher = nullptr;
    g_wakePosted = false;
  }
  for (const QueuedItem& item : rest) {
    if (!item.call)
      Dropped(item.msg);
  }
  if (QCoreApplication::instance() && g_keyFilter)
    QCoreApplication::instance()->removeEventFilter(g_keyFilter);
  delete g_keyFilter;
  g_keyFilter = nullptr;
  delete dispatcher;
  // Windows destroyed with DestroyWindow free their widgets at the next loop
  // turn; there is none after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_frameWork.clear();
  delete g_frameTimer.data();
  g_guiThread = nullptr;
  g_heldTimers = false;
}

bool AfxIsGuiThread() {
  return g_guiThread && QThread::currentThread() == g_guiThread;
}

bool AfxIsWaiting() {
  return AfxIsGuiThread() && g_pumpDepth > 0;
}

void AfxPostCall(std::function<void()> fn) {
  if (!fn)
    return;
  std::lock_guard<std::mutex> lock(g_mu);
  if (!g_dispatcher)
    return;
  QueuedItem item;
  item.call = std::move(fn);
  g_queue.push_back(std::move(item));
  WakeLocked();
}

void AfxPostQuitMessage(int nExitCode) {
  AfxPostCall([nExitCode] {
    if (CWinApp* app = AfxGetApp())
      app->m_nExitCode = nExitCode;
    // Qt keeps a quit that finds no loop running for every loop the thread
    // starts later (until QCoreApplication::exec), so that each later modal
    // dialog would end at once. With no loop running there is nothing to end:
    // the run is over (or never began) and its exit code is kept above.
    if (QThread::currentThread()->loopLevel() > 0)
      QCoreApplication::exit(nExitCode);
  });
}

void AfxSetDroppedMessageHandler(AfxDroppedMessageHandler handler) {
  g_dropped.store(handler);
}

void AfxDeliverPending() {
  DeliverQueued(false);
}

void AfxSetPostMergeKey(UINT message, AfxMergeKeyFn fn) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (fn)
    g_mergeKeys[message] = fn;
  else
    g_mergeKeys.erase(message);
}

void AfxSetDeliveryClock(DWORD (*clock)()) {
  g_deliveryClock.store(clock);
}

size_t AfxPendingCount() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_queue.size();
}

void AfxRunAtNextFrame(const void* key, std::function<void()> fn, bool duringWaits) {
  if (!fn)
    return;
  for (FrameItem& f : g_frameWork) {
    if (f.key == key) {
      f.fn = std::move(fn);
      f.duringWaits = duringWaits;
      return;
    }
  }
  g_frameWork.push_back(FrameItem{key, std::move(fn), duringWaits, ++g_frameSeq});
  ArmFrameTimer();
}

void AfxCancelFrameWork(const void* key) {
  std::erase_if(g_frameWork, [key](const FrameItem& f) { return f.key == key; });
}

bool AfxHasFrameWork(const void* key) {
  for (const FrameItem& f : g_frameWork)
    if (f.key == key)
      return true;
  return false;
}

void AfxFlushFrame() {
  if (g_frameTimer)
    g_frameTimer->stop();
  const bool outer = g_frameForced;
  g_frameForced = true;
  RunFrameWork();
  g_frameForced = outer;
}

bool AfxFrameFlushForced() {
  return g_frameForced;
}

void AfxRunFrameTick() {
  if (g_frameTimer)
    g_frameTimer->stop();
  RunFrameWork();
}

SHORT GetKeyState(int virtualKey) {
  Qt::KeyboardModifiers mods = t_inKey ? t_keyMods : QGuiApplication::keyboardModifiers();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT:
      down = mods & Qt::ShiftModifier;
      break;
    case VK_CONTROL:
      down = mods & Qt::ControlModifier;
      break;
    case VK_MENU:
      down = mods & Qt::AltModifier;
      break;
    default:
      break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}
