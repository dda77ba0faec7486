#pragma once
// CMachine: the console's rooms and client PCs (request family 0x220000,
// commands 32801-32894). It caches every room the administrator may see and
// every machine, keeps them current from the server's pushes, sends the remote
// commands and Wake-on-LAN, probes stopped machines in a thread of its own, and
// holds the current classes with their attendance (0x2F0001).
//
// The parts live apart and CMachine ties them to the server connection and the
// screen: CMachineCache (rooms, machines, counts), MachineText (row, state and
// caption texts, colours), CClientStatusTable and CClientChecker (the status
// records and the reachability thread), CCurrentClasses (attendance). Machine.cpp
// sends the loading and editing requests and handles the pushes;
// MachineCommands.cpp the commands, reservations and attendance changes;
// MachineControl.cpp the commands whose dialogs are client control's.
//
// Results as in the rest of the console: 0 done, else the server's status or
// 0x1000001 when no reply came. A reply is checked whole before any of it
// replaces a cache, so a malformed reply leaves the caches as they were.

#include "COMMON/records/RoomRecords.h"
#include "console/core/ReservationSource.h"
#include "console/rooms/AttendanceRecords.h"
#include "console/rooms/ClientChecker.h"
#include "console/rooms/ClientStatusTable.h"
#include "console/rooms/CurrentClasses.h"
#include "console/rooms/MachineCache.h"
#include "console/rooms/MachineText.h"
#include "console/rooms/MachineUi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

inline constexpr int MACHINE_NO_REPLY = 0x1000001;

// One entry of a combo box: its text and item data.
struct COMBOITEM {
  std::string text;
  DWORD data;
};

class CMachine {
 public:
  // The request seam: sends one request and, when wait is set, fills the
  // reply's status and bytes. FALSE when nothing was sent or no reply came.
  struct Reply {
    int status = 0;
    std::vector<BYTE> data;
  };
  using Sender = std::function<BOOL(DWORD code, const void* data, DWORD length, BOOL wait, DWORD timeoutMs, BOOL ack,
                                    Reply* reply)>;
  // The check port probe: TRUE when the machine accepted a TCP connection.
  using Prober = std::function<BOOL(std::uint32_t ip, int port)>;
  using Clock = std::function<std::uint32_t()>;

  explicit CMachine(CSockWorker* pSock);
  virtual ~CMachine();
  CMachine(const CMachine&) = delete;
  CMachine& operator=(const CMachine&) = delete;

  void SetUi(IMachineUi* ui) { m_ui = ui ? ui : &m_noUi; }
  IMachineUi* GetUi() const { return m_ui; }
  void SetSender(Sender sender) { m_sender = std::move(sender); }
  void SetProber(Prober prober) {
    m_checker.SetProber([prober = std::move(prober)](std::uint32_t ip, int port) { return prober(ip, port) != 0; });
  }
  // Sends the wake-up packet of a card address to a machine (host order); 1
  // when sent. Tests replace the network.
  using Waker = std::function<int(const std::string& mac, std::uint32_t ip)>;
  void SetWaker(Waker waker) { m_waker = std::move(waker); }
  void SetClock(Clock clock) {
    m_clock = clock;
    m_checker.SetClock(std::move(clock));
  }
  // The pause of the door opening (tests record it instead of waiting).
  using Sleeper = std::function<void(DWORD ms)>;
  void SetSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }
  void SetReservationSource(IReservationSource* source) { m_reservations = source ? source : &m_noReservations; }
  IReservationSource* GetReservationSource() const { return m_reservations; }

  // ---- loading (after logon) ----
  int LoadAll();
  int GetPCRoom();
  int GetMachine();
  int GetRoomMachines(int roomId);
  // The reply checks: FALSE (nothing stored) unless count x size = length.
  BOOL StoreRooms(int count, const BYTE* data, DWORD length);
  BOOL StoreMachines(int count, const BYTE* data, DWORD length, int onlyRoom);
  void ClearAll() { FreeAll(); }
  void FreeAll();

  // ---- create, change, delete ----
  int CreateRoom(WRENPCROOM* room);
  int ModifyRoom(WRENPCROOM* room);
  int CreateMachine(ROOKMACHINE* machine);
  int ModifyMachine(const ROOKMACHINE* machine);
  int DeleteMachineById(int id);
  int DeleteMachine();
  int DeleteRoom(int roomId);
  int DeleteCurrentRoom(int roomId, const std::string& name);
  int DeleteRooms();

  // ---- cache ----
  BOOL RemoveMachine(int id);
  void RemoveRoomMachines(int roomId);
  BOOL RemoveRoom(int id);
  BOOL ReplaceRoom(const WRENPCROOM& room);
  BOOL ReplaceMachine(const ROOKMACHINE& machine);
  const std::vector<std::unique_ptr<WRENPCROOM>>& GetRoomList() const { return m_cache.Rooms(); }
  const std::vector<std::unique_ptr<ROOKMACHINE>>& GetMachineList() const { return m_cache.Machines(); }
  void CopyMachineAddresses(std::vector<ROOKMACHINE>* out) const { m_cache.CopyMachineAddresses(out); }

  // ---- look-ups (other areas): machines of rooms not visible are left out ----
  WRENPCROOM* FindRoomById(int id) const { return m_cache.FindRoomById(id); }
  WRENPCROOM* FindRoomByNumber(int number) const { return m_cache.FindRoomByNumber(number); }
  WRENPCROOM* FindRoomByName(const std::string& name) const { return m_cache.FindRoomByName(name); }
  ROOKMACHINE* FindMachineById(int id) const { return m_cache.FindMachineById(id); }
  ROOKMACHINE* FindMachineByName(const std::string& name) const { return m_cache.FindMachineByName(name); }
  ROOKMACHINE* FindMachineByUser(const std::string& logonName) const { return m_cache.FindMachineByUser(logonName); }
  ROOKMACHINE* FindMachineByNote(const std::string& note) const { return m_cache.FindMachineByNote(note); }
  std::string GetMachineName(int id) const { return m_cache.GetMachineName(id); }
  std::string GetRoomName(int id) const { return m_cache.GetRoomName(id); }
  int GetMaxRoomNumber() const { return m_cache.GetMaxRoomNumber(); }
  int GetMaxRoomMachineNumber() const { return m_cache.GetMaxRoomMachineNumber(m_currentRoom); }
  int GetMaxSiteMachineNumber(int siteId) const { return m_cache.GetMaxSiteMachineNumber(siteId); }
  int MarkRoomMachines(int roomId, BYTE* table1024) const { return m_cache.MarkRoomMachines(roomId, table1024); }
  int CountUsableMachines(int roomId, int first, int last, int* total) const {
    return m_cache.CountUsableMachines(roomId, first, last, total);
  }
  int CountRoomMachinesByName(const std::string& roomName) const { return m_cache.CountRoomMachinesByName(roomName); }
  // Kind 0 all, 1 with a user, 2 free, 5 out of use, others 0.
  int CountRoomMachines(int roomId, int kind) const { return m_cache.CountRoomMachines(roomId, kind); }
  // The counts behind CountRoomMachines and the captions are kept per room: a
  // push changes them by the difference between the old and the new record,
  // any other change of the machines has them recounted in one pass at the
  // next read. Code that changes a cached record in place calls this.
  void InvalidateCounts() { m_cache.InvalidateCounts(); }
  // Machine records read by counting so far (a seam: what a push costs must
  // not grow with the machines of the other rooms).
  std::uint64_t MachinesCounted() const { return m_cache.MachinesCounted(); }
  // ---- combo contents (the GUI adds them to its combo boxes) ----
  // The visible rooms, item data the room id; the index of the current room
  // among them, or -1.
  int RoomComboItems(std::vector<COMBOITEM>* out) const;
  // The visible rooms, item data the room number; the index of the room with
  // that number, or -1.
  int RoomNumberComboItems(int number, std::vector<COMBOITEM>* out) const;
  // The door control modes; the index of the mode, or -1.
  static int DoorModeComboItems(int mode, std::vector<COMBOITEM>* out);
  void SetMonitorModes(int machineId, const int values[3], int kind) {
    m_cache.SetMonitorModes(machineId, values, kind);
  }
  void SetRoomMonitorModes(int roomId, const int values[3], int kind) {
    m_cache.SetRoomMonitorModes(roomId, values, kind);
  }

  // ---- states and pushes ----
  // Kind 2 state, 8 lock, 16 devices, 0x1000 / 0x10000 / 0x20000 options.
  std::string GetStateText(const ROOKMACHINE& machine, int kind) const;
  static std::string GetRoomStateText(DWORD state) { return RoomStateText(state); }
  int OnServerNotify(const NETNOTIFY* pNotify);
  int ReloadRooms();
  int RefreshRooms();
  int RefreshRoomMachines(int roomId);

  // ---- views (texts of the rows; the GUI writes them) ----
  std::vector<std::string> RoomRowTexts(const WRENPCROOM& room) const;
  // Layout 5: 13 columns.
  std::vector<std::string> MachineRowTexts(const ROOKMACHINE& machine) const;
  std::string RoomsCaption() const;
  std::string RoomMachinesCaption(int roomId, const std::string& nodeName) const;
  // The text colours of the lists (0x00BBGGRR).
  static DWORD RoomStateColour(const std::string& stateText) { return RoomStateColourOf(stateText); }
  static DWORD MachineStateColour(const std::string& stateText) { return MachineStateColourOf(stateText); }
  BOOL IsRoomVisible(int roomId) const;
  int GetCurrentRoomId() const { return m_currentRoom; }
  // The room a room command acts on: the room node's room, or the one room row
  // selected in a room list; null otherwise.
  const WRENPCROOM* GetCurrentRoom() const;
  void SetCurrentRoomId(int roomId) { m_currentRoom = roomId; }

  // ---- commands ----
  int OnCommand(UINT nID);
  // The right a command asks (group, bit); roomZero: asked for object 0
  // rather than for the room.
  static void CommandRightOf(UINT nID, int* group, int* bit, bool* roomZero);
  int SendRoomCommand(int roomId, int code, int damageType = 0, const std::string& text = {});
  int SendMachineCode(const ROOKMACHINE& machine, int code, BOOL selectedForm, int damageType,
                      const std::string& text = {});
  int SendMachineCommand(int machineId, int code, const std::string& text = {});
  int SetMachineFlags(int machineId, int value);
  static void ApplyFlagChange(std::uint32_t* flags, int value);
  int WakeMachine(const ROOKMACHINE& machine);
  int SetRoomOpen(int roomId, int value);
  int ReRegister();
  int ViewScreen();

  // ---- reservations ----
  // The id of the reservation in force in the room, or 0.
  int GetActiveReservation(int roomId) const;
  // Tells the server a reserved machine's reservation ends (no reply awaited).
  int NotifyReservedMachine(int machineId);
  // The reservations of the selected machines; how many rows.
  int FillReservationInfo(std::vector<RESERVATIONROW>* rows) const;
  // Reserves one machine from now for the minutes; the reservation's status.
  int ReserveMachine(const ROOKMACHINE& machine, int minutes);
  int TemporaryReservation(int roomId);
  int ChangeReservationEnd(int roomId);
  int CancelActiveReservation(int roomId);
  int ShowReservationInfo();

  // ---- reachability ----
  void AddStatusRecord(const ROOKMACHINE& machine) { m_statusTable.Add(machine); }
  BOOL UpdateStatusRecord(const ROOKMACHINE& machine) { return m_statusTable.Update(machine) ? TRUE : FALSE; }
  const CLIENTSTATUS* FindStatusRecord(int machineId) const { return m_statusTable.Find(machineId); }
  int CopyStatusRecords(std::vector<CLIENTSTATUSCOPY>* out) const { return m_statusTable.Copy(out); }
  BOOL WriteBackStatusRecord(const CLIENTSTATUSCOPY& copy) { return m_statusTable.WriteBack(copy) ? TRUE : FALSE; }
  void ClearStatusRecords() { m_statusTable.Clear(); }
  // The records of machines no longer in the cache go.
  void ForgetRemovedStatusRecords();
  // One pass of the checker over the copies (the thread runs it every 10 s).
  void CheckClientsPass(int port) { m_checker.Pass(port); }
  // Starts the checker when the ini turns it on (CHECKCLIENT AUTOCHECK); the
  // destructor stops and joins it.
  void StartClientCheck();
  void StopClientCheck() { m_checker.Stop(); }

  // ---- current classes and attendance ----
  int LoadCurrentClasses();
  void AddToClassSummary(const ROLLCALLREC& rec);
  static int AttendanceKind(DWORD flags) { return AttendanceKindOf(flags); }
  static std::string AttendanceText(DWORD flags) { return AttendanceTextOf(flags); }
  // "%.2d:%.2d" of minutes after midnight.
  static std::string MinutesText(int minutes) { return LessonMinutesText(minutes); }
  const std::vector<std::unique_ptr<CURCLASSREC>>& GetClassList() const { return m_classes.Classes(); }
  const std::vector<std::unique_ptr<ROLLCALLREC>>& GetAttendanceList() const { return m_classes.Attendance(); }
  BOOL SelectCurrentClass(int classId) { return m_classes.Select(classId) ? TRUE : FALSE; }
  const CURCLASSREC& GetCurrentClass() const { return m_classes.Current(); }
  std::string GetAttendanceHeader(const std::string& today) const;
  std::string AttendanceCaption() const;
  int ModifyAttendance(ROLLCALLREC* rec);
  // Sets the attendance kind of the selected records of the current class.
  int ChangeAttendance();
  // Looks up a teacher's true name (the user area answers it); empty when unknown.
  void SetTeacherNameLookup(std::function<std::string(const std::string&)> fn) {
    m_classes.SetTeacherNameLookup(std::move(fn));
  }

  // One waited request of the area's other lists (room kinds): the status,
  // 0x1000001 without reply.
  int Request(DWORD code, const void* data, DWORD length, Reply* reply) {
    return WaitedRequest(code, data, length, reply);
  }
  // The console's own address on the server connection (host order), 0 without one.
  std::uint32_t GetOwnAddress() const;
  int LogonSettings(UINT nID, DWORD bit, BOOL roomForm);

  // The administrator's right for a room (CAdmin::CheckRight through the host).
  static BOOL CheckRight(int roomId, int group, int bit);

  // ---- reply time-outs (tests shorten them) ----
  static void SetReplyTimeout(DWORD ms);

 private:
  BOOL Send(DWORD code, const void* data, DWORD length, BOOL wait, DWORD timeoutMs, BOOL ack, Reply* reply);
  int WaitedRequest(DWORD code, const void* data, DWORD length, Reply* reply, DWORD timeoutMs = 0);
  std::string AdminName() const;
  void FillAdminName(char* field32) const;
  std::string ErrorText(int status) const;
  int OnMachineChanged(const NETNOTIFY* pNotify);
  int OnMachinesChanged(const NETNOTIFY* pNotify);
  BOOL RoomCommandAllowed(UINT nID, int roomId) const;
  int OnRoomCommand(int code);
  int OnMachineCommand(int code);
  // Messages and formatting, whose dialogs are client control's
  // (MachineControl.cpp); FALSE for another command.
  BOOL ControlCommand(UINT nID);
  // The temporary monitor modes (32803, 32890-32892); FALSE for another command.
  BOOL TempMonitorCommand(UINT nID);
  std::vector<ROOKMACHINE*> SelectedMachines() const;

  CSockWorker* m_pSock;
  IMachineUi m_noUi;
  IMachineUi* m_ui = &m_noUi;
  Sender m_sender;
  Waker m_waker;
  Sleeper m_sleeper;
  Clock m_clock;
  IReservationSource m_noReservations;
  IReservationSource* m_reservations = &m_noReservations;

  int m_currentRoom = 0;
  CMachineCache m_cache;

  CCurrentClasses m_classes;
  CClientStatusTable m_statusTable;
  CClientChecker m_checker{m_statusTable};
};
