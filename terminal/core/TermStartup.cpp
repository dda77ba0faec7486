#include "terminal/core/TermStartup.h"

TermStartupOutcome RunTermStartup(CCardOp& op, const WrenSettings& settings, const std::string& iniFile,
                                  const std::string& computerName,
                                  const std::function<bool(std::string& address)>& askAddress) {
  TermStartupOutcome out;
  std::string address = settings.serverIp;
  while (!op.ConnectServer(address, settings.serverPort)) {
    std::string edited = address;
    if (!askAddress || !askAddress(edited))
      return out;
    if (settings.allowIpEdit)
      address = edited;
  }
  if (settings.allowIpEdit || address == settings.serverIp)
    WriteServerIp(iniFile, address);
  std::string text;
  if (op.CheckVersion(&text) != 0) {
    out.result = TermStartupResult::VersionMismatch;
    out.caption = "版本不匹配";
    out.message = text.empty() ? "无法和服务器进行通信！" : text;
    return out;
  }
  if (!op.Register(computerName)) {
    out.result = TermStartupResult::NotRegistered;
    out.message = "该刷卡端未被创建";
    return out;
  }
  out.result = TermStartupResult::Ready;
  return out;
}
