#include "console/control/FormatDisk.h"

#include "platform/win/CodePage.h"

std::vector<std::string> FormatPartitions() {
  std::vector<std::string> out;
  for (char c = 'D'; c <= 'Z'; ++c)
    out.emplace_back(1, c);
  return out;
}

REMOTECOMMAND FormatCommand(std::int32_t machineId, const std::string& partition) {
  REMOTECOMMAND r{};
  r.machineId = machineId;
  r.code = kFormatCommand;
  CopyToGbkField(r.text, partition);
  return r;
}

int FormatTargets(const std::vector<std::string>& names, const std::vector<std::int32_t>& machines,
                  const PartitionChooser& choose, const std::function<BOOL(DWORD, const REMOTECOMMAND&)>& send) {
  if (names.empty())
    return 0;
  const std::string partition = choose(names);
  if (partition.empty())
    return 0;
  int sent = 0;
  for (std::int32_t id : machines)
    if (send(REQ_REMOTE_COMMAND, FormatCommand(id, partition)))
      ++sent;
  return sent;
}
