#pragma once
// CClientMsgManager: the messages between the administrators and the users
// at the client PCs (request 0x220007, push family 0x120000, commands
// 35601-35700). The inbox is filled from the server's user-message pushes:
// each 304-byte record that arrives is appended unread (a message id already
// in the inbox is not taken twice). Open marks a message read, a reply goes
// out with the administrator's name in the user field, delete only forgets.
// Qt-free; the dialogs are the area's GUI library.

#include "COMMON/records/NetNotify.h"
#include "console/control/CtrlLibManager.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSockWorker;

inline constexpr DWORD REQ_CLIENT_MESSAGE = 0x220007;
inline constexpr std::size_t kMessageTextMax = 255;  // GBK bytes

struct CLIENTMSG {
  std::int32_t machineId;  // the sender's PC (incoming) or the target (outgoing)
  std::int32_t messageId;
  std::int32_t readFlag;  // 0 unread, 1 read
  std::int32_t time;      // seconds since 1970
  char userName[32];      // the client user (incoming), the administrator (outgoing)
  char text[256];
};
static_assert(sizeof(CLIENTMSG) == 304 && offsetof(CLIENTMSG, userName) == 16 && offsetof(CLIENTMSG, text) == 48);

class CClientMsgManager {
 public:
  // (code, bytes) -> TRUE when it went out.
  using Sender = std::function<BOOL(DWORD code, const std::vector<BYTE>& bytes)>;

  explicit CClientMsgManager(CSockWorker* pSock);
  virtual ~CClientMsgManager();
  CClientMsgManager(const CClientMsgManager&) = delete;
  CClientMsgManager& operator=(const CClientMsgManager&) = delete;

  void SetSender(Sender sender) { m_sender = std::move(sender); }
  // Called after a push changed the inbox (the list is refilled when it shows).
  void SetChangeHook(std::function<void()> hook) { m_changed = std::move(hook); }
  void ClearAll();

  // Every notification of the family is accepted (TRUE); a 304-byte user
  // message is stored.
  int OnServerNotify(const NETNOTIFY* pNotify);
  // Appends a record as it came (its texts ended within their fields); FALSE
  // for a message id already there.
  BOOL AddIncoming(const CLIENTMSG& msg);

  const std::vector<std::unique_ptr<CLIENTMSG>>& Messages() const { return m_list; }
  CLIENTMSG* FindMessage(std::int32_t id);
  // Sets the read flag (after the open dialog closed, whatever its button).
  void MarkRead(std::int32_t id);
  // Forgets the messages (nothing goes to the server).
  void DeleteMessages(const std::vector<std::int32_t>& ids);

  // The reply to a message: the copy with the administrator's name and the
  // reply text (cut to 255 GBK bytes); machine id, message id, read flag and
  // time unchanged.
  static CLIENTMSG BuildReply(const CLIENTMSG& original, const std::string& admin, const std::string& text);
  // A message to one machine (CSendMsgDlg).
  static CLIENTMSG BuildOutgoing(std::int32_t machineId, const std::string& admin, const std::string& text);
  // 0x220007 without waiting (acknowledged, 2000 ms): 0, or 0x1000001 when it did not go out.
  int SendReply(const CLIENTMSG& msg);
  // One message per machine; the number that went out.
  int SendToMachines(const std::vector<std::int32_t>& machines, const std::string& admin, const std::string& text);
  // A request of the machine commands without waiting (acknowledged, 2000 ms).
  BOOL SendNoWait(DWORD code, const void* data, DWORD length);

  // Inbox rows: user name (image 24 + read flag), machine name, time, text; data = message id.
  using MachineNameLookup = std::function<std::string(std::int32_t machineId)>;
  void SetMachineNameLookup(MachineNameLookup fn) { m_machineName = std::move(fn); }
  std::vector<ListRow> InboxRows() const;
  std::string MachineName(std::int32_t machineId) const;
  static std::string TimeText(std::int32_t time);
  // "来自<%s>机器上的用户  %s  的消息:" / "... 在消息中写到:"
  std::string OpenHeader(const CLIENTMSG& msg) const;
  std::string ReplyHeader(const CLIENTMSG& msg) const;

 private:
  CSockWorker* m_pSock;
  Sender m_sender;
  std::function<void()> m_changed;
  MachineNameLookup m_machineName;
  std::vector<std::unique_ptr<CLIENTMSG>> m_list;
};
