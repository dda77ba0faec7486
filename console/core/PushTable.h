#pragma once
// The server's pushes by family: each area registers the families its
// managers answer, as it binds its operations, and the application hands
// every push to the table instead of knowing the areas.

#include "COMMON/records/NetNotify.h"

#include <cstdint>
#include <functional>
#include <map>

class CPushTable {
 public:
  // The manager's answer to one push of its family.
  using Handler = std::function<int(const NETNOTIFY* notify)>;

  // A family as NotifyFamily gives it (0x220000, 0x2F1000). A second Bind of
  // the same family replaces the first; an empty handler removes it.
  void Bind(std::uint32_t family, Handler handler);
  bool IsBound(std::uint32_t family) const;
  // The handler's answer; 0 for no push and for a family nobody registered.
  int Route(const NETNOTIFY* notify) const;
  void Clear() { m_families.clear(); }

 private:
  std::map<std::uint32_t, Handler> m_families;
};
