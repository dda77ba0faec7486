// PostMessage from any thread lands in the window's WindowProc on the GUI
// thread, in posting order; messages for windows that are gone are dropped
// and handed to the drop handler.
#include "AfxTestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace {

// Messages are posted to a recording window, from worker threads or the test's own, and the
// recorded list, the return value or a drop counter is checked once the queue has been worked off.
// The window needs its handle before anything is posted, and nothing shows in its list until the
// test pumps. ThreadCheckWnd compares threads before it hands the message to the recorder.
class ThreadCheckWnd : public RecordingWnd {
 public:
  bool allOnGuiThread = true;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 1001 && QThread::currentThread() != QCoreApplication::instance()->thread())
      allOnGuiThread = false;
    return RecordingWnd::WindowProc(message, wParam, lParam);
  }
};

// Global because the drop handler is a plain function and cannot capture a test's locals.
std::atomic<int> g_dropped{0};
void CountDropped(const MSG& m) {
  if (m.message == WM_USER + 1001)
    g_dropped.fetch_add(1);
}

}  // namespace

TEST(PostMessage, FromManyThreadsInOrderOnTheGuiThread) {
  ThreadCheckWnd w;
  ASSERT_TRUE(w.CreateTop());
  const HWND h = w.GetSafeHwnd();
  constexpr int kThreads = 4;
  constexpr int kEach = 250;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    // The loop's t is copied because it changes while earlier threads still run; failures can be
    // shared by reference since the joins come before its end.
    threads.emplace_back([h, t, &failures] {
      for (int i = 0; i < kEach; ++i) {
        if (!PostMessage(h, WM_USER + 1001, static_cast<WPARAM>(t), i))
          failures.fetch_add(1);
      }
    });
  }
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(failures.load(), 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(w.messages, WM_USER + 1001) == kThreads * kEach; }));
  EXPECT_TRUE(w.allOnGuiThread);
  // A missing key starts at 0, the first number each thread posts. Order is checked per thread
  // only, as the threads may interleave freely.
  std::map<WPARAM, LPARAM> next;
  for (const auto& m : w.messages) {
    if (m.message != WM_USER + 1001)
      continue;
    EXPECT_EQ(m.lParam, next[m.wParam]) << "thread " << m.wParam;
    next[m.wParam] = m.lParam + 1;
  }
}

TEST(PostMessage, ToAnInvalidWindowFails) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  HWND h = w.GetSafeHwnd();
  w.DestroyWindow();
  // Cleared first, so that an error left by an earlier call cannot satisfy the check.
  SetLastError(0);
  EXPECT_FALSE(PostMessage(h, WM_USER + 1, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(PostMessage(nullptr, WM_USER + 1, 0, 0));
}

TEST(PostMessage, WindowGoneBeforeDeliveryGoesToTheDropHandler) {
  g_dropped = 0;
  AfxSetDroppedMessageHandler(&CountDropped);
  {
    // Nothing pumps inside this block, so the window ends with both posts still undelivered.
    RecordingWnd w;
    ASSERT_TRUE(w.CreateTop());
    ASSERT_TRUE(w.PostMessage(WM_USER + 1001, 1, 2));
    ASSERT_TRUE(w.PostMessage(WM_USER + 1001, 3, 4));
  }
  AfxTestProcessEvents();
  EXPECT_EQ(g_dropped.load(), 2);
  AfxSetDroppedMessageHandler(nullptr);
}

TEST(PostMessage, PostedCommandRoutesLikeAMenuCommand) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  w.PostMessage(WM_COMMAND, 32777, 0);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(w.messages, WM_COMMAND) == 1; }));
  // 32777 fits the low word of wParam, leaving 0 in the high word, as in a menu command.
  EXPECT_EQ(w.messages.back().wParam, 32777u);
}
