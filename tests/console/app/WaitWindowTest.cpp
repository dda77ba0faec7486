// The wait window: its thread messages, the wait bar's colours and animation,
// which keeps going while the GUI thread waits for a slow reply, and the
// gradient of the logon dialog's header.
#include "console/app/SysInfoDlg.h"
#include "console/app/SysTcpThread.h"
#include "console/framework/3DWaitBar.h"
#include "console/framework/Gradient.h"
#include "platform/win/Sync.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/support/SimServerProcess.h"

#include <string>
#include <vector>

namespace {

class WaitWindowTest : public ConsoleAppTest {
 protected:
  void SetUp() override {
    ConsoleAppTest::SetUp();
    StartServices();
    m_wait = m_app->GetWaitWindow();
    ASSERT_NE(m_wait, nullptr);
  }
  bool ShowsText(const std::string& text, bool visible = true) {
    return PumpUntil([&] { return m_wait->GetText() == text && (m_wait->IsWindowVisible() != FALSE) == visible; });
  }
  CSysInfoDlg* m_wait = nullptr;
};

// Sees the wait bar's ticks before the bar does.
class TickWatch : public CWndHook {
 public:
  std::function<void()> onTick;

 protected:
  LRESULT HookProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && onTick)
      onTick();
    return CallNext(message, wParam, lParam);
  }
};

}  // namespace

TEST_F(WaitWindowTest, ShowChangeAndHide) {
  EXPECT_FALSE(m_wait->IsWindowVisible());
  m_app->ShowWaitWindow("处理中...");
  ASSERT_TRUE(ShowsText("处理中..."));
  EXPECT_TRUE(m_wait->GetBar().IsRunning());
  // Showing again while shown only changes the text.
  m_app->ShowWaitWindow("正在从服务器读取数据...");
  ASSERT_TRUE(ShowsText("正在从服务器读取数据..."));
  m_app->UpdateWaitWindow("第二步");
  ASSERT_TRUE(ShowsText("第二步"));
  m_app->HideWaitWindow();
  ASSERT_TRUE(ShowsText("第二步", false));
  EXPECT_FALSE(m_wait->GetBar().IsRunning());
  // A text change leaves a hidden window hidden.
  m_app->UpdateWaitWindow("隐藏时");
  ASSERT_TRUE(ShowsText("隐藏时", false));
}

TEST_F(WaitWindowTest, LongTextsAreCutAndStringIdsLoaded) {
  m_app->ShowWaitWindow(std::string(300, 'x'));
  ASSERT_TRUE(ShowsText(std::string(259, 'x')));
  // 259 GBK bytes: a Chinese text keeps 129 characters, never half of one.
  std::string chinese;
  for (int i = 0; i < 200; ++i)
    chinese += "处";
  m_app->UpdateWaitWindow(chinese);
  std::string cut;
  for (int i = 0; i < 129; ++i)
    cut += "处";
  ASSERT_TRUE(ShowsText(cut));

  AfxRegisterString(49901, "读取机房信息");
  const DWORD thread = m_app->GetWaitThreadId();
  ASSERT_TRUE(PostThreadMessage(thread, WM_SYSTCP_SHOW, 49901, 1));
  ASSERT_TRUE(ShowsText("读取机房信息"));
  ASSERT_TRUE(PostThreadMessage(thread, WM_SYSTCP_TEXT, 49999, 1));  // no such string
  ASSERT_TRUE(ShowsText(""));
}

TEST_F(WaitWindowTest, BarTicksWhileTheGuiThreadWaitsForASlowReply) {
  SimServerProcess sim;
  ASSERT_TRUE(sim.ok()) << sim.error();
  ASSERT_NE(m_app->ConnectServer("127.0.0.1", sim.port()), nullptr);
  ASSERT_EQ(sim.Command("fault reply_delay 2000 1").substr(0, 2), "ok");

  C3DWaitBar& bar = m_wait->GetBar();
  TickWatch watch;
  ASSERT_TRUE(watch.Hook(bar.GetSafeHwnd()));
  int ticksWhileWaiting = 0;
  bool shownWhileWaiting = false;
  std::vector<COLORREF> firstBands;
  watch.onTick = [&] {
    if (!AfxIsWaiting())
      return;
    ++ticksWhileWaiting;
    shownWhileWaiting = shownWhileWaiting || (m_wait->IsWindowVisible() && m_wait->GetText() == "处理中...");
    firstBands.push_back(bar.GetBandColors()[0]);
  };

  m_app->ShowWaitWindow("处理中...");
  const char data[] = "ping";
  CSockWorker* sock = m_app->GetSockWorker();
  ASSERT_TRUE(sock->SendRequest(0x7E0001, data, sizeof(data), 0, 1, 1, 20000, FALSE));
  EXPECT_EQ(sock->GetReply().length, sizeof(data));
  sock->ReleaseReply();
  m_app->HideWaitWindow();
  watch.Unhook();

  // Two seconds at 200 ms a tick: many more than three, however busy the machine.
  EXPECT_GE(ticksWhileWaiting, 3);
  EXPECT_TRUE(shownWhileWaiting);
  // The bright peak moved along the bar between the ticks.
  ASSERT_GE(firstBands.size(), 2u);
  EXPECT_NE(firstBands[0], firstBands[1]);
}

TEST(WaitBar, ColoursFromPeakAndEdge) {
  C3DWaitBar bar;
  bar.SetColors(0xCB5454, 0xFF9E9E);
  // Per channel (edge - peak) / 5, rounded half away from zero.
  EXPECT_EQ(bar.GetStep(0), 15);  // red 0x54 -> 0x9E: 74 / 5 = 14.8
  EXPECT_EQ(bar.GetStep(1), 15);
  EXPECT_EQ(bar.GetStep(2), 10);  // blue 0xCB -> 0xFF: 52 / 5 = 10.4
  const auto& c = bar.GetBandColors();
  EXPECT_EQ(c[5], COLORREF(0xCB5454));
  EXPECT_EQ(c[4], RGB(0x54 + 15, 0x54 + 15, 0xCB + 10));
  EXPECT_EQ(c[6], c[4]);
  EXPECT_EQ(c[0], RGB(0x54 + 75, 0x54 + 75, 0xCB + 50));
  EXPECT_EQ(c[9], RGB(0x54 + 60, 0x54 + 60, 0xCB + 40));

  // Falling channels round away from zero too.
  C3DWaitBar down;
  down.SetColors(RGB(200, 200, 200), RGB(102, 103, 200));
  EXPECT_EQ(down.GetStep(0), -20);  // -98 / 5 = -19.6
  EXPECT_EQ(down.GetStep(1), -19);  // -97 / 5 = -19.4
  EXPECT_EQ(down.GetStep(2), 0);
}

TEST(WaitBar, RotationInBothDirections) {
  C3DWaitBar bar;
  bar.SetColors(0xCB5454, 0xFF9E9E);
  const auto before = bar.GetBandColors();
  bar.Rotate();
  const auto forward = bar.GetBandColors();
  for (int i = 1; i < C3DWaitBar::kBands; ++i)
    EXPECT_EQ(forward[i], before[i - 1]) << i;
  EXPECT_EQ(forward[0], before[9]);
  EXPECT_EQ(forward[6], COLORREF(0xCB5454));  // the peak moved up one band
  bar.m_bForward = FALSE;
  bar.Rotate();
  EXPECT_EQ(bar.GetBandColors(), before);
  bar.Rotate();
  const auto back = bar.GetBandColors();
  EXPECT_EQ(back[9], before[0]);
  EXPECT_EQ(back[4], COLORREF(0xCB5454));
  // Ten rotations bring the pattern back.
  for (int i = 0; i < C3DWaitBar::kBands; ++i)
    bar.Rotate();
  EXPECT_EQ(bar.GetBandColors(), back);
}

TEST(WaitBar, BandsFillTheBarToItsEdge) {
  const RECT client{0, 0, 95, 12};
  for (int i = 0; i < 9; ++i) {
    const RECT r = C3DWaitBar::BandRect(client, i, true);
    EXPECT_EQ(r.left, 9 * i);
    EXPECT_EQ(r.right, 9 * i + 9);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 12);
  }
  const RECT last = C3DWaitBar::BandRect(client, 9, true);
  EXPECT_EQ(last.left, 81);
  EXPECT_EQ(last.right, 95);
  const RECT vertical = C3DWaitBar::BandRect(RECT{0, 0, 12, 95}, 9, false);
  EXPECT_EQ(vertical.top, 81);
  EXPECT_EQ(vertical.bottom, 95);
}

TEST(Gradient, BandsOverTheStops) {
  CGradient g;
  g.SetColors(3, COLORREF(0xCFA280), COLORREF(0xCFA280), RGB(255, 255, 255));
  ASSERT_EQ(g.Shares().size(), 2u);
  EXPECT_DOUBLE_EQ(g.Shares()[0], 50.0);
  EXPECT_EQ(g.ComputeElements(100), (std::vector<int>{50, 100}));
  const auto bands = g.ComputeBands(100);
  ASSERT_FALSE(bands.empty());
  // First half: the one colour; second half: to white, reaching it at the edge.
  EXPECT_EQ(bands.front().start, 0);
  EXPECT_EQ(bands.front().color, COLORREF(0xCFA280));
  EXPECT_GE(bands.front().end, 50);
  EXPECT_EQ(bands.back().end, 100);
  EXPECT_EQ(bands.back().color, RGB(255, 255, 255));
  for (std::size_t i = 1; i < bands.size(); ++i)
    EXPECT_EQ(bands[i].start, bands[i - 1].end);

  // Four stops share the extent in thirds; each boundary is rounded.
  g.SetColors(4, RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255));
  EXPECT_EQ(g.ComputeElements(100), (std::vector<int>{33, 67, 100}));
  // A scale below 1 leaves the rest in the last colour.
  g.SetColors(2, RGB(0, 0, 0), RGB(200, 0, 0));
  g.m_fScale = 0.5f;
  const auto half = g.ComputeBands(10);
  EXPECT_EQ(half.front().color, RGB(0, 0, 0));
  EXPECT_EQ(half.back().start, 5);
  EXPECT_EQ(half.back().end, 10);
  EXPECT_EQ(half.back().color, RGB(200, 0, 0));
}
