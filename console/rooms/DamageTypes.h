#pragma once
// The device-damage types as the rooms area sees them: kept by the system
// parameters and reached through the binding table (SysParamDamageTypes), with
// the name checks of their editor 设备损坏类别设置 (CDevShatterTypeSet).

#include "console/core/ConsumeTypeCall.h"

#include <string>
#include <utility>
#include <vector>

// The damage types (id, UTF-8 name), or none when the system parameters are not there.
std::vector<std::pair<int, std::string>> ListDamageTypes();
// 0 done; otherwise the keeper has shown its error. An add writes the id back.
int AddDamageType(const std::string& name, int* id);
int ModifyDamageType(int id, const std::string& name);
int DeleteDamageType(int id);

// 添加 and 修改: "" when the name may be used, "-" when nothing is to be done
// (empty, or the selected name itself), else the refusal. `selected` is the
// index of the entry being renamed, -1 for an add.
std::string CheckDamageTypeName(const std::string& name, const std::vector<std::pair<int, std::string>>& list,
                                int selected);
