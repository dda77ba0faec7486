#include "COMMON/net/DayLog.h"

#include "platform/win/Files.h"
#include "platform/win/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class DayLogTest : public testing::Test {
 protected:
  void SetNow(std::chrono::system_clock::time_point t) {
    m_now = t;
    SetClockOverride([this] { return m_now; });
  }
  void TearDown() override {
    LogExit();
    SetClockOverride({});
  }
  TempDir m_dir;
  std::chrono::system_clock::time_point m_now;
};

TEST_F(DayLogTest, WritesDatedLinesWithCrLf) {
  SetNow(LocalMoment(2024, 3, 9, 7, 5, 3));
  const std::string base = m_dir.file("Log\\WrenCard");
  ASSERT_TRUE(CreateDirectoryWithParents(m_dir.file("Log")));
  LogInit(base.c_str(), LOG_TO_FILE | LOG_CRLF);
  LogWrite("card %s room %d", "A123", 4);
  LogWrite("second");
  EXPECT_EQ(ReadFileBytes(m_dir.file("Log/WrenCard20240309.log")),
            "2024/03/09  07:05:03  card A123 room 4\r\n2024/03/09  07:05:03  second\r\n");
}

TEST_F(DayLogTest, TwoDaysGiveTwoFiles) {
  const std::string base = m_dir.file("day");
  LogInit(base.c_str(), LOG_TO_FILE);
  SetNow(LocalMoment(2023, 12, 31, 23, 59, 59));
  LogWrite("old");
  SetNow(LocalMoment(2024, 1, 1, 0, 0, 0));
  LogWrite("new");
  EXPECT_EQ(ReadFileBytes(m_dir.file("day20231231.log")), "2023/12/31  23:59:59  old");
  EXPECT_EQ(ReadFileBytes(m_dir.file("day20240101.log")), "2024/01/01  00:00:00  new");
}

TEST_F(DayLogTest, WithoutTheFileFlagNothingIsWritten) {
  SetNow(LocalMoment(2024, 5, 1, 12, 0, 0));
  const std::string base = m_dir.file("quiet");
  LogInit(base.c_str(), LOG_CRLF);
  LogWrite("nothing");
  EXPECT_FALSE(PathFileExists(m_dir.file("quiet20240501.log")));
}

TEST_F(DayLogTest, BareBaseNameLiesInTheProgramDirectory) {
  SetNow(LocalMoment(2024, 5, 2, 8, 0, 0));
  const std::string saved = GetProgramDirectory();
  SetProgramDirectory(m_dir.path());
  LogInit("terminal", LOG_TO_FILE | LOG_CRLF);
  LogWrite("here");
  SetProgramDirectory(saved);
  EXPECT_EQ(ReadFileBytes(m_dir.file("terminal20240502.log")), "2024/05/02  08:00:00  here\r\n");
}

TEST_F(DayLogTest, LongMessageIsCutAndKeepsItsLineEnd) {
  SetNow(LocalMoment(2024, 5, 3, 8, 0, 0));
  const std::string base = m_dir.file("long");
  LogInit(base.c_str(), LOG_TO_FILE | LOG_CRLF);
  const std::string big(20000, 'x');
  LogWrite("%s", big.c_str());
  const std::string text = ReadFileBytes(m_dir.file("long20240503.log"));
  EXPECT_LE(text.size(), 9216u);
  EXPECT_GT(text.size(), 9000u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(DayLogTest, MissingFolderIsSkippedAndWritesAfterExitAreIgnored) {
  SetNow(LocalMoment(2024, 5, 4, 8, 0, 0));
  const std::string base = m_dir.file("absent/sub/log");
  LogInit(base.c_str(), LOG_TO_FILE);
  LogWrite("lost");  // no folder: skipped without a message
  const std::string other = m_dir.file("after");
  LogInit(other.c_str(), LOG_TO_FILE);
  LogExit();
  LogWrite("ignored");
  EXPECT_FALSE(PathFileExists(m_dir.file("after20240504.log")));
}

TEST_F(DayLogTest, ConcurrentWritersKeepWholeLines) {
  SetNow(LocalMoment(2024, 5, 5, 9, 30, 0));
  const std::string base = m_dir.file("many");
  LogInit(base.c_str(), LOG_TO_FILE | LOG_CRLF);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i)
        LogWrite("thread %d line %02d", t, i);
    });
  for (auto& th : threads)
    th.join();
  const std::string text = ReadFileBytes(m_dir.file("many20240505.log"));
  std::size_t lines = 0;
  std::size_t pos = 0;
  while ((pos = text.find("\r\n", pos)) != std::string::npos) {
    ++lines;
    pos += 2;
  }
  EXPECT_EQ(lines, 200u);
  EXPECT_EQ(text.size(), 200u * std::string("2024/05/05  09:30:00  thread 0 line 00\r\n").size());
}

}  // namespace
