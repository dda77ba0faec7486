// The merge key of message 2025: registered pushes that carry one whole record
// are keyed by their code and the record's id, so that the receiver's queue
// keeps only the last one for a record; everything else is never merged.
#include "COMMON/net/KelClient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kRecordPush = 0x7F000A;  // a test code of its own
constexpr DWORD kIdOffset = 4;
constexpr DWORD kRecordSize = 16;

struct Posted {
  NETLINKHEADER link{3, 0, 0};
  NETREPLY reply{};
  std::vector<BYTE> data;
  MSG msg{};
  Posted(std::int32_t code, std::vector<BYTE> bytes, UINT message = WM_NETNOTIFY) : data(std::move(bytes)) {
    reply.code = code;
    reply.length = static_cast<std::uint32_t>(data.size());
    reply.data = data.empty() ? nullptr : data.data();
    msg.message = message;
    msg.wParam = reinterpret_cast<WPARAM>(&link);
    msg.lParam = reinterpret_cast<LPARAM>(&reply);
  }
};

std::vector<BYTE> Record(std::uint32_t id, DWORD size = kRecordSize) {
  std::vector<BYTE> b(size, 0xEE);
  if (size >= kIdOffset + 4)
    WriteLe32(b.data() + kIdOffset, id);
  return b;
}

}  // namespace

TEST(PushMerge, KeyedByCodeAndRecordIdOnlyForRegisteredWholeRecords) {
  RegisterReplacingPush(kRecordPush, kIdOffset, kRecordSize);
  const std::uint64_t key42 = (std::uint64_t{0x7F000A} << 32) | 42;
  struct Case {
    const char* name;
    Posted posted;
    std::uint64_t key;
  };
  Case cases[] = {
      {"a registered push", Posted(kRecordPush, Record(42)), key42},
      {"a longer record of it", Posted(kRecordPush, Record(42, kRecordSize + 8)), key42},
      {"another record", Posted(kRecordPush, Record(43)), key42 + 1},
      {"a record too short", Posted(kRecordPush, Record(42, kRecordSize - 1)), 0},
      {"no data", Posted(kRecordPush, {}), 0},
      {"another push", Posted(0x7F000B, Record(42)), 0},
      {"the link closed", Posted(NETEVENT_CLOSED, {}), 0},
      {"a link error", Posted(NETEVENT_ERROR, Record(42, 4)), 0},
      {"another message", Posted(kRecordPush, Record(42), WM_USER + 5), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NetNotifyMergeKey(c.posted.msg), c.key) << c.name;

  MSG empty{};
  empty.message = WM_NETNOTIFY;
  EXPECT_EQ(NetNotifyMergeKey(empty), 0u);
}
