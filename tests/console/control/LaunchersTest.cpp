// The browser and viewer starts: hostile URLs never reach the browser, the
// accepted ones arrive as one argv element each, and the viewer inherits no
// descriptor of the console (the fake viewer lists its open descriptors).
#include "console/control/Launchers.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

void WriteScript(const std::string& path, const std::string& body) {
  WriteFileBytes(path, body);
  chmod(path.c_str(), 0755);
}

// Polls for a file that a child writes, with a generous limit.
std::string WaitForFile(const std::string& path, const char* end) {
  for (int i = 0; i < 400; ++i) {
    const std::string text = ReadFileBytes(path);
    if (text.find(end) != std::string::npos)
      return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ReadFileBytes(path);
}

TEST(BrowserUrlTest, OnlyHttpAndHttps) {
  const struct {
    const char* text;
    const char* url;  // nullptr: refused
  } cases[] = {
      {"www.edu.cn", "http://www.edu.cn"},
      {"  www.edu.cn:8080/a?b=1 ", "http://www.edu.cn:8080/a?b=1"},
      {"HTTPS://mooc.example.edu", "HTTPS://mooc.example.edu"},
      {"http://a.cn/x", "http://a.cn/x"},
      {"\"; rm -rf ~\"", nullptr},
      {"--help", nullptr},
      {"-a.cn", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"a.cn\nb", nullptr},
      {"a.cn b", nullptr},
      {"http://", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string url, why;
    const bool ok = BrowserUrl(c.text, &url, &why);
    EXPECT_EQ(ok, c.url != nullptr) << c.text;
    if (c.url) {
      EXPECT_EQ(url, c.url) << c.text;
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(BrowserSpawnTest, TheFakeBrowserGetsTheUrlAsItsOwnArgument) {
  TempDir dir;
  const std::string log = dir.file("argv.txt");
  const std::string fake = dir.file("fake-open");
  WriteScript(fake, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + log + "'; done\necho end >> '" +
                        log + "'\n");
  SetBrowserProgram(fake);
  const char* hostile[] = {"\"; rm -rf ~\"", "--help", "file:///etc/passwd", "$(touch x)", "a.cn;id"};
  for (const char* h : hostile) {
    std::string why;
    // ';' is allowed in a URL: it goes whole to the browser, never to a shell.
    const bool opened = OpenInBrowser(h, &why);
    if (opened) {
      EXPECT_EQ(WaitForFile(log, "end\n"), "[http://a.cn;id]\nend\n");
    } else {
      EXPECT_FALSE(why.empty()) << h;
    }
  }
  std::remove(log.c_str());
  std::string why;
  ASSERT_TRUE(OpenInBrowser("www.edu.cn", &why)) << why;
  EXPECT_EQ(WaitForFile(log, "end\n"), "[http://www.edu.cn]\nend\n");
  EXPECT_EQ(access(dir.file("x").c_str(), F_OK), -1);

  SetBrowserProgram(dir.file("missing"));
  EXPECT_FALSE(OpenInBrowser("www.edu.cn", &why));
  EXPECT_FALSE(why.empty());
  SetBrowserProgram("");
}

TEST(ViewerSpawnTest, TheViewerInheritsNoDescriptor) {
  TempDir dir;
  mkdir(dir.file("Dovrel").c_str(), 0755);
  const std::string out = dir.file("fds.txt");
  // The viewer writes its argument and where each of its descriptors leads.
  WriteScript(dir.file("Dovrel/Dovrel"),
              "#!/usr/bin/env python3\nimport os, sys\nlines = ['arg ' + a for a in sys.argv[1:]]\n"
              "for fd in sorted(os.listdir('/proc/self/fd'), key=int):\n"
              "    try:\n        lines.append(fd + ' ' + os.readlink('/proc/self/fd/' + fd))\n"
              "    except OSError:\n        pass\n"
              "open('" +
                  out +
                  ".tmp', 'w').write('\\n'.join(lines) + '\\nend\\n')\n"
                  "os.rename('" +
                  out + ".tmp', '" + out + "')\n");
  // A file and a socket of the console, opened without close-on-exec.
  const std::string marker = dir.file("console-secret");
  WriteFileBytes(marker, "x");
  const int file = open(marker.c_str(), O_RDONLY);
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(file, 0);
  ASSERT_GE(sock, 0);

  ASSERT_TRUE(StartViewer(dir.path(), "127.0.0.1", 10403, 3));
  const std::string seen = WaitForFile(out, "end\n");
  close(file);
  close(sock);
  EXPECT_NE(seen.find("arg KEL:\\Client?IP=127.0.0.1&PORT=10403&TAB=3\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("console-secret"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("socket:"), std::string::npos) << seen;
  // Only the standard streams, on /dev/null, and the listing's own descriptor.
  int fds = 0;
  for (std::size_t at = seen.find('\n'); at != std::string::npos; at = seen.find('\n', at + 1))
    if (at + 1 < seen.size() && std::isdigit(static_cast<unsigned char>(seen[at + 1])))
      ++fds;
  EXPECT_LE(fds, 4) << seen;
  EXPECT_NE(seen.find("0 /dev/null"), std::string::npos) << seen;

  EXPECT_FALSE(StartViewer(dir.file("nowhere/"), "127.0.0.1", 10403, 3));
}

TEST(ViewerSpawnTest, PathAndArgument) {
  EXPECT_EQ(ViewerPath("/opt/rook"), "/opt/rook/Dovrel/Dovrel");
  EXPECT_EQ(ViewerPath("/opt/rook/"), "/opt/rook/Dovrel/Dovrel");
  EXPECT_EQ(ViewerArgument("10.0.0.1", 10403, 0), "KEL:\\Client?IP=10.0.0.1&PORT=10403&TAB=0");
}

}  // namespace
