// The lookup against real NetBIOS tools on loopback: tshark decodes the captured
// query, nmbd answers it. Both need root (capture, port 137); without the tool or
// the privilege the test is skipped with the reason.

#include "pellcomm/PellComm.h"
#include "platform/win/Files.h"
#include "tests/pellcomm/ChildProcess.h"
#include "tests/pellcomm/NbtResponder.h"
#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 0xF]);
  }
  return out;
}

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, sep))
    out.push_back(field);
  return out;
}

struct PortReset {
  ~PortReset() { NBT_SetQueryPort(0); }
};

}  // namespace

TEST(NbtWithTshark, CapturedQueryDecodesAsNodeStatusRequest) {
  const std::string tshark = FindProgram("tshark");
  if (tshark.empty())
    GTEST_SKIP() << "tshark is not installed";
  NbtResponderPool pool;
  ASSERT_TRUE(pool.Start({"127.0.14.1"})) << pool.error();
  NbtResponderBehaviour b;
  b.names = {{"TSHARKPC", 0x00, false}};
  pool.SetBehaviour("127.0.14.1", b);
  const std::string port = std::to_string(pool.port());
  PortReset reset;
  NBT_SetQueryPort(pool.port());

  TempDir dir;
  const std::string pcap = dir.file("query.pcap");
  ChildProcess capture;
  ASSERT_TRUE(capture.Start({tshark, "-i", "lo", "-f", "udp and dst host 127.0.14.1 and dst port " + port, "-c", "1",
                             "-a", "duration:30", "-w", pcap}));
  // "Capturing on" comes before the permission check; this line only once the
  // capture really runs.
  if (!capture.WaitForOutput("Capture started", 15s)) {
    capture.Terminate();
    GTEST_SKIP() << "tshark cannot capture on loopback here: " << capture.Output();
  }

  // The capture runs; the query goes out (and is answered) until it is seen.
  bool captured = false;
  for (int attempt = 0; attempt < 3 && !captured; ++attempt) {
    DWORD ip = 0;
    char mac[13];
    EXPECT_TRUE(NBT_GetMachineInfo("127.0.14.1", &ip, nullptr, mac));
    captured = capture.Wait(3s);
  }
  ASSERT_TRUE(captured) << "tshark saw no query: " << capture.Output();

  std::string decoded;
  const int rc = RunProgram({tshark,
                             "-r",
                             pcap,
                             "-d",
                             "udp.port==" + port + ",nbns",
                             "-T",
                             "fields",
                             "-E",
                             "separator=|",
                             "-e",
                             "nbns.flags",
                             "-e",
                             "nbns.flags.response",
                             "-e",
                             "nbns.flags.opcode",
                             "-e",
                             "nbns.flags.broadcast",
                             "-e",
                             "nbns.count.queries",
                             "-e",
                             "nbns.count.answers",
                             "-e",
                             "nbns.count.auth_rr",
                             "-e",
                             "nbns.count.add_rr",
                             "-e",
                             "nbns.name",
                             "-e",
                             "nbns.type",
                             "-e",
                             "nbns.class",
                             "-e",
                             "udp.payload"},
                            &decoded, 60s);
  ASSERT_EQ(rc, 0) << decoded;
  std::string line;
  for (const std::string& l : Split(decoded, '\n'))
    if (l.find('|') != std::string::npos)
      line = l;
  std::vector<std::string> f = Split(line, '|');
  ASSERT_EQ(f.size(), 12u) << decoded;
  EXPECT_EQ(f[0], "0x0010");
  EXPECT_EQ(f[1], "0");  // a query
  EXPECT_EQ(f[2], "0");  // name query opcode
  EXPECT_EQ(f[3], "1");  // broadcast bit
  EXPECT_EQ(f[4], "1");
  EXPECT_EQ(f[5], "0");
  EXPECT_EQ(f[6], "0");
  EXPECT_EQ(f[7], "0");
  std::string wildcard = "*";
  for (int i = 0; i < 15; ++i)
    wildcard += "<00>";
  EXPECT_EQ(f[8], wildcard);
  EXPECT_EQ(f[9], "33");  // NBSTAT
  EXPECT_EQ(f[10], "1");  // IN
  // Byte for byte what the responder received.
  EXPECT_EQ(f[11].size(), 100u);
  EXPECT_EQ(f[11], Hex(pool.LastQuery("127.0.14.1")));
}

TEST(NbtWithNmbd, AnswersOnLoopback) {
  const std::string nmbd = FindProgram("nmbd");
  if (nmbd.empty())
    GTEST_SKIP() << "nmbd (Samba) is not installed";
  TempDir dir;
  for (const char* sub : {"lock", "state", "cache", "pid", "private", "ncalrpc"})
    ASSERT_TRUE(CreateDirectoryWithParents(dir.file(sub)));
  std::string conf =
      "[global]\n"
      "  netbios name = ROOKNMBD\n"
      "  workgroup = ROOKLAB\n"
      "  interfaces = 127.0.0.1/8\n"
      "  bind interfaces only = yes\n"
      "  server role = standalone server\n"
      "  disable netbios = no\n"
      "  wins support = no\n"
      "  local master = no\n"
      "  domain master = no\n"
      "  preferred master = no\n";
  for (const char* key :
       {"lock directory", "state directory", "cache directory", "pid directory", "private dir", "ncalrpc dir"}) {
    std::string sub = key;
    sub = sub.substr(0, sub.find(' '));
    conf += std::string("  ") + key + " = " + dir.file(sub) + "\n";
  }
  conf += "  log file = " + dir.file("nmbd.log") + "\n";
  WriteFileBytes(dir.file("smb.conf"), conf);

  ChildProcess daemon;
  ASSERT_TRUE(
      daemon.Start({nmbd, "-F", "--no-process-group", "--debug-stdout", "-d", "2", "-s", dir.file("smb.conf")}));
  // nmbd leaves loopback interfaces out of its subnets: configured for 127.0.0.1
  // only it waits for another interface and never answers.
  if (daemon.WaitForOutput("non-loopback interfaces available", 4s)) {
    daemon.Terminate();
    GTEST_SKIP() << "nmbd does not answer on a loopback-only configuration (it reports: No local IPv4 "
                    "non-loopback interfaces available, waiting for interface)";
  }
  if (!daemon.Running())
    GTEST_SKIP() << "nmbd did not start (port 137 needs root): " << daemon.Output();

  PortReset reset;
  NBT_SetQueryPort(0);
  BOOL answered = FALSE;
  DWORD ip = 0;
  char name[16] = {};
  char mac[13] = {};
  for (int attempt = 0; attempt < 5 && !answered && daemon.Running(); ++attempt)
    answered = NBT_GetMachineInfo("127.0.0.1", &ip, name, mac);
  daemon.Terminate();
  ASSERT_TRUE(answered) << daemon.Output();
  EXPECT_STREQ(name, "ROOKNMBD");
  EXPECT_EQ(std::string(mac).size(), 12u);
}
