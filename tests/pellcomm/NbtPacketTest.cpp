#include "pellcomm/NbtPacket.h"
#include "tests/pellcomm/NbtResponder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace pellcomm;

namespace {
std::string Hex(const BYTE* p, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[p[i] >> 4]);
    out.push_back(digits[p[i] & 0xF]);
  }
  return out;
}

const BYTE* Bytes(const std::string& s) {
  return reinterpret_cast<const BYTE*>(s.data());
}
}  // namespace

TEST(NodeStatusQuery, GoldenBytes) {
  BYTE q[kNodeStatusQuerySize];
  BuildNodeStatusQuery(0xA1B2, q);
  // tid, flags 0x0010, 1 question, 0/0/0, length 32, "CK" + 30 "A", empty scope,
  // NBSTAT, IN.
  std::string golden =
      "A1B200100001000000000000"
      "20"
      "434B";
  for (int i = 0; i < 30; ++i)
    golden += "41";
  golden +=
      "00"
      "0021"
      "0001";
  ASSERT_EQ(golden.size(), 100u);
  EXPECT_EQ(Hex(q, sizeof(q)), golden);
}

TEST(NodeStatusQuery, TransactionIdIsBigEndian) {
  BYTE q[kNodeStatusQuerySize];
  BuildNodeStatusQuery(0x0102, q);
  EXPECT_EQ(q[0], 0x01);
  EXPECT_EQ(q[1], 0x02);
}

TEST(NodeStatusAnswer, PicksFirstUniqueWorkstationName) {
  struct Case {
    const char* what;
    std::vector<NbtNameEntry> names;
    bool hasName;
    const char* name;
  } cases[] = {
      {"plain", {{"LAB-PC-07", 0x00, false}}, true, "LAB-PC-07"},
      {"group <00> skipped", {{"ROOKLAB", 0x00, true}, {"PC12", 0x00, false}}, true, "PC12"},
      {"server <20> skipped", {{"PC20SRV", 0x20, false}, {"PC20", 0x00, false}}, true, "PC20"},
      {"first of two", {{"FIRST", 0x00, false}, {"SECOND", 0x00, false}}, true, "FIRST"},
      {"blanks trimmed", {{"  PC 9  ", 0x00, false}}, true, "PC 9"},
      {"fifteen bytes", {{"ABCDEFGHIJKLMNO", 0x00, false}}, true, "ABCDEFGHIJKLMNO"},
      {"only blanks", {{"", 0x00, false}}, true, ""},
      {"no unique <00>", {{"ROOKLAB", 0x00, true}, {"PC1", 0x03, false}}, false, ""},
      {"no names", {}, false, ""},
  };
  const std::array<std::uint8_t, 6> mac{0x00, 0x1A, 0x2b, 0xC3, 0xd4, 0xFF};
  for (const Case& c : cases) {
    std::string a = BuildNodeStatusAnswer(0x1234, c.names, true, mac);
    NodeStatusAnswer parsed;
    ASSERT_TRUE(ParseNodeStatusAnswer(Bytes(a), a.size(), &parsed)) << c.what;
    EXPECT_EQ(parsed.nameCount, static_cast<int>(c.names.size())) << c.what;
    EXPECT_EQ(parsed.hasName, c.hasName) << c.what;
    EXPECT_STREQ(parsed.name, c.name) << c.what;
    ASSERT_TRUE(parsed.hasMac) << c.what;
    char text[kMacTextSize];
    FormatMacText(parsed.mac, text);
    EXPECT_STREQ(text, "001A2BC3D4FF") << c.what;
  }
}

TEST(NodeStatusAnswer, NameStopsAtNul) {
  std::string a = BuildNodeStatusAnswer(1, {{"PC", 0x00, false}}, true, {});
  a[57 + 2] = '\0';  // "PC\0" then blanks
  a[57 + 3] = 'X';
  NodeStatusAnswer parsed;
  ASSERT_TRUE(ParseNodeStatusAnswer(Bytes(a), a.size(), &parsed));
  EXPECT_STREQ(parsed.name, "PC");
}

TEST(NodeStatusAnswer, AllZeroUnitIdGivesZeroDigits) {
  std::string a = BuildNodeStatusAnswer(1, {{"SAMBA", 0x00, false}}, true, {});
  NodeStatusAnswer parsed;
  ASSERT_TRUE(ParseNodeStatusAnswer(Bytes(a), a.size(), &parsed));
  char text[kMacTextSize];
  FormatMacText(parsed.mac, text);
  EXPECT_STREQ(text, "000000000000");
}

// Every cut of a full answer: what is held is read, nothing beyond. The copy lives
// in a buffer of exactly the cut size so that the sanitizer sees any overread.
TEST(NodeStatusAnswer, TruncatedAnswersYieldWhatTheyHold) {
  const std::vector<NbtNameEntry> names = {{"ROOKLAB", 0x00, true}, {"PC33", 0x00, false}, {"PC33", 0x20, false}};
  const std::string full = BuildNodeStatusAnswer(7, names, true, {1, 2, 3, 4, 5, 6});
  const std::size_t entries = 57;
  const std::size_t stats = entries + 3 * 18;
  for (std::size_t size = 0; size <= full.size(); ++size) {
    std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<long>(size));
    NodeStatusAnswer parsed;
    const bool ok = ParseNodeStatusAnswer(cut.data(), cut.size(), &parsed);
    if (size < 57) {
      EXPECT_FALSE(ok) << size;
      continue;
    }
    ASSERT_TRUE(ok) << size;
    EXPECT_EQ(parsed.nameCount, 3) << size;
    EXPECT_EQ(parsed.entriesHeld, static_cast<int>(std::min<std::size_t>(3, (size - entries) / 18))) << size;
    EXPECT_EQ(parsed.hasName, size >= entries + 2 * 18) << size;
    EXPECT_EQ(parsed.hasMac, size >= stats + 6) << size;
  }
}

// The count byte is the sender's: a count far beyond the received bytes reads only
// the entries that arrived and finds no statistics.
TEST(NodeStatusAnswer, CountBeyondReceivedBytes) {
  struct Case {
    int claimed;
    int sent;
    bool hasName;
    bool hasMac;
  } cases[] = {{255, 1, true, false}, {200, 0, false, false}, {2, 1, true, false}, {1, 1, true, true}};
  for (const Case& c : cases) {
    std::vector<NbtNameEntry> names;
    for (int i = 0; i < c.sent; ++i)
      names.push_back({"PC" + std::to_string(i), 0x00, false});
    std::string a = BuildNodeStatusAnswer(1, names, true, {9, 9, 9, 9, 9, 9});
    a[56] = static_cast<char>(c.claimed);
    // Statistics bytes now stand where a claimed entry would be; cut to entries
    // plus 6 bytes so a wrong reader would run off the end.
    a.resize(57 + 18 * c.sent + 6);
    std::vector<BYTE> exact(a.begin(), a.end());
    NodeStatusAnswer parsed;
    ASSERT_TRUE(ParseNodeStatusAnswer(exact.data(), exact.size(), &parsed)) << c.claimed;
    EXPECT_EQ(parsed.nameCount, c.claimed);
    EXPECT_EQ(parsed.hasName, c.hasName) << c.claimed;
    EXPECT_EQ(parsed.hasMac, c.hasMac) << c.claimed;
  }
}

TEST(NodeStatusAnswer, NullOrEmptyIsNotAnAnswer) {
  NodeStatusAnswer parsed;
  EXPECT_FALSE(ParseNodeStatusAnswer(nullptr, 100, &parsed));
  BYTE one = 0;
  EXPECT_FALSE(ParseNodeStatusAnswer(&one, 0, &parsed));
  EXPECT_FALSE(parsed.hasName);
  EXPECT_FALSE(parsed.hasMac);
}
