#include "platform/afx/CWinApp.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CWnd.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
  if (lpszAppName)
    m_strAppName = lpszAppName;
  m_bAutoDelete = FALSE;
  g_app = this;
}

CWinApp::~CWinApp() {
  for (CDocTemplate* t : m_templates)
    delete t;
  if (g_app == this)
    g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
  return TRUE;
}

int CWinApp::ExitInstance() {
  return m_nExitCode;
}

int CWinApp::Run() {
  m_nExitCode = QApplication::exec();
  return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG*) {
  return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate)
    m_templates.push_back(pTemplate);
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty())
    m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (size_t i = 1; i < m_args.size(); ++i) {
    const std::string& a = m_args[i];
    if (a.empty() || a[0] == '-' || a[0] == '/')
      continue;
    rCmdInfo.m_strFileName = a;
    rCmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    break;
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
      return TRUE;
    case CCommandLineInfo::FileOpen:
      // The console has no document files: opening one is a new document.
    case CCommandLineInfo::FileNew:
      OnFileNew();
      return m_pMainWnd != nullptr;
    default:
      return FALSE;
  }
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_nMaxMRU = nMaxMRU;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return AfxLoadIcon(nIDResource);
}

CWinApp* AfxGetApp() {
  return g_app;
}

CWnd* AfxGetMainWnd() {
  return g_app ? g_app->m_pMainWnd : nullptr;
}

std::string AfxGetAppName() {
  return g_app ? g_app->m_strAppName : std::string();
}

HINSTANCE AfxGetInstanceHandle() {
  static int instance;
  return reinterpret_cast<HINSTANCE>(&instance);
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app)
    return -1;
  app->m_args.assign(argv, argv + argc);
  if (app->m_strAppName.empty() && argc > 0) {
    std::string exe = argv[0];
    size_t slash = exe.find_last_of("/\\");
    app->m_strAppName = slash == std::string::npos ? exe : exe.substr(slash + 1);
  }
  static int s_argc;
  s_argc = argc;
  std::unique_ptr<QApplication> owned;
  if (!QCoreApplication::instance())
    owned = std::make_unique<QApplication>(s_argc, argv);
  // The standard buttons of message boxes and dialogs speak the program's language.
  QTranslator translator;
  if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
  // A test that set up the GUI thread keeps it after this returns.
  const bool ownGuiThread = !AfxIsGuiThread();
  AfxInitGuiThread();
  app->m_nThreadID = GetCurrentThreadId();

  int code = 0;
  if (!app->InitInstance()) {
    if (app->m_pMainWnd)
      app->m_pMainWnd->DestroyWindow();
    code = app->ExitInstance();
  } else {
    code = app->Run();
  }
  if (app->m_pMainWnd)
    app->m_pMainWnd->DestroyWindow();
  if (ownGuiThread)
    AfxTermGuiThread();
  QCoreApplication::removeTranslator(&translator);
  return code;
}
