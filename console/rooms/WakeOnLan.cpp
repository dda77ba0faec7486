#include "console/rooms/WakeOnLan.h"

#include "COMMON/trace/Trace.h"
#include "platform/win/Sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

BOOL CWakeOnLan::BuildPacket(const std::string& mac, BYTE packet[kPacketSize]) {
  if (mac.size() != 12)
    return FALSE;
  BYTE address[6];
  for (int i = 0; i < 6; ++i) {
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const int c = std::tolower(static_cast<unsigned char>(mac[2 * i + k]));
      if (c >= '0' && c <= '9')
        value = value * 16 + (c - '0');
      else if (c >= 'a' && c <= 'f')
        value = value * 16 + (c - 'a' + 10);
      else
        return FALSE;
    }
    address[i] = static_cast<BYTE>(value);
  }
  std::memset(packet, 0xFF, 6);
  for (int r = 0; r < 16; ++r)
    std::memcpy(packet + 6 + 6 * r, address, 6);
  return TRUE;
}

void CWakeOnLan::SetTarget(const std::string& broadcast, int port) {
  in_addr probe{};
  m_broadcast = inet_pton(AF_INET, broadcast.c_str(), &probe) == 1 ? broadcast : "255.255.255.255";
  m_port = port > 0 && port <= 65535 ? port : kDefaultPort;
}

int CWakeOnLan::Wake(const std::string& mac, std::uint32_t ipHostOrder) {
  BYTE packet[kPacketSize];
  if (!BuildPacket(mac, packet)) {
    TRACE("card address \"%s\" is no 12-digit hexadecimal text: no wake-up packet", mac.c_str());
    return 0;
  }
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0)
    return 0;
  const int on = 1;
  if (setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    close(s);
    return 0;
  }
  sockaddr_in own{};
  own.sin_family = AF_INET;
  own.sin_port = htons(static_cast<uint16_t>(m_port));
  own.sin_addr.s_addr = htonl(ipHostOrder);
  sockaddr_in all = own;
  inet_pton(AF_INET, m_broadcast.c_str(), &all.sin_addr);
  bool last = false;
  for (const sockaddr_in* to : {&own, &own, &all, &all}) {
    if (to == &own && ipHostOrder == 0) {
      last = false;
      continue;
    }
    last = RookSendTo(s, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(to), sizeof *to) ==
           static_cast<ssize_t>(sizeof packet);
  }
  close(s);
  return last ? 1 : 0;
}
