/*
 * Checks the Win32-style events, threads, locks, atomic operations and message queues that the
 * platform layer offers. Most tests signal from one side and judge the outcome by a wait's result.
 * A wait with a timeout of zero serves as a probe of an object's state, but on an auto-reset event
 * a successful probe also takes the signal, so the order of probes matters. The pump hook and the
 * window poster are shared by the process, and the tests that install them remove them again.
 */
#include "platform/win/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

// Passed to the threads by pointer, so it must live until they have ended. The counter is atomic
// because several waiters may raise it at once.
struct WaiterArgs {
  HANDLE event;
  std::atomic<int>* woken;
};

DWORD WaitOnce(LPVOID p) {
  auto* a = static_cast<WaiterArgs*>(p);
  // The limit of 20 seconds turns a lost wake-up into a count that is too low instead of a test
  // that hangs.
  if (WaitForSingleObject(a->event, 20000) == WAIT_OBJECT_0)
    ++*a->woken;
  return 0;
}

// Has no time limit, so a thread that ends normally has taken a signal. The auto-reset test relies
// on this to tell a released waiter by its ended thread.
DWORD WaitForever(LPVOID p) {
  auto* a = static_cast<WaiterArgs*>(p);
  if (WaitForSingleObject(a->event, INFINITE) == WAIT_OBJECT_0)
    ++*a->woken;
  return 0;
}

// Starts n threads waiting on the event and returns their handles once all of
// them are blocked in the wait (or nearly so: a late starter still sees the
// event's state, which is what the assertions rely on).
std::vector<HANDLE> StartWaiters(int n, WaiterArgs* args) {
  // The caller closes these handles.
  std::vector<HANDLE> threads;
  for (int i = 0; i < n; ++i)
    threads.push_back(CreateThread(nullptr, 0, WaitOnce, args, 0, nullptr));
  Sleep(100);
  return threads;
}

}  // namespace

// Each set releases one waiter, whenever the waiters come to wait: the test
// waits for the released thread itself, and the event's state tells that the
// others cannot follow, so no timing is assumed.
TEST(Events, AutoResetWakesExactlyOneWaiter) {
  // The first FALSE makes the event auto-reset, the second leaves it unset at the start.
  HANDLE ev = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  std::atomic<int> woken{0};
  WaiterArgs args{ev, &woken};
  std::vector<HANDLE> threads;
  for (int i = 0; i < 3; ++i)
    threads.push_back(CreateThread(nullptr, 0, WaitForever, &args, 0, nullptr));
  std::vector<HANDLE> waiting = threads;
  for (int round = 1; round <= 3; ++round) {
    SetEvent(ev);
    const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE, INFINITE);
    // The subtraction is unsigned, so a failure code turns into a huge index and this one check
    // catches it too.
    ASSERT_LT(r - WAIT_OBJECT_0, waiting.size()) << round;
    // An ended thread stays signalled. Left in the list, it would satisfy the next round's wait at
    // once without any new release.
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(r - WAIT_OBJECT_0));
    // The count is raised before the thread ends, so it is settled once the handle is signalled.
    EXPECT_EQ(woken.load(), round);
    // The released waiter reset the event: the others still wait.
    EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_TIMEOUT) << round;
    for (HANDLE t : waiting)
      EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT) << round;
  }
  for (HANDLE t : threads)
    CloseHandle(t);
  CloseHandle(ev);
}

// An event is a flag and not a counter: two sets with no wait between them release one wait.
TEST(Events, ASecondSetOfASignalledEventDoesNotCountTwice) {
  HANDLE ev = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  SetEvent(ev);
  SetEvent(ev);
  EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_TIMEOUT);
  CloseHandle(ev);
}

TEST(Events, ManualResetReleasesEveryWaiterAndStaysSet) {
  HANDLE ev = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> woken{0};
  WaiterArgs args{ev, &woken};
  auto threads = StartWaiters(3, &args);
  SetEvent(ev);
  ASSERT_EQ(WaitForMultipleObjects(3, threads.data(), TRUE, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(woken.load(), 3);
  // Three waiters have already passed, and this probe does not clear the event either; that takes
  // ResetEvent.
  EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_OBJECT_0);
  ResetEvent(ev);
  EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_TIMEOUT);
  for (HANDLE t : threads)
    CloseHandle(t);
  CloseHandle(ev);
}

TEST(Events, TimeoutAndIndexOfSignalledObject) {
  HANDLE a = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE b = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[2] = {a, b};
  DWORD start = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(a, 50), WAIT_TIMEOUT);
  // The unsigned difference stays right when the tick count wraps. The bound lies 5 ms below the
  // timeout to allow for coarse ticks.
  EXPECT_GE(GetTickCount() - start, 45u);
  SetEvent(b);
  // The second handle is the signalled one, hence index 1. The wait also resets b, so the wait for
  // both below finds only a signalled.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  // Wait-all consumes only when every object is signalled at once.
  SetEvent(a);
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0) << "a stays signalled after a failed wait-all";
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(Events, NamedEventIsSharedInsideTheProcess) {
  HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "EVENT00000001");
  HANDLE b = CreateEvent(nullptr, TRUE, FALSE, "EVENT00000001");
  // Must be read right after the second create, before another call can change the error code.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Both creates give the same handle value, yet each counts as an open of its own and needs its
  // own close. The name is gone after the last one.
  EXPECT_EQ(a, b);
  SetEvent(b);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  CloseHandle(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "still open through the second handle";
  CloseHandle(b);
  EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, "EVENT00000001"), nullptr);
}

TEST(CriticalSection, OwnerReentersOthersWait) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);  // re-entered by its owner: must not deadlock
  std::atomic<bool> otherGotIt{false};
  std::thread other([&] {
    EnterCriticalSection(&cs);
    otherGotIt = true;
    LeaveCriticalSection(&cs);
  });
  // Undoes one of the two enters, so the section still belongs to this thread.
  LeaveCriticalSection(&cs);
  Sleep(50);
  EXPECT_FALSE(otherGotIt) << "still held once by the owner";
  LeaveCriticalSection(&cs);
  other.join();
  EXPECT_TRUE(otherGotIt);
  DeleteCriticalSection(&cs);
}

TEST(Threads, HandleSignalsAtExitWithCodeAndSuspendedStart) {
  // Static because the thread body must convert to a plain function pointer, which a lambda with
  // captures cannot do.
  static std::atomic<int> ran{0};
  auto body = [](LPVOID p) -> DWORD {
    ++ran;
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
  };
  DWORD tid = 0;
  // The 42 travels as the pointer argument and comes back as the exit code.
  HANDLE t = CreateThread(nullptr, 64 * 1024, body, reinterpret_cast<LPVOID>(42), CREATE_SUSPENDED, &tid);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(tid, 0u);
  // A thread created suspended has not run, so this wait has to use up its time and the exit code
  // still reads STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(t, 50), WAIT_TIMEOUT);
  EXPECT_EQ(ran.load(), 0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  ResumeThread(t);
  ASSERT_EQ(WaitForSingleObject(t, 2000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
  CloseHandle(t);
}

TEST(Threads, LastErrorIsPerThread) {
  SetLastError(1234);
  std::thread([] {
    // A new thread starts with no error, whatever its creator had set.
    EXPECT_EQ(GetLastError(), 0u);
    SetLastError(99);
  }).join();
  EXPECT_EQ(GetLastError(), 1234u);
}

TEST(Interlocked, CountsFromManyThreads) {
  volatile LONG counter = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 10000; ++k)
        InterlockedIncrement(&counter);
    });
  for (auto& t : threads)
    t.join();
  // 8 threads add 10000 each; a lost update would leave less than 80000.
  EXPECT_EQ(counter, 80000);
  // Returns the value found before the call whether or not it swapped, so the caller compares the
  // result with the comparand to learn which happened.
  EXPECT_EQ(InterlockedCompareExchange(&counter, 5, 80000), 80000);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(InterlockedCompareExchange(&counter, 7, 1), 5) << "no exchange when the comparand differs";
  EXPECT_EQ(InterlockedExchange(&counter, 9), 5);
  EXPECT_EQ(InterlockedDecrement(&counter), 8);
}

TEST(ThreadMessages, PostedInOrderQuitEndsTheLoop) {
  std::atomic<DWORD> tid{0};
  std::vector<UINT> seen;
  std::thread loop([&] {
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
    // Published only after the queue exists, since the other side posts as soon as it sees an id.
    tid = GetCurrentThreadId();
    // GetMessage returns zero for WM_QUIT, so the loop ends there and the quit message is not
    // recorded. The list is read only after the join and needs no lock.
    while (GetMessage(&m, nullptr, 0, 0))
      seen.push_back(m.message);
  });
  while (tid == 0)
    Sleep(1);
  EXPECT_TRUE(PostThreadMessage(tid, WM_USER + 921, 1, 2));
  EXPECT_TRUE(PostThreadMessage(tid, WM_USER + 923, 0, 0));
  EXPECT_TRUE(PostThreadMessage(tid, WM_QUIT, 0, 0));
  loop.join();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 921, WM_USER + 923}));
  EXPECT_FALSE(PostThreadMessage(tid, WM_USER, 0, 0)) << "the queue went with its thread";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

namespace {
std::atomic<int> g_pumps{0};
void CountPump() {
  ++g_pumps;
}
}  // namespace

TEST(WaitPump, RunsBetweenSlicesOnlyOnItsThread) {
  HANDLE ev = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  SetWaitPumpHook(CountPump);
  g_pumps = 0;
  EXPECT_EQ(WaitForSingleObject(ev, 100), WAIT_TIMEOUT);
  // Three calls within 100 ms show that a long wait is cut into slices with the hook run in
  // between.
  EXPECT_GE(g_pumps.load(), 3);
  std::thread([&] {
    // The thread that installed the hook is blocked in join meanwhile, so a change in the count
    // could come only from the wait below.
    int before = g_pumps;
    WaitForSingleObject(ev, 50);
    EXPECT_EQ(g_pumps.load(), before) << "another thread's wait does not pump";
  }).join();
  SetWaitPumpHook(nullptr);
  int before = g_pumps;
  WaitForSingleObject(ev, 30);
  EXPECT_EQ(g_pumps.load(), before);
  CloseHandle(ev);
}

namespace {
std::vector<UINT> g_posted;
BOOL QueuePoster(HWND, UINT msg, WPARAM, LPARAM) {
  g_posted.push_back(msg);
  return TRUE;
}
}  // namespace

TEST(WindowMessages, GoThroughTheInstalledPoster) {
  // Any non-null value will do, as QueuePoster ignores the window.
  HWND w = reinterpret_cast<HWND>(0x10);
  SetWindowPoster(nullptr);
  EXPECT_FALSE(PostMessage(w, WM_USER + 1001, 0, 0));
  SetWindowPoster(QueuePoster);
  EXPECT_TRUE(PostMessage(w, WM_USER + 1001, 0, 0));
  // QueuePoster returns TRUE, so the failure shows that a null window is turned away before the
  // poster is asked. The single entry in g_posted confirms it.
  EXPECT_FALSE(PostMessage(nullptr, WM_USER + 1001, 0, 0));
  SetWindowPoster(nullptr);
  EXPECT_EQ(g_posted, std::vector<UINT>{WM_USER + 1001});
}
