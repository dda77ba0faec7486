#pragma once
// The command and state dialogs without their windows: the caption of the
// command confirmation (CCtrldlg), the result of the machine-state dialog
// (CCtrlDiable), the three-state logon option (CPCStatSetDlg) and the 52-byte
// block of the temporary monitor modes (CMachineCIMTmpMT, 0x2200C9/0x2200CA).

#include <array>
#include <cstdint>
#include <string>

// "管理客户机" for the codes without a caption of their own.
const char* CtrlCaption(int code);

// CCtrlDiable: 已损坏 0, 维修中 1, 恢复正常使用 2.
struct MachineStateChoice {
  int value = 0;       // 0x2001, 0x4001 or 1
  int damageType = 0;  // 0 for 恢复正常使用
  std::string damageName;
};
MachineStateChoice MachineStateResult(int stateIndex, int damageId, const std::string& damageName);
// The damage combo is usable while the state is not 恢复正常使用.
inline bool DamageComboEnabled(int stateIndex) {
  return stateIndex != 2;
}

// CPCStatSetDlg: the option of a logon command, 0 for other commands.
struct LogonOption {
  std::uint32_t bit = 0;
  const char* checkText = "";
};
LogonOption LogonOptionOf(unsigned command);
// The present state over the machines: 0 none has the bit, 1 all, 2 mixed.
int LogonOptionState(int withBit, int total);
// A click: mixed and off turn on, on turns off (mixed cannot be chosen again).
inline int NextCheckState(int state) {
  return state == 1 ? 0 : 1;
}
// OK: the bit to set when on, the mask that clears it when off.
std::int32_t LogonOptionValue(std::uint32_t bit, int state);

// CMachineCIMTmpMT.
inline constexpr int kLimitKindScale = 1000000000;
enum class MonitorRadio { Library, Level, MultiLibrary };  // 0x400, 0x100, 0x200
struct MONITORBLOCK {
  std::int32_t targetKind;  // 1 machine, 2 room
  std::int32_t targetId;
  std::int32_t modeWord;
  std::int32_t value;
  std::int32_t endTime;  // seconds since 1970
  std::int32_t zero[8];
};
static_assert(sizeof(MONITORBLOCK) == 52);
// From the restriction combo's item data (kind x 1000000000 + value; below 100
// is 不限制, mode word and value 0).
MONITORBLOCK BuildMonitorBlock(int targetKind, int targetId, MonitorRadio radio, std::int64_t itemData,
                               std::int64_t endTime);
// The radio button a current mode word selects.
MonitorRadio RadioOfModeWord(int modeWord);
// The item data a current mode preselects.
std::int64_t ModeItemData(int modeWord, int value);
// The end time the page starts with: the current one when set, else now + 90 minutes.
std::int64_t InitialEndTime(std::int64_t currentEnd, std::int64_t now);
