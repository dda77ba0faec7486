/*
 * Drives the trace functions under a clock that the tests set, and compares the log files byte for
 * byte. The fixture installs the clock before a test, and afterwards closes the trace before it
 * takes the clock away. In between, a test opens the trace with TraceInit, sends text through
 * TracePosition and TraceMessage, TRACE or ReportDiagnostic, and reads the file named after the
 * base name and the date. The open trace, the clock and the diagnostic sink are shared by the
 * whole process, so a test must leave them as it found them.
 */
#include "COMMON/trace/Trace.h"

#include "platform/win/Diagnostics.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <regex>
#include <thread>
#include <vector>

namespace {

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::chrono::system_clock::time_point LocalMoment(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // -1 lets mktime work out daylight saving for that date. The moment is built from local time, so
  // the expected "23:59:59" holds in whatever time zone the test runs.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(mktime(&tm));
}

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_now = LocalMoment(2026, 12, 31, 23, 59, 59);
    // The lambda reads a member of the fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    SetClockOverride([this] { return m_now.load(); });
  }
  void TearDown() override {
    TraceExit();
    SetClockOverride(nullptr);
  }
  TempDir m_dir;
  // Atomic because a test moves the clock while the trace may read it, also from several threads.
  std::atomic<std::chrono::system_clock::time_point> m_now;
};

}  // namespace

TEST_F(TraceTest, ConsoleFlagsLineFormatAndMidnightSwitch) {
  // The folder is the caller's: the console creates it first.
  ASSERT_TRUE(CreateDirectoryWithParents(m_dir.path() + "Log"));
  // Going by the table in the next test, 0x1D asks for the time, the position in its short form
  // and the line ending, but not for the base name.
  TraceInit("RookManager", 0x8001D, nullptr, (m_dir.path() + "Log").c_str());

  TracePosition("..\\..\\COMMON\\SockWorker.cpp", 111);
  TraceMessage("%s", "send data failed");
  m_now = LocalMoment(2027, 1, 1, 0, 0, 1);
  TRACE("second %d", 2);

  std::string day1 = ReadFileBytes(m_dir.file("Log/RookManager20261231.txt"));
  std::string day2 = ReadFileBytes(m_dir.file("Log/RookManager20270101.txt"));
  EXPECT_EQ(day1, "23:59:59  SockWorker.cpp" + Blanks(18 - 14) + "  111:  send data failed\r\n");
  // The second line went to the next day's file, with this file's short name.
  EXPECT_TRUE(std::regex_match(day2, std::regex(R"(00:00:01  TraceTest\.cpp {5}[ 0-9]{5}:  second 2\r\n)"))) << day2;
}

TEST_F(TraceTest, PrefixFlagsInOrder) {
  // Base name in 16 columns, the full path in 49, the short name in 18, the line in 5.
  const std::string base = "WrenCard" + Blanks(8) + ":  ";
  const std::string full = "/src/a/File.cpp" + Blanks(49 - 15) + "    7:  ";
  const std::string brief = "File.cpp" + Blanks(18 - 8) + "    7:  ";
  struct Case {
    int flags;
    std::string line;
  } cases[] = {
      {0x80000, "msg"},
      {0x80008, "msg\r\n"},
      {0x80001, "23:59:59  msg"},
      {0x80002, base + "msg"},
      {0x80004, full + "msg"},
      {0x80014, brief + "msg"},
      {0x8001F, "23:59:59  " + base + brief + "msg\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TraceInit("WrenCard", c.flags, nullptr, dir.path().c_str());
    TracePosition("/src/a/File.cpp", 7);
    TraceMessage("msg");
    // A TraceInit is ignored while a trace is open, so without this exit the next case would go on
    // writing to the folder of the one before.
    TraceExit();
    EXPECT_EQ(ReadFileBytes(dir.file("WrenCard20261231.txt")), c.line) << std::hex << c.flags;
  }
}

TEST_F(TraceTest, NothingBeforeInitOrAfterExitAndSecondInitIgnored) {
  TRACE("before");
  TraceInit("T", 0x80000, nullptr, m_dir.path().c_str());
  TraceInit("Other", 0x80008, nullptr, m_dir.path().c_str());  // ignored while open
  TRACE("during");
  TraceExit();
  TRACE("after");
  EXPECT_EQ(ReadFileBytes(m_dir.file("T20261231.txt")), "during");
  EXPECT_FALSE(PathFileExists(m_dir.file("Other20261231.txt")));
}

TEST_F(TraceTest, ViewerWithoutWindowIsSkippedAndPlatformReportsAreTraced) {
  TraceInit("T", 0x80000 | 0x40000 | 0x8, "TraceWin", m_dir.path().c_str());
  // The file name and line of the report do not appear in the result, since no position flag is
  // set.
  ReportDiagnostic("Sockets.cpp", 3, "sandbox: refused");
  TRACE("x");
  TraceExit();
  EXPECT_EQ(ReadFileBytes(m_dir.file("T20261231.txt")), "sandbox: refused\r\nx\r\n");
}

TEST_F(TraceTest, PositionAndMessageStayOneLineAcrossThreads) {
  TraceInit("T", 0x8000C, nullptr, m_dir.path().c_str());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // Position and message are two calls, and another thread can run between them. Both carry
        // t, so a mix-up shows as two different digits in one line.
        TracePosition("f.cpp", t);
        TraceMessage("thread %d", t);
      }
    });
  for (auto& th : threads)
    th.join();
  TraceExit();
  std::string all = ReadFileBytes(m_dir.file("T20261231.txt"));
  // The name is padded to 49 columns and the number to 5: 44 blanks after "f.cpp" and 4 before the
  // digit make 48. A torn line does not match and lowers the count below 4 * 200.
  std::regex line(R"(f\.cpp {48}(\d):  thread (\d)\r\n)");
  int count = 0;
  for (std::sregex_iterator it(all.begin(), all.end(), line), end; it != end; ++it, ++count)
    EXPECT_EQ((*it)[1], (*it)[2]) << "position and message of different threads mixed";
  EXPECT_EQ(count, 800);
}

namespace {
int g_ownSinkCalls = 0;
void OwnSink(const char*, int, const char*) {
  ++g_ownSinkCalls;
}
}  // namespace

TEST_F(TraceTest, KeepsASinkSomeoneElseInstalled) {
  SetDiagnosticSink(OwnSink);
  TraceInit("T", 0x80000, nullptr, m_dir.path().c_str());
  ReportDiagnostic("x.cpp", 1, "to the other sink");
  TraceExit();
  ReportDiagnostic("x.cpp", 2, "still the other sink");
  // The sink outlives the test, so it is reset for whatever runs next.
  SetDiagnosticSink(nullptr);
  EXPECT_EQ(g_ownSinkCalls, 2);
  EXPECT_EQ(ReadFileBytes(m_dir.file("T20261231.txt")), "");
}
