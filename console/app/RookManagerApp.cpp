#include "console/app/RookManagerApp.h"

#include "COMMON/KelError.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/admin/AdminBindings.h"
#include "console/app/AboutDlg.h"
#include "console/app/AppFrameHost.h"
#include "console/app/FtpGroupContext.h"
#include "console/app/HelpPages.h"
#include "console/app/ReservationContext.h"
#include "console/app/SysLogonDlg.h"
#include "console/app/SysTcpThread.h"
#include "console/app/res/AppResource.h"
#include "console/carddesk/CardDeskBindings.h"
#include "console/control/ControlBindings.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameServices.h"
#include "console/core/LogonSequence.h"
#include "console/framework/CommandMenus.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/queries/QueriesBindings.h"
#include "console/res/FrameResources.h"
#include "console/reservations/ReservationsBindings.h"
#include "console/rooms/RoomsBindings.h"
#include "console/users/UsersBindings.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kDefaultServer = "192.168.0.1";
constexpr const char* kDefaultPort = "10403";
constexpr const char* kLoggedOff = "未登录";
// File, short source names, line ends, source position, time.
constexpr int kTraceFlags = 0x8001D;

// A network event for a window that is gone still owns its records.
void FreeDroppedMessage(const MSG& msg) {
  if (msg.message == WM_NETNOTIFY)
    FreeNetNotify(msg.wParam, msg.lParam);
}

}  // namespace

BEGIN_MESSAGE_MAP(CRookManagerApp, CWinApp)
ON_COMMAND(ID_HELP_TOPICS, &CRookManagerApp::OnHelpTopics)
ON_COMMAND(ID_APP_ABOUT, &CRookManagerApp::OnAppAbout)
END_MESSAGE_MAP()

CRookManagerApp* AfxGetRookApp() {
  return dynamic_cast<CRookManagerApp*>(AfxGetApp());
}

CRookManagerApp::CRookManagerApp() : CWinApp("RookManager"), m_strAdmin(kLoggedOff) {
  ResetVersionBlocks();
  AfxSetDroppedMessageHandler(&FreeDroppedMessage);
}

CRookManagerApp::~CRookManagerApp() {
  ReleaseFrameHost();
  StopWaitWindowThread();
  DestroyManagers();
  RemoveHelpFolder();
}

void CRookManagerApp::Step(const std::string& step) {
  if (m_stepObserver)
    m_stepObserver(step);
}

void CRookManagerApp::ResetVersionBlocks() {
  m_localVersion = VERSIONBLOCK{};
  m_localVersion.major = kConsoleMajorVersion;
  m_localVersion.minor = kConsoleMinorVersion;
  m_localVersion.buildDate = kConsoleBuildDate;
  m_serverVersion = VERSIONBLOCK{};
}

// ---- start and end ----

BOOL CRookManagerApp::InitInstance() {
  RegisterAppResources();
  // COM and ActiveX hosting have nothing to start here: the console's own
  // widgets stand in for the ActiveX controls.
  Step("com");
  Step("activex");
  SetRegistryKey("Marrowby");
  Step("registry key");
  InitIniPath();
  Step("ini path");

  WSADATA wsa{};
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    AfxMessageBox("SOCKET初始化失败！", MB_OK);
    return FALSE;
  }
  m_bSocketsStarted = TRUE;
  Step("sockets");

  if (!StartWaitWindowThread()) {
    AfxMessageBox("Failed to create commuication thread", MB_ICONERROR);
    return FALSE;
  }
  Step("status thread");

  const std::string logDir = GetProgramDirectory() + "Log";
  CreateDirectoryWithParents(logDir);
  TraceInit("RookManager", kTraceFlags, nullptr, logDir.c_str());
  Step("trace log");

  LoadStdProfileSettings(4);
  Step("recent files");

  // The frame, the document and the views reach the application through its host.
  InstallFrameHost();
  AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CRookManagerDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CRookManTreeView)));
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo) || !m_pMainWnd)
    return FALSE;
  Step("main window");

  if (IMainFrameServices* frame = GetFrameServices())
    frame->InstallOwnerDrawnMenu();
  Step("menu");

  m_pMainWnd->SetWindowText(GetSystemTitle() + " " + GbkFieldToUtf8(m_localVersion.secondTitle));
  Step("title");

  CreateManagers();

  if (IMainFrameServices* frame = GetFrameServices())
    frame->ShowLogonButtons(FALSE);
  Step("logon buttons");

  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  if (m_pWaitDlg)
    m_pWaitDlg->SetCentreWindow(m_pMainWnd->GetSafeHwnd());
  Step("show");
  return TRUE;
}

int CRookManagerApp::ExitInstance() {
  TraceExit();
  if (m_pAdmin) {
    m_pAdmin->Logout();
    Step("logout");
  }
  m_sock.Close();
  Step("channel closed");
  if (m_bSocketsStarted) {
    WSACleanup();
    m_bSocketsStarted = FALSE;
  }
  StopWaitWindowThread();
  Step("status thread stopped");
  DestroyManagers();
  TraceExit();
  RemoveHelpFolder();
  ReleaseFrameHost();
  return CWinApp::ExitInstance();
}

// ---- the main window's host ----

void CRookManagerApp::InstallFrameHost() {
  if (!m_pFrameHost)
    m_pFrameHost = new CAppFrameHost(this);
  SetFrameHost(m_pFrameHost);
}

void CRookManagerApp::ReleaseFrameHost() {
  if (m_pFrameHost && GetFrameHost() == m_pFrameHost)
    SetFrameHost(nullptr);
  delete m_pFrameHost;
  m_pFrameHost = nullptr;
}

// ---- the status-window thread ----

BOOL CRookManagerApp::StartWaitWindowThread() {
  if (m_pWaitThread)
    return TRUE;
  m_waitState = std::make_shared<WaitWindowState>();
  m_pWaitDlg = std::make_unique<CSysInfoDlg>(m_waitState);
  if (!m_pWaitDlg->CreateHidden()) {
    m_pWaitDlg.reset();
    return FALSE;
  }
  auto* thread = new CSysTcpThread(m_waitState, m_pWaitDlg->GetSafeHwnd());
  if (!thread->CreateThread(CREATE_SUSPENDED)) {
    delete thread;
    m_pWaitDlg.reset();
    return FALSE;
  }
  thread->SetThreadPriority(THREAD_PRIORITY_NORMAL);
  // Our own reference, so that the end of the self-deleting thread can be awaited.
  m_hWaitThread = DuplicateHandleRef(thread->m_hThread);
  m_nWaitThreadId = thread->m_nThreadID;
  m_pWaitThread = thread;
  thread->ResumeThread();
  return TRUE;
}

void CRookManagerApp::StopWaitWindowThread() {
  if (m_pWaitThread) {
    ::PostThreadMessage(m_nWaitThreadId, WM_SYSTCP_QUIT, 0, 0);
    // A thread that does not end in time is left to end by itself; it only
    // posts to a window that is gone by then.
    if (m_hWaitThread)
      WaitForSingleObject(m_hWaitThread, 1000);
    m_pWaitThread = nullptr;
    m_nWaitThreadId = 0;
  }
  if (m_hWaitThread) {
    CloseHandle(m_hWaitThread);
    m_hWaitThread = nullptr;
  }
  m_pWaitDlg.reset();
}

int CRookManagerApp::ShowWaitWindow(const std::string& text) {
  const WPARAM block = CSysTcpThread::MakeTextBlock(text);
  if (!m_nWaitThreadId || !::PostThreadMessage(m_nWaitThreadId, WM_SYSTCP_SHOW, block, 0))
    CSysTcpThread::FreeTextBlock(block);
  return 1;
}

int CRookManagerApp::UpdateWaitWindow(const std::string& text) {
  const WPARAM block = CSysTcpThread::MakeTextBlock(text);
  if (!m_nWaitThreadId || !::PostThreadMessage(m_nWaitThreadId, WM_SYSTCP_TEXT, block, 0))
    CSysTcpThread::FreeTextBlock(block);
  return 1;
}

int CRookManagerApp::HideWaitWindow() {
  if (m_nWaitThreadId)
    ::PostThreadMessage(m_nWaitThreadId, WM_SYSTCP_HIDE, 0, 0);
  return 1;
}

// ---- the ini file ----

void CRookManagerApp::InitIniPath() {
  m_strIniPath = GetProgramDirectory() + "RookManager.ini";
}

BOOL CRookManagerApp::ReadIniString(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0)
    return 1;
  const std::string def(buffer, strnlen(buffer, size));
  GetPrivateProfileStringA(section, key, def.c_str(), buffer, size, m_strIniPath.c_str());
  return 1;
}

std::string CRookManagerApp::ReadIniText(LPCSTR section, LPCSTR key, const std::string& defaultText, DWORD size) {
  std::vector<char> buf(size + 1, '\0');
  std::strncpy(buf.data(), defaultText.c_str(), size);
  buf[size] = '\0';
  ReadIniString(section, key, buf.data(), size);
  return std::string(buf.data());
}

int CRookManagerApp::ReadIniInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_strIniPath.c_str()));
}

BOOL CRookManagerApp::WriteIniString(LPCSTR section, LPCSTR key, const std::string& text) {
  return WritePrivateProfileStringA(section, key, text.c_str(), m_strIniPath.c_str());
}

LONG CRookManagerApp::ReadRegistryDefault(HKEY root, LPCSTR subKey, LPSTR buffer260) {
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExA(root, subKey, 0, KEY_READ, &key);
  if (rc != ERROR_SUCCESS)
    return rc;
  DWORD size = 260;
  DWORD type = 0;
  rc = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer260), &size);
  RegCloseKey(key);
  return rc;
}

void CRookManagerApp::LoadDigestSetting() {
  const std::string text = ReadIniText(kDigestInitSection, kDigestInitKey, kDigestInitDefault, 80);
  DigestInitWords words = kMd5StandardInitWords;
  if (!ParseDigestInitWords(text, &words)) {
    TRACE("%s of [%s] in RookManager.ini is not four hexadecimal words: the default is used", kDigestInitKey,
          kDigestInitSection);
    words = kMd5StandardInitWords;
  }
  SetDigestInitWords(words);
}

// ---- services ----

IMainFrameServices* CRookManagerApp::GetFrameServices() const {
  return dynamic_cast<IMainFrameServices*>(m_pMainWnd);
}

void CRookManagerApp::SetCaptionText(const std::string& text) {
  if (IMainFrameServices* frame = GetFrameServices())
    frame->SetCaptionText(text);
}

BOOL CRookManagerApp::EnterSwipeMode() {
  IMainFrameServices* frame = GetFrameServices();
  return frame ? frame->EnterSwipeMode() : FALSE;
}

void CRookManagerApp::ReadWeekSelector(int& weekFrom, int& weekTo, int& viewMode) {
  weekFrom = weekTo = viewMode = 0;
  if (IMainFrameServices* frame = GetFrameServices())
    frame->ReadWeekSelector(weekFrom, weekTo, viewMode);
}

void CRookManagerApp::ReadTeachClassFilter(int& a, int& b, int& c) {
  a = b = c = 0;
  if (IMainFrameServices* frame = GetFrameServices())
    frame->ReadTeachClassFilter(a, b, c);
}

std::string CRookManagerApp::FormatMinutes(int minutes) {
  return FormatMinutesText(minutes);
}

BOOL CRookManagerApp::InstallControl(LPCSTR fileName) {
  return RegisterControlFile(fileName);
}

BOOL CRookManagerApp::RegisterControlFile(LPCSTR) {
  return TRUE;
}

BOOL CRookManagerApp::GetSystemConfig(void* buffer96) {
  if (!buffer96)
    return 0;
  if (m_pSysParam)
    std::memcpy(buffer96, m_pSysParam->GetConfig(), kSysConfigSize);
  else
    std::memset(buffer96, 0, kSysConfigSize);
  return 1;
}

std::string CRookManagerApp::GetSystemTitle() const {
  return GbkFieldToUtf8(m_localVersion.systemTitle);
}

void CRookManagerApp::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}

// ---- managers ----

void CRookManagerApp::CreateManagers() {
  CSockWorker* s = &m_sock;
  m_pAdmin = std::make_unique<CAdmin>(s);
  m_pAdmin->SetProgramCopy(&m_adminRecord);
  Step("create CAdmin");
  m_pMachine = std::make_unique<CMachine>(s);
  Step("create CMachine");
  m_pUser = std::make_unique<CRookUser>(s);
  Step("create CRookUser");
  m_pFee = std::make_unique<CFeeManager>(s);
  Step("create CFeeManager");
  m_pSysParam = std::make_unique<CSysParamManager>(s);
  Step("create CSysParamManager");
  m_pQuery = std::make_unique<CQueryManager>(s);
  Step("create CQueryManager");
  m_pDepositQuery = std::make_unique<CDepositQuery>(s);
  Step("create CDepositQuery");
  m_pCardUser = std::make_unique<CCardUserManager>(s);
  Step("create CCardUserManager");
  m_pPrecontract = std::make_unique<CPrecontractManager>(s);
  Step("create CPrecontractManager");
  m_pClientMsg = std::make_unique<CClientMsgManager>(s);
  Step("create CClientMsgManager");
  m_pCourse = std::make_unique<CCourseManager>(s);
  Step("create CCourseManager");
  m_pDoorRule = std::make_unique<CDoorRuleManager>(s);
  Step("create CDoorRuleManager");
  m_pCardTerm = std::make_unique<CCardTermManager>(s);
  Step("create CCardTermManager");
  m_pFtpGroup = std::make_unique<CFtpGroup>(s);
  Step("create CFtpGroup");
  m_pComputerInfo = std::make_unique<CComputerInfo>(s);
  Step("create CComputerInfo");
  m_pKind = std::make_unique<CKindManager>(s);
  Step("create CKindManager");
  m_pNews = std::make_unique<CNewsManager>(s);
  Step("create CNewsManager");
  m_pSite = std::make_unique<CSiteManager>(s);
  Step("create CSiteManager");
  m_pCtrlLib = std::make_unique<CCtrlLibManager>(s);
  Step("create CCtrlLibManager");
  BindManagers();
}

void CRookManagerApp::BindManagers() {
  m_bindings.Clear();
  // The frame's own rows first: an area's row of the same id replaces them.
  AddFrameCommandRows(m_bindings.Commands());
  BindAdminArea(m_bindings, m_pAdmin.get(), m_pSysParam.get(), m_pCardTerm.get(), m_pDoorRule.get());
  BindRoomsArea(m_bindings, m_pMachine.get(), m_pComputerInfo.get(), m_pSite.get(), m_pClientMsg.get(),
                m_pCtrlLib.get(), m_pNews.get());
  BindUsersArea(m_bindings, m_pUser.get(), m_pFee.get(), m_pKind.get(), m_pCardUser.get());
  BindCardDeskArea(m_bindings, m_pCardUser.get(), m_pUser.get());
  BindReservationsArea(m_bindings, m_pPrecontract.get(), m_pCourse.get(), m_pFtpGroup.get());
  ConnectFtpGroup(*this);
  BindQueriesArea(m_bindings, m_pQuery.get(), m_pDepositQuery.get());
  ConnectReservations(*this);
  BindControlArea(m_bindings, m_pCtrlLib.get(), m_pNews.get(), m_pClientMsg.get());
  m_bindings.SetNotBuiltReporter([this](const MgrCall& call, const std::string& area) { ReportNotBuilt(call, area); });
}

void CRookManagerApp::ReportNotBuilt(const MgrCall& call, const std::string& area) {
  const std::string text = NotBuiltText(area);
  TRACE("%s (%s)", text.c_str(), call.op == MgrOp::Command ? "command" : MgrOpName(call.op));
  switch (MgrOpKindOf(call.op)) {
    case MgrOpKind::Command:
    case MgrOpKind::Action:
      AfxMessageBox(text.c_str(), MB_ICONINFORMATION);
      break;
    case MgrOpKind::Fill:
      SetCaptionText(text);
      break;
    case MgrOpKind::Background:
      break;
  }
}

namespace {
template <class T>
void Destroy(std::unique_ptr<T>& p, const char* name, const std::function<void(const std::string&)>& step) {
  if (!p)
    return;
  p.reset();
  if (step)
    step(std::string("destroy ") + name);
}
}  // namespace

void CRookManagerApp::DestroyManagers() {
  m_bindings.Clear();
  const StepObserver& s = m_stepObserver;
  Destroy(m_pMachine, "CMachine", s);
  Destroy(m_pUser, "CRookUser", s);
  Destroy(m_pAdmin, "CAdmin", s);
  Destroy(m_pFee, "CFeeManager", s);
  Destroy(m_pQuery, "CQueryManager", s);
  Destroy(m_pDepositQuery, "CDepositQuery", s);
  Destroy(m_pSysParam, "CSysParamManager", s);
  Destroy(m_pCardUser, "CCardUserManager", s);
  Destroy(m_pPrecontract, "CPrecontractManager", s);
  Destroy(m_pClientMsg, "CClientMsgManager", s);
  Destroy(m_pCourse, "CCourseManager", s);
  Destroy(m_pCardTerm, "CCardTermManager", s);
  Destroy(m_pFtpGroup, "CFtpGroup", s);
  Destroy(m_pComputerInfo, "CComputerInfo", s);
  Destroy(m_pKind, "CKindManager", s);
  Destroy(m_pNews, "CNewsManager", s);
  Destroy(m_pSite, "CSiteManager", s);
  Destroy(m_pCtrlLib, "CCtrlLibManager", s);
  Destroy(m_pDoorRule, "CDoorRuleManager", s);
}

void CRookManagerApp::ResetManagers() {
  if (m_pMachine)
    m_pMachine->ClearAll();
  if (m_pUser)
    m_pUser->ClearAll();
  if (m_pAdmin)
    m_pAdmin->ClearAll();
  if (m_pFee)
    m_pFee->ClearAll();
  if (m_pQuery)
    m_pQuery->ClearAll();
  if (m_pDepositQuery)
    m_pDepositQuery->ClearAll();
  if (m_pSysParam)
    m_pSysParam->ClearAll();
  if (m_pCardUser)
    m_pCardUser->ClearAll();
  if (m_pPrecontract)
    m_pPrecontract->ClearAll();
  if (m_pClientMsg)
    m_pClientMsg->ClearAll();
  if (m_pCourse)
    m_pCourse->ClearCourses();
  if (m_pFtpGroup)
    m_pFtpGroup->ClearAll();
  if (m_pCardTerm)
    m_pCardTerm->ClearAll();
  if (m_pComputerInfo)
    m_pComputerInfo->ClearAll();
  if (m_pNews)
    m_pNews->ClearAll();
  if (m_pCtrlLib)
    m_pCtrlLib->ClearAll();
  Step("managers reset");
}

// ---- logon, logout and the link ----

CSockWorker* CRookManagerApp::ConnectServer(const std::string& address, int port) {
  m_sock.Close();
  if (!m_sock.Connect(address.c_str(), port, nullptr, 0, 1, 5))
    return nullptr;
  if (m_pMainWnd)
    m_sock.SetNotifyWindow(m_pMainWnd->GetSafeHwnd());
  m_strServer = address;
  m_strServerCopy = address;
  m_nServerPort = port;
  return &m_sock;
}

int CRookManagerApp::ExchangeVersion() {
  std::string mismatch;
  const int result = ExchangeVersionBlocks(m_sock, m_localVersion, &m_serverVersion, &mismatch);
  if (result == -1)
    AfxMessageBox(mismatch.c_str(), MB_ICONINFORMATION);
  return result;
}

BOOL CRookManagerApp::RunLogonDialog(CWnd* pParent) {
  return RunLogonDialog(ReadIniText("SERVER", "IP", kDefaultServer, 64), ReadIniText("COMMON", "LatestUser", "", 16),
                        pParent);
}

BOOL CRookManagerApp::RunLogonDialog(const std::string& server, const std::string& latestUser, CWnd* pParent) {
  CSysLogonDlg dlg(pParent ? pParent : m_pMainWnd);
  dlg.m_strServer = server;
  dlg.m_strName = latestUser;
  return dlg.DoModal() == IDOK;
}

int CRookManagerApp::LoadAfterLogon() {
  m_nManualAssign = ReadIniInt("OPTION", "人工指定机器", 0);
  m_nSwipeMode = ReadIniInt("OPTION", "刷卡模式", 0);
  m_nAuthMode = ReadIniInt("OPTION", "认证模式", 0);
  if (m_pAdmin)
    m_pAdmin->LoadOwnRights();
  // The administrator's own record (his level) first: the rooms are kept by
  // the rights it gives.
  if (m_pAdmin && m_pAdmin->LoadAdminList() != 0)
    return 0;
  if (m_pMachine && m_pMachine->LoadAll() != 0)
    return 0;
  // The rest is best effort.
  if (m_pUser)
    m_pUser->Load();
  if (m_pFee)
    m_pFee->Load();
  if (m_pSysParam)
    m_pSysParam->LoadConfig();
  if (m_pCardTerm)
    m_pCardTerm->Load();
  if (m_pSysParam)
    m_pSysParam->LoadLessonPeriods();
  if (m_pCourse)
    m_pCourse->LoadCourses();
  if (m_pSite)
    m_pSite->LoadSites();
  if (m_pNews) {
    m_pNews->LoadColumns();
    m_pNews->LoadItems();
  }
  if (m_pCtrlLib) {
    m_pCtrlLib->LoadUrlLibraries();
    m_pCtrlLib->LoadUrls(0);
    m_pCtrlLib->LoadSoftwareLibraries();
    m_pCtrlLib->LoadSoftware();
    m_pCtrlLib->LoadPrograms();
    m_pCtrlLib->LoadLibraryMembers();
  }
  return 1;
}

void CRookManagerApp::Logout() {
  m_bLoggedOn = FALSE;
  // Nothing of the session may go on: no reconnect that would log the old
  // administrator on again, no room refresh, no card desk.
  if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
    frame->EndSession();
  if (m_pAdmin)
    m_pAdmin->Logout();
  m_sock.Close();
  ResetManagers();
  m_strAdmin = kLoggedOff;
  SetCaptionText(GetSystemTitle());
  if (IMainFrameServices* frame = GetFrameServices()) {
    frame->ShowAdministrator(m_strAdmin);
    frame->ShowLogonButtons(FALSE);
    frame->ClearHistory();
  }
}

int CRookManagerApp::Reconnect() {
  if (m_sock.SendRequest(REQ_KEEP_ALIVE, nullptr, 0, 0, 1, 0, 1000, TRUE))
    return 1;
  const int port = ParseServerPort(ReadIniText("SERVER", "PORT", kDefaultPort, 10));
  const std::string address = ReadIniText("SERVER", "IP", kDefaultServer, 20);
  if (!m_sock.Connect(address.c_str(), port, nullptr, 0, 1, 5))
    return 0;
  if (!m_pAdmin || !m_pAdmin->Relogon())
    return 0;
  if (m_pMainWnd) {
    m_sock.SetNotifyWindow(m_pMainWnd->GetSafeHwnd());
    // What the list shows was read over the lost link and may be stale: it is
    // read again once the command that met the loss is over (a batch may be
    // reconnecting in the middle of its loop, over the caches it walks).
    m_pMainWnd->PostMessage(WM_COMMAND, ID_VIEW_REFRESH, 0);
  }
  return 1;
}

int CRookManagerApp::RouteNotification(NETNOTIFY* pNotify) {
  if (!pNotify)
    return 0;
  if (pNotify->code == NETNOTIFY_CLOSED || pNotify->code == NETNOTIFY_ERROR) {
    if (m_bLoggedOn && !Reconnect() && m_pMainWnd)
      m_pMainWnd->SetTimer(kReconnectTimer, kReconnectPeriodMs);
    return 0;
  }
  // The areas registered their managers' families as they bound them.
  return m_bindings.Pushes().Route(pNotify);
}
