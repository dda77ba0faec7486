#include "COMMON/net/Compresser.h"

#include "COMMON/net/NetRecords.h"
#include "tests/COMMON/net/NetTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fixtures come from the source tree named at build time, so that the binary
// finds them however it is started.
std::vector<BYTE> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ROOK_TEST_DATA_DIR) + name, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// xorshift32 as tests/data/lzhuf/make_goldens.py draws it.
std::vector<BYTE> XorshiftBytes(std::size_t n, std::uint32_t x) {
  std::vector<BYTE> out(n);
  for (BYTE& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<BYTE>(x >> 24);
  }
  return out;
}

const DWORD kSizes[] = {0, 1, 2, 3, 59, 60, 61, 4095, 4096, 4097, 65535};
const DataKind kKinds[] = {DataKind::Text, DataKind::Spaces, DataKind::Zeros, DataKind::Random};

class LzhufRoundTrip : public testing::TestWithParam<std::tuple<DataKind, DWORD>> {};

TEST_P(LzhufRoundTrip, CoderRestoresEveryByte) {
  const auto [kind, size] = GetParam();
  const std::vector<BYTE> input = MakeData(kind, size);
  if (size == 0) {
    BYTE out[16];
    EXPECT_EQ(LzhufEncode(input.data(), 0, out, sizeof out), 0u);
    return;
  }
  // The coder itself, whether or not the result is smaller.
  std::vector<BYTE> coded(2 * size + 64);
  const DWORD codedLength = LzhufEncode(input.data(), size, coded.data(), static_cast<DWORD>(coded.size()));
  ASSERT_GT(codedLength, 4u);
  EXPECT_EQ(ReadLe32(coded.data()), size);  // size field, little-endian
  std::vector<BYTE> back(size);
  ASSERT_EQ(LzhufDecode(coded.data(), codedLength, back.data(), size), size);
  EXPECT_EQ(back, input);
}

TEST_P(LzhufRoundTrip, ProcessKeepsOnlyASmallerResult) {
  const auto [kind, size] = GetParam();
  const std::vector<BYTE> input = MakeData(kind, size);
  CCompresser compresser;
  DWORD query = 0;
  ASSERT_TRUE(compresser.Process(input.data(), size, nullptr, &query, LZH_METHOD | LZH_COMPRESS));
  EXPECT_EQ(query, 4 * size);
  std::vector<BYTE> out(query + 1);
  DWORD outLength = query;
  const BOOL shrank = compresser.Process(input.data(), size, out.data(), &outLength, LZH_METHOD | LZH_COMPRESS);

  if (size <= 3 || kind == DataKind::Random) {
    EXPECT_FALSE(shrank);
    return;
  }
  if (kind != DataKind::Text || size >= 4095) {
    EXPECT_TRUE(shrank);
  }
  if (!shrank)
    return;
  EXPECT_LT(outLength, size);
  EXPECT_EQ(ReadLe32(out.data()), size);
  std::vector<BYTE> back(size);
  DWORD backLength = size;
  ASSERT_TRUE(compresser.Process(out.data(), outLength, back.data(), &backLength, LZH_METHOD | LZH_EXPAND));
  EXPECT_EQ(backLength, size);
  EXPECT_EQ(back, input);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LzhufRoundTrip, testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           return std::string(DataKindName(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Lzhuf, OneLiteralGivesThePublishedCoderBits) {
  // The initial tree puts symbol 'A' (65) at depth 9 with the path 111001101, so
  // the stream is that code padded with zero bits behind the 4-byte size field.
  const BYTE input[] = {'A'};
  BYTE out[16];
  ASSERT_EQ(LzhufEncode(input, 1, out, sizeof out), 6u);
  const std::vector<BYTE> expected = {0x01, 0x00, 0x00, 0x00, 0xE6, 0x80};
  EXPECT_EQ(std::vector<BYTE>(out, out + 6), expected);
  BYTE back[1];
  EXPECT_EQ(LzhufDecode(out, 6, back, 1), 1u);
  EXPECT_EQ(back[0], 'A');
  // As the coder's one-byte result is longer than its input, Process keeps it stored.
  CCompresser compresser;
  DWORD n = sizeof out;
  EXPECT_FALSE(compresser.Process(input, 1, out, &n, LZH_METHOD | LZH_COMPRESS));
}

// Streams of the simulator's coder, written apart from this one
// (tests/data/lzhuf/make_goldens.py), so that a mistake made the same way in the
// encoder and the decoder still shows.
struct Golden {
  const char* name;
  std::vector<BYTE> input;
  const char* stream;
};

void PrintTo(const Golden& g, std::ostream* os) {
  *os << g.name;
}

class LzhufGolden : public testing::TestWithParam<Golden> {};

TEST_P(LzhufGolden, CoderWritesTheOtherCodersStreamAndReadsIt) {
  const Golden& g = GetParam();
  const std::vector<BYTE> stream = ReadFixture(std::string("lzhuf/") + g.stream);
  ASSERT_GT(stream.size(), 4u) << "fixture missing: " << ROOK_TEST_DATA_DIR << "lzhuf/" << g.stream;
  ASSERT_FALSE(g.input.empty()) << "input missing";
  const DWORD size = static_cast<DWORD>(g.input.size());

  std::vector<BYTE> coded(2 * g.input.size() + 64);
  const DWORD n = LzhufEncode(g.input.data(), size, coded.data(), static_cast<DWORD>(coded.size()));
  coded.resize(n);
  ASSERT_EQ(coded.size(), stream.size());
  const auto differ = std::mismatch(coded.begin(), coded.end(), stream.begin());
  EXPECT_TRUE(differ.first == coded.end()) << "first different byte at " << (differ.first - coded.begin());

  std::vector<BYTE> back(size);
  ASSERT_EQ(LzhufDecode(stream.data(), static_cast<DWORD>(stream.size()), back.data(), size), size);
  EXPECT_TRUE(back == g.input);
}

INSTANTIATE_TEST_SUITE_P(Streams, LzhufGolden,
                         testing::Values(
                             // Matches of full length into the ring's blank prefill.
                             Golden{"spaces", std::vector<BYTE>(4096, ' '), "spaces-4096.lzh"},
                             // Long matches from near and far back (position codes of every length).
                             Golden{"far_matches", ReadFixture("lzhuf/far-matches.txt"), "far-matches.lzh"},
                             // Literals enough to rebuild the adaptive tree twice.
                             Golden{"random", XorshiftBytes(60000, 0x2545F491u), "random-60000.lzh"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lzhuf, SpacesCompressVeryWell) {
  const auto spaces = MakeData(DataKind::Spaces, 4096);
  std::vector<BYTE> out(4096);
  DWORD n = 4096;
  CCompresser compresser;
  ASSERT_TRUE(compresser.Process(spaces.data(), 4096, out.data(), &n, LZH_METHOD | LZH_COMPRESS));
  EXPECT_LT(n, 4096u / 20);
}

TEST(Lzhuf, MixedBlocksOfManyRebuildsRoundTrip) {
  // Enough symbols to reach the frequency limit and rebuild the tree several times.
  std::vector<BYTE> input;
  for (std::uint32_t seed = 1; input.size() < 65000; ++seed) {
    const auto part = MakeData(static_cast<DataKind>(seed % 4), 1000 + seed * 37 % 3000, seed);
    input.insert(input.end(), part.begin(), part.end());
  }
  input.resize(65000);
  std::vector<BYTE> coded(2 * input.size());
  const DWORD n = LzhufEncode(input.data(), 65000, coded.data(), static_cast<DWORD>(coded.size()));
  ASSERT_GT(n, 0u);
  std::vector<BYTE> back(65000);
  ASSERT_EQ(LzhufDecode(coded.data(), n, back.data(), 65000), 65000u);
  EXPECT_EQ(back, input);
}

TEST(Lzhuf, BlocksOf64KiBOrMoreAreNotCoded) {
  const auto input = MakeData(DataKind::Spaces, 65536);
  std::vector<BYTE> out(65536);
  DWORD n = 65536;
  CCompresser compresser;
  EXPECT_FALSE(compresser.Process(input.data(), 65536, out.data(), &n, LZH_METHOD | LZH_COMPRESS));
  EXPECT_EQ(LzhufEncode(input.data(), 65536, out.data(), 65536), 0u);
}

TEST(Lzhuf, FlagsMustCarryTheMethodAndOneDirection) {
  const auto input = MakeData(DataKind::Spaces, 100);
  std::vector<BYTE> out(400);
  CCompresser compresser;
  for (DWORD flags : {0x000u, 0x001u, 0x002u, 0x100u, 0x103u, 0x201u}) {
    SCOPED_TRACE(flags);
    DWORD n = 400;
    EXPECT_FALSE(compresser.Process(input.data(), 100, out.data(), &n, flags));
  }
}

TEST(Lzhuf, DamagedStreamsAreRefused) {
  const auto input = MakeData(DataKind::Text, 3000, 7);
  std::vector<BYTE> coded(3000);
  const DWORD n = LzhufEncode(input.data(), 3000, coded.data(), 3000);
  ASSERT_GT(n, 8u);
  std::vector<BYTE> out(3000);

  // Every truncation needs bits that are not there.
  for (DWORD cut = 0; cut < n; ++cut)
    ASSERT_EQ(LzhufDecode(coded.data(), cut, out.data(), 3000), 0u) << cut;

  struct Case {
    const char* name;
    DWORD sizeField;
    DWORD capacity;
  };
  const Case cases[] = {
      {"size field 0", 0, 3000},
      {"size field beyond the output", 3001, 3000},
      {"size field beyond the stream", 6000, 6000},  // runs out of bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> bad(coded.begin(), coded.begin() + n);
    WriteLe32(bad.data(), c.sizeField);
    std::vector<BYTE> big(c.capacity);
    EXPECT_EQ(LzhufDecode(bad.data(), n, big.data(), c.capacity), 0u);
    CCompresser compresser;
    DWORD length = c.capacity;
    EXPECT_FALSE(compresser.Process(bad.data(), n, big.data(), &length, LZH_METHOD | LZH_EXPAND));
  }
  // A shorter size field stops early, or is refused when a match crosses it; it
  // never gives more. The packer compares the length with the one it expects.
  for (DWORD claim : {1u, 100u, 2999u}) {
    SCOPED_TRACE(claim);
    std::vector<BYTE> shorter(coded.begin(), coded.begin() + n);
    WriteLe32(shorter.data(), claim);
    const DWORD got = LzhufDecode(shorter.data(), n, out.data(), 3000);
    EXPECT_TRUE(got == 0 || got == claim);
    if (got) {
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + claim, input.begin()));
    }
  }
}

TEST(Lzhuf, MatchPastTheStatedLengthIsRefused) {
  // 200 zeros code as a literal and long matches; claiming 2 bytes leaves the first
  // match running past the end.
  const auto input = MakeData(DataKind::Zeros, 200);
  std::vector<BYTE> coded(200);
  const DWORD n = LzhufEncode(input.data(), 200, coded.data(), 200);
  ASSERT_GT(n, 4u);
  WriteLe32(coded.data(), 2);
  BYTE out[2];
  EXPECT_EQ(LzhufDecode(coded.data(), n, out, 2), 0u);
}

TEST(Lzhuf, EncoderStopsAtItsOutputLimit) {
  const auto input = MakeData(DataKind::Random, 5000);
  std::vector<BYTE> out(6000, 0xCC);
  EXPECT_EQ(LzhufEncode(input.data(), 5000, out.data(), 3000), 0u);
  for (std::size_t i = 3000; i < out.size(); ++i)
    ASSERT_EQ(out[i], 0xCC);
}

}  // namespace
