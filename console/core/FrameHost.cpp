#include "console/core/FrameHost.h"

#include "COMMON/codec/KelRecords.h"
#include "COMMON/records/QueryCond.h"
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/core/ConsumeTypeCall.h"
#include "console/core/CourseList.h"
#include "console/core/MonitorModeCall.h"
#include "platform/afx/AfxTypes.h"

namespace {

// Before the application sets its host: nobody is logged on, no right is held
// and no manager exists.
class NullFrameHost : public CFrameHost {
 public:
  BOOL IsLoggedIn() override { return FALSE; }
  std::string GetAdminText() override { return "未登录"; }
  std::string GetSystemTitle() override { return std::string(); }
  std::string ReadIniString(const char*, const char*, const char* defaultText, int) override {
    return defaultText ? defaultText : "";
  }
  int ReadIniInt(const char*, const char*, int defaultValue) override { return defaultValue; }
  void ShowWaitWindow(const std::string&) override {}
  void HideWaitWindow() override {}
  int GetCurrentSiteId() override { return 0; }
  BOOL GetSystemConfig(BYTE*) override { return FALSE; }
  BOOL RunLogonDialog(const std::string&, const std::string&) override { return FALSE; }
  BOOL LoadAfterLogon() override { return FALSE; }
  void Logout() override {}
  BOOL Reconnect() override { return FALSE; }
  BOOL RouteNotification(NETNOTIFY*) override { return FALSE; }
  BOOL CheckRight(int, int, int) override { return FALSE; }
  DWORD GetAdminSecondWord() override { return 0; }
  DWORD GetAdminOptionWord() override { return 0; }
  DWORD GetSystemModeWord() override { return 0; }
};

NullFrameHost g_nullHost;
CFrameHost* g_host = nullptr;

}  // namespace

CFrameHost* GetFrameHost() {
  return g_host ? g_host : &g_nullHost;
}

void SetFrameHost(CFrameHost* host) {
  g_host = host;
}

BOOL CallManager(MgrOp op, CWnd* view, int arg, int arg2) {
  MgrCall call;
  call.op = op;
  call.view = view;
  call.arg = arg;
  call.arg2 = arg2;
  return GetFrameHost()->CallManager(call);
}

namespace {

struct OpInfo {
  const char* name;
  const std::type_info* payload;
};

const OpInfo kOps[] = {
    {"Command", nullptr},
    {"MachineAddTreeNodes", nullptr},
    {"MachineAddClassTreeNodes", nullptr},
    {"UserExpandTreeNode", nullptr},
    {"PrecontractSetTreeView", nullptr},
    {"FtpGroupShowInTree", nullptr},
    {"ComputerInfoAddTreeNodes", nullptr},
    {"SiteAddTreeNodes", nullptr},
    {"QuerySetTreeView", nullptr},
    {"CtrlLibAddTreeNodes", nullptr},
    {"NewsAddTreeNodes", nullptr},
    {"UserShowClassFind", &typeid(std::string)},
    {"UserSetListView", nullptr},
    {"MachineShowRooms", nullptr},
    {"MachineShowRoomMachines", nullptr},
    {"MachineShowAttendance", nullptr},
    {"UserFillClassGroupList", nullptr},
    {"UserFillClassList", nullptr},
    {"UserFillUserList", nullptr},
    {"UserFillCourseMemberList", nullptr},
    {"UserFillTeachGroupList", nullptr},
    {"AdminFillListView", nullptr},
    {"FeeFillListView", nullptr},
    {"DepositQueryShowResult", nullptr},
    {"QueryShowResult", nullptr},
    {"CardUserFillListView", nullptr},
    {"PrecontractShowInListView", nullptr},
    {"ClientMsgShowMessages", nullptr},
    {"CourseShowInListView", nullptr},
    {"CardTermFillListView", nullptr},
    {"SysParamFillLessonTimes", nullptr},
    {"FtpGroupShowTeacherList", nullptr},
    {"FtpGroupShowTeacherDirs", nullptr},
    {"ComputerInfoShowRooms", nullptr},
    {"ComputerInfoShowRoomComputers", nullptr},
    {"DoorRuleFillListView", nullptr},
    {"KindShowRoomKinds", nullptr},
    {"KindShowTimeKinds", nullptr},
    {"SiteShowSites", nullptr},
    {"SiteShowOnlineSites", nullptr},
    {"SiteShowSitePcs", nullptr},
    {"QuerySetListView", nullptr},
    {"CtrlLibShowUrlLibraries", nullptr},
    {"CtrlLibShowLibraryUrls", nullptr},
    {"CtrlLibShowSoftwareCategories", nullptr},
    {"CtrlLibShowSoftwareLibraries", nullptr},
    {"CtrlLibShowLibraryMembers", nullptr},
    {"CtrlLibShowCategoryPrograms", nullptr},
    {"NewsShowColumns", nullptr},
    {"NewsShowItems", nullptr},
    {"MachineShowRoomProperties", nullptr},
    {"MachineShowMachineProperties", nullptr},
    {"UserOnClassGroupProperties", nullptr},
    {"UserOnClassProperties", nullptr},
    {"UserOnChangeCard", nullptr},
    {"AdminOnProperties", nullptr},
    {"FeeOnModify", nullptr},
    {"PrecontractModifySelectedReservation", nullptr},
    {"ClientMsgOpenMessage", nullptr},
    {"CourseModifySelectedCourse", nullptr},
    {"CardTermOnSetRooms", nullptr},
    {"CardTermProperties", nullptr},
    {"MachineCustomDrawRooms", &typeid(NMHDR)},
    {"MachineCustomDrawMachines", &typeid(NMHDR)},
    {"MachineCustomDrawMonitorMachines", &typeid(NMHDR)},
    {"PrecontractListCustomDraw", &typeid(NMHDR)},
    {"ComputerInfoCustomDraw", &typeid(NMHDR)},
    {"SiteCustomDraw", &typeid(NMHDR)},
    {"CtrlLibCustomDraw", &typeid(NMHDR)},
    {"NewsCustomDraw", &typeid(NMHDR)},
    {"MachineFindRoomById", &typeid(WRENPCROOM)},
    {"MachineGetAttendanceHeader", &typeid(std::string)},
    {"QueryGetCurrentResultKind", nullptr},
    {"QueryGetExportHeaderText", &typeid(std::string)},
    {"SiteGetSite", &typeid(KELSTATION)},
    {"ListPrintListView", &typeid(const QUERYCOND)},
    {"MachineReloadRooms", nullptr},
    {"MachineReloadRoomMachines", nullptr},
    {"UserReloadClasses", nullptr},
    {"UserReloadUsers", nullptr},
    {"UserReloadClassGroups", nullptr},
    {"FeeReload", nullptr},
    {"CardUserReload", nullptr},
    {"PrecontractReload", nullptr},
    {"CourseReload", nullptr},
    {"CardTermReload", nullptr},
    {"MachineReloadCurrentClasses", nullptr},
    {"MachineReloadAttendance", nullptr},
    {"FtpGroupReloadTeachers", nullptr},
    {"FtpGroupReloadDirs", nullptr},
    {"ComputerInfoReload", nullptr},
    {"SiteReload", nullptr},
    {"PrecontractShowSelectedWeek", nullptr},
    {"UserReloadTeachClasses", nullptr},
    {"UserShowTeachClasses", nullptr},
    {"UserOperation", nullptr},
    {"CardDeskRegister", nullptr},
    {"UserGetUserByCardNo", &typeid(CardDeskLookup)},
    {"CardTermSwipeLogin", &typeid(CARDUSER)},
    {"UserOpenCardLogin", &typeid(CardDeskLookup)},
    {"MachineGetRoomList", &typeid(ObjectNameList)},
    {"UserGetClassList", &typeid(ObjectNameList)},
    {"SysParamConsumeTypes", &typeid(ConsumeTypeCall)},
    {"UserShowConsumeTypeSet", nullptr},
    {"CardDeskOpen", nullptr},
    {"CardDeskTransfer", nullptr},
    {"UserCardDeskAction", &typeid(USERACCOUNT)},
    {"MachineFindMachineByNote", &typeid(std::string)},
    {"KindRoomKindCommand", nullptr},
    {"SysParamDamageTypes", &typeid(ConsumeTypeCall)},
    {"CardTermCreateRoomTerminal", &typeid(RoomTerminalCall)},
    {"MachineShowDamageTypeSet", nullptr},
    {"UserGetClassRecords", &typeid(std::vector<USERCLASS>)},
    {"PrecontractShowHolidayTypes", nullptr},
    {"MachineGetMachineName", &typeid(TargetChoice)},
    {"ControlFormatDisk", &typeid(TargetChoice)},
    {"ClientMsgSendMessage", &typeid(TargetChoice)},
    {"CtrlLibShowInstalledSoftware", &typeid(TargetChoice)},
    {"CtrlLibGetLimitText", &typeid(std::string)},
    {"CourseGetCourseList", &typeid(CourseNameList)},
    {"SysParamGetTermKey", nullptr},
    {"MachineGetMachineList", &typeid(std::vector<ROOKMACHINE>)},
    {"MachineGetRoomNumbers", &typeid(ObjectNameList)},
    {"DoorRuleDescribeSwipes", &typeid(DoorSwipeTexts)},
    {"CtrlLibFillMonitorCombo", &typeid(MonitorModeCall)},
    {"CtrlLibSendTempMode", &typeid(MonitorModeCall)},
    {"SiteQueryUsage", &typeid(SiteUsageCall)},
    {"AdminGetQueryAdmins", &typeid(ObjectNameList)},
    {"SiteQueryUsageStats", &typeid(SiteUsageCall)},
    {"SiteQueryUtilisation", &typeid(SiteUtilisationCall)},
    {"SiteCountPcs", nullptr},
    {"SysParamGetLessonPeriods", &typeid(LessonPeriodList)},
    {"UserGetClassUsers", &typeid(ClassUserList)},
    {"UserGetCollegeTeachers", &typeid(ObjectNameList)},
    {"SysParamGetTermDays", &typeid(std::vector<int>)},
    {"KindGetTimeKinds", &typeid(ObjectNameList)},
    {"SiteGetServers", &typeid(SiteServerList)},
    {"SiteGetBranchSites", &typeid(SiteBranchCall)},
    {"UserGetIdentities", &typeid(ObjectNameList)},
    {"PrecontractNewClassReservation", nullptr},
    {"MachineGetCommandTargets", &typeid(TargetChoice)},
    {"MachineSetFeeCoefficient", &typeid(TargetChoice)},
    {"MachineShowUserMachine", &typeid(std::string)},
};
static_assert(sizeof(kOps) / sizeof(kOps[0]) == kMgrOpCount, "one row per operation");

}  // namespace

const std::type_info* MgrPayloadType(MgrOp op) {
  const int i = static_cast<int>(op);
  return i >= 0 && i < kMgrOpCount ? kOps[i].payload : nullptr;
}

const char* MgrOpName(MgrOp op) {
  const int i = static_cast<int>(op);
  return i >= 0 && i < kMgrOpCount ? kOps[i].name : "";
}

bool MgrCall::PayloadMatches() const {
  const std::type_info* want = MgrPayloadType(op);
  if (!m_data)
    return true;
  return want && m_type && *want == *m_type;
}

MgrOpKind MgrOpKindOf(MgrOp op) {
  auto in = [op](MgrOp first, MgrOp last) {
    return static_cast<int>(op) >= static_cast<int>(first) && static_cast<int>(op) <= static_cast<int>(last);
  };
  switch (op) {
    case MgrOp::Command:
      return MgrOpKind::Command;
    case MgrOp::UserShowClassFind:
    case MgrOp::ListPrintListView:
    case MgrOp::UserOperation:
    case MgrOp::UserGetUserByCardNo:
    case MgrOp::CardTermSwipeLogin:
    case MgrOp::UserOpenCardLogin:
    case MgrOp::CardDeskOpen:
    case MgrOp::CardDeskTransfer:
    case MgrOp::UserCardDeskAction:
    case MgrOp::MachineFindMachineByNote:
    case MgrOp::KindRoomKindCommand:
    case MgrOp::CardTermCreateRoomTerminal:
    case MgrOp::MachineShowDamageTypeSet:
    case MgrOp::PrecontractShowHolidayTypes:
    case MgrOp::PrecontractNewClassReservation:
    case MgrOp::MachineSetFeeCoefficient:
    case MgrOp::MachineShowUserMachine:
      return MgrOpKind::Action;
    case MgrOp::UserSetListView:  // asked on every change of node
      return MgrOpKind::Background;
    case MgrOp::PrecontractShowSelectedWeek:
    case MgrOp::UserReloadTeachClasses:
    case MgrOp::UserShowTeachClasses:
      return MgrOpKind::Fill;
    default:
      break;
  }
  if (in(MgrOp::UserSetListView, MgrOp::NewsShowItems))
    return MgrOpKind::Fill;
  if (in(MgrOp::MachineShowRoomProperties, MgrOp::CardTermProperties))
    return MgrOpKind::Action;
  return MgrOpKind::Background;
}
