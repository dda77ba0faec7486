// Feeds outside bytes to UnpackMessage as a joined incoming message, under each
// packer setting; whatever it accepts must be a reply whose data lies inside it.

#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
const BYTE kKeyBlock[128] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                             0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > INT_MAX)
    return 0;
  // The first byte picks the packer setting: bit 0 AES, bit 1 LZHUF.
  const DWORD cipher = (data[0] & 1) ? PACK_METHOD_ON : 0;
  const DWORD compression = (data[0] & 2) ? PACK_METHOD_ON : 0;
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
  if (UnpackMessage(data + 1, static_cast<int>(size - 1), &link, &reply, kKeyBlock, 128, cipher, compression)) {
    if (!link || !reply || (reply->length != 0) != (reply->data != nullptr))
      std::abort();
    // Touch every data byte so that a short block shows under the sanitizer.
    volatile BYTE sum = 0;
    for (DWORD i = 0; i < reply->length; ++i)
      sum = static_cast<BYTE>(sum + reply->data[i]);
    FreeReply(reply);
    delete reply;
    delete link;
  } else if (link || reply) {
    std::abort();
  }
  return 0;
}
