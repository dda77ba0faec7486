#pragma once
// CWinApp: the application object, one per program, usually a global
// (`CRookManagerApp theApp;`) whose constructor registers it. main() calls
// AfxWinMain, which makes the QApplication (unless one exists), sets up the
// GUI thread (AfxGui.h), runs InitInstance and, when it returns TRUE, Run: the
// event loop until AfxPostQuitMessage (the main window's destruction posts it),
// then ExitInstance, whose result is the program's exit code. When InitInstance
// returns FALSE the main window, if any, is destroyed and ExitInstance runs.

#include "platform/afx/CWinThread.h"

#include <string>
#include <vector>

class CWnd;
class CDocTemplate;

class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FileNothing };
  int m_nShellCommand = FileNew;
  std::string m_strFileName;
};

class CWinApp : public CWinThread {
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Document templates (owned) and the shell commands that use them.
  void AddDocTemplate(CDocTemplate* pTemplate);
  virtual void OnFileNew();
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // The profile's registry key word (kept; the registry stand-in uses it) and the
  // size of the recent-file list.
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void LoadStdProfileSettings(UINT nMaxMRU = 4);

  HICON LoadIcon(UINT nIDResource) const;

  // The application's name: message box captions; the program file's name
  // unless the constructor was given one.
  std::string m_strAppName;
  std::string m_strRegistryKey;
  UINT m_nMaxMRU = 0;
  std::vector<std::string> m_args;  // the command line, program name first

 private:
  friend int AfxWinMain(int argc, char** argv);
  std::vector<CDocTemplate*> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
std::string AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();

int AfxWinMain(int argc, char** argv);
