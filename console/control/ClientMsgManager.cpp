#include "console/control/ClientMsgManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr std::int32_t kFamily = 0x120000;

std::string FieldText(const char* field, std::size_t size) {
  std::string gbk(field, strnlen(field, size));
  for (char& c : gbk)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return GbkToUtf8(gbk);
}

}  // namespace

CClientMsgManager::CClientMsgManager(CSockWorker* pSock) : m_pSock(pSock) {}
CClientMsgManager::~CClientMsgManager() = default;

void CClientMsgManager::ClearAll() {
  m_list.clear();
}

int CClientMsgManager::OnServerNotify(const NETNOTIFY* pNotify) {
  if (!pNotify || (pNotify->code & ~0xFFF) != kFamily)
    return TRUE;
  if (pNotify->length != sizeof(CLIENTMSG) || !pNotify->data)
    return TRUE;
  CLIENTMSG msg{};
  std::memcpy(&msg, pNotify->data, sizeof msg);
  if (AddIncoming(msg) && m_changed)
    m_changed();
  return TRUE;
}

BOOL CClientMsgManager::AddIncoming(const CLIENTMSG& in) {
  if (FindMessage(in.messageId))
    return FALSE;
  auto msg = std::make_unique<CLIENTMSG>(in);
  // Texts from outside end inside their fields, at a character boundary.
  msg->userName[sizeof msg->userName - 1] = '\0';
  msg->text[sizeof msg->text - 1] = '\0';
  msg->userName[GbkCutLength(std::string_view(msg->userName), sizeof msg->userName - 1)] = '\0';
  msg->text[GbkCutLength(std::string_view(msg->text), kMessageTextMax)] = '\0';
  msg->readFlag = 0;
  m_list.push_back(std::move(msg));
  return TRUE;
}

CLIENTMSG* CClientMsgManager::FindMessage(std::int32_t id) {
  for (auto& m : m_list)
    if (m->messageId == id)
      return m.get();
  return nullptr;
}

void CClientMsgManager::MarkRead(std::int32_t id) {
  if (CLIENTMSG* m = FindMessage(id))
    m->readFlag = 1;
}

void CClientMsgManager::DeleteMessages(const std::vector<std::int32_t>& ids) {
  m_list.erase(std::remove_if(m_list.begin(), m_list.end(),
                              [&](const std::unique_ptr<CLIENTMSG>& m) {
                                return std::find(ids.begin(), ids.end(), m->messageId) != ids.end();
                              }),
               m_list.end());
}

CLIENTMSG CClientMsgManager::BuildReply(const CLIENTMSG& original, const std::string& admin, const std::string& text) {
  CLIENTMSG r = original;
  CopyToGbkField(r.userName, admin);
  CopyToGbkField(r.text, sizeof r.text, CutToGbkLength(text, kMessageTextMax));
  return r;
}

CLIENTMSG CClientMsgManager::BuildOutgoing(std::int32_t machineId, const std::string& admin, const std::string& text) {
  CLIENTMSG m{};
  m.machineId = machineId;
  CopyToGbkField(m.userName, admin);
  CopyToGbkField(m.text, sizeof m.text, CutToGbkLength(text, kMessageTextMax));
  return m;
}

BOOL CClientMsgManager::SendNoWait(DWORD code, const void* data, DWORD length) {
  if (m_sender) {
    const BYTE* b = static_cast<const BYTE*>(data);
    return m_sender(code, std::vector<BYTE>(b, b + length));
  }
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 0, 2000, TRUE);
}

int CClientMsgManager::SendReply(const CLIENTMSG& msg) {
  return SendNoWait(REQ_CLIENT_MESSAGE, &msg, sizeof msg) ? 0 : static_cast<int>(KELERR_NO_REPLY);
}

int CClientMsgManager::SendToMachines(const std::vector<std::int32_t>& machines, const std::string& admin,
                                      const std::string& text) {
  int sent = 0;
  for (std::int32_t id : machines)
    if (SendReply(BuildOutgoing(id, admin, text)) == 0)
      ++sent;
  return sent;
}

std::string CClientMsgManager::MachineName(std::int32_t machineId) const {
  return m_machineName ? m_machineName(machineId) : std::string();
}

std::string CClientMsgManager::TimeText(std::int32_t t) {
  const std::time_t tt = t;
  std::tm tm{};
  char out[32] = "";
  if (localtime_r(&tt, &tm))
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &tm);
  return out;
}

std::vector<ListRow> CClientMsgManager::InboxRows() const {
  std::vector<ListRow> rows;
  for (const auto& m : m_list) {
    ListRow r;
    r.cells = {FieldText(m->userName, sizeof m->userName), MachineName(m->machineId), TimeText(m->time),
               FieldText(m->text, sizeof m->text)};
    r.image = 24 + (m->readFlag ? 1 : 0);
    r.data = static_cast<DWORD>(m->messageId);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string CClientMsgManager::OpenHeader(const CLIENTMSG& msg) const {
  return "来自<" + MachineName(msg.machineId) + ">机器上的用户  " + FieldText(msg.userName, sizeof msg.userName) +
         "  的消息:";
}

std::string CClientMsgManager::ReplyHeader(const CLIENTMSG& msg) const {
  return "来自<" + MachineName(msg.machineId) + ">机器上的用户  " + FieldText(msg.userName, sizeof msg.userName) +
         "  在消息中写到:";
}
