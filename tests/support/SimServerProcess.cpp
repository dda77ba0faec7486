/*
 * Starts the simulator with pipes on its standard input and output, reads its two port lines and
 * connects to its control channel. Command then sends one line and waits for one answer line;
 * Result strips the success prefix. Each failure in the constructor leaves a text in m_error and
 * the port at 0. The destructor asks the child to quit, closes its input, and kills it if it
 * lingers.
 */
#include "tests/support/SimServerProcess.h"

#include "platform/win/Sockets.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

SimServerProcess::SimServerProcess(const std::vector<std::string>& extraArgs) {
  const char* root = std::getenv("ROOK_SOURCE_DIR");
#ifdef ROOK_SOURCE_DIR_DEFAULT
  if (!root)
    root = ROOK_SOURCE_DIR_DEFAULT;
#endif
  if (!root) {
    m_error = "ROOK_SOURCE_DIR is not set";
    return;
  }
  int in[2], out[2];
  // Close-on-exec leaves the child just the copies made by dup2. If it inherited the write end of
  // its own input, closing m_stdin here would never give it an end of file.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    m_error = "pipe failed";
    return;
  }
  std::vector<std::string> args = {"python3", "-m",   "simserver",          "--host",       "127.0.0.1", "--port",
                                   "0",       "--db", m_dir.file("sim.db"), "--stop-on-eof"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // These pointers lead into the strings of args, so args must not change until the spawn is done.
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  // The child's environment: ours, with the source tree on the module path.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PYTHONPATH=", 11) != 0)
      env.emplace_back(*e);
  env.push_back(std::string("PYTHONPATH=") + root);
  std::vector<char*> envp;
  for (auto& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends are closed here too; with out[1] still open, a read from m_stdout would not
  // end when the child dies.
  close(in[0]);
  close(out[1]);
  m_stdin = in[1];
  m_stdout = out[0];
  if (rc != 0) {
    m_pid = -1;
    m_error = std::string("cannot start python3: ") + std::strerror(rc);
    return;
  }
  std::string portLine, controlLine;
  if (!ReadLine(m_stdout, &portLine, 30000) || !ReadLine(m_stdout, &controlLine, 30000) ||
      controlLine.rfind("control ", 0) != 0) {
    m_error = "the simulator did not report its ports";
    return;
  }
  const int port = std::atoi(portLine.c_str());
  // Skips the 8 characters of "control ", so "control 40123" gives 40123.
  const int controlPort = std::atoi(controlLine.c_str() + 8);

  m_control = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The control channel listens where the simulator does (a later --host wins).
  for (std::size_t i = 0; i + 1 < extraArgs.size(); ++i)
    if (extraArgs[i] == "--host")
      inet_pton(AF_INET, extraArgs[i + 1].c_str(), &addr.sin_addr);
  addr.sin_port = htons(static_cast<std::uint16_t>(controlPort));
  if (RookConnect(m_control, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(m_control);
    m_control = -1;
    m_error = "cannot reach the control channel";
    return;
  }
  // Set last, so ok() holds only when every step before it worked.
  m_port = port;
}

SimServerProcess::~SimServerProcess() {
  if (m_control >= 0) {
    Command("quit", 2000);
    close(m_control);
  }
  if (m_stdin >= 0)
    close(m_stdin);  // the simulator stops at the end of its input
  if (m_pid > 0) {
    int status = 0;
    bool done = false;
    // Up to 500 polls 10 ms apart, about 5 seconds, before the kill. Either way waitpid collects
    // the child, so no zombie remains.
    for (int i = 0; i < 500 && !done; ++i) {
      done = waitpid(m_pid, &status, WNOHANG) == m_pid;
      if (!done)
        usleep(10000);
    }
    if (!done) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
  }
  if (m_stdout >= 0)
    close(m_stdout);
}

bool SimServerProcess::ReadLine(int fd, std::string* line, int timeoutMs) {
  // One read may bring both start lines; what follows the first newline waits here for the next
  // call. Each stream has its own buffer, so their lines never mix.
  std::string& pending = fd == m_control ? m_controlPending : m_stdoutPending;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto nl = pending.find('\n');
    if (nl != std::string::npos) {
      *line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0)
      return false;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupting signal goes back to the top, where the deadline decides.
    if (poll(&p, 1, static_cast<int>(left)) <= 0)
      continue;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    pending.append(buf, static_cast<std::size_t>(n));
  }
}

std::string SimServerProcess::Command(const std::string& line, int timeoutMs) {
  if (m_control < 0)
    return "err no simulator";
  const std::string text = line + "\n";
  // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
  // test program.
  if (send(m_control, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
    return "err control channel closed";
  std::string answer;
  if (!ReadLine(m_control, &answer, timeoutMs))
    return "err no answer";
  return answer;
}

std::string SimServerProcess::Result(const std::string& line, int timeoutMs) {
  const std::string answer = Command(line, timeoutMs);
  if (answer == "ok")
    return "";
  if (answer.rfind("ok ", 0) == 0)
    return answer.substr(3);
  return answer;
}
