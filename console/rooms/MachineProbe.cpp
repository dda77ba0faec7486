#include "console/rooms/MachineProbe.h"

#include "pellcomm/PellComm.h"
#include "platform/win/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

BOOL ProbeCheckPort(std::uint32_t ipHostOrder, int port, int timeoutMs) {
  if (ipHostOrder == 0 || port <= 0 || port > 65535)
    return FALSE;
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0)
    return FALSE;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(ipHostOrder);
  BOOL answered = FALSE;
  const int r = RookConnect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (r == 0) {
    answered = TRUE;
  } else if (errno == EINPROGRESS) {
    pollfd p{s, POLLOUT, 0};
    if (poll(&p, 1, timeoutMs) > 0) {
      int error = 0;
      socklen_t len = sizeof error;
      answered = getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
    }
  }
  close(s);
  return answered;
}

BOOL LookupMachineInfo(const std::string& dottedIp, DWORD* ip, char* name, char* mac) {
  return NBT_GetMachineInfo(dottedIp.c_str(), ip, name, mac);
}
