// Bodies of the managers that are not built yet (ManagerStubs.h,
// ReservationServices.h, QueryServices.h): they keep nothing and send nothing.
#include "console/framework/ManagerStubs.h"

#include "console/framework/QueryServices.h"
#include "console/framework/ReservationServices.h"

CMachine::CMachine(CSockWorker* pSock) : m_pSock(pSock) {}
CMachine::~CMachine() = default;
void CMachine::ClearAll() {}
int CMachine::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
int CMachine::LoadAll() {
  return 0;
}
void CMachine::ReloadRooms() {}
void CMachine::OnCommand(UINT) {}

CRookUser::CRookUser(CSockWorker* pSock) : m_pSock(pSock) {}
CRookUser::~CRookUser() = default;
void CRookUser::ClearAll() {}
int CRookUser::Load() {
  return 1;
}
void CRookUser::OnCommand(UINT) {}

CFeeManager::CFeeManager(CSockWorker* pSock) : m_pSock(pSock) {}
CFeeManager::~CFeeManager() = default;
void CFeeManager::ClearAll() {}
int CFeeManager::OnServerNotice(const NETNOTIFY*) {
  return 0;
}
int CFeeManager::Load() {
  return 0;
}
void CFeeManager::OnCommand(UINT) {}

CSysParamManager::CSysParamManager(CSockWorker* pSock) : m_pSock(pSock) {}
CSysParamManager::~CSysParamManager() = default;
void CSysParamManager::ClearAll() {}
int CSysParamManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
int CSysParamManager::LoadConfig() {
  return 0;
}
int CSysParamManager::LoadLessonPeriods() {
  return 0;
}
void CSysParamManager::OnCommand(UINT) {}

CCardUserManager::CCardUserManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCardUserManager::~CCardUserManager() = default;
void CCardUserManager::ClearAll() {}
int CCardUserManager::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
void CCardUserManager::OnCommand(UINT) {}

CClientMsgManager::CClientMsgManager(CSockWorker* pSock) : m_pSock(pSock) {}
CClientMsgManager::~CClientMsgManager() = default;
void CClientMsgManager::ClearAll() {}
int CClientMsgManager::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
void CClientMsgManager::OnCommand(UINT) {}

CDoorRuleManager::CDoorRuleManager(CSockWorker* pSock) : m_pSock(pSock) {}
CDoorRuleManager::~CDoorRuleManager() = default;
void CDoorRuleManager::OnCommand(UINT) {}

CCardTermManager::CCardTermManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCardTermManager::~CCardTermManager() = default;
void CCardTermManager::ClearAll() {}
int CCardTermManager::Load() {
  return 0;
}
void CCardTermManager::OnCommand(UINT) {}

CComputerInfo::CComputerInfo(CSockWorker* pSock) : m_pSock(pSock) {}
CComputerInfo::~CComputerInfo() = default;
void CComputerInfo::ClearAll() {}

CKindManager::CKindManager(CSockWorker* pSock) : m_pSock(pSock) {}
CKindManager::~CKindManager() = default;
void CKindManager::OnCommand(UINT) {}

CNewsManager::CNewsManager(CSockWorker* pSock) : m_pSock(pSock) {}
CNewsManager::~CNewsManager() = default;
int CNewsManager::LoadColumns() {
  return 0;
}
int CNewsManager::LoadItems() {
  return 0;
}
void CNewsManager::OnCommand(UINT) {}

CSiteManager::CSiteManager(CSockWorker* pSock) : m_pSock(pSock) {}
CSiteManager::~CSiteManager() = default;
int CSiteManager::LoadSites() {
  return 0;
}
void CSiteManager::OnCommand(UINT) {}

CCtrlLibManager::CCtrlLibManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCtrlLibManager::~CCtrlLibManager() = default;
int CCtrlLibManager::LoadUrlLibraries() {
  return 0;
}
int CCtrlLibManager::LoadUrls(int) {
  return 0;
}
int CCtrlLibManager::LoadSoftwareLibraries() {
  return 0;
}
int CCtrlLibManager::LoadSoftware() {
  return 0;
}
int CCtrlLibManager::LoadPrograms() {
  return 0;
}
int CCtrlLibManager::LoadLibraryMembers() {
  return 0;
}
void CCtrlLibManager::OnCommand(UINT) {}

// ---- reservations and teaching ----

CPrecontractManager::CPrecontractManager(CSockWorker* pSock) : m_pSock(pSock) {}
CPrecontractManager::~CPrecontractManager() = default;
void CPrecontractManager::ClearAll() {}
int CPrecontractManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
void CPrecontractManager::OnCommand(UINT) {}
void CPrecontractManager::FillListView() {}
void CPrecontractManager::ShowSelectedWeek() {}
BOOL CPrecontractManager::SetTreeView(CRookManTreeView* pTree) {
  return pTree != nullptr;
}
void CPrecontractManager::ShowInListView(CRookManListView*, int) {}
void CPrecontractManager::ModifySelectedReservation() {}
void CPrecontractManager::OnListCustomDraw(NMHDR*, LRESULT* pResult) {
  if (pResult)
    *pResult = 0;
}
int CPrecontractManager::CreateReservation(PRECONTRACTREC*) {
  // Nobody keeps reservations yet: the request cannot be answered.
  return 0x1000001;
}
int CPrecontractManager::ShowRoomReservations(const std::string&) {
  return 0;
}

CCourseManager::CCourseManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCourseManager::~CCourseManager() = default;
void CCourseManager::ClearCourses() {}
int CCourseManager::OnServerNotify(const NETNOTIFY*) {
  return 0;
}
void CCourseManager::OnCommand(UINT) {}
void CCourseManager::Refresh() {}
void CCourseManager::ShowInListView(CRookManListView*) {}
void CCourseManager::ModifySelectedCourse() {}

CFtpGroup::CFtpGroup(CSockWorker* pSock) : m_pSock(pSock) {}
CFtpGroup::~CFtpGroup() = default;
void CFtpGroup::ClearAll() {}
int CFtpGroup::OnServerNotify(const NETNOTIFY*) {
  return TRUE;
}
void CFtpGroup::OnCommand(UINT) {}
void CFtpGroup::FillTeacherTree() {}
void CFtpGroup::RefreshDirList() {}
void CFtpGroup::ShowInTree(CRookManTreeView*) {}
void CFtpGroup::ShowTeacherList(CRookManListView*) {}
void CFtpGroup::ShowTeacherDirs(CRookManListView*) {}

// ---- queries and reports ----

CQueryManager::CQueryManager(CSockWorker* pSock) : m_pSock(pSock) {}
CQueryManager::~CQueryManager() = default;
void CQueryManager::ClearAll() {}
void CQueryManager::OnCommand(UINT) {}
void CQueryManager::ShowResult(CRookManListView*, int) {}
void CQueryManager::SetTreeView(CRookManTreeView*) {}
void CQueryManager::SetListView(CRookManListView*) {}
std::string CQueryManager::GetExportHeaderText(int) const {
  return std::string();
}
int CQueryManager::GetResultKind() const {
  return 0;
}

CDepositQuery::CDepositQuery(CSockWorker* pSock) : m_pSock(pSock) {}
CDepositQuery::~CDepositQuery() = default;
void CDepositQuery::ClearAll() {}
void CDepositQuery::OnCommand(UINT) {}
void CDepositQuery::ShowResult(CRookManListView*) {}
