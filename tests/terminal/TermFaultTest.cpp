// The terminal when a swipe's reply is lost, against the simulator's fault
// switches: the same card again never undoes what the lost swipe did, and the
// failure screen goes back to idle once its countdown ends.

#include "platform/win/CodePage.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/SwipeFlow.h"
#include "terminal/core/TermStartup.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/terminal/TermTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct LostSwipeCase {
  const char* name;
  const char* arm;  // the fault on the first swipe
  int swipesSent;   // swipes the server handled in all, the lost one included
};

class LostSwipe : public ::testing::TestWithParam<LostSwipeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok()) << sim.error();
    settings.serverIp = "127.0.0.1";
    settings.serverPort = sim.port();
    op.SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
    ASSERT_EQ(RunTermStartup(op, settings, dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result,
              TermStartupResult::Ready);
  }
  // The link repaired as the terminal's timer 2 does: until a keep-alive is sent.
  void Repair() {
    for (int i = 0; i < 3 && !op.KeepAlive(); ++i) {
    }
  }
  // Whether the card has a visit open on the server: a swipe from a second
  // terminal session ends it (code 2) when it has.
  bool VisitOpen(const char* cardNo) {
    CCardOp other;
    other.SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
    TempDir otherDir;
    if (RunTermStartup(other, settings, otherDir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result !=
        TermStartupResult::Ready)
      return false;
    CARDUSER rec{};
    std::strcpy(rec.cardNo, cardNo);
    return other.Swipe(rec, nullptr) && SwipeEndsVisit(rec.result);
  }

  SimServerProcess sim{{"--demo"}};
  TempDir dir;
  WrenSettings settings;
  CCardOp op;
  RecordingCanvas canvas;
  RecordingSound sound;
};

TEST_P(LostSwipe, TheSameCardAgainLeavesTheVisitAsTheLostSwipeDid) {
  const LostSwipeCase& c = GetParam();
  TermScreen screen(canvas, settings, ComputeTermLayout(1024, 768, false));
  CCardOpSwipeServer server(op);
  std::time_t now = 1000;
  CSwipeFlow flow(settings, server, screen, sound, nullptr, [&] { return now; });

  ASSERT_EQ(sim.Command(c.arm), "ok");
  flow.OnCardText("80000001");
  EXPECT_EQ(flow.State(), TERMSTATE_COMM_FAILED);
  EXPECT_NE(canvas.FindText("通信失败，请再刷卡"), nullptr);
  if (std::string(c.arm).find("stop") != std::string::npos) {
    ASSERT_EQ(sim.Command("revive"), "ok");
  }
  Repair();

  now += 20;  // as told: swipe again
  canvas.ops.clear();
  flow.OnCardText("80000001");
  EXPECT_EQ(flow.State(), TERMSTATE_RESULT);
  EXPECT_TRUE(SwipeOpensVisit(flow.Displayed().result)) << flow.Displayed().result;
  EXPECT_EQ(sim.Result("count 0x2D0002"), std::to_string(c.swipesSent));
  EXPECT_TRUE(VisitOpen("80000001")) << "the visit the first swipe meant to open is open";
}

INSTANTIATE_TEST_SUITE_P(Faults, LostSwipe,
                         ::testing::Values(LostSwipeCase{"reply_cut_after_store", "fault cut_reply 0x2D0002", 3},
                                           LostSwipeCase{"server_dies_after_store", "fault stop after 0x2D0002", 3},
                                           LostSwipeCase{"server_dies_before_store", "fault stop before 0x2D0002", 1}),
                         [](const ::testing::TestParamInfo<LostSwipeCase>& info) {
                           return std::string(info.param.name);
                         });

// Another card comes between the lost swipe and its retry.
TEST_F(LostSwipe, ARetryAfterAnotherCardStillLeavesTheVisitOpen) {
  TermScreen screen(canvas, settings, ComputeTermLayout(1024, 768, false));
  CCardOpSwipeServer server(op);
  std::time_t now = 1000;
  CSwipeFlow flow(settings, server, screen, sound, nullptr, [&] { return now; });
  ASSERT_EQ(sim.Command("fault cut_reply 0x2D0002"), "ok");
  flow.OnCardText("80000001");
  ASSERT_EQ(flow.State(), TERMSTATE_COMM_FAILED);
  Repair();
  now += 5;
  flow.OnCardText("80000002");
  EXPECT_TRUE(SwipeOpensVisit(flow.Displayed().result));
  now += 30;
  flow.OnCardText("80000001");
  EXPECT_TRUE(SwipeOpensVisit(flow.Displayed().result)) << flow.Displayed().result;
  EXPECT_EQ(sim.Result("count 0x2D0002"), "4");
  EXPECT_TRUE(VisitOpen("80000001"));
}

TEST_F(LostSwipe, TheFailureScreenGoesBackToIdleAfterTheRepair) {
  TermScreen screen(canvas, settings, ComputeTermLayout(1024, 768, false));
  CCardOpSwipeServer server(op);
  std::time_t now = 1000;
  CSwipeFlow flow(settings, server, screen, sound, nullptr, [&] { return now; });
  int idleDrawn = 0;
  flow.SetIdleDrawer([&] { ++idleDrawn; });
  ASSERT_EQ(sim.Command("close last"), "ok");
  ASSERT_EQ(sim.Command("wait_closed last"), "ok");
  flow.OnCardText("80000003");
  ASSERT_EQ(flow.State(), TERMSTATE_COMM_FAILED);
  EXPECT_EQ(flow.Countdown(), settings.waitingTime);
  Repair();
  for (int i = 0; i < settings.waitingTime; ++i)
    flow.Tick();
  EXPECT_EQ(flow.State(), TERMSTATE_IDLE);
  EXPECT_EQ(idleDrawn, 1);
}

}  // namespace
