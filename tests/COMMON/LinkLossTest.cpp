// The request channel when the link dies under a request: the waiting request
// ends at once with an error of its own (not the reply time-out), the channel
// counts as unconnected, and the next request fails at once without sending.
#include "COMMON/SockWorker.h"

#include "COMMON/net/NetRecords.h"
#include "platform/win/Sync.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

namespace {

constexpr DWORD kEcho = 0x7E0001;
constexpr DWORD kHangUp = 0x7E0005;  // replied to, then the simulator closes the link
constexpr DWORD kReplyMs = 60000;    // the console's reply time-out: a test that waits it out fails

struct LossCase {
  const char* name;
  const char* arm;  // the fault armed before the request
  bool closeLater;  // the link is closed from the control channel once the request is in
  int handled;      // echo requests the simulator handled (stored)
};

class LinkLoss : public ::testing::TestWithParam<LossCase> {
 protected:
  int Handled() { return std::stoi(sim.Result("count " + std::to_string(kEcho))); }
  SimServerProcess sim;
};

TEST_P(LinkLoss, EndsTheWaitingRequestAtOnceAndTheNextFailsWithoutSending) {
  const LossCase& c = GetParam();
  ASSERT_TRUE(sim.ok()) << sim.error();
  CSockWorker w;
  ASSERT_TRUE(w.Connect("127.0.0.1", sim.port(), nullptr, 0, 1, 5));
  ASSERT_TRUE(w.SendRequest(kEcho, "first", 5, 0, 1, 1, kReplyMs, FALSE));
  ASSERT_EQ(sim.Command(c.arm), "ok");

  std::future<void> closer;
  if (c.closeLater)
    closer = std::async(std::launch::async, [&] {
      sim.Command("wait_count 0x7e0001 2");  // stored, its reply dropped
      sim.Command("close last");
    });
  SetLastError(0);
  EXPECT_FALSE(w.SendRequest(kEcho, "lost", 4, 0, 1, 1, kReplyMs, FALSE));
  EXPECT_EQ(GetLastError(), NETERR_LINK_LOST);
  EXPECT_TRUE(NetOutcomeUnknown(GetLastError()));
  if (closer.valid())
    closer.get();
  EXPECT_FALSE(w.IsConnected());
  EXPECT_EQ(Handled(), 1 + c.handled);

  // The next request: refused before anything is written.
  SetLastError(0);
  EXPECT_FALSE(w.SendRequest(kEcho, "next", 4, 0, 1, 1, kReplyMs, FALSE));
  EXPECT_EQ(GetLastError(), NETERR_NOT_CONNECTED);
  EXPECT_FALSE(NetOutcomeUnknown(GetLastError()));
  EXPECT_EQ(Handled(), 1 + c.handled);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkLoss,
                         ::testing::Values(LossCase{"killed_before_the_request", "fault stop before 0x7e0001", false,
                                                    0},
                                           LossCase{"killed_after_storing", "fault stop after 0x7e0001", false, 1},
                                           LossCase{"cut_inside_the_reply", "fault cut_reply 0x7e0001", false, 1},
                                           LossCase{"reply_dropped_then_closed", "fault drop_reply 0x7e0001", true, 1},
                                           LossCase{"refused_frame_length", "fault bad_length 9", false, 1}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// A reply that came whole just before the close is still the request's.
TEST(LinkLossReply, AReplyThatCameBeforeTheCloseIsDelivered) {
  SimServerProcess sim;
  ASSERT_TRUE(sim.ok()) << sim.error();
  CSockWorker w;
  ASSERT_TRUE(w.Connect("127.0.0.1", sim.port(), nullptr, 0, 1, 5));
  EXPECT_TRUE(w.SendRequest(kHangUp, nullptr, 0, 0, 1, 1, kReplyMs, FALSE));
  EXPECT_EQ(w.GetReply().code, 0);
  w.ReleaseReply();
  ASSERT_EQ(sim.Command("wait_closed last"), "ok");
  // Sent before or after this side saw the close: either way it fails at once.
  SetLastError(0);
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, kReplyMs, FALSE));
  EXPECT_TRUE(GetLastError() == NETERR_NOT_CONNECTED || GetLastError() == NETERR_LINK_LOST) << GetLastError();
  EXPECT_FALSE(w.IsConnected());
}

// After a new Connect the channel works again.
TEST(LinkLossReply, AReconnectedChannelSendsAgain) {
  SimServerProcess sim;
  ASSERT_TRUE(sim.ok()) << sim.error();
  CSockWorker w;
  ASSERT_TRUE(w.Connect("127.0.0.1", sim.port(), nullptr, 0, 1, 5));
  ASSERT_EQ(sim.Command("down"), "ok");
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, kReplyMs, FALSE));
  EXPECT_FALSE(w.Connect("127.0.0.1", sim.port(), nullptr, 0, 1, 5));  // refused while down
  ASSERT_EQ(sim.Command("revive"), "ok");
  ASSERT_TRUE(w.Connect("127.0.0.1", sim.port(), nullptr, 0, 1, 5));
  EXPECT_TRUE(w.SendRequest(kEcho, "back", 4, 0, 1, 1, kReplyMs, FALSE));
  w.ReleaseReply();
}

}  // namespace
