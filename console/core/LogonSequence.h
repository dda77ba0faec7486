#pragma once
// The administrator's logon as one routine below the UI: connect the request
// channel to the server, exchange the version blocks, then log on with the name
// and the password's digest. The logon dialog runs it and shows what it
// reports; tests run it against the simulator without a window.

#include "COMMON/records/VersionBlock.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

class CSockWorker;
class CAdmin;

// The server port of section SERVER, key PORT: a decimal number; a text that
// does not parse or a number outside 1 to 65535 gives 10403. The logon and the
// reconnect read it the same way.
inline constexpr int kDefaultServerPort = 10403;
int ParseServerPort(const std::string& text);

// Blanks (space, tab, line breaks) cut at both ends.
std::string TrimBlanks(const std::string& text);
// 1 to 15 GBK bytes, none of % * " \ / '.
BOOL IsValidAdminName(const std::string& name);

// Request 0x2B0008 with the console's block. 0 when the server's block matches
// (the console's block then becomes the server's, its build date kept); -1 on
// a mismatch (*mismatchText says so); 0x1000001 without reply. *server gets the
// server's block (zeros where a short one ends).
int ExchangeVersionBlocks(CSockWorker& sock, VERSIONBLOCK& local, VERSIONBLOCK* server, std::string* mismatchText,
                          DWORD timeoutMs = 60000);

enum class LogonResult {
  Done,
  BadName,          // the name is empty, too long or holds a refused character
  NoConnection,     // the channel could not connect
  VersionMismatch,  // the server's version block does not match (or no reply)
  Refused,          // the server refused the name or password
  NoReply,          // the logon request got no reply
};

struct LogonSteps {
  // Connects the channel; FALSE when it could not.
  std::function<BOOL(const std::string& server, int port)> connect;
  // 0 when the versions match (ExchangeVersionBlocks' codes).
  std::function<int()> exchangeVersion;
  // Before the connect and after it (the wait window).
  std::function<void(const std::string& text)> showWait;
  std::function<void()> hideWait;
};

// Runs the steps and then CAdmin::Logon; stops at the first that fails.
LogonResult RunLogonSequence(const LogonSteps& steps, CAdmin& admin, const std::string& name,
                             const std::string& password, const std::string& server, int port);
