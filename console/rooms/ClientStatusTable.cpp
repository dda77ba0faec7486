#include "console/rooms/ClientStatusTable.h"

void CClientStatusTable::Refresh(CLIENTSTATUS* s, const ROOKMACHINE& m) {
  if (m.flags & MACHINE_RUNNING) {
    s->flags = MACHINE_RUNNING;
    s->spare = 0;
    s->lastProbe = 0;
  } else {
    s->flags &= ~MACHINE_RUNNING;
  }
  s->ip = m.ip;
}

void CClientStatusTable::Add(const ROOKMACHINE& m) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_byId.find(m.id);
  if (it != m_byId.end()) {
    Refresh(it->second, m);
    return;
  }
  auto s = std::make_unique<CLIENTSTATUS>();
  s->machineId = m.id;
  s->ip = m.ip;
  s->flags = m.flags;
  m_byId[m.id] = s.get();
  m_list.push_back(std::move(s));
}

bool CClientStatusTable::Update(const ROOKMACHINE& m) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_byId.find(m.id);
  if (it == m_byId.end())
    return false;
  Refresh(it->second, m);
  return true;
}

const CLIENTSTATUS* CClientStatusTable::Find(int machineId) const {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_byId.find(machineId);
  return it == m_byId.end() ? nullptr : it->second;
}

bool CClientStatusTable::IsStopped(int machineId) const {
  const CLIENTSTATUS* s = Find(machineId);
  return s && (s->flags.load() & MACHINE_STOPPED);
}

int CClientStatusTable::Copy(std::vector<CLIENTSTATUSCOPY>* out) const {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& s : m_list) {
    const std::uint32_t f = s->flags.load();
    if (!(f & MACHINE_RUNNING) && s->ip != 0)
      out->push_back({s->machineId, s->ip, f, s->lastProbe});
  }
  return static_cast<int>(out->size());
}

bool CClientStatusTable::WriteBack(const CLIENTSTATUSCOPY& copy) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_byId.find(copy.machineId);
  if (it == m_byId.end())
    return false;
  CLIENTSTATUS* s = it->second;
  if (!(s->flags.load() & MACHINE_RUNNING)) {
    s->flags = copy.flags;
    s->spare = 0;
    s->lastProbe = copy.lastProbe;
  }
  return true;
}

void CClientStatusTable::KeepOnly(const std::function<bool(int machineId)>& known) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_list, [&](const std::unique_ptr<CLIENTSTATUS>& s) {
    if (known(s->machineId))
      return false;
    m_byId.erase(s->machineId);
    return true;
  });
}

void CClientStatusTable::Clear() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_byId.clear();
  m_list.clear();
}
