// Outside bytes into every reader of the rooms area: the room, machine,
// attendance and inventory replies under any count word, and both pushes. A
// reply that is refused leaves the caches as they were.
#include "COMMON/records/NetNotify.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/Machine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4)
    return 0;
  std::int32_t count = 0;
  std::memcpy(&count, data, 4);
  const BYTE* body = data + 4;
  const DWORD length = static_cast<DWORD>(size - 4);

  static CMachine machine(nullptr);
  const std::size_t rooms = machine.GetRoomList().size();
  if (!machine.StoreRooms(count, body, length) && machine.GetRoomList().size() != rooms)
    std::abort();
  const std::size_t machines = machine.GetMachineList().size();
  if (!machine.StoreMachines(count, body, length, -1) && machine.GetMachineList().size() != machines)
    std::abort();
  for (std::int32_t code : {0x22000A, 0x22000B, 0x220001}) {
    NETNOTIFY n{};
    n.code = code;
    n.length = length;
    n.data = const_cast<std::uint8_t*>(body);
    machine.OnServerNotify(&n);
  }
  for (const auto& m : machine.GetMachineList()) {
    machine.MachineRowTexts(*m);
    machine.GetStateText(*m, 2);
  }
  machine.SetSender([&](DWORD, const void*, DWORD, BOOL, DWORD, BOOL, CMachine::Reply* r) -> BOOL {
    r->status = count;
    r->data.assign(body, body + length);
    return TRUE;
  });
  machine.LoadCurrentClasses();
  machine.SetSender(nullptr);

  static CComputerInfo info(nullptr);
  const std::size_t kept = info.GetCount();
  if (!info.StoreInventory(count, body, length) && info.GetCount() != kept)
    std::abort();
  for (const auto& m : machine.GetMachineList())
    info.RowTexts(*m);
  return 0;
}
