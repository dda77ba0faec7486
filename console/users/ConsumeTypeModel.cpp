#include "console/users/ConsumeTypeModel.h"

#include "console/core/FrameHost.h"
#include "console/users/KindManager.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace {

const char kNoSelection[] = "未选择消费类别";

bool SameName(const std::string& a, const std::string& b) {
  return GbkCompareNoCase(Utf8ToGbk(a), Utf8ToGbk(b)) == 0;
}

std::string Printf2(const char* format, const std::string& a, const std::string& b = std::string()) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

}  // namespace

CConsumeTypeModel::CConsumeTypeModel(Keeper keeper) : m_keeper(std::move(keeper)) {}

CConsumeTypeModel::Keeper CConsumeTypeModel::HostKeeper() {
  return [](ConsumeTypeCall& call) { return CallManager(MgrOp::SysParamConsumeTypes, nullptr, 0, 0, &call); };
}

// A keeper that cannot be reached counts as a refusal it could not show.
int CConsumeTypeModel::Run(ConsumeTypeCall& call) {
  if (!m_keeper || !m_keeper(call))
    return -1;
  return call.status;
}

bool CConsumeTypeModel::Load() {
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::List;
  if (Run(call) != 0)
    return false;
  m_entries = std::move(call.list);
  return true;
}

CConsumeTypeModel::Outcome CConsumeTypeModel::Add(const std::string& name) {
  if (name.empty())
    return {};
  std::vector<std::string> names;
  for (const auto& e : m_entries)
    names.push_back(e.second);
  if (std::string text = CheckConsumeTypeName(name, names); !text.empty())
    return {text};
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Add;
  call.name = name;
  if (Run(call) != 0)
    return {};
  m_entries.emplace_back(call.id, name);
  return {"", true};
}

CConsumeTypeModel::Outcome CConsumeTypeModel::Modify(int index, const std::string& name, const Ask& ask) {
  if (name.empty())
    return {};
  if (std::string text = CheckConsumeTypeName(name, {}); !text.empty())
    return {text};
  if (index < 0 || index >= static_cast<int>(m_entries.size()))
    return {kNoSelection};
  auto& entry = m_entries[static_cast<std::size_t>(index)];
  if (SameName(name, entry.second))
    return {};
  for (const auto& e : m_entries)
    if (&e != &entry && SameName(name, e.second))
      return {"已存在"};
  if (!ask || !ask(Printf2("确实要将消费类别[%s]改名为[%s]吗?", entry.second, name)))
    return {};
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Modify;
  call.id = entry.first;
  call.name = name;
  if (Run(call) != 0)
    return {};
  entry.second = name;
  return {"", true};
}

CConsumeTypeModel::Outcome CConsumeTypeModel::Delete(int index, const Ask& ask) {
  if (index < 0 || index >= static_cast<int>(m_entries.size()))
    return {kNoSelection};
  const auto at = m_entries.begin() + index;
  if (!ask || !ask(Printf2("确实要删除消费类别[%s]吗?", at->second)))
    return {};
  ConsumeTypeCall call;
  call.action = ConsumeTypeCall::Action::Delete;
  call.id = at->first;
  if (Run(call) != 0)
    return {};
  m_entries.erase(at);
  return {"", true};
}
