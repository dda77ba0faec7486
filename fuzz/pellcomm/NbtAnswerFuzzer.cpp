// Node-status answers from the network: the parser must stay inside the received
// bytes whatever the announced name count, and hand out bounded texts.

#include "pellcomm/NbtPacket.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  // An exact-size copy, so that reading one byte too far is caught.
  std::vector<BYTE> exact(data, data + size);
  pellcomm::NodeStatusAnswer answer;
  const bool ok = pellcomm::ParseNodeStatusAnswer(exact.data(), exact.size(), &answer);
  if (!ok) {
    if (size > pellcomm::kNameCountOffset)
      std::abort();
    return 0;
  }
  if (std::strlen(answer.name) > pellcomm::kNetBiosNameLength)
    std::abort();
  if (answer.entriesHeld > answer.nameCount)
    std::abort();
  if (answer.hasMac) {
    char text[pellcomm::kMacTextSize];
    pellcomm::FormatMacText(answer.mac, text);
    if (std::strlen(text) != 12)
      std::abort();
  }
  return 0;
}
