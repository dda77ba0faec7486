#include "pellcomm/PellComm.h"
#include "platform/win/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The library keeps its own copy of the platform layer, so the program directory
// reaches it through the environment.
class PellLog : public ::testing::Test {
 protected:
  void SetUp() override { setenv("ROOK_PROGRAM_DIR", m_dir.path().c_str(), 1); }
  void TearDown() override {
    EndPellLog();
    unsetenv("ROOK_PROGRAM_DIR");
  }
  std::string Log(const std::string& name) { return ReadFileBytes(m_dir.file(name + ".log")); }
  TempDir m_dir;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace

TEST_F(PellLog, LineFormat) {
  EXPECT_EQ(BeginPellLog("PellTag", "lookup"), 0);
  const std::time_t before = std::time(nullptr);
  PellLogFile("scan %d of %s", 3, "127.0.0.1");
  PellLogFile("second");
  const std::time_t after = std::time(nullptr);

  std::vector<std::string> lines = Lines(Log("lookup"));
  ASSERT_EQ(lines.size(), 2u);
  const std::regex shape(R"((\d{4})/(\d{2})/(\d{2})  (\d{2}):(\d{2}):(\d{2})  scan 3 of 127\.0\.0\.1\[PellTag\])");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, shape)) << lines[0];
  // The stamp is the local time of the call.
  std::tm t{};
  t.tm_year = std::stoi(m[1]) - 1900;
  t.tm_mon = std::stoi(m[2]) - 1;
  t.tm_mday = std::stoi(m[3]);
  t.tm_hour = std::stoi(m[4]);
  t.tm_min = std::stoi(m[5]);
  t.tm_sec = std::stoi(m[6]);
  t.tm_isdst = -1;
  const std::time_t stamped = std::mktime(&t);
  // std::time reads the coarse clock, which may lag the stamp's clock by a
  // tick: near a second's end the stamp can be one second later.
  EXPECT_GE(stamped, before);
  EXPECT_LE(stamped, after + 1);
  EXPECT_TRUE(lines[1].ends_with("  second[PellTag]")) << lines[1];
}

// The file name holds no date: every line of every day goes to <name>.log.
TEST_F(PellLog, OneFileBesideTheProgram) {
  BeginPellLog("T", "pell");
  PellLogFile("a");
  PellLogFile("b");
  EXPECT_EQ(Lines(Log("pell")).size(), 2u);
}

TEST_F(PellLog, AppendsToAnExistingFile) {
  WriteFileBytes(m_dir.file("keep.log"), "old line\r\n");
  BeginPellLog("T", "keep");
  PellLogFile("new");
  std::vector<std::string> lines = Lines(Log("keep"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "old line");
}

TEST_F(PellLog, EmptyNameWritesNothing) {
  BeginPellLog("T", "");
  PellLogFile("nothing");
  BeginPellLog("T", nullptr);
  PellLogFile("nothing");
  EXPECT_EQ(ReadFileBytes(m_dir.file(".log")), "");
  EXPECT_EQ(ReadFileBytes(m_dir.file("(null).log")), "");
}

// Logging before BeginPellLog or after EndPellLog does nothing (and does not crash).
TEST_F(PellLog, OutsideBeginAndEndWritesNothing) {
  PellLogFile("too early");
  BeginPellLog("T", "life");
  PellLogFile("inside");
  EndPellLog();
  PellLogFile("too late");
  std::vector<std::string> lines = Lines(Log("life"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("inside[T]"));
}

TEST_F(PellLog, UnopenableFileIsSkipped) {
  BeginPellLog("T", "no-such-folder/x");
  PellLogFile("lost");  // silently
  BeginPellLog("T", "ok");
  PellLogFile("kept");
  EXPECT_EQ(Lines(Log("ok")).size(), 1u);
}

// Over-long tag, name and message are cut; the line keeps its stamp, tag and end
// and fits the 9216-byte line buffer with its NUL.
TEST_F(PellLog, OverLongInputIsCut) {
  const std::string longTag(400, 't');
  const std::string huge(20000, 'm');
  BeginPellLog(longTag.c_str(), "cut");
  PellLogFile("%s", huge.c_str());
  PellLogFile("%s", "short");
  std::vector<std::string> lines = Lines(Log("cut"));
  ASSERT_EQ(lines.size(), 2u);
  const std::string tail = "[" + std::string(255, 't') + "]";
  EXPECT_TRUE(lines[0].ends_with(tail));
  EXPECT_EQ(lines[0].size() + 2, 9215u);  // CR LF included, NUL excluded
  EXPECT_TRUE(lines[1].ends_with("  short" + tail));
}

TEST_F(PellLog, NameCutAt255Bytes) {
  // 100 folder levels "x/" (200 bytes), then a file name: cut at 255 bytes the
  // file is named with the first 55 "y".
  std::string folders;
  for (int i = 0; i < 100; ++i)
    folders += "x/";
  ASSERT_TRUE(CreateDirectoryWithParents(m_dir.path() + folders));
  BeginPellLog("T", (folders + std::string(60, 'y')).c_str());
  PellLogFile("deep");
  EXPECT_EQ(Lines(Log(folders + std::string(55, 'y'))).size(), 1u);
}

TEST_F(PellLog, CutNeverSplitsACharacter) {
  // "机" is 3 bytes in UTF-8: 100 of them are 300 bytes; a cut at 255 falls inside one.
  std::string tag;
  for (int i = 0; i < 100; ++i)
    tag += "机";
  BeginPellLog(tag.c_str(), "utf8");
  PellLogFile("x");
  std::vector<std::string> lines = Lines(Log("utf8"));
  ASSERT_EQ(lines.size(), 1u);
  std::string expectedTag;
  for (int i = 0; i < 85; ++i)
    expectedTag += "机";
  EXPECT_TRUE(lines[0].ends_with("x[" + expectedTag + "]"));
}

TEST_F(PellLog, ThreadsWriteWholeLines) {
  BeginPellLog("T", "threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i)
        PellLogFile("thread %d line %d %s", t, i, std::string(200, static_cast<char>('a' + t)).c_str());
    });
  for (std::thread& t : threads)
    t.join();
  std::vector<std::string> lines = Lines(Log("threads"));
  ASSERT_EQ(lines.size(), 400u);
  const std::regex shape(R"(\d{4}/\d{2}/\d{2}  \d{2}:\d{2}:\d{2}  thread (\d) line \d+ ([a-h])+\[T\])");
  for (const std::string& l : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, shape)) << l;
    EXPECT_EQ(m[2].str()[0], static_cast<char>('a' + std::stoi(m[1])));
  }
}
