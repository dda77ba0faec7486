#include "pellcomm/NbtPacket.h"

#include <cstdio>
#include <cstring>

namespace pellcomm {

void BuildNodeStatusQuery(WORD transactionId, BYTE (&query)[kNodeStatusQuerySize]) {
  std::memset(query, 0, sizeof(query));
  query[0] = HIBYTE(transactionId);
  query[1] = LOBYTE(transactionId);
  query[2] = 0x00;  // opcode 0 (query), broadcast bit set, no recursion
  query[3] = 0x10;
  query[5] = 1;  // one question; no answer, authority or additional records
  query[12] = 32;
  // First-level encoding of "*" and 15 NULs: each byte as 'A' + high nibble,
  // 'A' + low nibble.
  BYTE name[16] = {'*'};
  for (int i = 0; i < 16; ++i) {
    query[13 + 2 * i] = static_cast<BYTE>('A' + (name[i] >> 4));
    query[14 + 2 * i] = static_cast<BYTE>('A' + (name[i] & 0x0F));
  }
  query[45] = 0;     // empty scope
  query[47] = 0x21;  // NBSTAT
  query[49] = 0x01;  // IN
}

bool ParseNodeStatusAnswer(const BYTE* data, std::size_t size, NodeStatusAnswer* answer) {
  std::memset(answer, 0, sizeof(*answer));
  if (!data || size <= kNameCountOffset)
    return false;
  const std::size_t count = data[kNameCountOffset];
  const std::size_t entriesStart = kNameCountOffset + 1;
  const std::size_t room = (size - entriesStart) / kNameEntrySize;
  const std::size_t held = count < room ? count : room;
  answer->nameCount = static_cast<int>(count);
  answer->entriesHeld = static_cast<int>(held);

  for (std::size_t i = 0; i < held && !answer->hasName; ++i) {
    const BYTE* entry = data + entriesStart + i * kNameEntrySize;
    const BYTE suffix = entry[kNetBiosNameLength];
    const bool group = (entry[kNetBiosNameLength + 1] & 0x80) != 0;
    if (suffix != 0x00 || group)
      continue;
    std::size_t end = 0;
    while (end < kNetBiosNameLength && entry[end] != 0)
      ++end;
    std::size_t begin = 0;
    while (begin < end && entry[begin] == ' ')
      ++begin;
    while (end > begin && entry[end - 1] == ' ')
      --end;
    std::memcpy(answer->name, entry + begin, end - begin);
    answer->name[end - begin] = '\0';
    answer->hasName = true;
  }

  // The statistics follow all announced entries; a cut entry table leaves none.
  const std::size_t statsStart = entriesStart + count * kNameEntrySize;
  if (held == count && size >= statsStart + 6) {
    std::memcpy(answer->mac, data + statsStart, 6);
    answer->hasMac = true;
  }
  return true;
}

void FormatMacText(const BYTE (&mac)[6], char (&text)[kMacTextSize]) {
  std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

}  // namespace pellcomm
