#pragma once
// The two programs the client-control area starts: the web browser for a URL
// of a URL library (xdg-open) and the information viewer Dovrel for a
// preview. Both go through SpawnDetached with each argument its own argv
// element; a test installs a spawner of its own.

#include <functional>
#include <string>
#include <vector>

// (argv) -> 0 when started, else an errno.
using Spawner = std::function<int(const std::vector<std::string>& argv)>;
void SetSpawnerForTest(Spawner spawner);             // nullptr: SpawnDetached
void SetBrowserProgram(const std::string& program);  // default "xdg-open"

// A domain or URL of a URL library as the browser gets it: http and https
// only, a bare domain with "http://" before it. FALSE (with the reason, UTF-8)
// for anything else: another scheme, a host that starts with '-', blanks,
// quotes or control characters, or an empty text.
bool BrowserUrl(const std::string& text, std::string* url, std::string* why);

// Opens the URL in the browser; FALSE with the reason when it is refused or
// the browser does not start.
bool OpenInBrowser(const std::string& text, std::string* why);

// The viewer's path below the console's folder, and its single argument.
std::string ViewerPath(const std::string& exeDir);
std::string ViewerArgument(const std::string& serverIp, int port, int column);
// Starts the viewer; FALSE when it is not there or does not start.
bool StartViewer(const std::string& exeDir, const std::string& serverIp, int port, int column);
