// The lookup functions against responders on loopback. Each test binds its own
// addresses on a port picked for it and points the library there.

#include "pellcomm/PellComm.h"
#include "tests/pellcomm/NbtResponder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

DWORD HostOrder(const std::string& dotted) {
  in_addr a{};
  inet_pton(AF_INET, dotted.c_str(), &a);
  return ntohl(a.s_addr);
}

std::string Dotted(DWORD networkOrder) {
  in_addr a{};
  a.s_addr = networkOrder;
  char buf[INET_ADDRSTRLEN];
  inet_ntop(AF_INET, &a, buf, sizeof(buf));
  return buf;
}

struct Call {
  bool answer;  // false: the call after a query was sent
  std::string ip;
  std::string name;
  std::string mac;
};

struct Recorder {
  std::vector<Call> calls;
  int stopAfterProgress = -1;  // return 0 on that progress call (1-based)
  int stopAfterAnswer = -1;
  int progress = 0;
  int answers = 0;
  bool userSeenOnProgress = false;
  bool textsOnProgress = false;
  bool wrongUserOnAnswer = false;

  std::vector<Call> Answers() const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.answer)
        out.push_back(c);
    return out;
  }
  std::vector<std::string> ProgressIps() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
      if (!c.answer)
        out.push_back(c.ip);
    return out;
  }
};

int RecordCall(void* user, DWORD ip, const char* name, const char* mac);
Recorder* g_recorder = nullptr;

int RecordCall(void* user, DWORD ip, const char* name, const char* mac) {
  Recorder* r = g_recorder;
  if (!user) {
    ++r->progress;
    r->textsOnProgress |= name != nullptr || mac != nullptr;
    r->calls.push_back({false, Dotted(ip), "", ""});
    return r->progress == r->stopAfterProgress ? 0 : 1;
  }
  r->wrongUserOnAnswer |= user != r;
  ++r->answers;
  r->calls.push_back({true, Dotted(ip), name ? name : "(null)", mac ? mac : "(null)"});
  return r->answers == r->stopAfterAnswer ? 0 : 1;
}

NbtResponderBehaviour Machine(const std::string& name, std::uint8_t last) {
  NbtResponderBehaviour b;
  b.names = {{"ROOKLAB", 0x00, true}, {name, 0x00, false}, {name, 0x20, false}};
  b.mac = {0x00, 0x0C, 0x29, 0xAB, 0xCD, last};
  return b;
}

class NbtLookup : public ::testing::Test {
 protected:
  void TearDown() override {
    m_pool.Stop();
    NBT_SetQueryPort(0);
    g_recorder = nullptr;
  }
  void StartPool(const std::vector<std::string>& addresses) {
    ASSERT_TRUE(m_pool.Start(addresses)) << m_pool.error();
    NBT_SetQueryPort(m_pool.port());
  }
  int Scan(const std::string& from, const std::string& to) {
    g_recorder = &m_rec;
    return NBT_GetMacAddress(HostOrder(from), HostOrder(to), RecordCall, &m_rec);
  }
  NbtResponderPool m_pool;
  Recorder m_rec;
};

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

TEST(NbtQueryPort, DefaultIs137AndSetterReturnsPrevious) {
  EXPECT_EQ(NBT_SetQueryPort(40137), 137);
  EXPECT_EQ(NBT_SetQueryPort(0), 40137);
  EXPECT_EQ(NBT_SetQueryPort(0), 137);
}

// Refused ranges return the end address and send nothing (no callback at all).
TEST_F(NbtLookup, RangeChecks) {
  StartPool({"127.0.2.1"});
  struct Case {
    const char* from;
    const char* to;
    bool refused;
  } cases[] = {
      {"127.0.2.5", "127.0.2.4", true},   // reversed
      {"127.0.2.1", "127.0.3.0", true},   // 256 addresses
      {"127.0.2.1", "127.0.4.1", true},   // far more
      {"127.0.2.1", "127.0.2.1", false},  // one
  };
  for (const Case& c : cases) {
    m_rec = Recorder();
    int r = Scan(c.from, c.to);
    if (c.refused) {
      EXPECT_EQ(r, static_cast<int>(HostOrder(c.to))) << c.from << "-" << c.to;
      EXPECT_TRUE(m_rec.calls.empty()) << c.from << "-" << c.to;
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(m_rec.progress, 1);
    }
  }
  EXPECT_EQ(m_pool.QueriesReceived("127.0.2.1"), 1);
}

// 255 addresses are the most a scan takes: one query each, in order.
TEST_F(NbtLookup, ScansTwoHundredFiftyFiveAddresses) {
  StartPool({"127.0.3.1", "127.0.3.128", "127.0.3.255"});
  m_pool.SetBehaviour("127.0.3.128", Machine("PC128", 0x80));
  EXPECT_EQ(Scan("127.0.3.1", "127.0.3.255"), 0);
  std::vector<std::string> ips = m_rec.ProgressIps();
  ASSERT_EQ(ips.size(), 255u);
  for (int i = 0; i < 255; ++i)
    EXPECT_EQ(ips[i], "127.0.3." + std::to_string(i + 1));
  EXPECT_EQ(m_pool.QueriesReceived("127.0.3.1"), 1);
  EXPECT_EQ(m_pool.QueriesReceived("127.0.3.255"), 1);
  ASSERT_EQ(m_rec.answers, 1);
  EXPECT_EQ(m_rec.Answers()[0].name, "PC128");
}

// The query on the wire, byte for byte, as a responder receives it.
TEST_F(NbtLookup, QueryBytesOnTheWire) {
  StartPool({"127.0.4.1"});
  Scan("127.0.4.1", "127.0.4.1");
  std::string q = m_pool.LastQuery("127.0.4.1");
  ASSERT_EQ(q.size(), 50u);
  std::string expected = std::string("\x00\x10\x00\x01\x00\x00\x00\x00\x00\x00\x20\x43\x4B", 13) +
                         std::string(30, 'A') + std::string("\x00\x00\x21\x00\x01", 5);
  EXPECT_EQ(q.substr(2), expected);
}

TEST_F(NbtLookup, ReportsEachAnsweringMachineOnce) {
  std::vector<std::string> addrs = NbtResponderPool::Range(5, 1, 8);
  addrs.push_back("127.0.5.200");
  StartPool(addrs);
  m_pool.SetBehaviour("127.0.5.1", Machine("PC01", 0x01));
  NbtResponderBehaviour twice = Machine("PC02", 0x02);
  twice.answersPerQuery = 3;
  m_pool.SetBehaviour("127.0.5.2", twice);
  // .3 is silent. .4 holds a name table but no statistics, right after .2 with a MAC.
  NbtResponderBehaviour noStats = Machine("PC04", 0x04);
  noStats.withStatistics = false;
  m_pool.SetBehaviour("127.0.5.4", noStats);
  // .5 answers with a datagram too short to be an answer: skipped.
  NbtResponderBehaviour junk;
  junk.rawAnswer = std::string(20, '\x11');
  m_pool.SetBehaviour("127.0.5.5", junk);
  // .6 answers without any name.
  NbtResponderBehaviour nameless;
  nameless.mac = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x06};
  m_pool.SetBehaviour("127.0.5.6", nameless);
  // .7 answers from .200, outside the range: reported under that address.
  NbtResponderBehaviour elsewhere = Machine("PC200", 0xC8);
  elsewhere.answerFrom = "127.0.5.200";
  m_pool.SetBehaviour("127.0.5.7", elsewhere);
  m_pool.SetBehaviour("127.0.5.8", Machine("  PC08 ", 0x08));

  EXPECT_EQ(Scan("127.0.5.1", "127.0.5.8"), 0);

  EXPECT_EQ(m_rec.ProgressIps(), NbtResponderPool::Range(5, 1, 8));
  EXPECT_FALSE(m_rec.textsOnProgress);
  EXPECT_FALSE(m_rec.wrongUserOnAnswer);
  std::map<std::string, Call> byIp;
  for (const Call& c : m_rec.Answers())
    EXPECT_TRUE(byIp.emplace(c.ip, c).second) << c.ip << " reported twice";
  ASSERT_EQ(byIp.size(), 6u);
  struct Expect {
    const char* ip;
    const char* name;
    const char* mac;
  } expected[] = {
      {"127.0.5.1", "PC01", "000C29ABCD01"},
      {"127.0.5.2", "PC02", "000C29ABCD02"},
      {"127.0.5.4", "PC04", ""},  // no statistics: no MAC, not the one before
      {"127.0.5.6", "", "DEADBEEF0006"},
      {"127.0.5.200", "PC200", "000C29ABCDC8"},
      {"127.0.5.8", "PC08", "000C29ABCD08"},
  };
  for (const Expect& e : expected) {
    ASSERT_TRUE(byIp.count(e.ip)) << e.ip;
    EXPECT_EQ(byIp[e.ip].name, e.name) << e.ip;
    EXPECT_EQ(byIp[e.ip].mac, e.mac) << e.ip;
  }
}

// An address that already answered (here for another one) is not queried again.
TEST_F(NbtLookup, AnsweredAddressIsNotQueried) {
  StartPool({"127.0.6.1", "127.0.6.40"});
  NbtResponderBehaviour early = Machine("PC40", 0x28);
  early.answerFrom = "127.0.6.40";
  m_pool.SetBehaviour("127.0.6.1", early);
  EXPECT_EQ(Scan("127.0.6.1", "127.0.6.40"), 0);
  std::vector<std::string> ips = m_rec.ProgressIps();
  ASSERT_EQ(ips.size(), 39u);
  EXPECT_EQ(ips.back(), "127.0.6.39");
  EXPECT_EQ(m_pool.QueriesReceived("127.0.6.40"), 0);
  ASSERT_EQ(m_rec.answers, 1);
  EXPECT_EQ(m_rec.Answers()[0].ip, "127.0.6.40");
}

TEST_F(NbtLookup, CallbackZeroOnFirstQueryStopsAfterOneQuery) {
  std::vector<std::string> addrs = NbtResponderPool::Range(7, 1, 5);
  StartPool(addrs);
  m_rec.stopAfterProgress = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Scan("127.0.7.1", "127.0.7.5"), 0);
  EXPECT_LT(SecondsSince(start), 0.9) << "a stop must not wait for the quiet second";
  EXPECT_EQ(m_rec.calls.size(), 1u);
  EXPECT_EQ(m_pool.WaitForQueries(1, std::chrono::seconds(2)), 1);
  EXPECT_EQ(m_pool.QueriesReceived("127.0.7.1"), 1);
}

TEST_F(NbtLookup, CallbackZeroOnAnswerStopsTheScan) {
  std::vector<std::string> addrs = NbtResponderPool::Range(8, 1, 200);
  StartPool(addrs);
  m_pool.SetBehaviour("127.0.8.1", Machine("PC1", 1));
  m_pool.SetBehaviour("127.0.8.2", Machine("PC2", 2));
  m_rec.stopAfterAnswer = 1;
  EXPECT_EQ(Scan("127.0.8.1", "127.0.8.200"), 0);
  ASSERT_FALSE(m_rec.calls.empty());
  EXPECT_TRUE(m_rec.calls.back().answer) << "nothing may follow the answer that said stop";
  EXPECT_EQ(m_rec.answers, 1);
  EXPECT_LT(m_rec.progress, 200);
}

// One quiet second after the last query ends the scan; an answer inside that
// second still counts, one after it does not.
TEST_F(NbtLookup, EndsOneQuietSecondAfterLastQuery) {
  StartPool({"127.0.9.1", "127.0.9.2", "127.0.9.3"});
  NbtResponderBehaviour late = Machine("LATE", 3);
  late.delay = std::chrono::milliseconds(600);
  m_pool.SetBehaviour("127.0.9.3", late);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Scan("127.0.9.1", "127.0.9.3"), 0);
  const double took = SecondsSince(start);
  ASSERT_EQ(m_rec.answers, 1);
  EXPECT_EQ(m_rec.Answers()[0].name, "LATE");
  EXPECT_GE(took, 1.6);  // the late answer restarts the quiet second
  EXPECT_LT(took, 5.0);
}

TEST_F(NbtLookup, AnswerAfterTheQuietSecondIsLost) {
  StartPool({"127.0.10.1"});
  NbtResponderBehaviour tooLate = Machine("TOOLATE", 1);
  tooLate.delay = std::chrono::milliseconds(1600);
  m_pool.SetBehaviour("127.0.10.1", tooLate);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Scan("127.0.10.1", "127.0.10.1"), 0);
  const double took = SecondsSince(start);
  EXPECT_EQ(m_rec.answers, 0);
  EXPECT_GE(took, 1.0);
  EXPECT_LT(took, 1.55);
}

TEST_F(NbtLookup, MachineInfoFromAnsweringHost) {
  StartPool({"127.0.11.1"});
  m_pool.SetBehaviour("127.0.11.1", Machine("PC-ELEVEN", 0x11));
  DWORD ip = 0;
  char name[16];
  char mac[13];
  std::memset(name, 'x', sizeof(name));
  std::memset(mac, 'x', sizeof(mac));
  ASSERT_TRUE(NBT_GetMachineInfo("127.0.11.1", &ip, name, mac));
  EXPECT_EQ(Dotted(ip), "127.0.11.1");  // network byte order after an answer
  EXPECT_STREQ(name, "PC-ELEVEN");
  EXPECT_STREQ(mac, "000C29ABCD11");
  EXPECT_EQ(m_pool.QueriesReceived("127.0.11.1"), 1);

  // The name may be left out.
  char mac2[13] = {};
  ASSERT_TRUE(NBT_GetMachineInfo("127.0.11.1", &ip, nullptr, mac2));
  EXPECT_STREQ(mac2, "000C29ABCD11");
}

TEST_F(NbtLookup, MachineInfoResolvesAName) {
  StartPool({"127.0.0.1"});
  m_pool.SetBehaviour("127.0.0.1", Machine("LOCAL", 0x01));
  DWORD ip = 0;
  char name[16] = {};
  char mac[13] = {};
  ASSERT_TRUE(NBT_GetMachineInfo("localhost", &ip, name, mac));
  EXPECT_EQ(Dotted(ip), "127.0.0.1");
  EXPECT_STREQ(name, "LOCAL");
}

TEST_F(NbtLookup, MachineInfoWithoutStatisticsGivesEmptyMac) {
  StartPool({"127.0.12.1"});
  NbtResponderBehaviour noStats = Machine("NOSTATS", 0);
  noStats.withStatistics = false;
  m_pool.SetBehaviour("127.0.12.1", noStats);
  DWORD ip = 0;
  char name[16] = {};
  char mac[13];
  std::memset(mac, 'x', sizeof(mac));
  ASSERT_TRUE(NBT_GetMachineInfo("127.0.12.1", &ip, name, mac));
  EXPECT_STREQ(name, "NOSTATS");
  EXPECT_STREQ(mac, "");
}

TEST_F(NbtLookup, MachineInfoFalseAfterAboutASecondWithoutAnswer) {
  // .1 is silent; .2 answers, but for a query that went to .1 only the target counts.
  StartPool({"127.0.13.1", "127.0.13.2"});
  NbtResponderBehaviour impostor = Machine("OTHER", 2);
  impostor.answerFrom = "127.0.13.2";
  m_pool.SetBehaviour("127.0.13.1", impostor);
  DWORD ip = 0;
  char name[16] = "unchanged";
  char mac[13] = "unchanged";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(NBT_GetMachineInfo("127.0.13.1", &ip, name, mac));
  const double took = SecondsSince(start);
  EXPECT_GE(took, 1.0);
  EXPECT_LT(took, 3.0);
  EXPECT_EQ(ip, HostOrder("127.0.13.1"));  // host byte order: no answer came
  EXPECT_STREQ(name, "unchanged");
  EXPECT_STREQ(mac, "unchanged");
  EXPECT_EQ(m_pool.QueriesReceived("127.0.13.1"), 1);
}

TEST(NbtMachineInfo, NullHostIsFalse) {
  DWORD ip = 0;
  char mac[13];
  EXPECT_FALSE(NBT_GetMachineInfo(nullptr, &ip, nullptr, mac));
}

// The real port: only where 137 may be bound (root, as in CI).
TEST(NbtLookupPort137, ScansResponders) {
  NbtResponderPool pool;
  std::vector<std::string> addrs = NbtResponderPool::Range(137, 1, 3);
  if (!pool.Start(addrs, 137))
    GTEST_SKIP() << "cannot bind port 137 on loopback (" << pool.error() << "); needs root";
  for (int i = 0; i < 3; ++i)
    pool.SetBehaviour(addrs[i], Machine("P137-" + std::to_string(i + 1), static_cast<std::uint8_t>(i + 1)));
  NBT_SetQueryPort(0);
  Recorder rec;
  g_recorder = &rec;
  EXPECT_EQ(NBT_GetMacAddress(HostOrder(addrs[0]), HostOrder(addrs[2]), RecordCall, &rec), 0);
  g_recorder = nullptr;
  ASSERT_EQ(rec.answers, 3);
  EXPECT_EQ(rec.Answers()[2].name, "P137-3");
  EXPECT_EQ(rec.Answers()[2].mac, "000C29ABCD03");
}
