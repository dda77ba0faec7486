#pragma once
// Runs an outside tool (tshark, nmbd, nbtscan) for the tests and the bench: argv
// only, no shell; standard output and error collected through pipes.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Full path of a program on PATH or in the usual sbin folders; "" when missing.
std::string FindProgram(const std::string& name);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Start(const std::vector<std::string>& argv);
  // Reads output until `text` shows up in standard output or error, the process
  // ends or the time is up; true when it showed up.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
  // Waits for the end; false when the time is up (the process keeps running).
  bool Wait(std::chrono::milliseconds limit);
  // SIGTERM, then SIGKILL after a grace period; reaps the process.
  void Terminate();
  bool Running() const { return m_pid > 0 && !m_exited; }
  int ExitCode() const { return m_exitCode; }
  const std::string& Output() const { return m_output; }  // stdout and stderr, interleaved

 private:
  bool Pump(int timeoutMs);  // true when something was read or the pipe closed
  bool Reap(bool block);

  pid_t m_pid = -1;
  int m_pipe = -1;
  bool m_exited = false;
  int m_exitCode = -1;
  std::string m_output;
};

// Runs to the end (or kills after `limit`); returns the exit code, -1 on failure.
int RunProgram(const std::vector<std::string>& argv, std::string* output, std::chrono::milliseconds limit);
