#include "console/rooms/CtrlDialogModels.h"

namespace {

struct Caption {
  int code;
  const char* text;
};
const Caption kCaptions[] = {
    {0, "禁用"},
    {1, "解禁"},
    {2, "开机"},
    {5, "锁定"},
    {6, "解锁"},
    {7, "用户下机"},
    {12, "禁用光驱"},
    {13, "解禁光驱"},
    {14, "允许客户端自动升级"},
    {15, "禁止客户端自动升级"},
    {17, "禁用软驱"},
    {18, "开放软驱"},
    {19, "禁用优盘"},
    {20, "开放优盘"},
    {32, "关机"},
    {33, "重启"},
    {97, "卸载客户端"},
};

struct OptionOfCommand {
  unsigned ids[2];
  LogonOption option;
};
const OptionOfCommand kOptions[] = {
    {{32828, 32876}, {0x1000, "无需用户登录"}},
    {{32830, 32879}, {0x10000, "禁止使用机时"}},
    {{32838, 32850}, {0x20000, "免刷卡登录"}},
};

}  // namespace

const char* CtrlCaption(int code) {
  for (const Caption& c : kCaptions)
    if (c.code == code)
      return c.text;
  return "管理客户机";
}

MachineStateChoice MachineStateResult(int stateIndex, int damageId, const std::string& damageName) {
  MachineStateChoice c;
  if (stateIndex == 2) {
    c.value = 1;
    return c;
  }
  c.value = stateIndex == 1 ? 0x4001 : 0x2001;
  c.damageType = damageId;
  c.damageName = damageName;
  return c;
}

LogonOption LogonOptionOf(unsigned command) {
  for (const OptionOfCommand& o : kOptions)
    if (o.ids[0] == command || o.ids[1] == command)
      return o.option;
  return {};
}

int LogonOptionState(int withBit, int total) {
  if (withBit == 0)
    return 0;
  return withBit == total ? 1 : 2;
}

std::int32_t LogonOptionValue(std::uint32_t bit, int state) {
  return static_cast<std::int32_t>(state == 1 ? bit : ~bit);
}

MONITORBLOCK BuildMonitorBlock(int targetKind, int targetId, MonitorRadio radio, std::int64_t itemData,
                               std::int64_t endTime) {
  MONITORBLOCK b{};
  b.targetKind = targetKind;
  b.targetId = targetId;
  b.endTime = static_cast<std::int32_t>(endTime);
  if (itemData < 100)
    return b;
  const int kind = static_cast<int>(itemData / kLimitKindScale);
  const int base = radio == MonitorRadio::Level ? 0x100 : radio == MonitorRadio::MultiLibrary ? 0x200 : 0x400;
  b.modeWord = kind + base;
  b.value = static_cast<std::int32_t>(itemData % kLimitKindScale);
  return b;
}

MonitorRadio RadioOfModeWord(int modeWord) {
  if (modeWord & 0x200)
    return MonitorRadio::MultiLibrary;
  if (modeWord & 0x100)
    return MonitorRadio::Level;
  return MonitorRadio::Library;
}

std::int64_t ModeItemData(int modeWord, int value) {
  return static_cast<std::int64_t>(modeWord & 0xF) * kLimitKindScale + value;
}

std::int64_t InitialEndTime(std::int64_t currentEnd, std::int64_t now) {
  return currentEnd != 0 ? currentEnd : now + 5400;
}
