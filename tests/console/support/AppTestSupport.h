#pragma once
// Shared set-up of the console framework's GUI tests: a fresh program directory
// (RookManager.ini and Log/ go there), the application's resources, and a
// CRookManagerApp that is not started (tests start the parts they need).

#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"
#include "platform/afx/AfxTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class ConsoleAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes RookManager.ini in the program directory.
  void WriteIni(const std::string& text);
  std::string ReadIni() const;
  // The wait-window thread and the managers, as start-up makes them.
  void StartServices();
  // Points the ini at the simulator on `port`, starts the services, logs `name`
  // on with the real logon dialog (password "rook") and loads what the
  // application loads after a logon.
  void LogOnThroughDialog(int port, const std::string& name = "admin");

  TempDir m_dir;
  std::unique_ptr<CRookManagerApp> m_app;
};

// Ends a test's application as the program's end does: the main window goes,
// then (when `exitInstance`) ExitInstance, then the application itself; the
// clock setter and the program directory are put back.
void EndTestApp(std::unique_ptr<CRookManagerApp>& app, bool exitInstance);
// Runs the event loop until pred holds (or `turns` turns passed).
bool PumpUntil(const std::function<bool()>& pred, int turns = 2000);
// A loopback port with nothing listening on it.
int ClosedLoopbackPort();
// Sets an environment variable for this test's simulators; restored at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();

 private:
  std::string m_name;
  std::string m_old;
  bool m_had = false;
};
