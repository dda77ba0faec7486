#include "tests/pellcomm/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

std::string FindProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/local/sbin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos)
      end = path.size();
    std::string dir = path.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return "";
}

ChildProcess::~ChildProcess() {
  Terminate();
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
  int fds[2];
  if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    m_pid = -1;
    return false;
  }
  m_pipe = fds[0];
  m_exited = false;
  return true;
}

bool ChildProcess::Pump(int timeoutMs) {
  if (m_pipe < 0)
    return false;
  pollfd p{m_pipe, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0)
    return false;
  char buf[4096];
  ssize_t n = read(m_pipe, buf, sizeof(buf));
  if (n > 0) {
    m_output.append(buf, static_cast<std::size_t>(n));
  } else {
    close(m_pipe);
    m_pipe = -1;
  }
  return true;
}

bool ChildProcess::Reap(bool block) {
  if (m_pid <= 0 || m_exited)
    return true;
  int status = 0;
  pid_t r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
  if (r == m_pid) {
    m_exited = true;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }
  return false;
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (m_output.find(text) != std::string::npos)
      return true;
    if (m_pipe < 0 && Reap(false))
      return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0)
      return false;
    if (m_pipe < 0) {
      poll(nullptr, 0, 20);
      continue;
    }
    Pump(static_cast<int>(std::min<long long>(left, 100)));
  }
}

bool ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (m_pipe >= 0)
      Pump(20);
    else
      poll(nullptr, 0, 20);
    if (Reap(false)) {
      // Whatever the process wrote before it ended.
      while (m_pipe >= 0 && Pump(50)) {
      }
      return true;
    }
    if (std::chrono::steady_clock::now() >= end)
      return false;
  }
}

void ChildProcess::Terminate() {
  if (m_pid > 0 && !m_exited) {
    kill(m_pid, SIGTERM);
    for (int i = 0; i < 100 && !Reap(false); ++i)
      poll(nullptr, 0, 20);
    if (!m_exited) {
      kill(m_pid, SIGKILL);
      Reap(true);
    }
  }
  if (m_pipe >= 0) {
    close(m_pipe);
    m_pipe = -1;
  }
}

int RunProgram(const std::vector<std::string>& argv, std::string* output, std::chrono::milliseconds limit) {
  ChildProcess child;
  if (!child.Start(argv))
    return -1;
  bool ended = child.Wait(limit);
  if (!ended)
    child.Terminate();
  if (output)
    *output = child.Output();
  return ended ? child.ExitCode() : -1;
}
