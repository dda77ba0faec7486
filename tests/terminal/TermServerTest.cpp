// The terminal's requests end to end against the simulator: start-up, the
// swipe and its card write through the scripted T10 reader, the lists, the
// push echo and the repair of a lost link.

#include "COMMON/net/KelClient.h"
#include "platform/Trf32/Trf32.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/TermStartup.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/terminal/TermTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Runs the terminal's requests against a simulator process and checks both ends: the records and
// texts the terminal gets, and the simulator's own count of each request code. Most tests go
// through RunTermStartup to Ready first, because the swipes and lists use the session it sets up
// in CCardOp. EnvVar holds an environment variable for one scope and must come before the
// simulator it is meant for, which takes over the environment when it starts. Where a CSwipeFlow
// is used, canvas and sound are recorders and the time is a plain variable or constant, so nothing
// waits on a real clock.
struct EnvVar {
  EnvVar(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
  ~EnvVar() { unsetenv(m_name); }
  // Only the pointer is kept, and the destructor still needs it, so the name must outlive the
  // object; string literals do.
  const char* m_name;
};

WrenSettings SettingsFor(int port) {
  WrenSettings s;
  s.serverIp = "127.0.0.1";
  s.serverPort = port;
  return s;
}

// A reader whose first card write fails, as a card lifted too early.
class FlakyWriteCard : public CICCard {
 public:
  // Counts every attempt, failed ones included. With failWrites at 1 the first call returns 0 and
  // sets the failed mark, and the second goes on to the base class with a text put in ExtInfo.
  int WriteUsedMoneyToCard(ICFULLUSERINFO* info, int size) override {
    ++writes;
    if (failWrites > 0) {
      --failWrites;
      failed = true;
      return 0;
    }
    std::strcpy(info->ExtInfo, "余额 12.00");
    return CICCard::WriteUsedMoneyToCard(info, size);
  }
  // The mark is not tied to a card number: after a failed write any card is reported as failed,
  // until ClearLastFailed.
  int HaveLastFailed(const char*) override { return failed ? 1 : 0; }
  int ClearLastFailed(const char*) override {
    failed = false;
    return 1;
  }
  int failWrites = 1, writes = 0;
  bool failed = false;
};

}  // namespace

TEST(TermServer, StartupVersionMismatchAndUnregistered) {
  TempDir dir;
  {
    EnvVar v("ROOK_SIM_VERSION", "5.2");
    SimServerProcess sim({"--demo"});
    ASSERT_TRUE(sim.ok()) << sim.error();
    CCardOp op;
    const auto out = RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr);
    EXPECT_EQ(out.result, TermStartupResult::VersionMismatch);
    EXPECT_EQ(out.caption, "版本不匹配");
    EXPECT_EQ(out.message, "服务器版本号:5.2\n\r无法和服务器进行通信！");
  }
  // The version variable went away with the block above, so this simulator reports its usual
  // version and start-up gets as far as the registration.
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  CCardOp op;
  const auto out = RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "NOT-A-TERMINAL", nullptr);
  EXPECT_EQ(out.result, TermStartupResult::NotRegistered);
  EXPECT_EQ(out.message, "该刷卡端未被创建");
  EXPECT_EQ(ReadWrenSettings(dir.file("WRENCARD.ini")).serverIp, "127.0.0.1");
}

TEST(TermServer, AddressDialogIsIgnoredUnlessAllowed) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  WrenSettings s = SettingsFor(sim.port());
  s.serverIp = "127.0.0.2";  // nothing listens there
  int asked = 0;
  // Offers the working address each time, but returns true on the first call and false on the
  // second. While editing is not allowed the address is ignored, so the connection fails again,
  // the dialog comes up a second time and start-up gives up. Once it is allowed, the first answer
  // is enough.
  auto dialog = [&](std::string& address) {
    address = "127.0.0.1";
    return ++asked < 2;
  };
  CCardOp op;
  // Limits the wait on the dead address, which is tried more than once here.
  op.SetConnectBoundForTest(500);
  EXPECT_EQ(RunTermStartup(op, s, dir.file("WRENCARD.ini"), "ENTRANCE-A", dialog).result, TermStartupResult::GaveUp);
  EXPECT_EQ(asked, 2);
  s.allowIpEdit = true;
  asked = 0;
  EXPECT_EQ(RunTermStartup(op, s, dir.file("WRENCARD.ini"), "ENTRANCE-A", dialog).result, TermStartupResult::Ready);
  EXPECT_EQ(ReadWrenSettings(dir.file("WRENCARD.ini")).serverIp, "127.0.0.1");
}

TEST(TermServer, RegisterRoomsMachinesSwipeListsAndEcho) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  NotifyQueue queue;
  CCardOp op;
  op.SetNotifyTarget(NotifyQueue::Window());
  int clockSets = 0;
  SYSTEMTIME taken{};
  // Takes the place of the real clock setting, so start-up can hand over the server's time without
  // changing the clock of the machine that runs the test.
  op.SetClockSetter([&](const SYSTEMTIME& st) {
    ++clockSets;
    taken = st;
    return TRUE;
  });
  TempDir dir;
  ASSERT_EQ(RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result,
            TermStartupResult::Ready);
  EXPECT_EQ(clockSets, 1);
  EXPECT_GE(taken.wYear, 2024);
  EXPECT_EQ(op.Registration().terminalId, 1);
  EXPECT_EQ(GbkFieldToUtf8(op.Registration().roomNames), "电子阅览室一 电子阅览室二");
  ASSERT_TRUE(op.GetPCRoom());
  EXPECT_EQ(op.Rooms().size(), 2u);
  // The empty entry and the 0 are passed over, which leaves rooms 101 and 102 with their 44
  // machines.
  op.SetRoomSn("101,,0,102");
  EXPECT_EQ(op.GetMachines(), 44);
  EXPECT_EQ(op.Board().size(), 44u);

  CARDUSER rec{};
  std::strcpy(rec.cardNo, "80000001");
  std::vector<ROOMSUMMARY> summaries;
  ASSERT_TRUE(op.Swipe(rec, &summaries));
  EXPECT_EQ(rec.result, 0);
  EXPECT_EQ(rec.terminalId, 1);
  EXPECT_NE(rec.machineId, 0);
  CARDUSER unknown{};
  std::strcpy(unknown.cardNo, "12345");
  // Swipe returns true because the server answered; whether the card was accepted is told by
  // result alone, 6 for an unknown card.
  ASSERT_TRUE(op.Swipe(unknown, nullptr));
  EXPECT_EQ(unknown.result, 6);

  std::vector<RESERVEROW> rows;
  EXPECT_EQ(op.GetReservations(rows), 2);
  const std::string text = op.GetRoomSummaryText();
  EXPECT_NE(text.find("阅览室：电子阅览室一     总机器数：24"), std::string::npos);
  EXPECT_NE(text.find("电子阅览室二"), std::string::npos);  // the last row is shown too
  EXPECT_EQ(op.QueryUserByCard("80000001", nullptr), 1);

  // The swipe that opened a visit pushed 0x2D0101: echoed unchanged.
  ASSERT_TRUE(queue.WaitFor(1));
  // False means that the link is still up; a lost one gives true, as the next test shows.
  for (PostedNotify& n : queue.Take())
    EXPECT_FALSE(op.OnNetNotify(n.link, n.reply));
  EXPECT_EQ(sim.Result("count 0x2D0101"), "1");
}

TEST(TermServer, ReconnectAfterTheSimulatorClosesTheLink) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  NotifyQueue queue;
  CCardOp op;
  op.SetNotifyTarget(NotifyQueue::Window());
  op.SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  TempDir dir;
  ASSERT_EQ(RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result,
            TermStartupResult::Ready);
  ASSERT_EQ(sim.Command("close last").substr(0, 2), "ok");
  ASSERT_TRUE(queue.WaitFor(1));
  bool lost = false;
  // The call stands before the || so that every notification is handled. The other way round, the
  // first true would keep the rest from being passed on.
  for (PostedNotify& n : queue.Take())
    lost = op.OnNetNotify(n.link, n.reply) || lost;
  EXPECT_TRUE(lost);  // repaired, but the keep-alive itself was not sent: timer 2 follows
  // One request from start-up and one from the repair, which registers the terminal again without
  // a new start-up.
  EXPECT_EQ(sim.Result("count 0x2D0001"), "2");
  EXPECT_TRUE(op.KeepAlive());
  CARDUSER rec{};
  std::strcpy(rec.cardNo, "80000002");
  ASSERT_TRUE(op.Swipe(rec, nullptr));
  EXPECT_EQ(rec.result, 0);
}

// With unregistered users refused, an unknown card is turned away before any
// swipe is sent, as the server answers such a card with 0; a known card is
// swiped, and its record goes to the day log.
TEST(TermServer, UnknownCardIsTurnedAwayAndKnownSwipesAreLogged) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  CCardOp op;
  op.SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  TempDir dir;
  ASSERT_EQ(RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result,
            TermStartupResult::Ready);
  EXPECT_EQ(op.QueryUserByCard("12345", nullptr), 0);
  EXPECT_EQ(op.QueryUserByCard("80000001", nullptr), 1);

  WrenSettings settings = SettingsFor(sim.port());
  settings.rejectUnregistered = true;
  settings.reinTime = 0;
  RecordingCanvas canvas;
  RecordingSound sound;
  TermScreen screen(canvas, settings, ComputeTermLayout(1024, 768, false));
  CCardOpSwipeServer server(op);
  // The flow's time stands still at 1000 for both cards.
  CSwipeFlow flow(settings, server, screen, sound, nullptr, [] { return std::time_t{1000}; });
  // The folder is made first, so that the log file has a place to go.
  ASSERT_TRUE(CreateDirectoryWithParents(dir.file("Log")));
  LogInit(dir.file("Log/WrenCard").c_str(), kWrenDayLogFlags);

  flow.OnCardText("12345");
  EXPECT_NE(canvas.FindText("用户未注册，请先到管理台注册"), nullptr);
  EXPECT_EQ(sim.Result("count 0x2D0002"), "0");
  // The canvas keeps all that was drawn, so without this the refusal of the first card would be
  // found again after the second.
  canvas.ops.clear();
  flow.OnCardText("80000001");
  EXPECT_EQ(canvas.FindText("用户未注册，请先到管理台注册"), nullptr);
  EXPECT_EQ(sim.Result("count 0x2D0002"), "1");
  EXPECT_EQ(flow.Displayed().result, 0);
  // The log is closed before its file is read back, so that the last record is in it.
  LogExit();

  std::string logged;
  // The log's full file name is not spelled out here, so the whole folder is read.
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("Log")))
    logged += ReadFileBytes(entry.path().string());
  // The space after the number makes sure that it ends there and is not the start of a longer one.
  EXPECT_NE(logged.find("Swipe Card=80000001 "), std::string::npos) << logged;
  EXPECT_EQ(logged.find("12345"), std::string::npos);
  EXPECT_EQ(logged.back(), '\n');
  EXPECT_NE(logged.find("\r\n"), std::string::npos);
}

TEST(TermServer, StrictCardWriteAndItsPendingReportThroughTheT10Reader) {
  EnvVar strict("ROOK_SIM_TERM_OPTIONS", "2");
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  // The card lies on the reader from 0 to 1000, from 2000 to 3000 and again from 4000. The times
  // set below fall inside these spans and the gaps between them: 0, 2500 and 4500 find the card,
  // 1500 and 3500 an empty reader.
  WriteFileBytes(dir.file("t10.txt"),
                 "port 1\nic blue 80000005\nat 0 put blue\nat 1000 take blue\nat 2000 put blue\n"
                 "at 3000 take blue\nat 4000 put blue\n");
  char error[256] = {};
  ASSERT_TRUE(Trf32SimSetScript(dir.file("t10.txt").c_str(), error, sizeof error)) << error;
  Trf32SimSetTime(0);
  CCardOp op;
  op.SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  ASSERT_EQ(RunTermStartup(op, SettingsFor(sim.port()), dir.file("WRENCARD.ini"), "ENTRANCE-A", nullptr).result,
            TermStartupResult::Ready);
  FlakyWriteCard card;
  // The port matches the "port 1" line of the script.
  ASSERT_TRUE(card.Initialize(nullptr, 1));
  WrenSettings settings = SettingsFor(sim.port());
  settings.specialCard = true;
  settings.reinTime = 0;
  RecordingCanvas canvas;
  RecordingSound sound;
  TermScreen screen(canvas, settings, ComputeTermLayout(1024, 768, false));
  CCardOpSwipeServer server(op);
  // The flow's own time, moved apart from the reader's script time.
  std::time_t now = 1000;
  CSwipeFlow flow(settings, server, screen, sound, &card, [&] { return now; });

  flow.PollCard();  // in: code 0
  EXPECT_EQ(flow.Displayed().result, 0);
  flow.PollCard();  // still on the reader: counted once
  EXPECT_EQ(sim.Result("count 0x2D0002"), "1");
  Trf32SimSetTime(1500);
  // Polls the empty reader so that the flow sees the card lifted. Without this the next poll would
  // take it for the same card still lying there and send no swipe.
  flow.PollCard();
  Trf32SimSetTime(2500);
  now += 100;
  canvas.ops.clear();
  flow.PollCard();  // out: code 2, the write fails
  EXPECT_EQ(card.writes, 1);
  EXPECT_TRUE(flow.PendingWrite());
  EXPECT_NE(canvas.FindText("操作失败，请重新放卡!"), nullptr);
  // The server has not been told of the write, as it failed; the report stays pending until the
  // card comes back.
  EXPECT_EQ(sim.Result("count 0x2D0005"), "0");
  Trf32SimSetTime(3500);
  flow.PollCard();
  Trf32SimSetTime(4500);
  canvas.ops.clear();
  flow.PollCard();  // the same card again: the pending write is reported and its result shown
  EXPECT_FALSE(flow.PendingWrite());
  EXPECT_EQ(sim.Result("count 0x2D0005"), "1");
  // Still two swipes, one in and one out. Laying the card down a third time settles the pending
  // write instead of swiping, otherwise the count would be 3.
  EXPECT_EQ(sim.Result("count 0x2D0002"), "2");
  EXPECT_EQ(flow.Displayed().result, 2);
  EXPECT_NE(canvas.FindText("刷卡退出"), nullptr);
  card.Exit();
  // Script and reader time belong to the whole process, so they are cleared for the tests that
  // follow.
  Trf32SimReset();
}
