/*
 * Keeps a local cache of rooms and machines in step with the server and tells the user interface
 * what changed. Requests pass through Send, and WaitedRequest reduces an answer to its status.
 * Load replies carry the record count in that status. Creates, changes and deletes reach the cache
 * only after the server answers 0, while pushes come in through OnServerNotify. A status table
 * runs beside the machine cache and is trimmed after machines are removed. m_ui must be set before
 * any operation that reports, since it is used without a test.
 */
#include "console/rooms/Machine.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/rooms/MachineRequests.h"
#include "console/rooms/WakeOnLan.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace machine_requests;

namespace machine_requests {

// Replaces the first %s only and is no printf, so percent signs inside the text are harmless.
// "正在删除机器%s" with "A%d" gives "正在删除机器A%d".
std::string FormatText(const char* format, const std::string& text) {
  std::string out = format;
  const auto at = out.find("%s");
  if (at != std::string::npos)
    out.replace(at, 2, text);
  return out;
}

// The names of the machines, for the confirmation lists.
std::vector<std::string> MachineNames(const std::vector<ROOKMACHINE*>& machines) {
  std::vector<std::string> names;
  for (const ROOKMACHINE* m : machines)
    names.push_back(GbkFieldToUtf8(m->name));
  return names;
}
}  // namespace machine_requests

// ---- construction ----

CMachine::CMachine(CSockWorker* pSock) : m_pSock(pSock) {
  // A machine's pushed record replaces the whole cached one: of several still
  // waiting only the last counts.
  RegisterReplacingPush(static_cast<std::int32_t>(kMachineChanged), offsetof(ROOKMACHINE, id), sizeof(ROOKMACHINE));
  m_clock = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
  StartClientCheck();
}

// The checker is stopped before the cached data is cleared.
CMachine::~CMachine() {
  StopClientCheck();
  FreeAll();
}

// The full machine list gets twice the time of other requests: 5000 sets 5000 and 10000.
void CMachine::SetReplyTimeout(DWORD ms) {
  g_timeoutMs = ms;
  g_longTimeoutMs = ms * 2;
}

// An installed sender replaces the socket entirely. FALSE means the request failed and, on the
// socket path, leaves reply untouched; the server's own status is found in reply, not in the
// return value.
BOOL CMachine::Send(DWORD code, const void* data, DWORD length, BOOL wait, DWORD timeoutMs, BOOL ack, Reply* reply) {
  if (m_sender)
    return m_sender(code, data, length, wait, timeoutMs, ack, reply);
  if (!m_pSock || !m_pSock->SendRequest(code, data, length, 0, 1, wait ? 1 : 0, timeoutMs, ack))
    return FALSE;
  if (wait && reply) {
    const NETREPLY& r = m_pSock->GetReply();
    reply->status = r.code;
    // The bytes are copied before ReleaseReply, after which the worker's buffer must not be used.
    // A null pointer gives an empty range.
    reply->data.assign(r.data, r.data + (r.data ? r.length : 0));
    m_pSock->ReleaseReply();
  }
  return TRUE;
}

// A timeout of 0 selects the common one. MACHINE_NO_REPLY shares the return value with the
// server's status, so callers need only compare with 0.
int CMachine::WaitedRequest(DWORD code, const void* data, DWORD length, Reply* reply, DWORD timeoutMs) {
  Reply local;
  Reply* r = reply ? reply : &local;
  if (!Send(code, data, length, TRUE, timeoutMs ? timeoutMs : g_timeoutMs, FALSE, r))
    return MACHINE_NO_REPLY;
  return r->status;
}

std::string CMachine::AdminName() const {
  return GetFrameHost()->IsLoggedIn() ? GetFrameHost()->GetAdminText() : std::string();
}

// The field must hold 32 bytes, as that size is passed on without being checked.
void CMachine::FillAdminName(char* field32) const {
  CopyToGbkField(field32, 32, AdminName());
}

std::string CMachine::ErrorText(int status) const {
  return GbkToUtf8(GetErrorText(status));
}

BOOL CMachine::CheckRight(int roomId, int group, int bit) {
  return GetFrameHost()->CheckRight(roomId, group, bit);
}

// No right is tested here: StoreRooms has already left out the loaded rooms that fail the check,
// so being found is enough.
BOOL CMachine::IsRoomVisible(int roomId) const {
  return FindRoomById(roomId) != nullptr;
}

// ---- loading ----

int CMachine::LoadAll() {
  // The application makes its managers before its settings can be read; the
  // checker starts with the first load when it did not start then.
  StartClientCheck();
  int r = GetPCRoom();
  if (r != 0) {
    m_ui->Message("接收WRENPCROOM数据时出错， " + ErrorText(r));
    return r;
  }
  r = GetMachine();
  if (r != 0) {
    m_ui->Message("接收ROOKMACHINE数据时出错， " + ErrorText(r));
    return r;
  }
  return 0;
}

int CMachine::GetPCRoom() {
  TRACE("Now Get PCRoom Info --CMachine::GetPCRoom--");
  Reply reply;
  if (!Send(kGetRooms, nullptr, 0, TRUE, g_timeoutMs, FALSE, &reply)) {
    SetLastError(MACHINE_NO_REPLY);
    return MACHINE_NO_REPLY;
  }
  // The status is the record count when the length agrees with it; otherwise it is returned as an
  // error. A status of 0 with stray bytes becomes kBadReply, so a failure never looks like
  // success.
  if (StoreRooms(reply.status, reply.data.data(), static_cast<DWORD>(reply.data.size())))
    return 0;
  return reply.status != 0 ? reply.status : kBadReply;
}

BOOL CMachine::StoreRooms(int count, const BYTE* data, DWORD length) {
  // Widening to 64 bits keeps the product from wrapping. A count of 0 with no data is valid and
  // leaves an empty room list.
  if (count < 0 || static_cast<std::uint64_t>(count) * sizeof(WRENPCROOM) != length)
    return FALSE;
  std::vector<std::unique_ptr<WRENPCROOM>> rooms;
  for (int i = 0; i < count; ++i) {
    auto room = std::make_unique<WRENPCROOM>();
    std::memcpy(room.get(), data + i * sizeof(WRENPCROOM), sizeof(WRENPCROOM));
    // Only rooms the current administrator has the right for enter the cache, so it can hold fewer
    // than count.
    if (CheckRight(room->id, kRightGroup, 1))
      rooms.push_back(std::move(room));
  }
  // The new list is built aside and handed over whole.
  m_cache.SetRooms(std::move(rooms));
  return TRUE;
}

int CMachine::GetMachine() {
  TRACE("Now Get All Machine Info--CMachine::GetMachine--");
  const std::int32_t body[3] = {0, 0, 0};
  Reply reply;
  if (!Send(kGetMachines, body, sizeof body, TRUE, g_longTimeoutMs, FALSE, &reply)) {
    SetLastError(MACHINE_NO_REPLY);
    return MACHINE_NO_REPLY;
  }
  // The -1 marks a load that is not limited to one room, while GetRoomMachines passes its room id.
  if (StoreMachines(reply.status, reply.data.data(), static_cast<DWORD>(reply.data.size()), -1))
    return 0;
  return reply.status != 0 ? reply.status : kBadReply;
}

int CMachine::GetRoomMachines(int roomId) {
  TRACE("Now Get Machine Info By PCRoomID(%d)", roomId);
  const std::int32_t body[3] = {roomId, 0, 0};
  Reply reply;
  if (!Send(kGetMachines, body, sizeof body, TRUE, g_timeoutMs, FALSE, &reply))
    return MACHINE_NO_REPLY;
  if (StoreMachines(reply.status, reply.data.data(), static_cast<DWORD>(reply.data.size()), roomId))
    return 0;
  return reply.status != 0 ? reply.status : kBadReply;
}

BOOL CMachine::StoreMachines(int count, const BYTE* data, DWORD length, int onlyRoom) {
  // The callback gives machines from the reply their entry in the status table.
  if (!m_cache.StoreMachines(count, data, length, onlyRoom, [this](const ROOKMACHINE& m) { AddStatusRecord(m); }))
    return FALSE;
  ForgetRemovedStatusRecords();
  return TRUE;
}

// Asks the cache about each id, so it must run after the cache has changed; run earlier, it would
// keep the entries of machines about to go.
void CMachine::ForgetRemovedStatusRecords() {
  m_statusTable.KeepOnly([this](int id) { return m_cache.FindMachineById(id) != nullptr; });
}

void CMachine::FreeAll() {
  m_cache.Clear();
  m_classes.Clear();
  ClearStatusRecords();
}

// ---- create, change, delete ----

int CMachine::CreateRoom(WRENPCROOM* room) {
  if (!room)
    return -1;
  // The site is always the current one, whatever the caller put in the record.
  room->siteId = GetFrameHost()->GetCurrentSiteId();
  TRACE("Now Create WRENPCROOM :%s", GbkFieldToUtf8(room->name).c_str());
  Reply reply;
  const int status = WaitedRequest(kCreateRoom, room, sizeof *room, &reply);
  if (status == 0 && reply.data.size() == sizeof(WRENPCROOM)) {
    // The caller's record is overwritten with the server's, and that version is cached. The views
    // are told last, so they already find the new room.
    std::memcpy(room, reply.data.data(), sizeof *room);
    m_cache.Rooms().push_back(std::make_unique<WRENPCROOM>(*room));
    m_ui->RoomsChanged();
    m_ui->RoomNodesChanged();
    return 0;
  }
  if (status == 0)  // done without the record: nothing to cache
    return kBadReply;
  if (status == kStatusExists)
    m_ui->Message("机房名或编号已存在，创建失败。");
  else
    m_ui->Message("该机房" + ErrorText(status));
  return status;
}

int CMachine::ModifyRoom(WRENPCROOM* room) {
  if (!room)
    return -1;
  room->siteId = GetFrameHost()->GetCurrentSiteId();
  TRACE("Now Change PCRoom Prop (%s)", GbkFieldToUtf8(room->name).c_str());
  const int status = WaitedRequest(kChangeRoom, room, sizeof *room, nullptr);
  if (status == 0) {
    // The cached copy is the record that was sent, as this reply is not read back.
    ReplaceRoom(*room);
    m_ui->RoomsChanged();
    m_ui->RoomNodesChanged();
  } else if (status == kStatusRefused) {
    m_ui->Message("该机房已存在，修改失败！");
  } else {
    m_ui->Message(ErrorText(status));
  }
  return status;
}

int CMachine::CreateMachine(ROOKMACHINE* machine) {
  if (!machine)
    return -1;
  machine->siteId = GetFrameHost()->GetCurrentSiteId();
  TRACE("Now Create Machine :%s", GbkFieldToUtf8(machine->name).c_str());
  Reply reply;
  const int status = WaitedRequest(kCreateMachine, machine, sizeof *machine, &reply);
  if (status == 0 && reply.data.size() == sizeof(ROOKMACHINE)) {
    auto m = std::make_unique<ROOKMACHINE>();
    std::memcpy(m.get(), reply.data.data(), sizeof *m);
    // The caller gets the server's record too. This copy and the status entry come before the
    // move, which leaves m empty.
    std::memcpy(machine, m.get(), sizeof *m);
    AddStatusRecord(*m);
    m_cache.AddMachine(std::move(m));
    return 0;
  }
  if (status == 0)
    return kBadReply;
  m_ui->Message("该机器" + ErrorText(status));
  return status;
}

int CMachine::ModifyMachine(const ROOKMACHINE* machine) {
  if (!machine)
    return -1;
  TRACE("Now Change Machine Prop---- %s", GbkFieldToUtf8(machine->name).c_str());
  const int status = WaitedRequest(kChangeMachine, machine, sizeof *machine, nullptr);
  if (status == 0)
    ReplaceMachine(*machine);
  else if (status == kStatusRefused)
    m_ui->Message("修改属性失败！");
  else
    m_ui->Message(ErrorText(status));
  return status;
}

int CMachine::DeleteMachineById(int id) {
  TRACE("Now Delete Machine (ID:%d)", id);
  struct {
    std::int32_t id;
    char name[32];
  } body{};
  // The zeroed body is sent as laid out here, a 4-byte id and a 32-byte name, 36 bytes in all.
  body.id = id;
  FillAdminName(body.name);
  const int status = WaitedRequest(kDeleteMachine, &body, sizeof body, nullptr);
  if (status == 0) {
    // The cached record is freed here, so pointers to it are invalid afterwards; the view is given
    // the id instead.
    RemoveMachine(id);
    m_ui->MachineRemoved(id);
  } else {
    m_ui->Message(ErrorText(status));
  }
  return status;
}

int CMachine::DeleteMachine() {
  std::vector<ROOKMACHINE*> machines = SelectedMachines();
  if (machines.empty())
    return 0;
  const std::vector<std::string> names = MachineNames(machines);
  if (!m_ui->ConfirmRows("您将删除下列计算机对象，按【确认】后将不能恢复，若不想删除请按【取消】", names))
    return 0;
  m_ui->ShowWait("处理中...");
  // Ids are collected because each deletion frees a record the pointers refer to. The lookup in
  // the loop skips machines that have gone in the meantime.
  std::vector<int> ids;
  for (auto* m : machines)
    ids.push_back(m->id);
  for (int id : ids) {
    ROOKMACHINE* m = FindMachineById(id);
    if (!m)
      continue;
    m_ui->ShowWait(FormatText("正在删除机器%s", GbkFieldToUtf8(m->name)));
    DeleteMachineById(id);
  }
  m_ui->HideWait();
  // 1 means the deletions were attempted. A refused machine has shown its own message and does not
  // stop the others.
  return 1;
}

int CMachine::DeleteRoom(int roomId) {
  // The ids are copied first, since DeleteMachineById changes the list being walked.
  std::vector<int> ids;
  for (const auto& m : m_cache.Machines())
    if (m->roomId == roomId)
      ids.push_back(m->id);
  for (int id : ids) {
    ROOKMACHINE* m = FindMachineById(id);
    if (!m)
      continue;
    m_ui->ShowWait(FormatText("正在删除机器%s", GbkFieldToUtf8(m->name)));
    const int status = DeleteMachineById(id);
    // The room is deleted only after its machines. A failure stops here, and machines already
    // deleted stay deleted while the room remains.
    if (status != 0) {
      m_ui->Message("删除机器时出错，本操作失败！");
      return status;
    }
  }
  TRACE("Now Delete PCRoom(ID:%d) and all Machine of it", roomId);
  struct {
    std::int32_t id;
    char name[32];
  } body{};
  body.id = roomId;
  FillAdminName(body.name);
  const int status = WaitedRequest(kDeleteRoom, &body, sizeof body, nullptr);
  if (status == 0)
    RemoveRoom(roomId);
  return status;
}

// Returns 0 both when the room was deleted and when the user declined.
int CMachine::DeleteCurrentRoom(int roomId, const std::string& name) {
  if (!m_ui->Ask(FormatText("确实要删除机房【%s】吗？\n\n此操作将删除该机房下的所有计算机信息！", name)))
    return 0;
  m_ui->ShowWait("正在执行删除操作...");
  const int status = DeleteRoom(roomId);
  m_ui->HideWait();
  if (status == 0) {
    m_ui->RoomsChanged();
    // The selection moves to the parent before the nodes are refreshed, because the selected node
    // is the room that has just gone.
    m_ui->SelectParentNode();
    m_ui->RoomNodesChanged();
  }
  return status;
}

int CMachine::DeleteRooms() {
  if (!m_ui->HasViews()) {
    m_ui->Message("the m_pTreeView or m_pListView is not initilized");
    return 0;
  }
  TREENODEREC node{};
  m_ui->GetCurrentNode(&node);
  // A node chosen in the tree means that single room; otherwise the selected list rows are used.
  if (node.Origin == NODE_ORIGIN_TREE)
    return DeleteCurrentRoom(static_cast<int>(node.ItemData), GbkFieldToUtf8(node.Name));
  std::vector<int> ids;
  std::vector<std::string> names;
  // ids and names grow together, so index i means the same room in both. Rows whose room is no
  // longer cached are skipped.
  for (DWORD id : m_ui->GetSelectedRows()) {
    if (const WRENPCROOM* room = FindRoomById(static_cast<int>(id))) {
      ids.push_back(room->id);
      names.push_back(GbkFieldToUtf8(room->name));
    }
  }
  if (ids.empty() || !m_ui->ConfirmRows("您将删除下列机房对象，按【确认】后将不能恢复，若不想删除请按【取消】", names))
    return 0;
  // Each room is deleted on its own; the ones refused (no right for the room,
  // or the server's refusal) are reported together.
  m_ui->ShowWait("正在执行删除操作...");
  std::string refused;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!CheckRight(ids[i], kRightGroup, 3))
      refused += "\n" + names[i] + "：当前管理员不能进行本操作！";
    else if (const int status = DeleteRoom(ids[i]); status != 0)
      refused += "\n" + names[i] + "：" + ErrorText(status);
  }
  m_ui->HideWait();
  m_ui->RoomsChanged();
  m_ui->RoomNodesChanged();
  if (!refused.empty())
    m_ui->Message("以下机房未能删除：" + refused);
  return 1;
}

// ---- cache ----

BOOL CMachine::RemoveMachine(int id) {
  if (!m_cache.RemoveMachine(id))
    return FALSE;
  ForgetRemovedStatusRecords();
  return TRUE;
}

void CMachine::RemoveRoomMachines(int roomId) {
  m_cache.RemoveRoomMachines(roomId);
  ForgetRemovedStatusRecords();
}

// Drops the room record without trimming the status table; DeleteRoom has removed the machines by
// then.
BOOL CMachine::RemoveRoom(int id) {
  return m_cache.RemoveRoom(id) ? TRUE : FALSE;
}

BOOL CMachine::ReplaceRoom(const WRENPCROOM& room) {
  return m_cache.ReplaceRoom(room) ? TRUE : FALSE;
}

BOOL CMachine::ReplaceMachine(const ROOKMACHINE& machine) {
  if (!m_cache.ReplaceMachine(machine))
    return FALSE;
  // The view gets the cached record, not the caller's. The lookup is expected to succeed because
  // the replacement has just found this id.
  m_ui->MachineChanged(*FindMachineById(machine.id));
  return TRUE;
}

// ---- states and pushes ----

std::string CMachine::GetStateText(const ROOKMACHINE& m, int kind) const {
  return MachineStateText(m, kind, m_statusTable.IsStopped(m.id));
}

int CMachine::OnServerNotify(const NETNOTIFY* pNotify) {
  if (!pNotify)
    return 0;
  // Other codes are ignored, and the result is 0 whatever the handlers return.
  if (static_cast<DWORD>(pNotify->code) == kMachineChanged)
    OnMachineChanged(pNotify);
  else if (static_cast<DWORD>(pNotify->code) == kMachinesChanged)
    OnMachinesChanged(pNotify);
  return 0;
}

int CMachine::OnMachineChanged(const NETNOTIFY* pNotify) {
  // A short push would be read past its end: refused.
  if (!pNotify->data || pNotify->length < sizeof(ROOKMACHINE)) {
    TRACE("machine push of %u bytes refused", pNotify->length);
    return 0;
  }
  ROOKMACHINE pushed;
  // The copy avoids reading a record through a pointer that may not be aligned for it. Bytes
  // beyond the record are ignored.
  std::memcpy(&pushed, pNotify->data, sizeof pushed);
  ROOKMACHINE* m = FindMachineById(pushed.id);
  // A push for a machine that is not cached is dropped and does not add it.
  if (!m)
    return 0;
  // The cache is updated first, as the status entry and the view are both given the cached record.
  m_cache.PushedMachine(m, pushed);
  UpdateStatusRecord(*m);
  m_ui->MachineChanged(*m);
  return 1;
}

int CMachine::OnMachinesChanged(const NETNOTIFY* pNotify) {
  if (!pNotify->data)
    return 0;
  // Entries are 16 bytes with the id in the first four. The division drops an incomplete tail: 40
  // bytes give 2 entries and 8 unread bytes. The cached records are not changed here, only
  // announced.
  const DWORD entries = pNotify->length / 16;
  for (DWORD i = 0; i < entries; ++i) {
    std::int32_t id;
    std::memcpy(&id, pNotify->data + i * 16, sizeof id);
    if (ROOKMACHINE* m = FindMachineById(id))
      m_ui->MachineChanged(*m);
  }
  return 1;
}

int CMachine::ReloadRooms() {
  // The rooms stay listed when the reload fails: StoreRooms replaces them only
  // from a whole reply.
  const int r = GetPCRoom();
  if (r == 0)
    m_ui->RoomsChanged();
  return r;
}

// Unlike ReloadRooms, this refreshes the room nodes as well. On failure the views are not told
// anything.
int CMachine::RefreshRooms() {
  const int r = GetPCRoom();
  if (r == 0) {
    m_ui->RoomNodesChanged();
    m_ui->RoomsChanged();
  }
  return r;
}

int CMachine::RefreshRoomMachines(int roomId) {
  const int r = GetRoomMachines(roomId);
  if (r == 0)
    m_ui->RoomMachinesChanged();
  return r;
}

// ---- row texts ----

std::vector<std::string> CMachine::RoomRowTexts(const WRENPCROOM& room) const {
  int counts[5];
  int i = 0;
  // Kind 3 is left out, so position and kind differ at the end: counts[3] holds kind 4 and
  // counts[4] kind 5.
  for (int kind : {0, 1, 2, 4, 5})
    counts[i++] = CountRoomMachines(room.id, kind);
  return RoomRowTextsOf(room, counts);
}

std::vector<std::string> CMachine::MachineRowTexts(const ROOKMACHINE& m) const {
  return MachineRowTextsOf(m, m_statusTable.IsStopped(m.id));
}

std::string CMachine::RoomsCaption() const {
  const CMachineCache::ROOMCOUNTS& c = m_cache.Counts(CMachineCache::kAllRooms);
  return RoomsCaptionText(static_cast<int>(m_cache.Rooms().size()), static_cast<int>(m_cache.Machines().size()), c.used,
                          c.free, c.out);
}

std::string CMachine::RoomMachinesCaption(int roomId, const std::string& nodeName) const {
  const CMachineCache::ROOMCOUNTS& c = m_cache.Counts(roomId);
  return RoomMachinesCaptionText(nodeName, c.all, c.used, c.free, c.out);
}

// ---- reachability ----

void CMachine::StartClientCheck() {
  // May be called repeatedly, since a running checker is left as it is. An AUTOCHECK of 0 keeps it
  // off.
  if (m_checker.IsRunning())
    return;
  if (GetFrameHost()->ReadIniInt("CHECKCLIENT", "AUTOCHECK", 0) == 0)
    return;
  m_checker.Start(GetFrameHost()->ReadIniInt("CHECKCLIENT", "CHECKPORT", 137));
}

// ---- current classes and attendance ----

int CMachine::LoadCurrentClasses() {
  Reply reply;
  if (!Send(kGetAttendance, nullptr, 0, TRUE, g_timeoutMs, FALSE, &reply))
    return MACHINE_NO_REPLY;
  // As with the rooms, the status doubles as the record count; a failed Store leaves the earlier
  // attendance in place.
  const int count = reply.status;
  if (!m_classes.Store(count, reply.data.data(), reply.data.size()))
    return count != 0 ? count : kBadReply;
  return 0;
}

void CMachine::AddToClassSummary(const ROLLCALLREC& rec) {
  m_classes.AddToClassSummary(rec);
}

std::string CMachine::AttendanceCaption() const {
  return AttendanceCaptionOf(m_classes.Current());
}

std::string CMachine::GetAttendanceHeader(const std::string& today) const {
  return AttendanceHeaderOf(m_classes.Current(), today);
}

int CMachine::ModifyAttendance(ROLLCALLREC* rec) {
  if (!rec)
    return -1;
  // The administrator's name is written into the caller's record before sending. The class
  // counters are not touched here.
  FillAdminName(rec->admin);
  return WaitedRequest(kChangeAttendance, rec, sizeof *rec, nullptr);
}

// ---- combo contents ----

int CMachine::RoomComboItems(std::vector<COMBOITEM>* out) const {
  // Item data is the room id, not the record: the timed reload replaces the
  // records while a dialog may still hold the combo.
  int selected = -1;
  for (const auto& r : m_cache.Rooms()) {
    // The right is tested again because CreateRoom adds its room to the cache without a check.
    if (!CheckRight(r->id, kRightGroup, 1))
      continue;
    if (r->id == m_currentRoom)
      selected = static_cast<int>(out->size());
    out->push_back({GbkFieldToUtf8(r->name), static_cast<DWORD>(r->id)});
  }
  return selected;
}

int CMachine::RoomNumberComboItems(int number, std::vector<COMBOITEM>* out) const {
  int selected = -1;
  for (const auto& r : m_cache.Rooms()) {
    if (!CheckRight(r->id, kRightGroup, 1))
      continue;
    if (r->number == number)
      selected = static_cast<int>(out->size());
    // The item data is the room number here, not the id as in RoomComboItems, so the two results
    // must not be mixed.
    out->push_back({GbkFieldToUtf8(r->name), static_cast<DWORD>(r->number)});
  }
  return selected;
}

int CMachine::DoorModeComboItems(int mode, std::vector<COMBOITEM>* out) {
  static const char* const kModes[] = {"无门禁", "单向刷卡", "双向刷卡"};
  for (DWORD i = 0; i < 3; ++i)
    out->push_back({kModes[i], i});
  // The mode equals its row: 2 selects "双向刷卡", while 7 or -1 selects nothing.
  return mode >= 0 && mode < 3 ? mode : -1;
}

std::uint32_t CMachine::GetOwnAddress() const {
  const int fd = m_pSock ? m_pSock->GetSocket() : -1;
  sockaddr_in local{};
  socklen_t len = sizeof local;
  if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 || local.sin_family != AF_INET)
    return 0;
  return ntohl(local.sin_addr.s_addr);
}
