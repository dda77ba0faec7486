#include "console/core/PushTable.h"

void CPushTable::Bind(std::uint32_t family, Handler handler) {
  if (handler)
    m_families[family] = std::move(handler);
  else
    m_families.erase(family);
}

bool CPushTable::IsBound(std::uint32_t family) const {
  return m_families.count(family) != 0;
}

int CPushTable::Route(const NETNOTIFY* notify) const {
  if (!notify)
    return 0;
  auto it = m_families.find(NotifyFamily(notify->code));
  return it == m_families.end() ? 0 : it->second(notify);
}
