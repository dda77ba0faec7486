/*
 * Wraps the system parameters' damage-type operations in plain functions. Each one fills a
 * ConsumeTypeCall with an action, and Run hands it to the manager, which writes status, id or list
 * back into the same object.
 */
#include "console/rooms/DamageTypes.h"

#include "console/core/FrameHost.h"
#include "platform/win/CodePage.h"

#include <strings.h>

namespace {

int Run(ConsumeTypeCall& call) {
  // -1 stands for a call that was not carried out, so callers need to test only for 0.
  if (!CallManager(MgrOp::SysParamDamageTypes, nullptr, 0, 0, &call))
    return -1;
  return call.status;
}

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::vector<std::pair<int, std::string>> ListDamageTypes() {
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::List;
  // A failed call gives the same empty list as having no types.
  if (Run(call) != 0)
    return {};
  return call.list;
}

int AddDamageType(const std::string& name, int* id) {
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Add;
  call.name = name;
  const int status = Run(call);
  if (status == 0 && id)
    *id = call.id;
  return status;
}

int ModifyDamageType(int id, const std::string& name) {
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Modify;
  call.id = id;
  call.name = name;
  return Run(call);
}

int DeleteDamageType(int id) {
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Delete;
  call.id = id;
  return Run(call);
}

// The selected entry is compared before the whole list, otherwise an unchanged name would be
// refused as a duplicate of itself. With "Disk" selected, "disk" gives "-"; for an add it gives
// the refusal.
std::string CheckDamageTypeName(const std::string& name, const std::vector<std::pair<int, std::string>>& list,
                                int selected) {
  if (GbkLength(name) >= 32)
    return "类别最长不能超过31个字符";
  if (name.empty())
    return "-";
  if (selected >= 0 && selected < static_cast<int>(list.size()) && SameName(list[selected].second, name))
    return "-";
  for (const auto& [id, existing] : list)
    if (SameName(existing, name))
      return "已存在";
  return {};
}
