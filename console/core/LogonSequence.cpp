#include "console/core/LogonSequence.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "console/core/AdminRecords.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int ParseServerPort(const std::string& text) {
  int port = 0;
  if (std::sscanf(text.c_str(), "%d", &port) != 1 || port < 1 || port > 65535)
    return kDefaultServerPort;
  return port;
}

std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return std::string();
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

BOOL IsValidAdminName(const std::string& name) {
  if (name.empty() || GbkLength(name) > 15)
    return FALSE;
  return name.find_first_of("%*\"\\/'") == std::string::npos;
}

int ExchangeVersionBlocks(CSockWorker& sock, VERSIONBLOCK& local, VERSIONBLOCK* serverOut, std::string* mismatchText,
                          DWORD timeoutMs) {
  if (!sock.SendRequest(REQ_EXCHANGE_VERSION, &local, sizeof(local), 0, 1, 1, timeoutMs, FALSE))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = sock.GetReply();
  const int status = reply.code;
  // Only a whole block is kept; a short one leaves zeros where it ends.
  VERSIONBLOCK server{};
  if (reply.data)
    std::memcpy(&server, reply.data, std::min<std::size_t>(reply.length, sizeof(server)));
  if (serverOut)
    *serverOut = server;
  const bool whole = reply.length == sizeof(VERSIONBLOCK);
  sock.ReleaseReply();
  if (status != 0 || !whole) {
    if (mismatchText) {
      char text[256];
      std::snprintf(text, sizeof(text), "%s:%d.%d\n\r无法和服务器进行通信,版本不匹配！", "服务器版本号", server.major,
                    server.minor);
      *mismatchText = text;
    }
    return -1;
  }
  const std::int32_t buildDate = local.buildDate;
  local = server;
  local.buildDate = buildDate;
  return 0;
}

LogonResult RunLogonSequence(const LogonSteps& steps, CAdmin& admin, const std::string& rawName,
                             const std::string& password, const std::string& rawServer, int port) {
  const std::string name = TrimBlanks(rawName);
  if (!IsValidAdminName(name))
    return LogonResult::BadName;
  const std::string server = TrimBlanks(rawServer);
  if (steps.showWait) {
    char wait[160];
    std::snprintf(wait, sizeof(wait), " 正在连接服务器[%s]，请稍候......", server.c_str());
    steps.showWait(wait);
  }
  const BOOL connected = steps.connect ? steps.connect(server, port) : FALSE;
  if (steps.hideWait)
    steps.hideWait();
  if (!connected)
    return LogonResult::NoConnection;
  if (steps.exchangeVersion && steps.exchangeVersion() != 0)
    return LogonResult::VersionMismatch;
  const int result = admin.Logon(name, password);
  if (result == 0)
    return LogonResult::Done;
  return result == static_cast<int>(KELERR_NO_REPLY) ? LogonResult::NoReply : LogonResult::Refused;
}
