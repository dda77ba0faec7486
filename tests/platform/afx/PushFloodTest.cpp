// A flood of posted messages: delivery in slices lets the event loop run between
// them (a 0 ms timer fires while messages are still queued), and updates of one
// thing that are still waiting merge into the last one, so that the queue is
// bounded by the number of things, not by the rate. Slow handlers advance a
// clock of the test's own instead of taking time.
#include "AfxTestSupport.h"

#include "platform/afx/AfxGui.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace {

constexpr UINT kFlood = WM_USER + 1201;
constexpr UINT kUpdate = WM_USER + 1202;

std::atomic<DWORD> g_now{0};
DWORD TestClock() {
  return g_now.load();
}

// A handler that costs `costMs` of the test's clock per message.
class SlowWnd : public CWnd {
 public:
  DWORD costMs = 0;
  int handled = 0;
  int expected = 0;
  QEventLoop* loop = nullptr;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFlood) {
      g_now += costMs;
      if (++handled == expected && loop)
        loop->quit();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// An update record as the transport posts it: heap-owned, freed by the
// receiver or by the drop handler.
struct Update {
  int thing;
  int value;
};

std::uint64_t UpdateKey(const MSG& msg) {
  const auto* u = reinterpret_cast<const Update*>(msg.lParam);
  return u ? static_cast<std::uint64_t>(u->thing) + 1 : 0;
}

std::atomic<int> g_freed{0};
void FreeUpdate(const MSG& msg) {
  if (msg.message == kUpdate) {
    delete reinterpret_cast<Update*>(msg.lParam);
    g_freed.fetch_add(1);
  }
}

class UpdateWnd : public CWnd {
 public:
  std::map<int, int> shown;  // thing -> last value delivered
  std::map<int, int> deliveries;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kUpdate) {
      auto* u = reinterpret_cast<Update*>(lParam);
      if (!u)
        return 0;
      shown[u->thing] = u->value;
      ++deliveries[u->thing];
      delete u;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST(PushFlood, TimerFiresBetweenSlicesWhileMessagesAreQueued) {
  struct Case {
    const char* name;
    int messages;
    DWORD costMs;  // per message, on the test's clock
  };
  const Case cases[] = {
      {"many cheap ones", 2000, 1},
      {"slow ones", 300, 5},
      {"each slower than a slice", 50, 20},
  };
  AfxSetDeliveryClock(&TestClock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlowWnd w;
    ASSERT_TRUE(w.Create(nullptr, "flood", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    w.costMs = c.costMs;
    w.expected = c.messages;
    QEventLoop loop;
    w.loop = &loop;
    // A 0 ms timer notes how many messages were still queued when it fired.
    std::vector<size_t> queuedAtTimer;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { queuedAtTimer.push_back(AfxPendingCount()); });
    timer.start();
    const HWND h = w.GetSafeHwnd();
    std::thread producer([h, n = c.messages] {
      for (int i = 0; i < n; ++i)
        PostMessage(h, kFlood, 0, i);
    });
    producer.join();
    // The run loop delivers; a flood that never gave the loop back would let
    // the timer fire only after the last message.
    loop.exec();
    timer.stop();
    EXPECT_EQ(w.handled, c.messages);
    ASSERT_FALSE(queuedAtTimer.empty());
    // Within the first few slices, not near the end of the flood.
    EXPECT_GT(queuedAtTimer.front(), static_cast<size_t>(c.messages) / 2);
    w.DestroyWindow();
    AfxTestProcessEvents();
  }
  AfxSetDeliveryClock(nullptr);
}

TEST(PushFlood, WaitingUpdatesOfOneThingMergeIntoTheLast) {
  struct Case {
    const char* name;
    int things;
    int updates;  // in turn over the things
  };
  const Case cases[] = {
      {"one machine, 10,000 pushes", 1, 10000},
      {"a room of 100, 10,000 pushes", 100, 10000},
      {"as many things as updates", 500, 500},
  };
  AfxSetPostMergeKey(kUpdate, &UpdateKey);
  AfxSetDroppedMessageHandler(&FreeUpdate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_freed = 0;
    UpdateWnd w;
    ASSERT_TRUE(w.Create(nullptr, "updates", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    const HWND h = w.GetSafeHwnd();
    // Another message in between keeps its place before the later updates.
    ASSERT_TRUE(PostMessage(h, WM_USER + 1, 0, 0));
    // The GUI thread is blocked in the join while the producer posts.
    size_t most = 0;
    std::thread producer([&] {
      for (int i = 0; i < c.updates; ++i) {
        PostMessage(h, kUpdate, 0, reinterpret_cast<LPARAM>(new Update{i % c.things, i}));
        most = std::max(most, AfxPendingCount());
      }
    });
    producer.join();
    EXPECT_LE(most, static_cast<size_t>(c.things) + 1);
    EXPECT_EQ(AfxPendingCount(), static_cast<size_t>(c.things) + 1);
    EXPECT_EQ(g_freed.load(), c.updates - c.things);
    AfxDeliverPending();
    EXPECT_EQ(AfxPendingCount(), 0u);
    ASSERT_EQ(static_cast<int>(w.shown.size()), c.things);
    for (int t = 0; t < c.things; ++t) {
      const int last = c.updates - c.things + t;
      EXPECT_EQ(w.shown[t], last) << "thing " << t;
      EXPECT_EQ(w.deliveries[t], 1) << "thing " << t;
    }
    w.DestroyWindow();
    AfxTestProcessEvents();
  }
  AfxSetDroppedMessageHandler(nullptr);
  AfxSetPostMergeKey(kUpdate, nullptr);
}

TEST(PushFlood, UnkeyedMessagesAndOtherWindowsNeverMerge) {
  AfxSetPostMergeKey(kUpdate, &UpdateKey);
  AfxSetDroppedMessageHandler(&FreeUpdate);
  g_freed = 0;
  UpdateWnd a, b;
  ASSERT_TRUE(a.Create(nullptr, "a", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  ASSERT_TRUE(b.Create(nullptr, "b", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  for (int i = 0; i < 3; ++i) {
    a.PostMessage(kUpdate, 0, reinterpret_cast<LPARAM>(new Update{7, i}));
    b.PostMessage(kUpdate, 0, reinterpret_cast<LPARAM>(new Update{7, 10 + i}));
    a.PostMessage(kUpdate, 0, 0);  // key 0: never merged (and not an update)
  }
  EXPECT_EQ(AfxPendingCount(), 5u);
  EXPECT_EQ(g_freed.load(), 4);
  // The null updates reach the window as they are; skip them in the handler.
  AfxSetPostMergeKey(kUpdate, nullptr);
  AfxDeliverPending();
  EXPECT_EQ(a.shown[7], 2);
  EXPECT_EQ(b.shown[7], 12);
  EXPECT_EQ(a.deliveries[7], 1);
  a.DestroyWindow();
  b.DestroyWindow();
  AfxTestProcessEvents();
  AfxSetDroppedMessageHandler(nullptr);
}
