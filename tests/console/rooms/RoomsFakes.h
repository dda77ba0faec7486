#pragma once
// A host that grants or refuses rights per room and answers ini keys from a
// table, a screen that records what the managers show, and machine records
// built from their fields.

#include "COMMON/records/RoomRecords.h"
#include "console/core/FrameHost.h"
#include "console/rooms/MachineUi.h"
#include "platform/win/CodePage.h"
#include "tests/console/support/TestFrameHost.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class RoomsHost : public TestFrameHost {
 public:
  RoomsHost() : m_previous(GetFrameHost()) { SetFrameHost(this); }
  ~RoomsHost() override { SetFrameHost(m_previous); }

  // (room, group, bit) refused; everything else granted.
  std::set<std::tuple<int, int, int>> refused;
  std::set<int> hiddenRooms;               // group 1027 bit 1 refused for these rooms
  std::map<std::string, std::string> ini;  // "SECTION/KEY" -> value
  std::vector<std::tuple<int, int, int>> asked;

  std::string ReadIniString(const char* s, const char* k, const char* d, int) override {
    auto it = ini.find(std::string(s) + "/" + k);
    return it == ini.end() ? d : it->second;
  }
  int ReadIniInt(const char* s, const char* k, int d) override {
    auto it = ini.find(std::string(s) + "/" + k);
    return it == ini.end() ? d : std::stoi(it->second);
  }
  int GetCurrentSiteId() override { return 7; }
  // The other areas' operations: the managers present and their answers.
  std::set<RookManagerId> managers;
  std::function<BOOL(MgrCall&)> onCall;
  BOOL HasManager(RookManagerId id) override { return managers.count(id) ? TRUE : FALSE; }
  BOOL CallManager(MgrCall& call) override { return onCall ? onCall(call) : FALSE; }
  BOOL CheckRight(int room, int group, int bit) override {
    asked.emplace_back(room, group, bit);
    if (group == 1027 && bit == 1 && hiddenRooms.count(room))
      return FALSE;
    return refused.count({room, group, bit}) ? FALSE : TRUE;
  }

 private:
  CFrameHost* m_previous;
};

class RecordingUi : public IMachineUi {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> notAvailable;
  std::vector<int> changed;  // machine ids redrawn
  std::vector<DWORD> selected;
  TREENODEREC node{};
  BOOL answer = TRUE;
  int stateChoice = 0;
  int damage = 0;
  int roomsChanged = 0;
  std::string viewIp;
  int viewPort = 0;
  int viewResult = 1;

  void Message(const std::string& t) override { messages.push_back(t); }
  BOOL Ask(const std::string&) override { return answer; }
  BOOL ConfirmRows(const std::string&, const std::vector<std::string>&) override { return answer; }
  int ConfirmCommand(const std::string&, int code) override { return answer ? code : 0; }
  int ChooseMachineState(const std::string&, int* d) override {
    *d = damage;
    return stateChoice;
  }
  // The reservation and attendance dialogs.
  std::int64_t endShown = 0;
  std::int64_t newEnd = 0;  // 0 = Cancel
  std::vector<RESERVATIONROW> reservationRows;
  std::vector<std::string> students;
  DWORD attendanceKind = 0;
  int attendanceChanged = 0;
  int roomMachinesChanged = 0;
  BOOL ChooseReservationEnd(std::int64_t current, std::int64_t* chosen) override {
    endShown = current;
    *chosen = newEnd;
    return newEnd != 0;
  }
  BOOL ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) override {
    reservationRows = rows;
    return answer;
  }
  DWORD ChooseAttendanceKind(const std::vector<std::string>& names) override {
    students = names;
    return attendanceKind;
  }
  void AttendanceChanged() override { ++attendanceChanged; }
  void RoomMachinesChanged() override { ++roomMachinesChanged; }
  void NotAvailable(const std::string& w) override { notAvailable.push_back(w); }
  BOOL HasViews() override { return TRUE; }
  BOOL GetCurrentNode(TREENODEREC* n) override {
    *n = node;
    return TRUE;
  }
  std::vector<DWORD> GetSelectedRows() override { return selected; }
  void MachineChanged(const ROOKMACHINE& m) override { changed.push_back(m.id); }
  void RoomsChanged() override { ++roomsChanged; }
  int StartDesktopView(const std::string& ip, int port) override {
    viewIp = ip;
    viewPort = port;
    return viewResult;
  }
};

inline ROOKMACHINE MakeMachine(int id, int room, std::uint32_t flags, const char* name, const char* user = "",
                               const char* mac = "001122AABBCC", std::uint32_t ip = 0x7F000001) {
  ROOKMACHINE m;
  std::memset(&m, 0, sizeof m);
  m.id = id;
  m.number = id;
  m.roomId = room;
  m.flags = flags;
  m.ip = ip;
  CopyToGbkField(m.name, sizeof m.name, name);
  CopyToGbkField(m.logonName, sizeof m.logonName, user);
  CopyToGbkField(m.mac, sizeof m.mac, mac);
  return m;
}

inline WRENPCROOM MakeRoom(int id, int number, const char* name, std::uint32_t state = 0) {
  WRENPCROOM r;
  std::memset(&r, 0, sizeof r);
  r.id = id;
  r.number = number;
  r.state = state;
  CopyToGbkField(r.name, sizeof r.name, name);
  return r;
}

template <class T>
std::vector<BYTE> Bytes(const std::vector<T>& records) {
  std::vector<BYTE> out(records.size() * sizeof(T));
  if (!records.empty())
    std::memcpy(out.data(), records.data(), out.size());
  return out;
}
