// The wake-up packet and the check-port probe, on loopback.
#include "console/rooms/MachineProbe.h"
#include "console/rooms/WakeOnLan.h"

#include "tests/pellcomm/ChildProcess.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(WakeOnLan, GoldenPacket) {
  BYTE packet[CWakeOnLan::kPacketSize];
  ASSERT_TRUE(CWakeOnLan::BuildPacket("00E04Cab12Fe", packet));
  const BYTE mac[6] = {0x00, 0xE0, 0x4C, 0xAB, 0x12, 0xFE};
  std::vector<BYTE> expected(6, 0xFF);
  for (int i = 0; i < 16; ++i)
    expected.insert(expected.end(), mac, mac + 6);
  EXPECT_EQ(std::vector<BYTE>(packet, packet + sizeof packet), expected);
}

TEST(WakeOnLan, BadCardAddressesBuildNothing) {
  BYTE packet[CWakeOnLan::kPacketSize];
  for (const char* mac : {"", "00E04CAB12F", "00E04CAB12FEE", "00E04CAB12FG", "00-E0-4C-AB-12", " 0E04CAB12FE"})
    EXPECT_FALSE(CWakeOnLan::BuildPacket(mac, packet)) << '"' << mac << '"';
}

TEST(WakeOnLan, PortZeroIsNeverUsed) {
  CWakeOnLan wol;
  wol.SetTarget("not an address", 0);
  EXPECT_EQ(wol.GetPort(), 9);
  EXPECT_EQ(wol.GetBroadcast(), "255.255.255.255");
  wol.SetTarget("127.0.0.1", 70000);
  EXPECT_EQ(wol.GetPort(), 9);
}

TEST(WakeOnLan, FourPacketsReachALoopbackListener) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t len = sizeof at;
  getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
  CWakeOnLan wol;
  wol.SetTarget("127.0.0.1", ntohs(at.sin_port));
  EXPECT_EQ(wol.Wake("001122aabbcc", 0x7F000001), 1);
  BYTE expected[CWakeOnLan::kPacketSize];
  CWakeOnLan::BuildPacket("001122AABBCC", expected);
  for (int i = 0; i < 4; ++i) {
    pollfd p{s, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1) << "packet " << i;
    BYTE got[200];
    ASSERT_EQ(recv(s, got, sizeof got, 0), CWakeOnLan::kPacketSize);
    EXPECT_EQ(std::vector<BYTE>(got, got + CWakeOnLan::kPacketSize),
              std::vector<BYTE>(expected, expected + CWakeOnLan::kPacketSize));
  }
  EXPECT_EQ(wol.Wake("00112233445g", 0x7F000001), 0);
  pollfd p{s, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 200), 0);  // a bad address sends nothing
  close(s);
}

// One received datagram as a pcap file (Ethernet, IPv4, UDP), as a capture on
// the loopback interface would hold it.
void WritePcap(const std::string& path, const BYTE* payload, std::size_t size, int port) {
  std::vector<BYTE> frame(14, 0);
  frame[12] = 0x08;  // IPv4
  BYTE ip[20] = {0x45, 0, 0, 0, 0, 0, 0x40, 0, 64, 17, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1};
  const std::uint16_t total = static_cast<std::uint16_t>(20 + 8 + size);
  ip[2] = static_cast<BYTE>(total >> 8);
  ip[3] = static_cast<BYTE>(total);
  frame.insert(frame.end(), ip, ip + 20);
  const std::uint16_t udpLength = static_cast<std::uint16_t>(8 + size);
  const BYTE udp[8] = {0x9C,
                       0x40,
                       static_cast<BYTE>(port >> 8),
                       static_cast<BYTE>(port),
                       static_cast<BYTE>(udpLength >> 8),
                       static_cast<BYTE>(udpLength),
                       0,
                       0};
  frame.insert(frame.end(), udp, udp + 8);
  frame.insert(frame.end(), payload, payload + size);
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t header[6] = {0xA1B2C3D4, 0x00040002, 0, 0, 65535, 1};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  const std::uint32_t record[4] = {0, 0, static_cast<std::uint32_t>(frame.size()),
                                   static_cast<std::uint32_t>(frame.size())};
  out.write(reinterpret_cast<const char*>(record), sizeof record);
  out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
}

TEST(WakeOnLan, TsharkDecodesTheReceivedPacket) {
  const std::string tshark = FindProgram("tshark");
  if (tshark.empty())
    GTEST_SKIP() << "tshark is not installed";
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t len = sizeof at;
  getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
  const int port = ntohs(at.sin_port);
  CWakeOnLan wol;
  wol.SetTarget("127.0.0.1", port);
  ASSERT_EQ(wol.Wake("00e04c0a0b0c", 0x7F000001), 1);
  BYTE got[200];
  pollfd p{s, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  const ssize_t n = recv(s, got, sizeof got, 0);
  close(s);
  ASSERT_EQ(n, CWakeOnLan::kPacketSize);
  TempDir dir;
  const std::string pcap = dir.path() + "/wol.pcap";
  WritePcap(pcap, got, static_cast<std::size_t>(n), port);
  std::string decoded;
  // The Wake-on-LAN dissector finds the packet by its content on any UDP port.
  const int rc = RunProgram({tshark, "-r", pcap, "-T", "fields", "-e", "wol.sync", "-e", "wol.mac"}, &decoded,
                            std::chrono::seconds(60));
  ASSERT_EQ(rc, 0) << decoded;
  std::string expected = "ffffffffffff\t";
  for (int i = 0; i < 16; ++i)
    expected += std::string(i ? "," : "") + "00:e0:4c:0a:0b:0c";
  // stderr is interleaved (tshark's notes): the decoded line is one of the lines.
  EXPECT_NE(decoded.find(expected + "\n"), std::string::npos) << decoded;
}

TEST(CheckPortProbe, AcceptedRefusedAndNoAddress) {
  const int l = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(l, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(listen(l, 4), 0);
  socklen_t len = sizeof at;
  getsockname(l, reinterpret_cast<sockaddr*>(&at), &len);
  EXPECT_TRUE(ProbeCheckPort(0x7F000001, ntohs(at.sin_port), 1000));
  // A refused connection is no answer.
  EXPECT_FALSE(ProbeCheckPort(0x7F000001, ClosedPort(), 1000));
  EXPECT_FALSE(ProbeCheckPort(0, ntohs(at.sin_port), 1000));
  close(l);
}

}  // namespace
