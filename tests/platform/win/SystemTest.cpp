/*
 * Checks the sandbox's limits on network and clock, the time conversions, and the file, path and
 * name functions of the platform layer. The sandbox tests catch diagnostics through a sink that
 * stores the last message in a global, then look in it for the reason of a refusal. Sink, clock
 * override and program directory are shared by the process, so each test that sets one clears it
 * again. File tests work in temporary folders.
 */
#include "platform/win/Diagnostics.h"
#include "platform/win/Files.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace {
std::string g_lastDiagnostic;
void CaptureDiagnostic(const char*, int, const char* msg) {
  g_lastDiagnostic = msg;
}

// The port is turned into network byte order here; inet_pton already writes the address that way.
// Port 0 lets the system pick a free one at bind.
sockaddr_in Ipv4(const char* host, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host, &a.sin_addr);
  return a;
}
}  // namespace

TEST(Sandbox, RefusesOutsideLoopbackAllowsLoopback) {
  // Ends the test at once when the sandbox is off, because the calls below would then reach the
  // real network.
  ASSERT_TRUE(RookSandboxActive()) << "tests must run with ROOK_SANDBOX=1";
  SetDiagnosticSink(CaptureDiagnostic);

  struct Case {
    const char* host;
    // The whole 127.x.x.x range counts as loopback, not just 127.0.0.1. Private addresses are
    // refused like public ones.
    bool allowed;
  } cases[] = {{"127.0.0.1", true}, {"127.45.6.7", true}, {"192.168.0.1", false},
               {"10.0.0.1", false}, {"8.8.8.8", false},   {"255.255.255.255", false}};
  for (const Case& c : cases) {
    sockaddr_in a = Ipv4(c.host, 10403);
    EXPECT_EQ(RookSandboxAllows(reinterpret_cast<sockaddr*>(&a), sizeof(a)) != FALSE, c.allowed) << c.host;
  }

  // TCP to the console's default server: refused before anything is sent.
  sockaddr_in server = Ipv4("192.168.0.1", 10403);
  // Asserted before the connect, so a wrong answer stops the test before it can contact that
  // address.
  ASSERT_FALSE(RookSandboxAllows(reinterpret_cast<sockaddr*>(&server), sizeof(server)));
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  // Emptied so that a message found below must come from the connect and not from the checks
  // above.
  g_lastDiagnostic.clear();
  EXPECT_EQ(RookConnect(s, reinterpret_cast<sockaddr*>(&server), sizeof(server)), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEACCES);
  EXPECT_NE(g_lastDiagnostic.find("192.168.0.1:10403"), std::string::npos) << g_lastDiagnostic;
  closesocket(s);

  // UDP broadcast: refused too.
  sockaddr_in bcast = Ipv4("255.255.255.255", 137);
  ASSERT_FALSE(RookSandboxAllows(reinterpret_cast<sockaddr*>(&bcast), sizeof(bcast)));
  SOCKET u = socket(AF_INET, SOCK_DGRAM, 0);
  EXPECT_EQ(RookSendTo(u, "x", 1, 0, reinterpret_cast<sockaddr*>(&bcast), sizeof(bcast)), SOCKET_ERROR);

  // Loopback works: a datagram to our own port arrives.
  sockaddr_in self = Ipv4("127.0.0.1", 0);
  ASSERT_EQ(bind(u, reinterpret_cast<sockaddr*>(&self), sizeof(self)), 0);
  socklen_t len = sizeof(self);
  // Reads back the port the system chose, which makes the socket's own address a usable target.
  getsockname(u, reinterpret_cast<sockaddr*>(&self), &len);
  EXPECT_EQ(RookSendTo(u, "x", 1, 0, reinterpret_cast<sockaddr*>(&self), sizeof(self)), 1);
  char c = 0;
  EXPECT_EQ(recv(u, &c, 1, 0), 1);
  closesocket(u);

  // And TCP to a loopback listener connects.
  SOCKET l = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in la = Ipv4("127.0.0.1", 0);
  ASSERT_EQ(bind(l, reinterpret_cast<sockaddr*>(&la), sizeof(la)), 0);
  // No accept is needed: the system completes the connection while it waits in the backlog.
  listen(l, 1);
  // getsockname takes the capacity in len and overwrites it, so it is set again.
  len = sizeof(la);
  getsockname(l, reinterpret_cast<sockaddr*>(&la), &len);
  SOCKET t = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(RookConnect(t, reinterpret_cast<sockaddr*>(&la), sizeof(la)), 0);
  closesocket(t);
  closesocket(l);
  SetDiagnosticSink(nullptr);
}

TEST(Clock, SetLocalTimeNeverChangesTheClockInTheSandbox) {
  ASSERT_TRUE(RookSandboxActive()) << "tests must run with ROOK_SANDBOX=1";
  SetDiagnosticSink(CaptureDiagnostic);
  // The weekday stands between month and day: this is 1 January 2001, a Monday, at 00:00.
  SYSTEMTIME st{2001, 1, 1, 1, 0, 0, 0, 0};
  std::time_t before = std::time(nullptr);
  EXPECT_FALSE(SetLocalTime(&st));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_NE(g_lastDiagnostic.find("ROOK_SANDBOX"), std::string::npos);
  // A clock really set to 2001 would be off by years; 5 seconds leave room for a slow run.
  EXPECT_LT(std::abs(std::time(nullptr) - before), 5);
  SetDiagnosticSink(nullptr);
}

TEST(Clock, OverrideDrivesLocalTime) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 11 is December.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 31;
  tm.tm_hour = 23;
  tm.tm_min = 59;
  tm.tm_sec = 58;
  // Lets mktime work out whether summer time applies.
  tm.tm_isdst = -1;
  // mktime takes the fields as local time, so GetLocalTime must give the same ones back in
  // whatever zone the test runs.
  auto at = std::chrono::system_clock::from_time_t(mktime(&tm)) + std::chrono::milliseconds(250);
  SetClockOverride([at] { return at; });
  SYSTEMTIME st;
  GetLocalTime(&st);
  SetClockOverride(nullptr);
  EXPECT_EQ(st.wYear, 2026);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 31);
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(st.wHour, 23);
  EXPECT_EQ(st.wSecond, 58);
  EXPECT_EQ(st.wMilliseconds, 250);

  std::time_t t = 0;
  EXPECT_TRUE(SystemTimeToTime(st, &t));
  SYSTEMTIME feb30{2026, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToTime(feb30, &t));
  FILETIME ft = UnixTimeToFileTime(0);
  // File times count steps of 100 ns from 1601. The Unix epoch lies 11644473600 seconds later, and
  // 10 million steps a second give this number.
  EXPECT_EQ((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 116444736000000000ULL);
  EXPECT_EQ(FileTimeToUnixTime(UnixTimeToFileTime(1700000000)), 1700000000);
}

TEST(Files, DirectoriesPathsAndFind) {
  TempDir tmp;
  std::string deep = tmp.path() + "a\\b\\c";  // the Windows separator maps to '/'
  // Creates one level only, so it fails while a\b is missing; CreateDirectoryWithParents fills in
  // the rest.
  EXPECT_FALSE(CreateDirectoryA(deep.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(CreateDirectoryWithParents(deep));
  EXPECT_TRUE(PathIsDirectory(tmp.path() + "a/b/c"));
  EXPECT_TRUE(CreateDirectoryWithParents(deep)) << "an existing folder is fine";
  EXPECT_FALSE(CreateDirectoryA(deep.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetFileAttributesA(deep.c_str()), FILE_ATTRIBUTE_DIRECTORY);

  WriteFileBytes(tmp.file("a/one.TXT"), "12345");
  WriteFileBytes(tmp.file("a/two.txt"), "1");
  WriteFileBytes(tmp.file("a/three.dat"), "1");
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((tmp.path() + "a\\*.txt").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // FindFirstFileA has already delivered a match, so counting starts at 1. The pattern takes
  // one.TXT and two.txt and leaves out three.dat.
  int found = 1;
  while (FindNextFileA(h, &fd))
    ++found;
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(found, 2) << "names match without regard to case";
  EXPECT_EQ(FindFirstFileA((tmp.path() + "a/*.none").c_str(), &fd), INVALID_HANDLE_VALUE);

  ASSERT_TRUE(GetFindData(tmp.file("a/one.TXT"), &fd));
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  EXPECT_STREQ(fd.cFileName, "one.TXT");

  EXPECT_FALSE(MoveFileA(tmp.file("a/two.txt").c_str(), tmp.file("a/one.TXT").c_str())) << "no silent replace";
  EXPECT_TRUE(MoveFileExA(tmp.file("a/two.txt").c_str(), tmp.file("a/one.TXT").c_str(), MOVEFILE_REPLACE_EXISTING));
  // The 5 bytes written earlier are gone: the file now holds the single byte of two.txt.
  EXPECT_EQ(ReadFileBytes(tmp.file("a/one.TXT")), "1");
  // The final TRUE forbids overwriting, so the copy fails on an existing target.
  EXPECT_FALSE(CopyFileA(tmp.file("a/three.dat").c_str(), tmp.file("a/one.TXT").c_str(), TRUE));
  EXPECT_TRUE(CopyFileA(tmp.file("a/three.dat").c_str(), tmp.file("a/copy.dat").c_str(), TRUE));
  EXPECT_TRUE(DeleteFileA(tmp.file("a/copy.dat").c_str()));
  EXPECT_FALSE(PathFileExists(tmp.file("a/copy.dat")));
}

TEST(Files, ProgramDirectoryAndComputerName) {
  TempDir tmp;
  SetProgramDirectory(tmp.path() + "prog");
  EXPECT_EQ(GetProgramDirectory(), tmp.path() + "prog/");
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(std::string(buf, n).rfind(tmp.path() + "prog/", 0), 0u);
  EXPECT_EQ(GetModuleFileNameA(nullptr, buf, 4), 4u) << "cut names report the buffer size";
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  SetProgramDirectory("");

  char name[MAX_COMPUTERNAME_LENGTH + 1];
  // Goes in as the capacity including the terminator and comes out as the length without it.
  DWORD size = sizeof(name);
  ASSERT_TRUE(GetComputerNameA(name, &size));
  EXPECT_EQ(std::string(name).size(), size);
  EXPECT_LE(size, MAX_COMPUTERNAME_LENGTH);
  for (char c : std::string(name))
    EXPECT_FALSE(c >= 'a' && c <= 'z');
  DWORD small = 1;
  EXPECT_FALSE(GetComputerNameA(name, &small));
  // On failure the size does include the terminator, so it can be used directly for a new buffer:
  // a name of 5 letters asks for 6.
  EXPECT_EQ(small, size + 1);
}
