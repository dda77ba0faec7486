// The inventory's reply checks and its columns.
#include "console/rooms/ComputerInfo.h"

#include "tests/console/rooms/RoomsFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> Records(int count, std::size_t size) {
  std::vector<BYTE> out(count * size, 0);
  for (int i = 0; i < count; ++i) {
    HWINVENTORY rec{};
    std::snprintf(rec.name, sizeof rec.name, "PC%d", i + 1);
    rec.updateTime = 1767225600;
    std::memcpy(out.data() + i * size, &rec, size);
  }
  return out;
}

TEST(ComputerInfo, RecordSizesByReplyLength) {
  const struct {
    std::size_t length;
    bool stored;
    bool withTime;
  } cases[] = {{1908, true, false}, {1920, true, true}, {1910, false, false}};
  for (const auto& c : cases) {
    CComputerInfo info(nullptr);
    ASSERT_TRUE(info.StoreInventory(1, Records(1, 640).data(), 640));
    std::vector<BYTE> reply = Records(3, c.withTime ? 640 : 636);
    reply.resize(c.length);
    EXPECT_EQ(info.StoreInventory(3, reply.data(), reply.size()), c.stored ? TRUE : FALSE) << c.length;
    EXPECT_EQ(info.GetCount(), c.stored ? 3u : 1u) << c.length;
    if (c.stored) {
      EXPECT_EQ(info.FindInventory("pc3")->updateTime != 0, c.withTime) << c.length;
    }
  }
}

TEST(ComputerInfo, ColumnsAndBoundedPartitions) {
  HWINVENTORY rec{};
  std::strcpy(rec.name, "PC1");
  rec.memoryMb = 2048;
  rec.partitionCount = 2;
  rec.partitions[0] = {40000, 10000, "C:"};
  rec.partitions[1] = {80000, 60000, "D:"};
  std::memset(rec.cpu, 'x', sizeof rec.cpu);  // no terminator: cut at the field's end
  HWINVENTORY zero{};
  std::strcpy(zero.name, "PC2");
  HWINVENTORY many{};
  std::strcpy(many.name, "PC3");
  many.partitionCount = 0xFFFFFFFF;
  std::vector<HWINVENTORY> all{rec, zero, many};
  CComputerInfo info(nullptr);
  ASSERT_TRUE(info.StoreInventory(3, reinterpret_cast<const BYTE*>(all.data()), sizeof(HWINVENTORY) * 3));
  auto t = info.RowTexts(MakeMachine(1, 1, 0, "pc1"));
  EXPECT_EQ(t[4], "2048MB");
  EXPECT_EQ(t[5], "2(70.00G/120.00G)");
  EXPECT_EQ(t[9], "C:(10.00G/40.00G) D:(60.00G/80.00G)");
  EXPECT_EQ(t[6], std::string(64, 'x'));
  t = info.RowTexts(MakeMachine(2, 1, 0, "PC2"));
  EXPECT_EQ(t[5], "0(0.00G/0.00G)");
  EXPECT_EQ(t[9], "");
  EXPECT_EQ(info.RowTexts(MakeMachine(3, 1, 0, "PC3"))[5].substr(0, 3), "10(");
  // A machine renamed since its last report shows number and name only.
  t = info.RowTexts(MakeMachine(4, 1, 0, "NEW"));
  EXPECT_EQ(t[1], "NEW");
  EXPECT_EQ(t[2] + t[4] + t[5], "");
}

}  // namespace
