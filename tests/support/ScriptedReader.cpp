/*
 * Drives the simulated card reader: Start and Stop reset it around a test, and Script hands it a
 * script by way of a file.
 */
#include "tests/support/ScriptedReader.h"

#include "KelICCard/ICCard.h"
#include "platform/Trf32/Trf32.h"
#include "tests/support/TempDir.h"

#include <unistd.h>

ScriptedReader::ScriptedReader() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd))
    m_cwd = cwd;
  else
    ADD_FAILURE() << "no working directory";
}

ScriptedReader::~ScriptedReader() {
  // Empty when getcwd failed; there is then no folder to return to.
  if (!m_cwd.empty()) {
    EXPECT_EQ(chdir(m_cwd.c_str()), 0) << m_cwd;
  }
}

void ScriptedReader::Start() {
  Trf32SimReset();
  Trf32SimSetTime(0);
}

void ScriptedReader::Stop() {
  // Made just to call Exit, which closes what another object opened.
  CICCard closer;
  closer.Exit();
  Trf32SimReset();
}

::testing::AssertionResult ScriptedReader::Script(const std::string& path, const std::string& text) {
  WriteFileBytes(path, text);
  char error[512] = {};
  if (Trf32SimSetScript(path.c_str(), error, sizeof error) != 1)
    return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}
