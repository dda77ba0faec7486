#pragma once
// The format-disk choice (CFormatDiskDlg's model) and the remote commands
// that follow it: one 40-byte record of request 0x220006 per target machine,
// command 2048 with the partition text.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr DWORD REQ_REMOTE_COMMAND = 0x220006;
inline constexpr std::int32_t kFormatCommand = 2048;

struct REMOTECOMMAND {
  std::int32_t machineId;
  std::int32_t code;
  char text[32];
};
static_assert(sizeof(REMOTECOMMAND) == 40);

// The partitions the combo offers: "D" to "Z".
std::vector<std::string> FormatPartitions();
REMOTECOMMAND FormatCommand(std::int32_t machineId, const std::string& partition);

// The dialog's part: the names it lists (the machines', or the room's) ->
// the partition chosen, "" for Cancel.
using PartitionChooser = std::function<std::string(const std::vector<std::string>& names)>;
// Without names nothing is asked or sent. Otherwise asks for the partition and
// sends one command per machine with `send` (code, record) -> TRUE when it
// went out. The number of commands sent.
int FormatTargets(const std::vector<std::string>& names, const std::vector<std::int32_t>& machines,
                  const PartitionChooser& choose, const std::function<BOOL(DWORD, const REMOTECOMMAND&)>& send);
