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

int FormatTargets(const std::vector<FormatTarget>& targets, const std::string& roomName, const PartitionChooser& choose,
                  const std::function<BOOL(DWORD, const REMOTECOMMAND&)>& send) {
  std::vector<std::string> names;
  for (const FormatTarget& t : targets)
    names.push_back(t.name);
  if (targets.empty() && !roomName.empty())
    names.push_back(roomName);
  if (names.empty() || targets.empty())
    return 0;
  const std::string partition = choose(names);
  if (partition.empty())
    return 0;
  int sent = 0;
  for (const FormatTarget& t : targets)
    if (send(REQ_REMOTE_COMMAND, FormatCommand(t.machineId, partition)))
      ++sent;
  return sent;
}
