/*
 * Runs scripts of calls on a CBuffer and compares return value, length, capacity and contents
 * after every step. A std::string beside the buffer models the unread bytes: writes append to it,
 * prepends go in front, and reads and skips erase from its start. The separate tests at the end
 * cover what the scripts can't express, such as whether the unread bytes stay at the same address,
 * when a new grain takes effect, and a long stream with mixed writes and reads.
 */
#include "COMMON/net/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Op { Write, Read, Skip, Prepend, Reserve, SetGrain, Clear };

// One call and the state expected after it. n is a byte count, or the grain for SetGrain, where 0
// only asks for the current value.
struct Step {
  Op op;
  DWORD n;
  DWORD result;    // what the call returns
  DWORD length;    // GetLength() afterwards
  DWORD capacity;  // GetCapacity() afterwards
};

// The name also becomes the test's name, so two cases must still differ once their spaces are
// replaced.
struct GrowthCase {
  const char* name;
  std::vector<Step> steps;
};

// The extra room a prepend adds when it doesn't fit behind the bytes already used, consumed ones
// included: with 1020 written and 20 read, 12 more still exceed 1024, so the capacity becomes 1024
// + 1048576. If even that is too little, the needed length is rounded to the grain: 1048576 + 2010
// gives 1050624.
constexpr DWORD kMiB = 0x100000;

// Capacity and length after every step of a script; the bytes are checked against
// a model of the unread data at every step as well.
const GrowthCase kCases[] = {
    {"write 1 takes one grain", {{Op::Write, 1, 1, 1, 1024}}},
    {"write 1024 fits one grain", {{Op::Write, 1024, 1024, 1024, 1024}}},
    {"write 1025 takes two grains", {{Op::Write, 1025, 1025, 1025, 2048}}},
    {"write 0 allocates nothing", {{Op::Write, 0, 0, 0, 0}}},
    {"grain 1 rounds to 1024", {{Op::SetGrain, 1, 1024, 0, 0}, {Op::Write, 1, 1, 1, 1024}}},
    {"grain 1024 stays", {{Op::SetGrain, 1024, 1024, 0, 0}}},
    {"grain 1025 rounds to 2048", {{Op::SetGrain, 1025, 2048, 0, 0}, {Op::Write, 1, 1, 1, 2048}}},
    {"grain 3000 rounds to 3072", {{Op::SetGrain, 3000, 3072, 0, 0}, {Op::Write, 3073, 3073, 3073, 6144}}},
    {"grain 1 MiB stays", {{Op::SetGrain, kMiB, kMiB, 0, 0}, {Op::Write, 1, 1, 1, kMiB}}},
    {"grain 0 only answers", {{Op::SetGrain, 3000, 3072, 0, 0}, {Op::SetGrain, 0, 3072, 0, 0}}},
    {"write reserves capacity plus n",
     {{Op::Write, 1000, 1000, 1000, 1024},
      {Op::Write, 100, 100, 1100, 2048},  // 1024 + 100 rounded
      {Op::Write, 1000, 1000, 2100, 3072}}},
    {"consumed room is not reused without a reallocation",
     {{Op::Write, 1024, 1024, 1024, 1024},
      {Op::Read, 1000, 1000, 24, 1024},
      {Op::Write, 1, 1, 25, 2048}}},  // 1024 used + 1 > 1024: reserve 1025
    {"compaction happens on reallocation",
     {{Op::Write, 1000, 1000, 1000, 1024},
      {Op::Read, 600, 600, 400, 1024},
      {Op::Write, 24, 24, 424, 1024},  // still fits behind the consumed bytes
      {Op::Write, 1, 1, 425, 2048},    // reallocated, unread bytes moved to the front
      {Op::Write, 2048 - 425, 2048 - 425, 2048, 2048},
      {Op::Write, 1, 1, 2049, 3072}}},
    {"read of the last byte frees the storage",
     {{Op::Write, 10, 10, 10, 1024}, {Op::Read, 10, 10, 0, 0}, {Op::Write, 1, 1, 1, 1024}}},
    {"read past the end takes what is there", {{Op::Write, 10, 10, 10, 1024}, {Op::Read, 20, 10, 0, 0}}},
    {"skip past the end takes what is there",
     {{Op::Write, 10, 10, 10, 1024}, {Op::Skip, 4, 4, 6, 1024}, {Op::Skip, 20, 6, 0, 0}}},
    {"read and skip of an empty buffer", {{Op::Read, 5, 0, 0, 0}, {Op::Skip, 5, 0, 0, 0}}},
    {"prepend within the spare room keeps the capacity",
     {{Op::Write, 100, 100, 100, 1024}, {Op::Prepend, 12, 12, 112, 1024}}},
    {"prepend that exactly fills", {{Op::Write, 1012, 1012, 1012, 1024}, {Op::Prepend, 12, 12, 1024, 1024}}},
    {"prepend beyond the spare room adds 1 MiB",
     {{Op::Write, 1020, 1020, 1020, 1024}, {Op::Prepend, 12, 12, 1032, 1024 + kMiB}}},
    {"prepend counts consumed room too",
     {{Op::Write, 1020, 1020, 1020, 1024}, {Op::Read, 20, 20, 1000, 1024}, {Op::Prepend, 12, 12, 1012, 1024 + kMiB}}},
    {"prepend compacts",
     {{Op::Write, 500, 500, 500, 1024},
      {Op::Read, 100, 100, 400, 1024},
      {Op::Prepend, 12, 12, 412, 1024},
      {Op::Write, 612, 612, 1024, 1024}}},
    {"prepend into an empty buffer", {{Op::Prepend, 12, 12, 12, kMiB}}},
    {"prepend larger than the spare room plus 1 MiB",
     {{Op::Write, 10, 10, 10, 1024}, {Op::Prepend, kMiB + 2000, kMiB + 2000, kMiB + 2010, 1050624}}},
    {"reserve rounds to the grain", {{Op::Write, 10, 10, 10, 1024}, {Op::Reserve, 5000, 5120, 10, 5120}}},
    {"reserve keeps what is unread", {{Op::Write, 3000, 3000, 3000, 3072}, {Op::Reserve, 10, 3072, 3000, 3072}}},
    {"reserve compacts",
     {{Op::Write, 3000, 3000, 3000, 3072}, {Op::Skip, 2000, 2000, 1000, 3072}, {Op::Reserve, 1, 1024, 1000, 1024}}},
    {"clear frees", {{Op::Write, 3000, 3000, 3000, 3072}, {Op::Clear, 0, 0, 0, 0}}},
};

class BufferGrowth : public testing::TestWithParam<GrowthCase> {};

// Each case starts with a new buffer, and its steps build on one another, so a wrong capacity
// early in a script can make later steps fail too.
TEST_P(BufferGrowth, FollowsTheGrowthAndConsumeRules) {
  CBuffer buffer;
  std::string model;  // the unread bytes
  // Runs on across steps and wraps after 255. Neighbouring bytes therefore differ, and contents
  // shifted by one place don't pass the comparison.
  unsigned char next = 0;
  auto fresh = [&](DWORD n) {
    std::string bytes(n, '\0');
    for (auto& c : bytes)
      c = static_cast<char>(next++);
    return bytes;
  };
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    // Stays 0 for Clear, which returns nothing; the step for it expects 0.
    DWORD result = 0;
    switch (step.op) {
      case Op::Write: {
        const std::string bytes = fresh(step.n);
        result = buffer.Write(bytes.data(), step.n);
        model += bytes;
        break;
      }
      case Op::Prepend: {
        const std::string bytes = fresh(step.n);
        result = buffer.Prepend(bytes.data(), step.n);
        model = bytes + model;
        break;
      }
      case Op::Read: {
        // Sized for the full request, though Read may deliver less: asking for 20 with 10 unread
        // gives 10. Only that many bytes are compared and removed from the model.
        std::string out(step.n, '\0');
        result = buffer.Read(out.data(), step.n);
        EXPECT_EQ(out.substr(0, result), model.substr(0, result));
        model.erase(0, result);
        break;
      }
      case Op::Skip:
        result = buffer.Skip(step.n);
        model.erase(0, result);
        break;
      case Op::Reserve:
        result = buffer.Reserve(step.n);
        break;
      case Op::SetGrain:
        result = buffer.SetGrain(step.n);
        break;
      case Op::Clear:
        buffer.Clear();
        model.clear();
        break;
    }
    EXPECT_EQ(result, step.result);
    EXPECT_EQ(buffer.GetLength(), step.length);
    EXPECT_EQ(buffer.GetCapacity(), step.capacity);
    // Ends the test on a difference, because the comparison below reads model.size() bytes from
    // the buffer.
    ASSERT_EQ(buffer.GetLength(), model.size());
    // Peek is called only when there is an unread byte to point at.
    if (!model.empty()) {
      EXPECT_EQ(0, std::memcmp(buffer.Peek(0), model.data(), model.size()));
    }
  }
}

// GoogleTest doesn't accept spaces in these names, so "write 0 allocates nothing" becomes
// "write_0_allocates_nothing". The cast matters because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Cases, BufferGrowth, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (auto& c : name)
    if (!isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
});

TEST(Buffer, WriteThatFitsDoesNotMoveTheUnreadBytes) {
  CBuffer buffer;
  std::vector<BYTE> bytes(1000, 7);
  buffer.Write(bytes.data(), 1000);
  // 600 of the 1000 bytes are consumed but keep their place. The next 24 end exactly at 1024, so
  // no reallocation is needed and the address from Peek stays valid.
  buffer.Skip(600);
  const BYTE* before = buffer.Peek(0);
  buffer.Write(bytes.data(), 24);
  EXPECT_EQ(buffer.Peek(0), before);
  // 400 + 24 bytes are unread, so 423 is the last index; old and new bytes lie in one piece.
  EXPECT_EQ(buffer.Peek(423), before + 423);
}

TEST(Buffer, PeekAddressesUnreadBytes) {
  CBuffer buffer;
  const char text[] = "abcdef";
  buffer.Write(text, 6);
  // Peek counts from the first unread byte, so after two skipped bytes index 0 is 'c' and index 3
  // the last one.
  buffer.Skip(2);
  EXPECT_EQ(*buffer.Peek(0), 'c');
  EXPECT_EQ(*buffer.Peek(3), 'f');
}

TEST(Buffer, GrainChangeAppliesToTheNextReallocation) {
  CBuffer buffer;
  std::vector<BYTE> bytes(100, 1);
  buffer.Write(bytes.data(), 100);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  buffer.SetGrain(4096);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  // 200 bytes still fit in 1024, so the new grain has no effect yet.
  buffer.Write(bytes.data(), 100);
  EXPECT_EQ(buffer.GetCapacity(), 1024u);
  std::vector<BYTE> more(1000, 2);
  buffer.Write(more.data(), 1000);
  EXPECT_EQ(buffer.GetCapacity(), 4096u);  // 1024 + 1000 rounded to 4096
  buffer.Clear();
  EXPECT_EQ(buffer.SetGrain(0), 4096u);  // the grain survives Clear
}

TEST(Buffer, LargeStreamKeepsItsBytesInOrder) {
  CBuffer buffer;
  std::vector<BYTE> chunk(2048);
  std::uint32_t written = 0;
  std::uint32_t read = 0;
  // Writes 409600 bytes but reads 1500 in every third round, 100500 in all, so the backlog grows
  // and the buffer has to move its unread bytes many times.
  for (int round = 0; round < 200; ++round) {
    // The value is the low byte of seven times the position and repeats after 256 bytes. Losing a
    // whole multiple of that would leave the pattern intact, which is why the totals are compared
    // at the end as well.
    for (auto& b : chunk)
      b = static_cast<BYTE>(written++ * 7);
    ASSERT_EQ(buffer.Write(chunk.data(), 2048), 2048u);
    if (round % 3 == 0) {
      BYTE out[1500];
      const DWORD n = buffer.Read(out, sizeof out);
      for (DWORD i = 0; i < n; ++i)
        ASSERT_EQ(out[i], static_cast<BYTE>(read++ * 7));
    }
  }
  BYTE out[4096];
  // Read returns 0 once nothing is left, which ends the loop. The call before it took the last
  // 1900 bytes and thereby freed the storage, hence the capacity of 0 below.
  while (DWORD n = buffer.Read(out, sizeof out))
    for (DWORD i = 0; i < n; ++i)
      ASSERT_EQ(out[i], static_cast<BYTE>(read++ * 7));
  EXPECT_EQ(read, written);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
}

}  // namespace
