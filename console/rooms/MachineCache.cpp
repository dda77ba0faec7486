#include "console/rooms/MachineCache.h"

#include "COMMON/trace/Trace.h"
#include "console/rooms/MachineText.h"
#include "platform/win/CodePage.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

bool CMachineCache::StoreMachines(int count, const BYTE* data, DWORD length, int onlyRoom,
                                  const std::function<void(const ROOKMACHINE&)>& added) {
  if (count < 0 || static_cast<std::uint64_t>(count) * sizeof(ROOKMACHINE) != length)
    return false;
  // Checked whole before anything of the old cache goes.
  if (onlyRoom < 0) {
    m_machines.clear();
    m_machineById.clear();
  } else {
    RemoveRoomMachines(onlyRoom);
  }
  m_machines.reserve(m_machines.size() + count);
  for (int i = 0; i < count; ++i) {
    auto m = std::make_unique<ROOKMACHINE>();
    ROOKMACHINE::InitUnset(*m);
    std::memcpy(m.get(), data + i * sizeof(ROOKMACHINE), sizeof(ROOKMACHINE));
    if (onlyRoom >= 0 && m->roomId != onlyRoom)
      continue;
    added(*m);
    m_machineById[m->id] = m.get();
    m_machines.push_back(std::move(m));
  }
  InvalidateCounts();
  return true;
}

void CMachineCache::AddMachine(std::unique_ptr<ROOKMACHINE> machine) {
  m_machineById[machine->id] = machine.get();
  m_machines.push_back(std::move(machine));
  InvalidateCounts();
}

void CMachineCache::Clear() {
  m_rooms.clear();
  m_machines.clear();
  m_machineById.clear();
  InvalidateCounts();
}

void CMachineCache::PushedMachine(ROOKMACHINE* m, const ROOKMACHINE& pushed) {
  // The counts follow the push without a pass over the other machines.
  if (m_countsValid)
    CountMachine(*m, -1);
  *m = pushed;
  if (m_countsValid)
    CountMachine(*m, 1);
}

bool CMachineCache::RemoveMachine(int id) {
  if (m_machines.empty()) {
    TRACE("the m_MachineList is empty");
    return false;
  }
  auto it = std::find_if(m_machines.begin(), m_machines.end(), [id](const auto& m) { return m->id == id; });
  if (it == m_machines.end())
    return false;
  m_machineById.erase(id);
  m_machines.erase(it);
  InvalidateCounts();
  return true;
}

void CMachineCache::RemoveRoomMachines(int roomId) {
  for (const auto& m : m_machines)
    if (m->roomId == roomId)
      m_machineById.erase(m->id);
  std::erase_if(m_machines, [roomId](const auto& m) { return m->roomId == roomId; });
  InvalidateCounts();
}

bool CMachineCache::RemoveRoom(int id) {
  if (m_rooms.empty()) {
    TRACE("the m_PCRoomList is empty");
    return false;
  }
  return std::erase_if(m_rooms, [id](const auto& r) { return r->id == id; }) > 0;
}

bool CMachineCache::ReplaceRoom(const WRENPCROOM& room) {
  WRENPCROOM* r = FindRoomById(room.id);
  if (!r)
    return false;
  *r = room;
  return true;
}

bool CMachineCache::ReplaceMachine(const ROOKMACHINE& machine) {
  ROOKMACHINE* m = FindMachineById(machine.id);
  if (!m)
    return false;
  if (m != &machine)
    std::memcpy(m, &machine, sizeof machine);
  InvalidateCounts();
  return true;
}

void CMachineCache::CopyMachineAddresses(std::vector<ROOKMACHINE>* out) const {
  for (const auto& m : m_machines) {
    ROOKMACHINE rec{};
    ROOKMACHINE::InitUnset(rec);
    rec.ip = m->ip;
    std::memcpy(rec.mac, m->mac, sizeof rec.mac);
    std::memcpy(rec.name, m->name, sizeof rec.name);
    out->push_back(rec);
  }
}

// ---- look-ups ----

WRENPCROOM* CMachineCache::FindRoomById(int id) const {
  for (const auto& r : m_rooms)
    if (r->id == id)
      return r.get();
  return nullptr;
}

WRENPCROOM* CMachineCache::FindRoomByNumber(int number) const {
  for (const auto& r : m_rooms)
    if (r->number == number)
      return r.get();
  return nullptr;
}

WRENPCROOM* CMachineCache::FindRoomByName(const std::string& name) const {
  for (const auto& r : m_rooms)
    if (SameText(GbkFieldToUtf8(r->name), name))
      return r.get();
  return nullptr;
}

ROOKMACHINE* CMachineCache::FindMachineById(int id) const {
  auto it = m_machineById.find(id);
  return it == m_machineById.end() ? nullptr : it->second;
}

ROOKMACHINE* CMachineCache::FindMachineByName(const std::string& name) const {
  for (const auto& m : m_machines)
    if (FindRoomById(m->roomId) && SameText(GbkFieldToUtf8(m->name), name))
      return m.get();
  return nullptr;
}

ROOKMACHINE* CMachineCache::FindMachineByUser(const std::string& logonName) const {
  if (logonName.empty())
    return nullptr;
  for (const auto& m : m_machines)
    if (FindRoomById(m->roomId) && SameText(GbkFieldToUtf8(m->logonName), logonName))
      return m.get();
  return nullptr;
}

ROOKMACHINE* CMachineCache::FindMachineByNote(const std::string& note) const {
  if (note.empty())
    return nullptr;
  for (const auto& m : m_machines)
    if (FindRoomById(m->roomId) && GbkFieldToUtf8(m->description) == note)
      return m.get();
  return nullptr;
}

std::string CMachineCache::GetMachineName(int id) const {
  const ROOKMACHINE* m = FindMachineById(id);
  return m && FindRoomById(m->roomId) ? GbkFieldToUtf8(m->name) : std::string();
}

std::string CMachineCache::GetRoomName(int id) const {
  const WRENPCROOM* r = FindRoomById(id);
  return r ? GbkFieldToUtf8(r->name) : std::string();
}

int CMachineCache::GetMaxRoomNumber() const {
  int n = 0;
  for (const auto& r : m_rooms)
    n = std::max(n, r->number);
  return n;
}

int CMachineCache::GetMaxRoomMachineNumber(int roomId) const {
  int n = 0;
  for (const auto& m : m_machines)
    if (m->roomId == roomId)
      n = std::max(n, m->number);
  return n;
}

int CMachineCache::GetMaxSiteMachineNumber(int siteId) const {
  int n = 0;
  for (const auto& m : m_machines)
    if (m->siteId == siteId)
      n = std::max(n, m->number);
  return n;
}

int CMachineCache::MarkRoomMachines(int roomId, BYTE* table1024) const {
  int n = 0;
  for (const auto& m : m_machines) {
    if (m->roomId != roomId)
      continue;
    if (m->number >= 0 && m->number < 1024)
      table1024[m->number] = 1;
    ++n;
  }
  return n;
}

int CMachineCache::CountUsableMachines(int roomId, int first, int last, int* total) const {
  int usable = 0;
  int all = 0;
  for (const auto& m : m_machines) {
    if (m->roomId != roomId || m->number < first || m->number > last)
      continue;
    ++all;
    if (!(m->flags & MACHINE_OUT_OF_USE))
      ++usable;
  }
  if (total)
    *total += all;
  return usable;
}

int CMachineCache::CountRoomMachinesByName(const std::string& roomName) const {
  const WRENPCROOM* r = FindRoomByName(roomName);
  return r ? CountRoomMachines(r->id, 0) : 0;
}

int CMachineCache::CountRoomMachines(int roomId, int kind) const {
  const ROOMCOUNTS& c = Counts(roomId);
  switch (kind) {
    case 0:
      return c.all;
    case 1:
      return c.used;
    case 2:
      return c.free;
    case 5:
      return c.out;
    default:
      return 0;
  }
}

void CMachineCache::CountMachine(const ROOKMACHINE& m, int sign) const {
  const bool user = MachineHasUser(m);
  const bool out = m.flags & MACHINE_OUT_OF_USE;
  for (ROOMCOUNTS* c : {&m_roomCounts[m.roomId], &m_roomCounts[kAllRooms]}) {
    c->all += sign;
    c->used += user ? sign : 0;
    c->free += !out && !user ? sign : 0;
    c->out += out ? sign : 0;
  }
}

const CMachineCache::ROOMCOUNTS& CMachineCache::Counts(int roomId) const {
  if (!m_countsValid) {
    m_roomCounts.clear();
    m_roomCounts[kAllRooms] = ROOMCOUNTS{};
    for (const auto& m : m_machines)
      CountMachine(*m, 1);
    m_machinesCounted += m_machines.size();
    m_countsValid = true;
  }
  static const ROOMCOUNTS kNone;
  auto it = m_roomCounts.find(roomId);
  return it == m_roomCounts.end() ? kNone : it->second;
}

void CMachineCache::SetMonitorModes(int machineId, const int values[3], int kind) {
  if (ROOKMACHINE* m = FindMachineById(machineId))
    std::memcpy(kind == 1 ? m->internetMode : m->softwareMode, values, 3 * sizeof(int));
}

void CMachineCache::SetRoomMonitorModes(int roomId, const int values[3], int kind) {
  for (const auto& m : m_machines)
    if (m->roomId == roomId)
      std::memcpy(kind == 1 ? m->internetMode : m->softwareMode, values, 3 * sizeof(int));
}
