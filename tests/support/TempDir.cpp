#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/rooktest-XXXXXX";
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("mkdtemp failed");
  m_path = templ + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TestDataPath(const std::string& name) {
  // Under ctest the source tree comes from the environment; a test binary run
  // by hand finds it where it was built from.
  const char* root = std::getenv("ROOK_SOURCE_DIR");
#ifdef ROOK_SOURCE_DIR_DEFAULT
  if (!root || !*root)
    root = ROOK_SOURCE_DIR_DEFAULT;
#endif
  return std::string(root ? root : ".") + "/tests/data/" + name;
}
