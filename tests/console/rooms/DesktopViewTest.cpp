// The remote screen view against a real VNC server (Xvnc on a loopback port,
// its root window painted a known colour), and against servers that break the
// handshake or announce an impossible screen.
#include "platform/NoxDesktopView/NoxDesktopView.h"

#include "platform/afx/AfxTest.h"
#include "tests/pellcomm/ChildProcess.h"
#include "tests/support/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A one-connection RFB server that plays a script on the accepted socket.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::function<void(int)> script) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
    listen(m_listener, 1);
    socklen_t len = sizeof at;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &len);
    m_port = ntohs(at.sin_port);
    m_thread = std::thread([this, script] {
      const int c = accept(m_listener, nullptr, nullptr);
      if (c >= 0) {
        script(c);
        close(c);
      }
    });
  }
  ~ScriptedServer() {
    m_thread.join();
    close(m_listener);
  }
  int port() const { return m_port; }

 private:
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

void Read(int s, std::size_t n) {
  std::string buf(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = recv(s, buf.data() + got, n - got, 0);
    if (r <= 0)
      return;
    got += static_cast<std::size_t>(r);
  }
}

// Up to the server's init message with this screen size.
void HandshakeTo(int s, unsigned width, unsigned height) {
  send(s, "RFB 003.008\n", 12, 0);
  Read(s, 12);
  const unsigned char types[] = {1, 1};  // one type: none
  send(s, types, sizeof types, 0);
  Read(s, 1);
  const unsigned char ok[4] = {0, 0, 0, 0};
  send(s, ok, sizeof ok, 0);
  Read(s, 1);  // client init
  unsigned char init[24 + 4] = {static_cast<unsigned char>(width >> 8),
                                static_cast<unsigned char>(width),
                                static_cast<unsigned char>(height >> 8),
                                static_cast<unsigned char>(height),
                                32,
                                24,
                                0,
                                1,
                                0,
                                255,
                                0,
                                255,
                                0,
                                255,
                                16,
                                8,
                                0};
  init[23] = 4;
  std::memcpy(init + 24, "evil", 4);
  send(s, init, sizeof init, 0);
}

TEST(DesktopView, BrokenServersStartNoView) {
  {
    ScriptedServer closes([](int) {});
    EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", closes.port()), 0);
  }
  {
    ScriptedServer midway([](int s) {
      send(s, "RFB 003.008\n", 12, 0);
      Read(s, 12);
    });
    EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", midway.port()), 0);
  }
  {
    ScriptedServer huge([](int s) { HandshakeTo(s, 60000, 60000); });
    EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", huge.port()), 0);
  }
  EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", ClosedPort()), 0);
  EXPECT_EQ(StartDesktopView(nullptr, "10.1.2.3", 5900), 0);  // the sandbox keeps it on loopback
  EXPECT_EQ(NoxDesktopViewCount(), 0);
}

// A server that asks for VNC authentication: its challenge, then the status
// it answers (0 accepted, 1 refused with a reason).
void AuthenticateThen(int s, unsigned status, std::string* response) {
  send(s, "RFB 003.008\n", 12, 0);
  Read(s, 12);
  const unsigned char types[] = {1, 2};  // one type: VNC authentication
  send(s, types, sizeof types, 0);
  Read(s, 1);
  const std::string challenge(16, '\x5A');
  send(s, challenge.data(), challenge.size(), 0);
  response->assign(16, '\0');
  std::size_t got = 0;
  while (got < 16) {
    const ssize_t r = recv(s, response->data() + got, 16 - got, 0);
    if (r <= 0) {
      response->resize(got);
      return;
    }
    got += static_cast<std::size_t>(r);
  }
  const unsigned char result[4] = {0, 0, 0, static_cast<unsigned char>(status)};
  send(s, result, sizeof result, 0);
  if (status != 0) {
    const char reason[] = "\0\0\0\x0Epassword wrong!";
    send(s, reason, sizeof reason - 1, 0);
  }
}

std::vector<std::string> g_asked;
const char* g_answer = nullptr;  // nullptr: the administrator cancels
int Answer(const char* address, char* out, int size) {
  g_asked.emplace_back(address);
  if (!g_answer)
    return 0;
  std::snprintf(out, static_cast<std::size_t>(size), "%s", g_answer);
  return 1;
}

TEST(DesktopView, APasswordIsAskedInADialogNeverOnTheTerminal) {
  NoxDesktopViewSetPasswordAsker(&Answer);
  g_asked.clear();
  {
    // Cancelled: no answer goes to the server, and no view.
    std::string response = "x";
    g_answer = nullptr;
    {
      ScriptedServer server([&response](int s) { AuthenticateThen(s, 1, &response); });
      EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", server.port()), 0);
    }
    EXPECT_TRUE(response.empty());
  }
  EXPECT_EQ(g_asked, std::vector<std::string>{"127.0.0.1"});
  g_asked.clear();
  {
    // Refused by the server: no view.
    std::string response;
    g_answer = "wrong";
    {
      ScriptedServer server([&response](int s) { AuthenticateThen(s, 1, &response); });
      EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", server.port()), 0);
    }
    EXPECT_EQ(response.size(), 16u);
  }
  {
    // Accepted: the handshake goes on to the screen.
    g_answer = "secret";
    ScriptedServer server([](int s) {
      std::string response;
      AuthenticateThen(s, 0, &response);
      Read(s, 1);  // client init
      unsigned char init[24] = {0, 64, 0, 48, 32, 24, 0, 1, 0, 255, 0, 255, 0, 255, 16, 8, 0};
      send(s, init, sizeof init, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    EXPECT_EQ(StartDesktopView(nullptr, "127.0.0.1", server.port()), 1);
  }
  EXPECT_EQ(g_asked, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
  NoxDesktopViewCloseAll();
  AfxTestProcessEvents();
  NoxDesktopViewSetPasswordAsker(nullptr);
}

TEST(DesktopView, AnUpdateOutsideTheScreenEndsTheView) {
  ScriptedServer server([](int s) {
    HandshakeTo(s, 64, 48);
    // A raw rectangle far outside the 64 x 48 screen.
    const unsigned char update[] = {0, 0, 0, 1, 0x7F, 0, 0x7F, 0, 0, 16, 0, 16, 0, 0, 0, 0};
    send(s, update, sizeof update, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  ASSERT_EQ(StartDesktopView(nullptr, "127.0.0.1", server.port()), 1);
  ASSERT_EQ(NoxDesktopViewCount(), 1);
  for (int i = 0; i < 200 && !NoxDesktopViewEnded(0); ++i) {
    AfxTestProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(NoxDesktopViewEnded(0), 1);
  NoxDesktopViewCloseAll();
  AfxTestProcessEvents();
  EXPECT_EQ(NoxDesktopViewCount(), 0);
}

TEST(DesktopView, ShowsTheXvncScreen) {
  const std::string xvnc = FindProgram("Xvnc");
  const std::string xsetroot = FindProgram("xsetroot");
  if (xvnc.empty() || xsetroot.empty())
    GTEST_SKIP() << "Xvnc or xsetroot is not installed";
  const int port = ClosedPort();
  const int display = 40 + static_cast<int>(getpid() % 400);
  ChildProcess server;
  ASSERT_TRUE(server.Start({xvnc, ":" + std::to_string(display), "-rfbport", std::to_string(port), "-SecurityTypes",
                            "None", "-localhost", "-nolisten", "tcp", "-geometry", "320x240", "-depth", "24"}));
  // Ready once it accepts on its port.
  bool up = false;
  for (int i = 0; i < 100 && !up; ++i) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    up = connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    close(s);
    if (!up)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(up) << server.Output();
  std::string out;
  ASSERT_EQ(RunProgram({xsetroot, "-display", ":" + std::to_string(display), "-solid", "#3366cc"}, &out,
                       std::chrono::seconds(10)),
            0)
      << out;
  ASSERT_EQ(StartDesktopView(nullptr, "127.0.0.1", port), 1);
  unsigned rgb = 0;
  for (int i = 0; i < 300 && !(NoxDesktopViewPixel(0, 160, 120, &rgb) && rgb == 0x3366CC); ++i) {
    AfxTestProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(rgb, 0x3366CCu);
  EXPECT_EQ(NoxDesktopViewEnded(0), 0);
  if (const char* dir = std::getenv("ROOK_SHOT_DIR")) {
    EXPECT_EQ(NoxDesktopViewSave(0, (std::string(dir) + "/desktop-view.png").c_str()), 1);
  }
  NoxDesktopViewCloseAll();
  AfxTestProcessEvents();
  EXPECT_EQ(NoxDesktopViewCount(), 0);
  server.Terminate();
}

}  // namespace
