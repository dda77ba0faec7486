// The WrenCard program itself on a virtual X display: started against the
// simulator, a card typed into it is swiped and written to the day log, and
// Shift+Ctrl+F12 ends the process with status 0. Skipped where Xvfb or xdotool
// is not installed.

#include "platform/win/Files.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Our environment with these entries replaced.
std::vector<std::string> EnvWith(const std::vector<std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const std::string& s : set)
      replaced = replaced || entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
    if (!replaced)
      env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

// The X keyboard library hands Qt key names that are not zero-terminated, which
// the sanitizer's strict string checks take for an overflow, and the X and
// D-Bus plugins keep blocks to the end of the process: both inside the system
// libraries. The program under test runs with those checks off; the other
// tests keep them on our code.
std::vector<std::string> ProgramEnv(const std::string& display) {
  std::vector<std::string> set = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
  if (const char* asan = std::getenv("ASAN_OPTIONS"))
    set.push_back(std::string("ASAN_OPTIONS=") + asan + ":strict_string_checks=0:detect_leaks=0");
  return EnvWith(set);
}

// Starts a program; fd `childOut` of the child is `out` (when out >= 0). -1 when it cannot start.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, int out = -1, int childOut = 1) {
  std::vector<char*> argv, envp;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0)
    posix_spawn_file_actions_adddup2(&actions, out, childOut);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Waits for the process; its exit status, or -1 when it did not end in time
// (it is then killed) or ended by a signal.
int WaitFor(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 || std::chrono::steady_clock::now() > end)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// One line from the pipe, or "" at its end or after the time-out.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0)
      continue;
    char c = 0;
    if (read(fd, &c, 1) != 1)
      break;
    if (c == '\n')
      return line;
    line += c;
  }
  return std::string();
}

bool OnPath(const char* program) {
  for (const std::string dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((dir + program).c_str(), X_OK) == 0)
      return true;
  return false;
}

// A virtual display of its own (Xvfb picks a free number and reports it).
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
      return;
    m_pid =
        Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}, EnvWith({}), fds[1], 3);
    close(fds[1]);
    if (m_pid > 0) {
      const std::string number = ReadLine(fds[0], 30000);
      if (!number.empty())
        m_display = ":" + number;
    }
    close(fds[0]);
  }
  ~VirtualDisplay() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  const std::string& Display() const { return m_display; }

 private:
  pid_t m_pid = -1;
  std::string m_display;
};

int Xdotool(const std::string& display, std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  const pid_t pid = Spawn(args, EnvWith({"DISPLAY=" + display}));
  return pid > 0 ? WaitFor(pid, 60000) : -1;
}

}  // namespace

TEST(WrenCardProgram, TakesASwipeAndTheExitChordEndsItWithStatusZero) {
  if (!OnPath("Xvfb") || !OnPath("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed";
  VirtualDisplay x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  TempDir dir;
  WriteFileBytes(dir.file("WRENCARD.ini"),
                 "[SERVER]\r\nIP=127.0.0.1\r\nPORT=" + std::to_string(sim.port()) +
                     "\r\nCOMPUTERNAME=ENTRANCE-A\r\n[OPTION]\r\nSHOWCARDNO=1\r\nREINTIME=0\r\n");

  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const pid_t term = Spawn({ROOK_WRENCARD_PROGRAM, "--folder", dir.path()}, ProgramEnv(x.Display()), out[1], 1);
  close(out[1]);
  ASSERT_GT(term, 0);
  const std::string ready = ReadLine(out[0], 60000);
  close(out[0]);
  if (ready != "ready") {
    WaitFor(term, 0);
    FAIL() << "WrenCard did not start: " << ready;
  }

  // A card typed at the kiosk, as a reader in keyboard mode would.
  EXPECT_EQ(Xdotool(x.Display(), {"type", "80000001"}), 0);
  EXPECT_EQ(Xdotool(x.Display(), {"key", "Return"}), 0);
  for (int i = 0; i < 3000 && sim.Result("count 0x2D0002") != "1"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(sim.Result("count 0x2D0002"), "1");

  EXPECT_EQ(Xdotool(x.Display(), {"key", "shift+ctrl+F12"}), 0);
  EXPECT_EQ(WaitFor(term, 60000), 0);

  // The swipe's record is in the day log, one line ended with CR LF.
  std::string logged;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("Log"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("WrenCard", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".log")
      logged += ReadFileBytes(entry.path().string());
  }
  EXPECT_NE(logged.find("Swipe Card=80000001 "), std::string::npos) << logged;
  EXPECT_NE(logged.find("\r\n"), std::string::npos);
}
