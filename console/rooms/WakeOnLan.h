#pragma once
// CWakeOnLan: the magic packet that powers a client PC on. 6 bytes 0xFF, then
// the 6-byte card address 16 times (102 bytes), sent over UDP twice to the
// machine's own address and twice to the broadcast address. Port 0, where the
// packet went first, cannot be sent to, so the port is a setting (9 unless set);
// the broadcast address is a setting too, so that tests point it at loopback.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

class CWakeOnLan {
 public:
  static constexpr int kPacketSize = 102;
  static constexpr int kDefaultPort = 9;

  // FALSE (nothing built) unless the text is 12 hexadecimal digits, either case.
  static BOOL BuildPacket(const std::string& mac, BYTE packet[kPacketSize]);

  // The broadcast address (dotted) and the UDP port; a port outside 1..65535
  // falls back to 9.
  void SetTarget(const std::string& broadcast, int port);
  const std::string& GetBroadcast() const { return m_broadcast; }
  int GetPort() const { return m_port; }

  // 1 when the last of the four sends went out; 0 for a bad card address (then
  // nothing is sent) or a failed socket.
  int Wake(const std::string& mac, std::uint32_t ipHostOrder);

 private:
  std::string m_broadcast = "255.255.255.255";
  int m_port = kDefaultPort;
};
