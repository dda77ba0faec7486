/*
 * Runs the terminal's exchanges with the server, mostly as one sequence: send a request, check the
 * reply, copy out what is kept, release the reply. The reply is read only between a successful
 * send and the release, so later steps work on copies. Registration fills the record whose
 * terminal words stamp each swipe, and the served-room list filters the summary text. The host,
 * port and computer name kept along the way let the keep-alive reconnect and register again
 * without its caller's help.
 */
#include "terminal/core/CardOp.h"

#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetRecords.h"
#include "COMMON/records/VersionBlock.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kLongWait = 60000;
constexpr DWORD kSwipeWait = 10000;
constexpr DWORD kSummaryWait = 5000;
constexpr DWORD kRepairBoundMs = 2000;

// A field filled to its last byte has no terminator, so the length is bounded by the field's size.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The reply's bytes, or an empty image when there are none.
std::string ReplyBytes(const NETREPLY& r) {
  return r.data && r.length ? std::string(reinterpret_cast<const char*>(r.data), r.length) : std::string();
}

}  // namespace

std::string TerminalComputerName() {
  char buf[256] = {};
  // The zeroed buffer is one byte longer than the size passed, so the name ends in a zero even
  // when it is cut.
  if (gethostname(buf, sizeof buf - 1) != 0)
    return {};
  std::string name(buf);
  // Without a dot, find gives npos and the whole name stays; reader-07.hall ends up as READER-07.
  name = name.substr(0, name.find('.'));
  name = GbkToUpperAscii(name);
  return name.substr(0, GbkCutLength(name, 15));
}

std::string RoomSummaryText(const std::vector<ROOMSUMMARY>& rows, const std::vector<WRENPCROOM>& rooms) {
  std::string text;
  for (const ROOMSUMMARY& row : rows) {
    const std::string name = FieldText(row.roomName, sizeof row.roomName);
    const bool served = std::any_of(rooms.begin(), rooms.end(),
                                    [&](const WRENPCROOM& r) { return FieldText(r.name, sizeof r.name) == name; });
    if (!served)
      continue;
    char part[160];
    std::snprintf(part, sizeof part, "阅览室：%s     总机器数：%d        可用机器数：%d  ", GbkToUtf8(name).c_str(),
                  row.machines, row.freeMachines);
    text += part;
  }
  return text;
}

BOOL ParseSwipeReply(const BYTE* data, std::size_t length, CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries) {
  if (!data || length < sizeof(CARDUSER))
    return FALSE;
  std::memcpy(&rec, data, sizeof rec);
  if (summaries) {
    summaries->clear();
    // The length check above keeps this subtraction from wrapping. Two and a half rows after the
    // record give n = 2.
    const std::size_t n = std::min<std::size_t>((length - sizeof rec) / sizeof(ROOMSUMMARY), kMaxSwipeSummaries);
    for (std::size_t i = 0; i < n; ++i) {
      ROOMSUMMARY row;
      std::memcpy(&row, data + sizeof rec + i * sizeof row, sizeof row);
      summaries->push_back(row);
    }
  }
  return TRUE;
}

void ParseReservations(const BYTE* data, std::size_t length, std::vector<RESERVEROW>& rows) {
  // Cleared first, so that a dropped reply leaves no rows of an earlier one.
  rows.clear();
  // Whole rows only; a reply that is not a whole number of rows is dropped.
  if (!data || length % sizeof(RESERVEROW) != 0)
    return;
  const std::size_t n = std::min<std::size_t>(length / sizeof(RESERVEROW), kMaxReservations);
  rows.resize(n);
  if (n)
    std::memcpy(rows.data(), data, n * sizeof(RESERVEROW));
}

CCardOp::CCardOp() : m_setClock([](const SYSTEMTIME& st) { return SetLocalTime(&st); }) {}

BOOL CCardOp::ConnectServer(const std::string& host, int port, DWORD boundMs) {
  SetConnectBoundForTest(boundMs);
  // The milliseconds are rounded up to whole seconds: 2000 gives 2, 2500 gives 3, and a bound of 1
  // does not become 0.
  if (!Connect(host.c_str(), port, m_notify, 0, 1, static_cast<int>((boundMs + 999) / 1000)))
    return FALSE;
  m_host = host;
  m_port = port;
  return TRUE;
}

int CCardOp::CheckVersion(std::string* text) {
  VERSIONBLOCK block{};
  block.major = kTermVersion[0];
  block.minor = kTermVersion[1];
  block.buildDate = kTermVersion[2];
  std::memcpy(block.reserved12, &kTermVersion[3], 4);
  if (!SendRequest(TERM_EXCHANGE_VERSION, &block, sizeof block, 0, 1, 1, kLongWait, FALSE))
    return TERM_SEND_FAILED;
  const NETREPLY& r = GetReply();
  int result = 0;
  if (r.code != 0) {
    // Zeros stand in for words the reply lacks: a 4-byte reply holding 6 shows as 6.0, an empty
    // one as 0.0.
    std::int32_t words[2] = {0, 0};
    if (r.data)
      std::memcpy(words, r.data, std::min<std::size_t>(r.length, sizeof words));
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s:%d.%d\n\r无法和服务器进行通信！", "服务器版本号", words[0], words[1]);
    if (text)
      *text = buf;
    result = -1;
  }
  ReleaseReply();
  return result;
}

BOOL CCardOp::Register(const std::string& computerName) {
  WRENREGBODY body{};
  CopyToGbkField(body.computerName, computerName);
  // Kept before the send, so that KeepAlive can register under this name even if this request
  // fails.
  m_computerName = computerName;
  if (!SendRequest(TERM_REGISTER, &body, sizeof body, 0, 1, 1, kLongWait, FALSE))
    return FALSE;
  const NETREPLY& r = GetReply();
  const BOOL ok = r.code == 0 && r.length == sizeof(WRENREGISTER) && r.data;
  if (ok)
    std::memcpy(&m_reg, r.data, sizeof m_reg);
  ReleaseReply();
  // m_reg is a copy, so the time can be read after the release. A clock that cannot be set is only
  // traced and does not fail the registration.
  if (ok && m_setClock) {
    SYSTEMTIME st{};
    std::memcpy(&st, m_reg.serverTime, sizeof st);
    if (!m_setClock(st))
      TRACE("the server's time was not taken");
  }
  return ok;
}

BOOL CCardOp::GetPCRoom() {
  TRACE("Now Get PCRoom Info --CMachine::GetPCRoom--");
  if (!SendRequest(TERM_SERVED_ROOMS, nullptr, 0, 0, 1, 1, kLongWait, FALSE))
    return FALSE;
  const NETREPLY& r = GetReply();
  const BOOL ok = IsValidListReply<WRENPCROOM>(r);
  if (ok) {
    // The code is the record count here, and the copy below takes r.length bytes, so it relies on
    // IsValidListReply having matched the two. A valid reply with count 0 empties the list.
    m_rooms.assign(r.code, WRENPCROOM{});
    if (r.code)
      std::memcpy(m_rooms.data(), r.data, r.length);
  }
  ReleaseReply();
  return ok;
}

int CCardOp::GetMachines() {
  int total = 0;
  for (const int room : ParseRoomSn(m_roomSn)) {
    const std::int32_t body[3] = {0, room, 0};
    if (!SendRequest(TERM_ROOM_MACHINES, body, sizeof body, 0, 1, 1, kLongWait, FALSE))
      continue;
    const NETREPLY& r = GetReply();
    // Whole records only: a trailing part of a record is not read.
    const std::size_t n = r.data ? r.length / sizeof(ROOKMACHINE) : 0;
    for (std::size_t i = 0; i < n; ++i) {
      ROOKMACHINE m;
      std::memcpy(&m, r.data + i * sizeof m, sizeof m);
      const BOARDENTRY e = MakeBoardEntry(m, room);
      // The board is not cleared first: a machine with the same key is overwritten, and entries
      // absent from this reply stay. Machine 12 of room id 3 has key 12000003.
      m_board[e.key] = e;
    }
    total += static_cast<int>(n);
    ReleaseReply();
  }
  if (total == 0)
    TRACE("获取机器失败或数目为0");
  return total;
}

int CCardOp::QueryUserByCard(const std::string& cardGbk, USERACCOUNT* out) {
  USERQUERY q{};
  q.mode = 2;
  // At most one byte less than the field is copied into the zeroed query, so the key stays
  // terminated.
  std::memcpy(q.key, cardGbk.data(), std::min(cardGbk.size(), sizeof q.key - 1));
  if (!SendRequest(TERM_USER_QUERY, &q, sizeof q, 0, 1, 1, kLongWait, FALSE))
    return TERM_SEND_FAILED;
  const NETREPLY& r = GetReply();
  const int status = r.code;
  if (status == 1 && out && r.data && r.length >= sizeof(USERACCOUNT))
    std::memcpy(out, r.data, sizeof *out);
  ReleaseReply();
  return status;
}

BOOL CCardOp::Swipe(CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries) {
  // Stamped on every call, since the swipe flow may repeat a swipe with a record saved before
  // stamping. The words are zero until a registration has succeeded.
  rec.terminalId = m_reg.terminalId;
  rec.terminalType = m_reg.terminalType;
  rec.terminalWord = m_reg.terminalWord;
  m_lastType = m_reg.terminalType;
  if (!SendRequest(TERM_SWIPE, &rec, sizeof rec, 0, 1, 1, kSwipeWait, FALSE)) {
    m_swipeMayHaveReached = NetOutcomeUnknown(GetLastError());
    return FALSE;
  }
  const NETREPLY& r = GetReply();
  const BOOL ok = ParseSwipeReply(r.data, r.length, rec, summaries);
  // A reply came, so the server took the swipe, whatever it did with it.
  m_swipeMayHaveReached = !ok;
  if (!ok)
    TRACE("swipe reply of %u bytes refused", r.length);
  ReleaseReply();
  return ok;
}

BOOL CCardOp::SendCardWriteReport(const CARDWRITEREPORT& report) {
  if (!SendRequest(TERM_CARD_WRITE_REPORT, &report, sizeof report, 0, 1, 1, kSwipeWait, FALSE))
    return FALSE;
  const BOOL ok = GetReply().code == 0;
  ReleaseReply();
  return ok;
}

int CCardOp::GetReservations(std::vector<RESERVEROW>& rows) {
  if (!SendRequest(TERM_RESERVATIONS, nullptr, 0, 0, 1, 1, kSwipeWait, FALSE))
    return 0;
  ParseReservations(GetReply().data, GetReply().length, rows);
  ReleaseReply();
  return static_cast<int>(rows.size());
}

std::string CCardOp::GetRoomSummaryText() {
  if (!SendRequest(TERM_ROOM_SUMMARY, nullptr, 0, 0, 1, 1, kSummaryWait, FALSE))
    return {};
  const NETREPLY& r = GetReply();
  std::vector<ROOMSUMMARY> rows;
  if (IsValidListReply<ROOMSUMMARY>(r) && r.code > 0) {
    rows.resize(r.code);
    std::memcpy(rows.data(), r.data, r.length);
  }
  ReleaseReply();
  return RoomSummaryText(rows, m_rooms);
}

BOOL CCardOp::KeepAlive() {
  if (SendRequest(TERM_KEEP_ALIVE, nullptr, 0, 0, 1, 0, 1000, TRUE))
    return TRUE;
  if (m_host.empty())
    return FALSE;
  if (ConnectServer(m_host, m_port, kRepairBoundMs)) {
    // The new connection is registered under the kept name. The outcome is not used: even a full
    // repair returns FALSE, so OnNetNotify reports a loss and the caller's timer tries again.
    Register(m_computerName);
    SetNotifyWindow(m_notify);
  }
  return FALSE;
}

BOOL CCardOp::OnNetNotify(NETLINKHEADER* link, NETREPLY* reply) {
  BOOL lost = FALSE;
  if (reply) {
    if (reply->code == NETEVENT_CLOSED || reply->code == NETEVENT_ERROR) {
      lost = !KeepAlive();
    } else if (static_cast<DWORD>(reply->code) == TERM_PUSH_ECHO) {
      const std::string bytes = ReplyBytes(*reply);
      if (SendRequest(TERM_PUSH_ECHO, bytes.data(), static_cast<DWORD>(bytes.size()), 0, 1, 1, kLongWait, FALSE))
        ReleaseReply();
    }
  }
  // Reached on every path, also with a null reply, and last, because the code and bytes above are
  // read from the record.
  FreeNetNotify(reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply));
  return lost;
}
