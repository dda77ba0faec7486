/*
 * Provides Win32 events, threads, waits, critical sections, interlocked operations and thread
 * message queues on top of pthreads and the C++ library. A handle is a pointer to a
 * reference-counted KObject and is looked up in g_live before it is dereferenced. Setting an
 * event, resuming a thread or finishing one changes state under g_mu and notifies g_cv, which
 * makes WaitForMultipleObjects test its objects again. Message queues have locks of their own and
 * are found by the id that GetCurrentThreadId gives.
 */
#include "platform/win/Sync.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

thread_local DWORD t_lastError = 0;

// All waitable objects share one lock and one condition variable: waits over
// several objects (WaitForMultipleObjects) then need no per-object bookkeeping,
// and the system has only a handful of threads.
std::mutex g_mu;
// Never destroyed (as the tables below): a thread still running when the
// process exits uses them after the statics are gone.
std::condition_variable& g_cv = *new std::condition_variable;

// The initial reference belongs to the creator's handle; the entries in g_live and g_namedEvents
// are not counted. kind tells which static_cast is valid, and the virtual destructor lets
// ReleaseLocked delete through the base.
struct KObject {
  enum class Kind { Event, Thread };
  explicit KObject(Kind k) : kind(k) {}
  virtual ~KObject() = default;
  Kind kind;
  int refs = 1;  // guarded by g_mu
};

// A manual-reset event stays signaled until ResetEvent; otherwise one successful wait clears it.
// The name must not change after creation, since ReleaseLocked uses it to find the table entry.
struct EventObject : KObject {
  EventObject(bool manual, bool initial, std::string n)
      : KObject(Kind::Event), manualReset(manual), signaled(initial), name(std::move(n)) {}
  bool manualReset;
  bool signaled;
  std::string name;
};

// start, param and id are set before the thread exists and then only read. suspended, finished and
// exitCode change while it runs and need g_mu.
struct ThreadObject : KObject {
  ThreadObject() : KObject(Kind::Thread) {}
  LPTHREAD_START_ROUTINE start = nullptr;
  LPVOID param = nullptr;
  DWORD id = 0;
  bool suspended = false;
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
};

std::unordered_set<KObject*>& g_live = *new std::unordered_set<KObject*>;                       // guarded by g_mu
std::map<std::string, EventObject*>& g_namedEvents = *new std::map<std::string, EventObject*>;  // guarded by g_mu

// Compares the pointer value only, so a null or already freed handle gives null without being
// dereferenced. The caller holds g_mu and must keep it while using the result, unless it takes a
// reference.
KObject* Lookup(HANDLE h) {
  auto* o = static_cast<KObject*>(h);
  return g_live.count(o) ? o : nullptr;
}

// Drops one reference; the caller holds g_mu.
void ReleaseLocked(KObject* o) {
  if (--o->refs > 0)
    return;
  // The object leaves both tables before it is deleted, so no later lookup can return a dangling
  // pointer.
  g_live.erase(o);
  if (o->kind == KObject::Kind::Event) {
    auto* e = static_cast<EventObject*>(o);
    if (!e->name.empty()) {
      auto it = g_namedEvents.find(e->name);
      if (it != g_namedEvents.end() && it->second == e)
        g_namedEvents.erase(it);
    }
  }
  delete o;
}

bool IsSignaled(KObject* o) {
  if (o->kind == KObject::Kind::Event)
    return static_cast<EventObject*>(o)->signaled;
  return static_cast<ThreadObject*>(o)->finished;
}

// Applies the side effect of a successful wait: an auto-reset event is cleared, so one SetEvent
// lets one waiter through. Manual-reset events and finished threads stay signaled.
void Consume(KObject* o) {
  if (o->kind == KObject::Kind::Event) {
    auto* e = static_cast<EventObject*>(o);
    if (!e->manualReset)
      e->signaled = false;
  }
}

// Kept per thread, so a hook runs only in the waits and sleeps of the thread that installed it.
thread_local WaitPumpHook t_pump = nullptr;

std::atomic<DWORD> g_nextThreadId{1000};
thread_local DWORD t_threadId = 0;

}  // namespace

DWORD GetLastError() {
  return t_lastError;
}
void SetLastError(DWORD code) {
  t_lastError = code;
}

// The mutex is recursive: the owning thread may enter again and must leave as often as it entered.
// The other calls dereference impl, so this one has to come first.
void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  cs->impl = new std::recursive_mutex;
}
void DeleteCriticalSection(CRITICAL_SECTION* cs) {
  delete cs->impl;
  cs->impl = nullptr;
}
void EnterCriticalSection(CRITICAL_SECTION* cs) {
  cs->impl->lock();
}
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) {
  return cs->impl->try_lock() ? TRUE : FALSE;
}
void LeaveCriticalSection(CRITICAL_SECTION* cs) {
  cs->impl->unlock();
}

// If the name exists, the same pointer comes back with one more reference, and manualReset and
// initialState are ignored. Each returned handle needs its own CloseHandle, even though the values
// are equal.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (name && *name) {
    auto it = g_namedEvents.find(name);
    if (it != g_namedEvents.end()) {
      ++it->second->refs;
      SetLastError(ERROR_ALREADY_EXISTS);
      return it->second;
    }
  }
  auto* e = new EventObject(manualReset != FALSE, initialState != FALSE, name ? name : "");
  g_live.insert(e);
  if (!e->name.empty())
    g_namedEvents[e->name] = e;
  // Clears any earlier code, so a caller testing for ERROR_ALREADY_EXISTS does not see a stale
  // one.
  SetLastError(ERROR_SUCCESS);
  return e;
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) {
  std::lock_guard<std::mutex> lock(g_mu);
  auto it = name ? g_namedEvents.find(name) : g_namedEvents.end();
  if (it == g_namedEvents.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  ++it->second->refs;
  return it->second;
}

static BOOL SetEventState(HANDLE h, bool state) {
  std::lock_guard<std::mutex> lock(g_mu);
  KObject* o = Lookup(h);
  if (!o || o->kind != KObject::Kind::Event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  static_cast<EventObject*>(o)->signaled = state;
  // All waiters share g_cv, so notify_one could wake a thread that waits for some other object and
  // leave the right one asleep.
  if (state)
    g_cv.notify_all();
  return TRUE;
}

BOOL SetEvent(HANDLE event) {
  return SetEventState(event, true);
}
BOOL ResetEvent(HANDLE event) {
  return SetEventState(event, false);
}

// Gives up one reference. Closing a thread's handle does not stop the thread, which holds a
// reference of its own until it ends.
BOOL CloseHandle(HANDLE handle) {
  std::lock_guard<std::mutex> lock(g_mu);
  KObject* o = Lookup(handle);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  ReleaseLocked(o);
  return TRUE;
}

// The result has the same value as the argument but counts as a separate handle, to be closed
// separately.
HANDLE DuplicateHandleRef(HANDLE handle) {
  std::lock_guard<std::mutex> lock(g_mu);
  KObject* o = Lookup(handle);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++o->refs;
  return o;
}

void SetWaitPumpHook(WaitPumpHook hook) {
  t_pump = hook;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  using Clock = std::chrono::steady_clock;
  const bool forever = milliseconds == INFINITE;
  // For an infinite wait the deadline is never consulted; zero merely keeps the INFINITE value out
  // of the sum.
  const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  const WaitPumpHook pump = t_pump;

  std::unique_lock<std::mutex> lock(g_mu);
  std::array<KObject*, MAXIMUM_WAIT_OBJECTS> storage;  // no allocation per wait
  const auto objs = std::span<KObject*>(storage.data(), count);
  for (DWORD i = 0; i < count; ++i) {
    objs[i] = Lookup(handles[i]);
    if (!objs[i]) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    ++objs[i]->refs;  // keep each object alive while we wait on it
  }
  auto release = [&] {
    for (KObject* o : objs)
      ReleaseLocked(o);
  };

  for (;;) {
    if (waitAll) {
      // Nothing is consumed until all objects are signaled at the same moment. Test and
      // consumption happen under one hold of g_mu, so no other waiter can take an event in
      // between.
      if (std::all_of(objs.begin(), objs.end(), IsSignaled)) {
        for (KObject* o : objs)
          Consume(o);
        release();
        return WAIT_OBJECT_0;
      }
    } else {
      // The lowest signaled index wins. If objects 1 and 2 are both signaled, the result is
      // WAIT_OBJECT_0 + 1 and object 2 keeps its signal for a later wait.
      for (DWORD i = 0; i < count; ++i) {
        if (IsSignaled(objs[i])) {
          Consume(objs[i]);
          release();
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    // The time is checked after the objects, so a timeout of 0 still tests them once and works as
    // a poll.
    const auto now = Clock::now();
    if (!forever && now >= deadline) {
      release();
      return WAIT_TIMEOUT;
    }
    if (pump) {
      // Let the GUI paint between short slices; the hook runs without our lock.
      auto until = now + std::chrono::milliseconds(kWaitPumpSliceMs);
      if (!forever && until > deadline)
        until = deadline;
      g_cv.wait_until(lock, until);
      // g_mu is not recursive, so a hook that called SetEvent with it held would deadlock. A
      // signal raised while the hook runs is not lost: the loop tests the objects again before it
      // sleeps.
      lock.unlock();
      pump();
      lock.lock();
    } else if (forever) {
      g_cv.wait(lock);
    } else {
      g_cv.wait_until(lock, deadline);
    }
  }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

// With a hook installed, the sleep is split into slices with a pump after each, the last slice
// being cut to the time left. Sleep(0) then returns without pumping.
void Sleep(DWORD milliseconds) {
  const WaitPumpHook pump = t_pump;
  if (!pump) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline)
      return;
    auto slice =
        std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(kWaitPumpSliceMs));
    std::this_thread::sleep_for(slice);
    pump();
  }
}

// ---- threads ----

DWORD GetCurrentThreadId() {
  // Zero means no id yet. Threads made by CreateThread get theirs in ThreadMain; others, such as
  // the main thread, draw one here on first use.
  if (t_threadId == 0)
    t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}

static void* ThreadMain(void* arg) {
  auto* t = static_cast<ThreadObject*>(arg);
  {
    std::unique_lock<std::mutex> lock(g_mu);
    t_threadId = t->id;
    // Holds a thread created suspended until ResumeThread clears the flag. g_cv is also notified
    // for unrelated objects, hence the predicate.
    g_cv.wait(lock, [t] { return !t->suspended; });
  }
  DWORD code = t->start(t->param);
  // The exit code and finished change under one lock, so a waiter that sees the thread as finished
  // also reads its final code.
  std::lock_guard<std::mutex> lock(g_mu);
  t->exitCode = code;
  t->finished = true;
  g_cv.notify_all();
  ReleaseLocked(t);  // the thread's own reference
  return nullptr;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    DWORD* threadId) {
  // The requested stack size is not honoured: the default stack is large enough
  // everywhere, also under the sanitizers, which a small fixed stack is not.
  auto* t = new ThreadObject;
  t->start = start;
  t->param = param;
  t->id = g_nextThreadId.fetch_add(1);
  t->suspended = (flags & CREATE_SUSPENDED) != 0;
  // With a reference for each side, either may go first: the handle can be closed while the thread
  // runs, or the thread can end while the handle is open.
  t->refs = 2;  // the handle and the running thread
  {
    std::lock_guard<std::mutex> lock(g_mu);
    g_live.insert(t);
  }
  pthread_t pt;
  if (pthread_create(&pt, nullptr, ThreadMain, t) != 0) {
    std::lock_guard<std::mutex> lock(g_mu);
    // No thread was started and no handle was given out, so the object is deleted directly without
    // counting its two references down.
    g_live.erase(t);
    delete t;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Nobody joins the thread; its end is observed through finished and g_cv.
  pthread_detach(pt);
  if (threadId)
    *threadId = t->id;
  return t;
}

namespace {
// Carries two values through the single pointer that CreateThread passes on. It lives on the heap
// because the new thread may read it after _beginthreadex has returned.
struct BeginThreadArgs {
  BeginThreadRoutine start;
  void* param;
};
DWORD BeginThreadTrampoline(LPVOID p) {
  std::unique_ptr<BeginThreadArgs> args(static_cast<BeginThreadArgs*>(p));
  return args->start(args->param);
}
}  // namespace

std::uintptr_t _beginthreadex(void*, unsigned stackSize, BeginThreadRoutine start, void* param, unsigned flags,
                              unsigned* threadId) {
  auto* args = new BeginThreadArgs{start, param};
  DWORD id = 0;
  // On success the trampoline owns args and frees it when the routine returns; on failure it never
  // runs, so args is deleted here.
  HANDLE h = CreateThread(nullptr, stackSize, BeginThreadTrampoline, args, flags, &id);
  if (!h) {
    delete args;
    return 0;
  }
  if (threadId)
    *threadId = id;
  return reinterpret_cast<std::uintptr_t>(h);
}

// Suspension is a flag, not a count. The first call on a thread created suspended returns 1 and
// lets it run; a further call returns 0 and changes nothing.
DWORD ResumeThread(HANDLE thread) {
  std::lock_guard<std::mutex> lock(g_mu);
  KObject* o = Lookup(thread);
  if (!o || o->kind != KObject::Kind::Thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  auto* t = static_cast<ThreadObject*>(o);
  DWORD previous = t->suspended ? 1 : 0;
  t->suspended = false;
  g_cv.notify_all();
  return previous;
}

// Gives STILL_ACTIVE until ThreadMain has stored the routine's result. A null exitCode is reported
// as ERROR_INVALID_HANDLE too.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  std::lock_guard<std::mutex> lock(g_mu);
  KObject* o = Lookup(thread);
  if (!o || o->kind != KObject::Kind::Thread || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = static_cast<ThreadObject*>(o)->exitCode;
  return TRUE;
}

BOOL SetThreadPriority(HANDLE, int) {
  return TRUE;
}

// ---- ticks ----

static std::chrono::steady_clock::time_point TickOrigin() {
  // Ticks count from the first use in this process, not from system start, so only differences
  // between them mean anything.
  static const auto origin = std::chrono::steady_clock::now();
  return origin;
}

ULONGLONG GetTickCount64() {
  using namespace std::chrono;
  return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now() - TickOrigin()).count());
}
DWORD GetTickCount() {
  // Keeps the low 32 bits, which wrap after about 49.7 days. Unsigned subtraction of two ticks
  // stays right across one wrap.
  return static_cast<DWORD>(GetTickCount64());
}

// ---- interlocked ----

LONG InterlockedIncrement(volatile LONG* value) {
  return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}
LONG InterlockedDecrement(volatile LONG* value) {
  return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchange(volatile LONG* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) {
  // Returns the value before the addition, unlike InterlockedIncrement. From 5, adding 3 stores 8
  // and returns 5, while an increment stores 6 and returns 6.
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
  LONG expected = comparand;
  __atomic_compare_exchange_n(target, &expected, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  // On a mismatch the builtin writes the current value into expected; on a match it still equals
  // the comparand. Either way this is the value before the call, and the swap happened if it
  // equals comparand.
  return expected;
}

// ---- thread message queues ----

namespace {
struct MessageQueue {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<MSG> messages;
};
// The queues by thread. Never destroyed: a thread still running while the
// process exits ends after the statics are gone, and its queue's owner below
// must still find the table.
struct QueueTable {
  std::mutex mu;
  std::map<DWORD, std::shared_ptr<MessageQueue>> queues;
};
QueueTable& Queues() {
  static QueueTable* table = new QueueTable;
  return *table;
}

// Returns shared ownership, so a poster that has fetched a queue can still lock it after the
// owning thread ends and drops the table entry.
std::shared_ptr<MessageQueue> QueueOf(DWORD tid, bool create) {
  QueueTable& t = Queues();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.queues.find(tid);
  if (it != t.queues.end())
    return it->second;
  if (!create)
    return nullptr;
  auto q = std::make_shared<MessageQueue>();
  t.queues[tid] = q;
  return q;
}

// Removes the queue when its thread ends.
struct QueueOwner {
  DWORD tid = 0;
  ~QueueOwner() {
    if (tid) {
      QueueTable& t = Queues();
      std::lock_guard<std::mutex> lock(t.mu);
      t.queues.erase(tid);
    }
  }
};
thread_local QueueOwner t_queueOwner;

std::shared_ptr<MessageQueue> OwnQueue() {
  DWORD tid = GetCurrentThreadId();
  // Storing the id makes this thread's QueueOwner erase the table entry on exit; with tid still 0
  // its destructor does nothing.
  t_queueOwner.tid = tid;
  return QueueOf(tid, true);
}

// Both limits zero means no filter; otherwise the range includes both ends.
bool Matches(const MSG& m, UINT fmin, UINT fmax) {
  if (fmin == 0 && fmax == 0)
    return true;
  return m.message >= fmin && m.message <= fmax;
}
}  // namespace

// Fails until the target thread has made its queue by calling PeekMessageA, GetMessageA or
// PostQuitMessage. A thread expecting posts should do so before others use its id.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto q = QueueOf(threadId, false);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(q->mu);
  q->messages.push_back(MSG{nullptr, message, wParam, lParam, GetTickCount(), {0, 0}});
  q->cv.notify_all();
  return TRUE;
}

// Never waits for a message. It takes the oldest match, which stays queued unless PM_REMOVE is
// given, and returns TRUE for WM_QUIT as well.
BOOL PeekMessageA(LPMSG msg, HWND, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto q = OwnQueue();
  std::lock_guard<std::mutex> lock(q->mu);
  for (auto it = q->messages.begin(); it != q->messages.end(); ++it) {
    if (Matches(*it, filterMin, filterMax)) {
      *msg = *it;
      if (removeFlags & PM_REMOVE)
        q->messages.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

// Blocks until a message passes the filter and removes it; the others keep their order. The filter
// covers WM_QUIT too, so a quit outside the range stays queued and does not end the wait.
BOOL GetMessageA(LPMSG msg, HWND, UINT filterMin, UINT filterMax) {
  auto q = OwnQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  for (;;) {
    for (auto it = q->messages.begin(); it != q->messages.end(); ++it) {
      if (Matches(*it, filterMin, filterMax)) {
        *msg = *it;
        q->messages.erase(it);
        return msg->message == WM_QUIT ? FALSE : TRUE;
      }
    }
    q->cv.wait(lock);
  }
}

void PostQuitMessage(int exitCode) {
  // Creates the queue if this thread has none yet, since the post below would otherwise fail.
  OwnQueue();
  PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

// ---- window messages ----

namespace {
std::atomic<WindowPoster> g_poster{nullptr};
}

void SetWindowPoster(WindowPoster poster) {
  g_poster.store(poster);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Loaded once, so the null test and the call use the same pointer even if SetWindowPoster runs
  // meanwhile.
  WindowPoster poster = g_poster.load();
  if (!poster || !hwnd) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return poster(hwnd, message, wParam, lParam);
}
