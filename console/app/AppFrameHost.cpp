#include "console/app/AppFrameHost.h"

#include "console/app/ModeSetDlg.h"
#include "console/app/RookManagerApp.h"

BOOL CAppFrameHost::IsLoggedIn() {
  return m_pApp->IsLoggedOn();
}

std::string CAppFrameHost::GetAdminText() {
  return m_pApp->GetAdminText();
}

std::string CAppFrameHost::GetSystemTitle() {
  return m_pApp->GetSystemTitle();
}

std::string CAppFrameHost::ReadIniString(const char* section, const char* key, const char* defaultText, int size) {
  return m_pApp->ReadIniText(section, key, defaultText ? defaultText : "", size > 0 ? static_cast<DWORD>(size) : 260);
}

int CAppFrameHost::ReadIniInt(const char* section, const char* key, int defaultValue) {
  return m_pApp->ReadIniInt(section, key, defaultValue);
}

void CAppFrameHost::ShowWaitWindow(const std::string& text) {
  m_pApp->ShowWaitWindow(text);
}

void CAppFrameHost::HideWaitWindow() {
  m_pApp->HideWaitWindow();
}

int CAppFrameHost::GetCurrentSiteId() {
  return m_pApp->GetAdminRecord().siteId;
}

BOOL CAppFrameHost::GetSystemConfig(BYTE* buffer96) {
  return m_pApp->GetSystemConfig(buffer96);
}

BOOL CAppFrameHost::RunLogonDialog(const std::string& server, const std::string& latestUser) {
  return m_pApp->RunLogonDialog(server, latestUser);
}

BOOL CAppFrameHost::LoadAfterLogon() {
  return m_pApp->LoadAfterLogon() != 0;
}

void CAppFrameHost::Logout() {
  m_pApp->Logout();
}

BOOL CAppFrameHost::Reconnect() {
  return m_pApp->Reconnect() != 0;
}

BOOL CAppFrameHost::RouteNotification(NETNOTIFY* notify) {
  return m_pApp->RouteNotification(notify) != 0;
}

BOOL CAppFrameHost::CheckRight(int objectId, int group, int right) {
  CAdmin* admin = m_pApp->GetAdmin();
  return admin && admin->CheckRight(objectId, group, right) ? TRUE : FALSE;
}

DWORD CAppFrameHost::GetAdminSecondWord() {
  CAdmin* admin = m_pApp->GetAdmin();
  return admin ? static_cast<DWORD>(admin->GetSecondWord()) : 0;
}

DWORD CAppFrameHost::GetAdminOptionWord() {
  CAdmin* admin = m_pApp->GetAdmin();
  return admin ? static_cast<DWORD>(admin->GetFlags()) : 0;
}

DWORD CAppFrameHost::GetSystemModeWord() {
  CAdmin* admin = m_pApp->GetAdmin();
  return admin ? static_cast<DWORD>(admin->GetSystemMode()->modeFlags) : 0;
}

BOOL CAppFrameHost::HasManager(RookManagerId id) {
  CRookManagerApp& a = *m_pApp;
  switch (id) {
    case RookManagerId::Admin:
      return a.GetAdmin() != nullptr;
    case RookManagerId::Machine:
      return a.GetMachineManager() != nullptr;
    case RookManagerId::User:
      return a.GetUserManager() != nullptr;
    case RookManagerId::Fee:
      return a.GetFeeManager() != nullptr;
    case RookManagerId::SysParam:
      return a.GetSysParamManager() != nullptr;
    case RookManagerId::Query:
      return a.GetQueryManager() != nullptr;
    case RookManagerId::DepositQuery:
      return a.GetDepositQuery() != nullptr;
    case RookManagerId::CardUser:
      return a.GetCardUserManager() != nullptr;
    case RookManagerId::Precontract:
      return a.GetPrecontractManager() != nullptr;
    case RookManagerId::ClientMsg:
      return a.GetClientMsgManager() != nullptr;
    case RookManagerId::Course:
      return a.GetCourseManager() != nullptr;
    case RookManagerId::DoorRule:
      return a.GetDoorRuleManager() != nullptr;
    case RookManagerId::CardTerm:
      return a.GetCardTermManager() != nullptr;
    case RookManagerId::FtpGroup:
      return a.GetFtpGroup() != nullptr;
    case RookManagerId::ComputerInfo:
      return a.GetComputerInfo() != nullptr;
    case RookManagerId::Kind:
      return a.GetKindManager() != nullptr;
    case RookManagerId::News:
      return a.GetNewsManager() != nullptr;
    case RookManagerId::Site:
      return a.GetSiteManager() != nullptr;
    case RookManagerId::CtrlLib:
      return a.GetCtrlLibManager() != nullptr;
  }
  return FALSE;
}

BOOL CAppFrameHost::CallManager(MgrCall& call) {
  return m_pApp->GetBindings().Call(call);
}

const CCommandTable* CAppFrameHost::GetCommandTable() {
  return &m_pApp->GetBindings().Commands();
}

const CNodeKindTable* CAppFrameHost::GetNodeKindTable() {
  return &m_pApp->GetBindings().NodeKinds();
}

BOOL CAppFrameHost::RunModeDialog(BYTE* config96, CWnd* parent) {
  if (!config96)
    return FALSE;
  CModeSetDlg dlg(config96, parent);
  return dlg.DoModal() == IDOK ? TRUE : FALSE;
}

void CAppFrameHost::ShowHelpPage(HelpPage page, CWnd* owner) {
  using Show = void (CRookManagerApp::*)(CWnd*);
  struct Entry {
    HelpPage page;
    Show show;
  };
  static const Entry kPages[] = {
      {HelpPage::MachineSeries, &CRookManagerApp::ShowMachineSeriesHelp},
      {HelpPage::StudentNoSeries, &CRookManagerApp::ShowStudentNoSeriesHelp},
      {HelpPage::SystemOptions, &CRookManagerApp::ShowSystemOptionsHelp},
      {HelpPage::CardOptions, &CRookManagerApp::ShowCardOptionsHelp},
      {HelpPage::SystemModes, &CRookManagerApp::ShowSystemModeHelp},
      {HelpPage::ModeSettingNotes, &CRookManagerApp::ShowModeSettingNotesHelp},
  };
  for (const Entry& e : kPages) {
    if (e.page == page) {
      (m_pApp->*e.show)(owner);
      return;
    }
  }
}
