#pragma once
// CClientStatusTable: what the reachability checker knows of each machine,
// under one lock. The console thread adds and updates records from the machine
// cache; the checker copies the stopped ones out, probes them without the lock
// and writes its findings back.

#include "COMMON/records/RoomRecords.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

inline constexpr std::uint32_t MACHINE_STOPPED = 0x8000000;  // answers the check port, client off

// What the reachability checker keeps per machine. The flags word is read by
// the console thread without the lock, so it is atomic.
struct CLIENTSTATUS {
  std::int32_t machineId = 0;
  std::uint32_t ip = 0;
  std::atomic<std::uint32_t> flags{0};
  std::int32_t spare = 0;
  std::uint32_t lastProbe = 0;  // seconds since 1970, 0 = none pending
};

// A copy the checker works on without the lock.
struct CLIENTSTATUSCOPY {
  std::int32_t machineId;
  std::uint32_t ip;
  std::uint32_t flags;
  std::uint32_t lastProbe;
};

class CClientStatusTable {
 public:
  // Adds the machine's record, or updates it when there is one.
  void Add(const ROOKMACHINE& machine);
  // FALSE when the machine has no record.
  bool Update(const ROOKMACHINE& machine);
  const CLIENTSTATUS* Find(int machineId) const;
  // Whether the checker found the machine's client off.
  bool IsStopped(int machineId) const;
  // Appends the records of the machines not running that have an address; how
  // many out holds.
  int Copy(std::vector<CLIENTSTATUSCOPY>* out) const;
  // The checker's finding; a machine that started running meanwhile keeps its
  // record. FALSE when the machine has no record.
  bool WriteBack(const CLIENTSTATUSCOPY& copy);
  // Drops the records of machines that `known` no longer finds (deleted, or
  // gone with a reload), so that nobody probes their addresses.
  void KeepOnly(const std::function<bool(int machineId)>& known);
  void Clear();

 private:
  // The running machine's record starts over; a stopped one loses the running bit.
  static void Refresh(CLIENTSTATUS* s, const ROOKMACHINE& machine);

  mutable std::mutex m_lock;
  std::vector<std::unique_ptr<CLIENTSTATUS>> m_list;
  std::unordered_map<int, CLIENTSTATUS*> m_byId;
};
