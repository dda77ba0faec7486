#pragma once
// A fresh folder under the temporary directory for one test, removed afterwards.

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing '/'.
  const std::string& path() const { return m_path; }
  // path() + name
  std::string file(const std::string& name) const { return m_path + name; }

 private:
  std::string m_path;
};

// Reads a whole file as bytes ("" when missing).
std::string ReadFileBytes(const std::string& path);
// Writes bytes to a file, replacing it.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Path of a fixture under tests/data.
std::string TestDataPath(const std::string& name);
