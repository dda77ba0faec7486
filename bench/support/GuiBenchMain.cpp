#include "bench/support/GuiBenchMain.h"

#include "platform/afx/AfxGui.h"
#include "platform/win/Files.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int RunGuiBenchmarks(int argc, char** argv, const char* name, const std::function<void()>& ready,
                     const std::function<void()>& done) {
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string pattern = std::string("/tmp/rook-") + name + "-bench-XXXXXX";
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  SetProgramDirectory(std::string(dir.data()) + "/");
  int status = 0;
  {
    QApplication app(argc, argv);
    AfxInitGuiThread();
    if (ready)
      ready();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (done)
      done();
    AfxTermGuiThread();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir.data(), ec);
  if (ec) {
    std::fprintf(stderr, "cannot remove %s: %s\n", dir.data(), ec.message().c_str());
    status = 1;
  }
  return status;
}
