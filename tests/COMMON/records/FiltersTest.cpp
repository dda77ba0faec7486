// The not-given forms of the filter records, byte for byte, and the
// machine-series parser as one table of cases.
#include "COMMON/records/MachineSeries.h"
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned char>;

void PutInt(Image& img, std::size_t off, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    img[off + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

template <class T>
Image ImageOf(const T& rec) {
  Image img(sizeof(T));
  std::memcpy(img.data(), &rec, sizeof(T));
  return img;
}

// The expected core image, written from the offset table alone.
Image UnsetCore(Image img) {
  std::fill(img.begin(), img.begin() + 596, 0);
  for (std::size_t off : {0, 4, 8, 16, 32, 36, 40, 44})
    PutInt(img, off, -1);
  for (std::size_t off : {20, 24, 28})
    PutInt(img, off, 0x7FFFFFFF);
  for (std::size_t off : {48, 80, 112, 132, 164, 196, 228, 292, 356, 420, 444, 468, 532, 564})
    img[off] = 9;
  return img;
}

}  // namespace

TEST(UnsetFilterTest, UserAccountCoreAndExtension) {
  USERACCOUNT u;
  std::memset(&u, 0xAB, sizeof(u));
  Image before = ImageOf(u);

  USERACCOUNT::InitUnsetCore(u);
  EXPECT_EQ(ImageOf(u), UnsetCore(before));  // the extension is not touched

  std::memset(&u, 0xAB, sizeof(u));
  EXPECT_EQ(&USERACCOUNT::InitUnset(u), &u);
  Image want = UnsetCore(before);
  for (std::size_t off : {596, 604, 608, 616, 620, 624, 628})
    PutInt(want, off, -1);
  PutInt(want, 600, 0);
  PutInt(want, 612, 0x7FFFFFFF);
  want[632] = 9;  // bytes 633 to 663 keep their contents
  EXPECT_EQ(ImageOf(u), want);

  // The checks a caller relies on.
  EXPECT_EQ(u.id, -1);
  EXPECT_EQ(u.balance, 0x7FFFFFFF);
  EXPECT_EQ(u.cardKind[0], '\t');
  EXPECT_EQ(u.disabledMachines[0], '\t');
  EXPECT_EQ(u.sex, 0);
  EXPECT_EQ(u.reserved600, 0);
}

// Every field of the user record, as its layout declares it, with its
// not-given value: a partial change built from the form sends no field that
// the caller did not set (a text left empty would be stored as empty).
TEST(UnsetFilterTest, UserAccountFormMarksEveryField) {
  enum Kind { Int, Limit, Zero, Text };
  const struct {
    const char* name;
    std::size_t offset;
    Kind kind;
  } fields[] = {
      {"id", offsetof(USERACCOUNT, id), Int},
      {"identity", offsetof(USERACCOUNT, identity), Int},
      {"category", offsetof(USERACCOUNT, category), Int},
      {"sex", offsetof(USERACCOUNT, sex), Zero},
      {"status", offsetof(USERACCOUNT, status), Int},
      {"balance", offsetof(USERACCOUNT, balance), Limit},
      {"subsidy", offsetof(USERACCOUNT, subsidy), Limit},
      {"machineTime", offsetof(USERACCOUNT, machineTime), Limit},
      {"birthday", offsetof(USERACCOUNT, birthday), Int},
      {"cardKind", offsetof(USERACCOUNT, cardKind), Text},
      {"logonName", offsetof(USERACCOUNT, logonName), Text},
      {"cardNo", offsetof(USERACCOUNT, cardNo), Text},
      {"trueName", offsetof(USERACCOUNT, trueName), Text},
      {"idNumber", offsetof(USERACCOUNT, idNumber), Text},
      {"password", offsetof(USERACCOUNT, password), Text},
      {"text228", offsetof(USERACCOUNT, text228), Text},
      {"text292", offsetof(USERACCOUNT, text292), Text},
      {"address", offsetof(USERACCOUNT, address), Text},
      {"telephone", offsetof(USERACCOUNT, telephone), Text},
      {"text444", offsetof(USERACCOUNT, text444), Text},
      {"text468", offsetof(USERACCOUNT, text468), Text},
      {"guardian", offsetof(USERACCOUNT, guardian), Text},
      {"note", offsetof(USERACCOUNT, note), Text},
      {"classId", offsetof(USERACCOUNT, classId), Int},
      {"reserved600", offsetof(USERACCOUNT, reserved600), Zero},
      {"feeClassId", offsetof(USERACCOUNT, feeClassId), Int},
      {"holidayFeeClassId", offsetof(USERACCOUNT, holidayFeeClassId), Int},
      {"unsettled", offsetof(USERACCOUNT, unsettled), Limit},
      {"closed", offsetof(USERACCOUNT, closed), Int},
      {"reserved620", offsetof(USERACCOUNT, reserved620), Int},
      {"reserved624", offsetof(USERACCOUNT, reserved624), Int},
      {"diskQuota", offsetof(USERACCOUNT, diskQuota), Int},
      {"disabledMachines", offsetof(USERACCOUNT, disabledMachines), Text},
  };
  USERACCOUNT u;
  std::memset(&u, 0xAB, sizeof(u));
  USERACCOUNT::InitUnset(u);
  const Image img = ImageOf(u);
  for (const auto& f : fields) {
    std::int32_t v = 0;
    std::memcpy(&v, img.data() + f.offset, sizeof v);
    switch (f.kind) {
      case Int:
        EXPECT_EQ(v, UNSET_INT) << f.name;
        break;
      case Limit:
        EXPECT_EQ(v, UNSET_LIMIT) << f.name;
        break;
      case Zero:
        EXPECT_EQ(v, 0) << f.name;
        break;
      case Text:
        EXPECT_EQ(img[f.offset], UNSET_TEXT) << f.name;
        break;
    }
  }
}

TEST(UnsetFilterTest, SwipeRecordStartsZero) {
  // The swipe record's constructor runs the core initialiser and then clears the
  // whole record: a new one is all zero.
  CARDUSER c;
  std::memset(&c, 0xCD, sizeof(c));
  c = CARDUSER{};
  EXPECT_EQ(ImageOf(c), Image(sizeof(CARDUSER), 0));
}

TEST(UnsetFilterTest, MachineRecordKeepsUnnamedBytes) {
  ROOKMACHINE m;
  std::memset(&m, 0xAB, sizeof(m));
  Image want = ImageOf(m);
  EXPECT_EQ(&ROOKMACHINE::InitUnset(m), &m);
  for (std::size_t off : {0, 4, 8, 12, 64, 68, 72, 76, 176, 180, 184, 188, 192, 196, 200, 204, 208})
    PutInt(want, off, -1);
  for (std::size_t off : {16, 48, 80, 112, 144, 260})
    want[off] = 9;
  std::fill(want.begin() + 224, want.begin() + 248, 0);
  want[524] = 0;
  EXPECT_EQ(ImageOf(m), want);
}

TEST(MachineSeriesTest, Cases) {
  using E = MACHINESERIESENTRY;
  struct Case {
    const char* text;
    BOOL ok;
    std::vector<E> entries;
  };
  const std::string longSeries = "1:1-10;2:11-30;3:1-5;4:1-5;5:1-100;6";  // 36 characters
  const std::string piece51(51, '0');
  const std::string piece52(52, '0');
  const std::string longRange = "1:" + std::string(49, '0');  // a 51-character piece
  const Case cases[] = {
      {"1:1-10;2:11-30", TRUE, {{1, 1, 10}, {2, 11, 30}}},
      {"1;2", TRUE, {{1, 0, 9999}, {2, 0, 9999}}},  // whole rooms
      {"3:5", TRUE, {{3, 5, 5}}},                   // one machine
      {"3:", TRUE, {{3, 0, 0}}},
      {"3:-", TRUE, {{3, 0, 0}}},
      {"0003:0007-0009", TRUE, {{3, 7, 9}}},  // leading zeros
      {"9999:9999", TRUE, {{9999, 9999, 9999}}},
      {"3:10-5", FALSE, {}},     // reversed range
      {"3:1-99999", FALSE, {}},  // five digits
      {"3:a-5", FALSE, {}},
      {"x:1-5", TRUE, {{-1, 1, 5}}},  // the room is the caller's to check
      {"99999", TRUE, {{-1, 0, 9999}}},
      {"1 ", TRUE, {{-1, 0, 9999}}},  // a blank is not a digit
      {"1: 2", FALSE, {}},
      {":1-5", FALSE, {}},
      {";1", FALSE, {}},                // empty first piece
      {"1;;2", FALSE, {{1, 0, 9999}}},  // empty piece: the first stays
      {"1;", TRUE, {{1, 0, 9999}}},     // trailing ';'
      {"1;2;", TRUE, {{1, 0, 9999}, {2, 0, 9999}}},
      {";", FALSE, {}},
      {"", TRUE, {}},
      {"1:2:3", FALSE, {}},
      {"1:2-3-4", FALSE, {}},
      {"1,2", TRUE, {{-1, 0, 9999}}},  // ',' is no separator
      {"2:3-4;5:x", FALSE, {{2, 3, 4}}},
      {longSeries.c_str(), TRUE, {{1, 1, 10}, {2, 11, 30}, {3, 1, 5}, {4, 1, 5}, {5, 1, 100}, {6, 0, 9999}}},
      {piece51.c_str(), TRUE, {{-1, 0, 9999}}},  // longest piece
      {piece52.c_str(), FALSE, {}},              // more than 51 characters
      {longRange.c_str(), FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    CMachineSeries s;
    EXPECT_EQ(s.Parse(c.text), c.ok);
    ASSERT_EQ(s.GetEntries().size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(s.GetEntries()[i].room, c.entries[i].room) << i;
      EXPECT_EQ(s.GetEntries()[i].from, c.entries[i].from) << i;
      EXPECT_EQ(s.GetEntries()[i].to, c.entries[i].to) << i;
    }
  }
}

TEST(MachineSeriesTest, ParseEmptiesAndParseIntoAppends) {
  CMachineSeries s;
  EXPECT_FALSE(s.Parse(nullptr));
  ASSERT_TRUE(s.Parse("1;2"));
  ASSERT_TRUE(s.Parse("3"));
  ASSERT_EQ(s.GetEntries().size(), 1u);
  EXPECT_EQ(s.GetEntries()[0].room, 3);
  EXPECT_FALSE(s.Parse(nullptr));  // a null text leaves the last result
  EXPECT_EQ(s.GetEntries().size(), 1u);

  CMachineSeries::EntryList rooms = {{7, 0, 9999}};
  EXPECT_TRUE(CMachineSeries::ParseInto("1:1-2", rooms));
  EXPECT_FALSE(CMachineSeries::ParseInto(nullptr, rooms));
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1].to, 2);
}
