// The local file of a transfer: gathered and background writes give the same
// bytes in the same order, a seek and a flush wait for what is queued, and a
// failed background write is reported later without anything written after it.
#include "COMMON/transfer/FileEx.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

std::string Pattern(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  std::uint32_t x = seed * 2654435761u + 1;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

TEST(FileEx, GatheredAndBackgroundWritesKeepEveryByteInOrder) {
  TempDir dir;
  // Pieces below, at and far above the gather size, and the block size of a download.
  const struct {
    const char* name;
    std::size_t piece;
    std::size_t total;
  } cases[] = {{"blocks", 2048, 3u << 20},
               {"odd pieces", 4093, 1u << 20},
               {"large pieces", 700000, 5u << 20},
               {"one byte", 1, 1},
               {"nothing", 2048, 0}};
  for (bool background : {false, true}) {
    for (const auto& c : cases) {
      const std::string want = Pattern(c.total, static_cast<unsigned>(c.piece));
      const std::string path = dir.file(std::string(c.name) + (background ? ".bg" : ".fg"));
      CFileEx f;
      ASSERT_TRUE(f.Open(path, CFileEx::modeWrite | CFileEx::modeCreate | CFileEx::modeTruncate)) << c.name;
      f.SetBackgroundWrites(background);
      for (std::size_t at = 0; at < c.total; at += c.piece)
        ASSERT_TRUE(f.Write(want.data() + at, std::min(c.piece, c.total - at))) << c.name;
      EXPECT_EQ(f.GetPosition(), c.total) << c.name;
      ASSERT_TRUE(f.Sync()) << c.name;
      ASSERT_TRUE(f.Close()) << c.name;
      EXPECT_TRUE(ReadFileBytes(path) == want) << c.name << (background ? " background" : "");
    }
  }
}

TEST(FileEx, SeekAndReopenWaitForTheQueuedWrites) {
  TempDir dir;
  const std::string path = dir.file("resume.bin");
  const std::string first = Pattern(1u << 20, 1);
  const std::string second = Pattern(600000, 2);
  CFileEx f;
  ASSERT_TRUE(f.Open(path, CFileEx::modeWrite | CFileEx::modeCreate | CFileEx::modeTruncate));
  f.SetBackgroundWrites(true);
  ASSERT_TRUE(f.Write(first.data(), first.size()));
  // Back to the middle: the bytes from there on are replaced, as on a resume.
  ASSERT_TRUE(f.Seek(first.size() / 2));
  ASSERT_TRUE(f.Write(second.data(), second.size()));
  ASSERT_TRUE(f.Close());
  EXPECT_TRUE(ReadFileBytes(path) == first.substr(0, first.size() / 2) + second);

  // The same object again, as a reused transfer context opens it: writes go on
  // after the end, in the foreground unless asked again.
  ASSERT_TRUE(f.Open(path, CFileEx::modeWrite | CFileEx::modeCreate));
  ASSERT_TRUE(f.Seek(first.size() / 2 + second.size()));
  ASSERT_TRUE(f.Write("tail", 4));
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(ReadFileBytes(path).substr(first.size() / 2 + second.size()), "tail");
}

TEST(FileEx, FailedBackgroundWriteIsReportedLater) {
  // The device that is always full: every write fails with ENOSPC.
  CFileEx f;
  ASSERT_TRUE(f.Open("/dev/full", CFileEx::modeWrite));
  f.SetBackgroundWrites(true);
  const std::string block(2048, 'x');
  bool refused = false;
  for (int i = 0; i < 4096 && !refused; ++i)
    refused = !f.Write(block.data(), block.size());
  // Either a later Write or the Flush at the end tells, with the write's errno.
  if (!refused) {
    errno = 0;
    EXPECT_FALSE(f.Flush());
  }
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_FALSE(f.Sync());
  EXPECT_FALSE(f.Close());
}

}  // namespace
