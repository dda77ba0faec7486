#pragma once
// The central-server simulator as a child process on loopback:
//   python3 -m simserver --host 127.0.0.1 --port 0 --db <temp>/sim.db --stop-on-eof ...
// run from the source tree (ROOK_SOURCE_DIR). Its first output line is the port,
// the second "control <port>", the line-based control channel used by Command.
// It stops when this object closes its standard input, so it never outlives the test.

#include "tests/support/TempDir.h"

#include <sys/types.h>

#include <string>
#include <vector>

class SimServerProcess {
 public:
  explicit SimServerProcess(const std::vector<std::string>& extraArgs = {});
  ~SimServerProcess();
  SimServerProcess(const SimServerProcess&) = delete;
  SimServerProcess& operator=(const SimServerProcess&) = delete;

  bool ok() const { return m_port > 0 && m_control >= 0; }
  int port() const { return m_port; }
  const std::string& error() const { return m_error; }
  // One control command; the answer line without its line end ("ok ..." / "err ...").
  std::string Command(const std::string& line, int timeoutMs = 30000);
  // The part after "ok " of a successful answer; "err ..." otherwise.
  std::string Result(const std::string& line, int timeoutMs = 30000);

 private:
  bool ReadLine(int fd, std::string* line, int timeoutMs);

  TempDir m_dir;
  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_stdout = -1;
  int m_control = -1;
  int m_port = 0;
  std::string m_error;
  std::string m_controlPending;
  std::string m_stdoutPending;
};
