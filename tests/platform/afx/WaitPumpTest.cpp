// The wait pump: while the GUI thread waits, painting and wait-exempt timers
// and windows keep running; other timers, posted messages and calls, close
// requests and user input wait until the wait is over.
#include "AfxTestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#ifdef ROOK_HAVE_QPA
#include <qpa/qwindowsysteminterface.h>
#endif

#include <gtest/gtest.h>

#include <thread>

namespace {

// The wait window's stand-in: its timer keeps ticking during waits and drives
// the test from inside the wait.
class Ticker : public RecordingWnd {
 public:
  std::function<void(int)> onTick;
  int ticks = 0;

 protected:
  void OnTimer(UINT_PTR id) override {
    RecordingWnd::OnTimer(id);
    // Ticks are counted from 1, and only for timer 2 while a callback is set.
    if (id == 2 && onTick)
      onTick(++ticks);
  }
};

}  // namespace

TEST(WaitPump, HoldsTimersMessagesAndCloseRequestsButKeepsPainting) {
  RecordingWnd busy;  // an ordinary window: nothing may reach it during the wait
  ASSERT_TRUE(busy.CreateTop("busy"));
  busy.ShowWindow(SW_SHOW);
  RecordingWnd exempt;  // a wait-exempt window
  ASSERT_TRUE(exempt.CreateTop("exempt"));
  exempt.SetWaitExempt(TRUE);
  Ticker ticker;
  ASSERT_TRUE(ticker.CreateTop("ticker"));
  ticker.ShowWindow(SW_SHOW);
  AfxTestProcessEvents();

  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  int calls = 0;
  int paintsBefore = 0;
  // The -1 means not sampled, so a wait that ends without reaching the sampling step cannot pass
  // the comparisons with 0.
  int duringBusyTimers = -1, duringBusyPosted = -1, duringCalls = -1, duringCloses = -1, duringPaints = -1;
  int duringExempt = -1;
  ticker.onTick = [&](int n) {
    EXPECT_TRUE(AfxIsWaiting());
    // Everything that should be held is raised from inside the wait, on the first tick, so none of
    // it can be delivered before the wait begins.
    if (n == 1) {
      busy.PostMessage(WM_USER + 7, 1, 0);
      exempt.PostMessage(WM_USER + 7, 2, 0);
      AfxPostCall([&] { ++calls; });
      // Qt takes ownership of a posted event, so it must be on the heap and is not deleted here.
      QCoreApplication::postEvent(busy.GetWidget(), new QCloseEvent);
      // Read before the Invalidate, so that only paints from inside the wait are counted.
      paintsBefore = ticker.paints;
      ticker.Invalidate();
    }
    // Sampling waits until the paint and the exempt window's message have both got through. The
    // zeros then mean held back, not merely that the pump had no time yet.
    if (n >= 3 && ticker.paints > paintsBefore && CountOf(exempt.messages, WM_USER + 7) == 1) {
      duringBusyTimers = static_cast<int>(busy.timers.size());
      duringBusyPosted = static_cast<int>(CountOf(busy.messages, WM_USER + 7));
      duringExempt = static_cast<int>(CountOf(exempt.messages, WM_USER + 7));
      duringCalls = calls;
      duringCloses = busy.closes;
      duringPaints = ticker.paints - paintsBefore;
      SetEvent(done);
    }
  };
  // The same 10 ms period as the ticker but without the flag, so this timer falls due during the
  // wait as well.
  busy.SetTimer(1, 10);
  ticker.SetTimer(2, 10, nullptr, TIMER_DURING_WAITS);

  // The 20 second limit turns a wait that is never signalled into a failure instead of a hang.
  ASSERT_EQ(WaitForSingleObject(done, 20000), WAIT_OBJECT_0);
  EXPECT_FALSE(AfxIsWaiting());
  // Stopped before anything pumps again: a further tick would run onTick outside the wait, where
  // its AfxIsWaiting check fails.
  ticker.KillTimer(2);
  EXPECT_EQ(duringBusyTimers, 0);
  EXPECT_EQ(duringBusyPosted, 0);
  EXPECT_EQ(duringCalls, 0);
  EXPECT_EQ(duringCloses, 0);
  EXPECT_EQ(duringExempt, 1);
  EXPECT_GE(duringPaints, 1);

  // Right after the wait: the held message, call and close request, and one
  // tick of the held timer however many fell due.
  AfxDeliverPending();
  EXPECT_EQ(CountOf(busy.messages, WM_USER + 7), 1u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(busy.closes, 1);
  EXPECT_EQ(busy.timers.size(), 1u);
  busy.KillTimer(1);
  CloseHandle(done);
}

TEST(WaitPump, MessagesFromOtherThreadsKeepTheirOrderAcrossTheWait) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  HANDLE posted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const HWND h = w.GetSafeHwnd();
  std::thread poster([h, posted] {
    for (int i = 0; i < 50; ++i)
      PostMessage(h, WM_USER + 8, static_cast<WPARAM>(i), 0);
    // Set after the fiftieth post, so the end of the wait means that all the messages are queued.
    SetEvent(posted);
  });
  // The GUI thread waits for the poster: its messages are held meanwhile.
  ASSERT_EQ(WaitForSingleObject(posted, 20000), WAIT_OBJECT_0);
  poster.join();
  // The end of the wait does not itself deliver them; that takes the call below.
  EXPECT_EQ(CountOf(w.messages, WM_USER + 8), 0u);
  AfxDeliverPending();
  ASSERT_EQ(CountOf(w.messages, WM_USER + 8), 50u);
  WPARAM expect = 0;
  for (const auto& m : w.messages) {
    if (m.message == WM_USER + 8) {
      // Expects 0 to 49 in turn. The macro evaluates its arguments once, so the increment inside
      // it is sound.
      EXPECT_EQ(m.wParam, expect++);
    }
  }
  CloseHandle(posted);
}

TEST(WaitPump, SleepOnTheGuiThreadPumpsToo) {
  Ticker t;
  ASSERT_TRUE(t.CreateTop());
  t.SetTimer(2, 10, nullptr, TIMER_DURING_WAITS);
  bool stop = false;
  t.onTick = [&](int n) { stop = n >= 2; };
  // Nothing but Sleep runs here, so the ticks that set stop can come only from its pumping. 2000
  // rounds of 10 ms give up after about 20 seconds.
  for (int i = 0; i < 2000 && !stop; ++i)
    Sleep(10);
  EXPECT_TRUE(stop);
}

#ifdef ROOK_HAVE_QPA
TEST(WaitPump, KeysTypedDuringAWaitArriveAfterIt) {
  RecordingWnd holder;
  ASSERT_TRUE(holder.CreateTop("input"));
  // The holder's widget is the parent and deletes the edit.
  auto* edit = new QLineEdit(holder.GetWidget());
  edit->resize(100, 20);
  holder.ShowWindow(SW_SHOW);
  holder.GetWidget()->activateWindow();
  edit->setFocus();
  // Focus is settled through the event loop, and a key sent to the window goes to its focus
  // widget, so this must hold before any key is typed.
  ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == edit; }));
  // Fetched after showing, since a widget has no window handle until its native window exists.
  QWindow* window = holder.GetWidget()->windowHandle();
  ASSERT_NE(window, nullptr);

  Ticker t;
  ASSERT_TRUE(t.CreateTop());
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // A text the edit never holds, so a missed sample cannot pass for an empty edit.
  QString during = QStringLiteral("unset");
  t.onTick = [&](int n) {
    if (n == 1) {
      // Asynchronous delivery only queues the key, as a real keyboard would; the pump then decides
      // when it goes out.
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
          window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
          window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    }
    // The ticks between the first and the fourth give a key that is not held the time to reach the
    // edit.
    if (n == 4) {
      during = edit->text();
      SetEvent(done);
    }
  };
  t.SetTimer(2, 10, nullptr, TIMER_DURING_WAITS);
  ASSERT_EQ(WaitForSingleObject(done, 20000), WAIT_OBJECT_0);
  t.KillTimer(2);
  EXPECT_EQ(during, QString());
  ASSERT_TRUE(PumpUntil([&] { return edit->text() == QStringLiteral("a"); }));
  CloseHandle(done);
}
#endif

namespace {
class NotedDlg : public CDialog {
 public:
  explicit NotedDlg(const DialogTemplate& t) : CDialog(t) {}
  int changes = 0;

 protected:
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NotedDlg, CDialog)
ON_EN_CHANGE(1, &NotedDlg::OnChange)
END_MESSAGE_MAP()
}  // namespace

TEST(WaitPump, NotificationsRaisedDuringAWaitAreHeld) {
  // The edit's id 1 has to match the ON_EN_CHANGE entry, or no change would be counted at all.
  NotedDlg dlg(DlgTemplate(9401, "held", 100, 40, {DlgEdit(1)}));
  ASSERT_TRUE(dlg.Create(dlg.GetTemplate()));
  Ticker t;
  ASSERT_TRUE(t.CreateTop());
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  int during = -1;
  t.onTick = [&](int n) {
    if (n == 1)
      dlg.SetDlgItemText(1, "changed");
    // Read one tick after the text was set, so that a notification merely queued would already
    // have shown.
    if (n == 2) {
      during = dlg.changes;
      SetEvent(done);
    }
  };
  t.SetTimer(2, 10, nullptr, TIMER_DURING_WAITS);
  ASSERT_EQ(WaitForSingleObject(done, 20000), WAIT_OBJECT_0);
  t.KillTimer(2);
  EXPECT_EQ(during, 0);
  AfxDeliverPending();
  EXPECT_EQ(dlg.changes, 1);
  dlg.DestroyWindow();
  CloseHandle(done);
}
