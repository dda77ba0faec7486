// UnpackStoredReply reads a joined message from outside without copying it
// first; whatever it accepts, UnpackMessage must accept with the same result.

#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"
#include "COMMON/net/SyncClient.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20))
    return 0;
  NETREPLY fast{};
  if (!UnpackStoredReply(data, static_cast<DWORD>(size), &fast))
    return 0;
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
  if (!UnpackMessage(data, static_cast<int>(size), &link, &reply, nullptr, 0, 0, 0))
    std::abort();
  if (reply->first != fast.first || reply->code != fast.code || reply->length != fast.length ||
      (fast.length && std::memcmp(reply->data, fast.data, fast.length) != 0))
    std::abort();
  FreeReply(&fast);
  FreeReply(reply);
  delete reply;
  delete link;
  return 0;
}
