#pragma once
// CRookManagerApp: the console's application object. It owns the one request
// channel to the server and the managers that every view, dialog and command
// reaches through it; it starts and stops the process, the status-window thread
// and the trace log; it reads and writes RookManager.ini beside the program; it
// runs the logon's connect and version exchange, the load after logon, the
// logout and the reconnect, and routes the server's notifications.
// Everything here runs on the GUI thread.

#include "COMMON/SockWorker.h"
#include "COMMON/records/VersionBlock.h"
#include "console/app/Managers.h"
#include "console/core/AdminRecords.h"
#include "console/core/MgrBindings.h"
#include "platform/afx/Afx.h"
#include "platform/win/Registry.h"

#include <functional>
#include <memory>
#include <string>

class CSysTcpThread;
class CSysInfoDlg;
class IMainFrameServices;
class CFrameHost;
struct NETNOTIFY;
struct WaitWindowState;

// The console's own version block: 6.0, built 20120711.
inline constexpr std::int32_t kConsoleMajorVersion = 6;
inline constexpr std::int32_t kConsoleMinorVersion = 0;
inline constexpr std::int32_t kConsoleBuildDate = 20120711;

// Commands the application handles.
inline constexpr UINT ID_HELP_TOPICS = 32773;

// The reconnect timer of the main window and its period.
inline constexpr UINT_PTR kReconnectTimer = 1;
inline constexpr UINT kReconnectPeriodMs = 30000;

class CRookManagerApp : public CWinApp {
 public:
  CRookManagerApp();
  ~CRookManagerApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // ---- RookManager.ini beside the program ----
  const std::string& GetIniPath() const { return m_strIniPath; }
  // The ini path: the program's directory and "RookManager.ini".
  void InitIniPath();
  // The buffer's old content is the default; the text is cut to fit. Returns 1.
  BOOL ReadIniString(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size);
  std::string ReadIniText(LPCSTR section, LPCSTR key, const std::string& defaultText, DWORD size = 260);
  int ReadIniInt(LPCSTR section, LPCSTR key, int defaultValue);
  BOOL WriteIniString(LPCSTR section, LPCSTR key, const std::string& text);
  // The default value of a registry key into a 260-byte buffer; 0 or the
  // registry's error code.
  LONG ReadRegistryDefault(HKEY root, LPCSTR subKey, LPSTR buffer260);
  // The digest's initial words from the ini file (MD5's own when the key is
  // missing or unreadable) into HashPassword's setting.
  void LoadDigestSetting();

  // ---- services for every part of the console ----
  int ShowWaitWindow(const std::string& text);
  int UpdateWaitWindow(const std::string& text);
  int HideWaitWindow();
  void SetCaptionText(const std::string& text);
  BOOL EnterSwipeMode();
  void ReadWeekSelector(int& weekFrom, int& weekTo, int& viewMode);
  void ReadTeachClassFilter(int& a, int& b, int& c);
  // "%d时%d分"; a negative count counts as 0; more than 1440 gives "无限制".
  static std::string FormatMinutes(int minutes);
  // There are no ActiveX controls to install here: the console's own widgets
  // stand in for them. Both succeed without touching the system.
  BOOL InstallControl(LPCSTR fileName);
  BOOL RegisterControlFile(LPCSTR fileName);
  // The 96-byte configuration record of the system-parameter manager; 1.
  BOOL GetSystemConfig(void* buffer96);

  // ---- help pages (HelpPages.cpp) ----
  void ShowMachineSeriesHelp(CWnd* pOwner = nullptr);
  void ShowStudentNoSeriesHelp(CWnd* pOwner = nullptr);
  void ShowSystemOptionsHelp(CWnd* pOwner = nullptr);
  void ShowCardOptionsHelp(CWnd* pOwner = nullptr);
  void ShowSystemModeHelp(CWnd* pOwner = nullptr);
  void ShowModeSettingNotesHelp(CWnd* pOwner = nullptr);

  // ---- logon, logout and the link ----
  // Closes the channel and connects it anew (5 s at most); on success the main
  // window receives the channel's notifications. The channel, or null.
  CSockWorker* ConnectServer(const std::string& address, int port);
  // 0 matching, -1 mismatch (its message shown), 0x1000001 no reply.
  int ExchangeVersion();
  // The dialog part of the logon command: fills the logon dialog from the ini
  // file and runs it; TRUE when the administrator is logged on.
  BOOL RunLogonDialog(CWnd* pParent = nullptr);
  // The same with the server address and the name the caller read.
  BOOL RunLogonDialog(const std::string& server, const std::string& latestUser, CWnd* pParent = nullptr);
  // 1 when loaded; 0 when rooms and machines or the administrators failed.
  int LoadAfterLogon();
  void Logout();
  int Reconnect();
  int RouteNotification(NETNOTIFY* pNotify);

  // ---- state ----
  CSockWorker* GetSockWorker() { return &m_sock; }
  BOOL IsLoggedOn() const { return m_bLoggedOn; }
  void SetLoggedOn(BOOL bLoggedOn) { m_bLoggedOn = bLoggedOn; }
  const std::string& GetAdminText() const { return m_strAdmin; }
  void SetAdminText(const std::string& text) { m_strAdmin = text; }
  const ADMININFO& GetAdminRecord() const { return m_adminRecord; }
  const VERSIONBLOCK& GetConsoleVersion() const { return m_localVersion; }
  const VERSIONBLOCK& GetServerVersion() const { return m_serverVersion; }
  std::string GetSystemTitle() const;
  const std::string& GetServerAddress() const { return m_strServer; }
  int GetServerPort() const { return m_nServerPort; }
  int GetManualAssignMode() const { return m_nManualAssign; }
  int GetSwipeMode() const { return m_nSwipeMode; }
  int GetAuthMode() const { return m_nAuthMode; }
  IMainFrameServices* GetFrameServices() const;

  // ---- managers ----
  void CreateManagers();
  void DestroyManagers();
  void ResetManagers();
  // The binding table through which the frame and the views reach the managers.
  CMgrBindings& GetBindings() { return m_bindings; }
  CAdmin* GetAdmin() const { return m_pAdmin.get(); }
  CMachine* GetMachineManager() const { return m_pMachine.get(); }
  CRookUser* GetUserManager() const { return m_pUser.get(); }
  CFeeManager* GetFeeManager() const { return m_pFee.get(); }
  CSysParamManager* GetSysParamManager() const { return m_pSysParam.get(); }
  CQueryManager* GetQueryManager() const { return m_pQuery.get(); }
  CDepositQuery* GetDepositQuery() const { return m_pDepositQuery.get(); }
  CCardUserManager* GetCardUserManager() const { return m_pCardUser.get(); }
  CPrecontractManager* GetPrecontractManager() const { return m_pPrecontract.get(); }
  CClientMsgManager* GetClientMsgManager() const { return m_pClientMsg.get(); }
  CCourseManager* GetCourseManager() const { return m_pCourse.get(); }
  CDoorRuleManager* GetDoorRuleManager() const { return m_pDoorRule.get(); }
  CCardTermManager* GetCardTermManager() const { return m_pCardTerm.get(); }
  CFtpGroup* GetFtpGroup() const { return m_pFtpGroup.get(); }
  CComputerInfo* GetComputerInfo() const { return m_pComputerInfo.get(); }
  CKindManager* GetKindManager() const { return m_pKind.get(); }
  CNewsManager* GetNewsManager() const { return m_pNews.get(); }
  CSiteManager* GetSiteManager() const { return m_pSite.get(); }
  CCtrlLibManager* GetCtrlLibManager() const { return m_pCtrlLib.get(); }

  // ---- the status-window thread ----
  BOOL StartWaitWindowThread();
  void StopWaitWindowThread();
  CSysInfoDlg* GetWaitWindow() const { return m_pWaitDlg.get(); }
  DWORD GetWaitThreadId() const { return m_nWaitThreadId; }

  // Test seam: each start-up, exit and manager step by name, as it happens.
  using StepObserver = std::function<void(const std::string& step)>;
  void SetStepObserver(StepObserver observer) { m_stepObserver = std::move(observer); }

 protected:
  void OnHelpTopics();
  void OnAppAbout();
  DECLARE_MESSAGE_MAP()

 private:
  void Step(const std::string& step);
  void ShowHelpPage(CWnd* pOwner, const char* fileFormat, const char* titleFormat, UINT bodyId, int widthEm,
                    int heightEm);
  void ResetVersionBlocks();
  void InstallFrameHost();
  void BindManagers();
  void ReportNotBuilt(const MgrCall& call, const std::string& area);
  void ReleaseFrameHost();

  CSockWorker m_sock;
  std::string m_strAdmin;
  ADMININFO m_adminRecord{};
  std::string m_strServer;
  std::string m_strServerCopy;
  int m_nServerPort = 0;
  int m_nManualAssign = 0;
  int m_nSwipeMode = 0;
  int m_nAuthMode = 0;
  BOOL m_bLoggedOn = FALSE;
  std::string m_strIniPath;
  VERSIONBLOCK m_localVersion{};
  VERSIONBLOCK m_serverVersion{};
  BOOL m_bSocketsStarted = FALSE;

  std::shared_ptr<WaitWindowState> m_waitState;
  std::unique_ptr<CSysInfoDlg> m_pWaitDlg;
  CSysTcpThread* m_pWaitThread = nullptr;  // deletes itself when it ends
  DWORD m_nWaitThreadId = 0;
  HANDLE m_hWaitThread = nullptr;

  std::unique_ptr<CAdmin> m_pAdmin;
  std::unique_ptr<CMachine> m_pMachine;
  std::unique_ptr<CRookUser> m_pUser;
  std::unique_ptr<CFeeManager> m_pFee;
  std::unique_ptr<CSysParamManager> m_pSysParam;
  std::unique_ptr<CQueryManager> m_pQuery;
  std::unique_ptr<CDepositQuery> m_pDepositQuery;
  std::unique_ptr<CCardUserManager> m_pCardUser;
  std::unique_ptr<CPrecontractManager> m_pPrecontract;
  std::unique_ptr<CClientMsgManager> m_pClientMsg;
  std::unique_ptr<CCourseManager> m_pCourse;
  std::unique_ptr<CDoorRuleManager> m_pDoorRule;
  std::unique_ptr<CCardTermManager> m_pCardTerm;
  std::unique_ptr<CFtpGroup> m_pFtpGroup;
  std::unique_ptr<CComputerInfo> m_pComputerInfo;
  std::unique_ptr<CKindManager> m_pKind;
  std::unique_ptr<CNewsManager> m_pNews;
  std::unique_ptr<CSiteManager> m_pSite;
  std::unique_ptr<CCtrlLibManager> m_pCtrlLib;

  CMgrBindings m_bindings;
  StepObserver m_stepObserver;
  CFrameHost* m_pFrameHost = nullptr;  // what the frame and the views see of us
};

// The console's application object (AfxGetApp as the console's own class).
CRookManagerApp* AfxGetRookApp();
