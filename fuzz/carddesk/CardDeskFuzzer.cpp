// Outside bytes into every reader of the card desk: the swiped-in list, the
// registration and the extension's refusal under any status word, then the
// rows and the texts of whatever was kept. A refused list leaves the cache.
#include "console/carddesk/CardUserManager.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4)
    return 0;
  std::uint32_t status = 0;
  std::memcpy(&status, data, 4);
  UserReply reply;
  reply.ok = TRUE;
  reply.status = status;
  reply.data.assign(data + 4, data + size);

  // A registration that passes would set the clock: never here.
  CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  CCardUserManager manager(nullptr);
  manager.SetExchange([&](DWORD, const void*, DWORD, DWORD) { return reply; });
  const std::size_t before = manager.Users().size();
  if (manager.Load() != 0 && manager.Users().size() != before)
    std::abort();
  manager.Rows();
  for (const CARDUSER& u : manager.Users()) {
    CCardUserManager::TimeText(u.swipeTime);
    CCardUserManager::TimeText(u.logonTime);
  }
  manager.RegisterConsole("ENTRANCE-A");
  std::string text;
  manager.Extend("s001", 30, &text);
  if (!manager.Users().empty())
    manager.ForceOff(std::string(manager.Users()[0].cardNo, strnlen(manager.Users()[0].cardNo, 20)), &text);
  manager.FindByLogonName("s001");
  return 0;
}
