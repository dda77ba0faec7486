#pragma once
// CMachineCache: the rooms the administrator may see and every machine, with
// the machines' index by id and the per-room counts of the captions. A push
// changes the counts by the difference between the old and the new record;
// any other change has them recounted in one pass at the next read.

#include "COMMON/records/RoomRecords.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CMachineCache {
 public:
  struct ROOMCOUNTS {
    int all = 0;
    int used = 0;  // a user logged on
    int free = 0;  // in use and no user
    int out = 0;   // out of use
  };
  // The counts of every machine rather than of one room.
  static constexpr int kAllRooms = -0x7FFFFFFF;

  std::vector<std::unique_ptr<WRENPCROOM>>& Rooms() { return m_rooms; }
  const std::vector<std::unique_ptr<WRENPCROOM>>& Rooms() const { return m_rooms; }
  const std::vector<std::unique_ptr<ROOKMACHINE>>& Machines() const { return m_machines; }

  void SetRooms(std::vector<std::unique_ptr<WRENPCROOM>> rooms) { m_rooms = std::move(rooms); }
  // Replaces every machine (onlyRoom < 0) or those of one room with the
  // reply's records, added seeing each; false (nothing replaced) unless
  // count x the record size is the length.
  bool StoreMachines(int count, const BYTE* data, DWORD length, int onlyRoom,
                     const std::function<void(const ROOKMACHINE&)>& added);
  void AddMachine(std::unique_ptr<ROOKMACHINE> machine);
  void Clear();
  // A pushed record replaces the cached one m.
  void PushedMachine(ROOKMACHINE* m, const ROOKMACHINE& pushed);

  bool RemoveMachine(int id);
  void RemoveRoomMachines(int roomId);
  bool RemoveRoom(int id);
  bool ReplaceRoom(const WRENPCROOM& room);
  bool ReplaceMachine(const ROOKMACHINE& machine);
  void CopyMachineAddresses(std::vector<ROOKMACHINE>* out) const;

  // Machines of rooms not cached are left out of the look-ups by name, user
  // and note.
  WRENPCROOM* FindRoomById(int id) const;
  WRENPCROOM* FindRoomByNumber(int number) const;
  WRENPCROOM* FindRoomByName(const std::string& name) const;
  ROOKMACHINE* FindMachineById(int id) const;
  ROOKMACHINE* FindMachineByName(const std::string& name) const;
  ROOKMACHINE* FindMachineByUser(const std::string& logonName) const;
  ROOKMACHINE* FindMachineByNote(const std::string& note) const;
  std::string GetMachineName(int id) const;
  std::string GetRoomName(int id) const;
  int GetMaxRoomNumber() const;
  int GetMaxRoomMachineNumber(int roomId) const;
  int GetMaxSiteMachineNumber(int siteId) const;
  int MarkRoomMachines(int roomId, BYTE* table1024) const;
  int CountUsableMachines(int roomId, int first, int last, int* total) const;
  int CountRoomMachinesByName(const std::string& roomName) const;
  // Kind 0 all, 1 with a user, 2 free, 5 out of use, others 0.
  int CountRoomMachines(int roomId, int kind) const;
  // The counts of a room (roomId) or of every machine (kAllRooms).
  const ROOMCOUNTS& Counts(int roomId) const;
  void InvalidateCounts() { m_countsValid = false; }
  std::uint64_t MachinesCounted() const { return m_machinesCounted; }

  void SetMonitorModes(int machineId, const int values[3], int kind);
  void SetRoomMonitorModes(int roomId, const int values[3], int kind);

 private:
  void CountMachine(const ROOKMACHINE& m, int sign) const;

  std::vector<std::unique_ptr<WRENPCROOM>> m_rooms;
  std::vector<std::unique_ptr<ROOKMACHINE>> m_machines;
  std::unordered_map<int, ROOKMACHINE*> m_machineById;
  mutable std::unordered_map<int, ROOMCOUNTS> m_roomCounts;
  mutable bool m_countsValid = false;
  mutable std::uint64_t m_machinesCounted = 0;
};
