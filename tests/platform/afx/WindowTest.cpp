// Windows: handles, dispatch through hooks and WindowProc, subclassing,
// destruction, timers and geometry.
#include "AfxTestSupport.h"
#include "tests/support/TempDir.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A sent message goes through the hooks on the handle, then to the WindowProc of the object
// attached to it, then to that object's message map. Hooks and window write to one log, which
// shows their order, while lParam grows at each hook and comes back as the result, which shows how
// many it passed. The log is borrowed by pointer and has to outlive them. Further tests end a
// window or its object and check the other side, or work timers, geometry and painting through the
// test helpers.
class TestHook : public CWndHook {
 public:
  TestHook(std::vector<std::string>* log, std::string name, bool swallow = false)
      : m_log(log), m_name(std::move(name)), m_swallow(swallow) {}
  bool destroyed = false;

 protected:
  LRESULT HookProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Logged before the swallow check, so a hook that stops the message still appears in the log.
    if (message == WM_USER + 1)
      m_log->push_back(m_name);
    // Returning without CallNext keeps the message from older hooks and from the window, and 99
    // becomes the sender's result.
    if (m_swallow && message == WM_USER + 1)
      return 99;
    return CallNext(message, wParam, lParam + 1);  // hooks may change what they pass on
  }
  void OnHookedWindowDestroyed() override { destroyed = true; }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_swallow;
};

class Target : public RecordingWnd {
 public:
  // May stay null; the handler then answers without logging.
  std::vector<std::string>* log = nullptr;

 protected:
  LRESULT OnUser1(WPARAM, LPARAM l) {
    if (log)
      log->push_back("window");
    // Hands lParam back, so the sender sees what the hooks made of it.
    return l;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Target, RecordingWnd)
ON_MESSAGE(WM_USER + 1, &Target::OnUser1)
END_MESSAGE_MAP()

class Replacement : public CWnd {
 public:
  int seen = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 1)
      ++seen;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST(Window, HandleMapsToItsObjectUntilDestroyed) {
  auto* w = new RecordingWnd;
  ASSERT_TRUE(w->CreateTop());
  HWND h = w->GetSafeHwnd();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(CWnd::FromHandle(h), w);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(w->DestroyWindow());
  // Destroying the window leaves the object alive, so its counters can still be read and the test
  // deletes it itself.
  EXPECT_EQ(w->destroys, 1);
  EXPECT_EQ(w->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(CWnd::FromHandle(h), nullptr);
  // A dead handle reaches no object, and the send yields 0.
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
  delete w;
  AfxTestProcessEvents();
}

TEST(Window, HandlesAreNeverReused) {
  RecordingWnd a;
  ASSERT_TRUE(a.CreateTop());
  // Kept in a variable because the object forgets its handle once the window is destroyed.
  HWND first = a.GetSafeHwnd();
  a.DestroyWindow();
  RecordingWnd b;
  ASSERT_TRUE(b.CreateTop());
  EXPECT_NE(b.GetSafeHwnd(), first);
}

TEST(Window, HooksRunNewestFirstAndPassOn) {
  std::vector<std::string> log;
  Target t;
  t.log = &log;
  ASSERT_TRUE(t.CreateTop());
  TestHook older(&log, "older");
  TestHook newer(&log, "newer");
  ASSERT_TRUE(older.Hook(t.GetSafeHwnd()));
  ASSERT_TRUE(newer.Hook(t.GetSafeHwnd()));
  // Each hook adds one to lParam on the way.
  EXPECT_EQ(t.SendMessage(WM_USER + 1, 0, 10), 12);
  EXPECT_EQ(log, (std::vector<std::string>{"newer", "older", "window"}));

  log.clear();
  // With the newest hook gone one addition is left: 10 + 1 gives 11.
  newer.Unhook();
  EXPECT_EQ(t.SendMessage(WM_USER + 1, 0, 10), 11);
  EXPECT_EQ(log, (std::vector<std::string>{"older", "window"}));
}

TEST(Window, HookThatSwallowsStopsTheChain) {
  std::vector<std::string> log;
  Target t;
  t.log = &log;
  ASSERT_TRUE(t.CreateTop());
  TestHook stopper(&log, "stopper", true);
  stopper.Hook(t.GetSafeHwnd());
  EXPECT_EQ(t.SendMessage(WM_USER + 1, 0, 0), 99);
  EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
}

TEST(Window, HooksLearnOfTheWindowsEnd) {
  std::vector<std::string> log;
  Target t;
  ASSERT_TRUE(t.CreateTop());
  TestHook h(&log, "h");
  h.Hook(t.GetSafeHwnd());
  // The hook is still installed here, so it has to be told of the end and let go of the window by
  // itself.
  t.DestroyWindow();
  EXPECT_TRUE(h.destroyed);
  EXPECT_EQ(h.GetHookedWindow(), nullptr);
}

TEST(Window, SubclassingTakesOverAndGivesBack) {
  Target t;
  ASSERT_TRUE(t.CreateTop());
  HWND h = t.GetSafeHwnd();
  {
    Replacement r;
    ASSERT_TRUE(r.SubclassWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), &r);
    SendMessage(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(r.seen, 1);
    // The replacement passes the message to CWnd, not to the object it displaced, so t sees
    // nothing meanwhile.
    EXPECT_EQ(CountOf(t.messages, WM_USER + 1), 0u);
  }
  // The replacement's end hands the window back.
  EXPECT_EQ(CWnd::FromHandle(h), &t);
  SendMessage(h, WM_USER + 1, 0, 0);
  EXPECT_EQ(CountOf(t.messages, WM_USER + 1), 1u);
}

TEST(Window, DestroyingTheOwnerObjectDestroysTheWindow) {
  HWND h = nullptr;
  {
    RecordingWnd w;
    ASSERT_TRUE(w.CreateTop());
    // Copied out of the block, as the object is gone by the time the handle is tested.
    h = w.GetSafeHwnd();
  }
  EXPECT_FALSE(IsWindow(h));
  AfxTestProcessEvents();
}

TEST(Window, ChildWindowsGoWithTheirParent) {
  RecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop());
  RecordingWnd child;
  ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 77));
  EXPECT_EQ(parent.GetDlgItem(77), &child);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(child.GetDlgCtrlID(), 77);
  parent.DestroyWindow();
  EXPECT_EQ(child.GetSafeHwnd(), nullptr);
  // Nobody destroys the child directly; the parent's end does it, and exactly once.
  EXPECT_EQ(child.destroys, 1);
}

TEST(Window, TextsEnableShowAndGeometry) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop("标题"));
  EXPECT_EQ(w.GetWindowText(), "标题");
  w.SetWindowText("新的标题");
  EXPECT_EQ(w.GetWindowText(), "新的标题");
  // The length counts bytes, not characters: in UTF-8 these four characters take 12.
  EXPECT_EQ(w.GetWindowTextLength(), static_cast<int>(std::string("新的标题").size()));
  EXPECT_TRUE(w.IsWindowEnabled());
  w.EnableWindow(FALSE);
  EXPECT_FALSE(w.IsWindowEnabled());
  // CreateTop leaves the window hidden, so the style bit appears only with ShowWindow.
  EXPECT_FALSE(w.GetStyle() & WS_VISIBLE);
  w.ShowWindow(SW_SHOW);
  EXPECT_TRUE(w.GetStyle() & WS_VISIBLE);
  w.MoveWindow(10, 20, 300, 150);
  CRect c;
  w.GetClientRect(&c);
  // The client area gets the full size passed to MoveWindow, with nothing taken off for a frame,
  // and starts at 0, 0 wherever the window stands.
  EXPECT_EQ(c, CRect(0, 0, 300, 150));
  // SWP_NOMOVE makes the two zeros count for nothing; only the size changes.
  w.SetWindowPos(nullptr, 0, 0, 300, 104, SWP_NOMOVE | SWP_NOZORDER);
  w.GetClientRect(&c);
  EXPECT_EQ(c.Height(), 104);
}

TEST(Window, TimersTickReplaceAndStop) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  EXPECT_EQ(w.SetTimer(1000, 100), 1000u);
  EXPECT_EQ(AfxTestTimerElapse(&w, 1000), 100u);
  // Setting an id that is already in use replaces its period, from 100 to 30000, and does not add
  // a second timer.
  w.SetTimer(1000, 30000);
  EXPECT_EQ(AfxTestTimerElapse(&w, 1000), 30000u);
  // Fired by hand, so the test need not wait out the 30 seconds.
  AfxTestFireTimer(&w, 1000);
  EXPECT_EQ(w.timers, (std::vector<UINT_PTR>{1000}));
  EXPECT_TRUE(w.KillTimer(1000));
  EXPECT_FALSE(w.KillTimer(1000));
  // An elapse of 0 means that no such timer is set.
  EXPECT_EQ(AfxTestTimerElapse(&w, 1000), 0u);

  w.SetTimer(2, 10);
  // The list already holds the tick of timer 1000, so a size of 3 takes two real ticks of timer 2.
  ASSERT_TRUE(PumpUntil([&] { return w.timers.size() >= 3; }));
  w.KillTimer(2);
}

namespace {
int g_procTicks = 0;
// A timer procedure is a plain function, so its count lives in a global that the test resets
// first.
void CALLBACK_Proc(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER && id == 9)
    ++g_procTicks;
}
}  // namespace

TEST(Window, TimerProcGetsTheTickInsteadOfTheWindow) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  g_procTicks = 0;
  w.SetTimer(9, 50, &CALLBACK_Proc);
  AfxTestFireTimer(&w, 9);
  EXPECT_EQ(g_procTicks, 1);
  EXPECT_TRUE(w.timers.empty());
}

TEST(Window, PaintGoesToOnPaint) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  w.ShowWindow(SW_SHOW);
  w.Invalidate();
  // Invalidate only asks for a repaint; OnPaint runs once events are pumped.
  ASSERT_TRUE(PumpUntil([&] { return w.paints >= 1; }));
  QPixmap p = w.GetWidget()->grab();
  EXPECT_EQ(p.toImage().pixelColor(5, 5), QColor(255, 255, 255));
}

TEST(Window, GrabSavesAPicture) {
  TempDir dir;
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop("截图"));
  w.ShowWindow(SW_SHOW);
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(AfxTestGrab(&w, path));
  const std::string bytes = ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 8u);
  // A PNG file begins with an eight-byte signature whose second to fourth bytes are these letters,
  // hence the offset of 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}
