#pragma once
// The terminal's request object: every request of the terminal to the central
// server goes through it. It connects, checks the version, registers by computer
// name and takes the server's clock, loads the served rooms and the board's
// machines, sends swipes and card-write reports, fetches reservations and room
// summaries, keeps the link alive and repairs it, and echoes the server's pushes.
// Every reply is length-checked before anything is copied out of it.

#include "COMMON/SockWorker.h"
#include "COMMON/records/RoomRecords.h"
#include "platform/win/Time.h"
#include "terminal/core/BoardModel.h"
#include "terminal/core/TermRecords.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct NETLINKHEADER;

// The terminal's version block words.
inline constexpr std::int32_t kTermVersion[4] = {6, 0, 20120711, 2};

class CCardOp : public CSockWorker {
 public:
  using ClockSetter = std::function<BOOL(const SYSTEMTIME&)>;

  CCardOp();

  void SetRoomSn(const std::string& roomSn) { m_roomSn = roomSn; }
  const std::string& RoomSn() const { return m_roomSn; }
  // Setting the PC clock from the registration; by default the platform's
  // SetLocalTime, which the sandbox refuses.
  void SetClockSetter(ClockSetter setter) { m_setClock = std::move(setter); }
  void SetNotifyTarget(HWND window) { m_notify = window; }

  // One try (of at most 5 s) to the address; remembers it on success.
  BOOL ConnectServer(const std::string& host, int port, DWORD boundMs = kConnectBoundMs);
  const std::string& Host() const { return m_host; }
  int Port() const { return m_port; }

  // 0 when the versions match; -1 on a mismatch (*text: the box's text);
  // TERM_SEND_FAILED without reply.
  int CheckVersion(std::string* text);
  // Registers by computer name (cut to 15 bytes); TRUE on status 0. The record
  // and the clock are taken only from a whole 1720-byte reply.
  BOOL Register(const std::string& computerName);
  const WRENREGISTER& Registration() const { return m_reg; }
  const std::string& ComputerName() const { return m_computerName; }
  // The served rooms (0x2D000B); a reply of the wrong length keeps the old list.
  BOOL GetPCRoom();
  const std::vector<WRENPCROOM>& Rooms() const { return m_rooms; }
  // The machines of the ROOMSN rooms (0x220002) into the board map; the count of
  // whole records taken.
  int GetMachines();
  const std::map<std::int32_t, BOARDENTRY>& Board() const { return m_board; }

  // 0x230001 {2, card}: the status (1 found, 0 not registered), TERM_SEND_FAILED
  // when the request got no reply.
  int QueryUserByCard(const std::string& cardGbk, USERACCOUNT* out);
  // 0x2D0002: stamps the terminal's words, sends, and copies a whole 1192-byte
  // reply back; up to four room summaries follow it. FALSE when the send failed
  // or the reply is too short (the record is then left as it was).
  BOOL Swipe(CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries);
  int LastTerminalType() const { return m_lastType; }
  // After a Swipe that failed: whether the server may have taken it (no reply
  // in time, the link lost while waiting, or a reply that could not be read).
  bool LastSwipeMayHaveReachedServer() const { return m_swipeMayHaveReached; }
  // 0x2D0005; TRUE on status 0.
  BOOL SendCardWriteReport(const CARDWRITEREPORT& report);
  // 0x2D0004: whole rows only, at most 50; the row count.
  int GetReservations(std::vector<RESERVEROW>& rows);
  // 0x2D0008 as the scroll text: one part per summary row whose room is served.
  std::string GetRoomSummaryText();

  // 0x500000 without waiting; when that fails, one reconnect (2 s) and a new
  // registration. TRUE only when the keep-alive itself was sent.
  BOOL KeepAlive();
  // Message 2025 from the transport. Returns TRUE when the link was lost and
  // KeepAlive failed (the caller keeps retrying by timer 2). Frees the records.
  BOOL OnNetNotify(NETLINKHEADER* link, NETREPLY* reply);

 private:
  std::string m_host;
  int m_port = 0;
  HWND m_notify = nullptr;
  std::string m_roomSn = "1";
  std::string m_computerName;
  WRENREGISTER m_reg{};
  std::vector<WRENPCROOM> m_rooms;
  std::map<std::int32_t, BOARDENTRY> m_board;
  int m_lastType = 0;
  bool m_swipeMayHaveReached = false;
  ClockSetter m_setClock;
};

// A swipe reply: the 1192-byte record (FALSE when shorter; the record is then
// left as it was) and at most four whole summary rows after it.
BOOL ParseSwipeReply(const BYTE* data, std::size_t length, CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries);
// Reservation rows: whole rows only (else none), at most 50.
void ParseReservations(const BYTE* data, std::size_t length, std::vector<RESERVEROW>& rows);

// The computer name this terminal registers with: the host name up to its first
// dot, upper-cased, cut to 15 bytes.
std::string TerminalComputerName();
// The room summary text of summary rows: the rows whose name is a served room,
// every row included.
std::string RoomSummaryText(const std::vector<ROOMSUMMARY>& rows, const std::vector<WRENPCROOM>& rooms);

#include "terminal/core/SwipeFlow.h"

// The swipe flow's server: the request object.
class CCardOpSwipeServer : public SwipeServer {
 public:
  explicit CCardOpSwipeServer(CCardOp& op) : m_op(op) {}
  int QueryUserByCard(const std::string& cardGbk) override { return m_op.QueryUserByCard(cardGbk, nullptr); }
  BOOL Swipe(CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries) override { return m_op.Swipe(rec, summaries); }
  BOOL SendCardWriteReport(const CARDWRITEREPORT& report) override { return m_op.SendCardWriteReport(report); }
  int TerminalType() const override { return m_op.LastTerminalType(); }
  bool StrictCardWrite() const override { return (m_op.Registration().options & WRENREG_STRICT_CARD_WRITE) != 0; }
  bool SwipeMayHaveReachedServer() const override { return m_op.LastSwipeMayHaveReachedServer(); }

 private:
  CCardOp& m_op;
};
