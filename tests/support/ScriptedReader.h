#pragma once
// The scripted T10 reader of the card library's stand-in, for the tests that
// lay cards on it: Start begins from an empty script at time 0, Script loads a
// script written to a file, Stop closes the reader (and the card library's log)
// a test left open and clears the script. Opening the reader moves the working
// directory to the program directory; the one of the reader's making is put
// back when it goes.

#include <gtest/gtest.h>

#include <string>

class ScriptedReader {
 public:
  ScriptedReader();
  ~ScriptedReader();
  ScriptedReader(const ScriptedReader&) = delete;
  ScriptedReader& operator=(const ScriptedReader&) = delete;

  void Start();
  void Stop();
  // Writes `text` to `path` and loads it as the reader's script.
  ::testing::AssertionResult Script(const std::string& path, const std::string& text);

 private:
  std::string m_cwd;
};
