#pragma once
// What the main window, the document and the two views need of the
// application object and of the managers.
//
// CRookManagerApp provides it: it derives from CFrameHost (or holds an
// adapter) and calls SetFrameHost(this) in InitInstance before the document
// template makes the frame. The frame, document and views reach the
// application only through this interface, and the managers only through
// CallManager: each call names the manager operation it stands for (MgrOp,
// named after the operation), so a manager that does not exist yet, or an
// accessor that returns null, simply answers FALSE and the caller goes on as
// the design does for a missing manager.
//
// Without a host (tests of other parts, start-up order) a built-in one is
// used: never logged on, every right refused, no managers.

#include "COMMON/records/NetNotify.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

class CWnd;
struct USERACCOUNT;
struct CARDUSER;

// The card desk's look-up of a swiped or typed card number.
struct CardDeskLookup {
  std::string cardNo;              // UTF-8
  USERACCOUNT* account = nullptr;  // filled when found
  CARDUSER* card = nullptr;        // the swipe record built from it
};

// Objects of one area that another area lists by name (the rights grids, the
// terminal's rooms): ids with their UTF-8 names, in the owner's list order.
struct ObjectNameList {
  struct Entry {
    int id = 0;
    std::string name;
  };
  std::vector<Entry> entries;
};

// A site usage query: kind 0 the machine-use records (0x520002), 24 the web
// visits (0x520005), 9 the usage statistics (0x520003); dates yyyymmdd, the search kind and text, the reading
// room. Back: 0 and the records as one collection, or the failure and its text.
struct SiteUsageCall {
  int kind = 0;
  int begin = 0, end = 0, by = 0, siteId = 0;
  std::string text;
  int result = 0;
  std::string error;
  std::vector<BYTE> collection;
};

// A day's utilisation of an e-reading room (0x520004): the day yyyymmdd and
// the site. Back: 0 and the STAUTILISATION record packed, or the failure and its text.
struct SiteUtilisationCall {
  int day = 0, siteId = 0;
  int result = 0;
  std::string error;
  std::vector<BYTE> record;
};

// The server combo of the site dialogs (data = SiteServerList*): this server
// (its id and name) and the branch servers it knows, in id order.
struct SiteServerList {
  int ownId = 0;
  std::string ownName;
  std::vector<ObjectNameList::Entry> servers;
};

// The sites of one kind that a server holds (data = SiteBranchCall*): they are
// loaded from that server first (this server's own list for this server).
// `loadKind` travels with the request. Back: 0 and the sites, or the failure
// and its text (the sites loaded earlier stay listed).
struct SiteBranchCall {
  int serverId = 0;
  int loadKind = 0;
  int siteKind = 0;
  int result = 0;
  std::string error;
  std::vector<ObjectNameList::Entry> sites;
};

// The defined lesson periods of the timetable, in slot order (minutes after midnight).
struct LessonPeriodList {
  struct Entry {
    std::string name;
    int start = 0, end = 0;
  };
  std::vector<Entry> periods;
};

// The users of one class that the users area keeps, in its cache order, with
// what a balance list shows of each (texts UTF-8; fen, fen, minutes).
struct ClassUserList {
  struct User {
    std::string logonName;
    std::string trueName;
    std::int32_t balance = 0;
    std::int32_t subsidy = 0;
    std::int32_t machineTime = 0;
  };
  bool loaded = true;  // back: FALSE when the load asked for failed
  std::vector<User> users;
};

// A new room's console terminal: its name and room; the registry's status back.
struct RoomTerminalCall {
  std::string name;  // UTF-8
  int roomId = 0;
  int status = -1;
};

// A choice about target machines or a room, made by another area's dialog.
struct TargetChoice {
  std::vector<std::string> names;  // what the dialog lists
  std::vector<std::int32_t> ids;   // the machines the commands go to
  bool room = false;
  std::string text;  // UTF-8
};

// Door swipes as the door-rule manager names them: the entries of its door-
// event and entry-kind combos (id = the flags), and the texts of swipes
// (filled in: event, entry and rule from the flags and rule id given).
struct DoorSwipeTexts {
  std::vector<ObjectNameList::Entry> events;
  std::vector<ObjectNameList::Entry> entryKinds;
  struct Swipe {
    int eventFlags = 0;
    int entryFlags = 0;
    int ruleId = 0;
    std::string event;
    std::string entry;
    std::string rule;
  };
  std::vector<Swipe> swipes;
};

// The application's help pages.
enum class HelpPage {
  MachineSeries,
  StudentNoSeries,
  SystemOptions,
  CardOptions,
  SystemModes,
  ModeSettingNotes,
};

// The managers of the application, in the order of its table.
enum class RookManagerId {
  Admin,
  Machine,
  User,
  Fee,
  SysParam,
  Query,
  DepositQuery,
  CardUser,
  Precontract,
  ClientMsg,
  Course,
  DoorRule,
  CardTerm,
  FtpGroup,
  ComputerInfo,
  Kind,
  News,
  Site,
  CtrlLib,
};

// Manager operations that the frame, document and views call. The comment
// gives the arguments the call carries (view, arg, arg2, command, data).
enum class MgrOp {
  // The command operation of a manager (MgrCall::manager): command = the id.
  Command,

  // Tree hooks (view = the tree view).
  MachineAddTreeNodes,       // arg = node kind of the rooms to add (2, 508, 610)
  MachineAddClassTreeNodes,  //
  UserExpandTreeNode,        // arg = the selected kind
  PrecontractSetTreeView,    //
  FtpGroupShowInTree,        //
  ComputerInfoAddTreeNodes,  //
  SiteAddTreeNodes,          // arg = 0
  QuerySetTreeView,          //
  CtrlLibAddTreeNodes,       // arg, arg2
  NewsAddTreeNodes,          // arg = 702
  UserShowClassFind,         // data = std::string* for the text entered; FALSE on cancel

  // List fills (view = the list view).
  UserSetListView,
  MachineShowRooms,
  MachineShowRoomMachines,  // arg = 2, 508 or 610
  MachineShowAttendance,    // arg = kind
  UserFillClassGroupList,
  UserFillClassList,
  UserFillUserList,
  UserFillCourseMemberList,
  UserFillTeachGroupList,
  AdminFillListView,
  FeeFillListView,
  DepositQueryShowResult,
  QueryShowResult,  // arg = kind
  CardUserFillListView,
  PrecontractShowInListView,  // arg = kind
  ClientMsgShowMessages,
  CourseShowInListView,
  CardTermFillListView,
  SysParamFillLessonTimes,
  FtpGroupShowTeacherList,
  FtpGroupShowTeacherDirs,
  ComputerInfoShowRooms,
  ComputerInfoShowRoomComputers,
  DoorRuleFillListView,
  KindShowRoomKinds,
  KindShowTimeKinds,
  SiteShowSites,  // arg = 1 or 2
  SiteShowOnlineSites,
  SiteShowSitePcs,
  QuerySetListView,
  CtrlLibShowUrlLibraries,  // arg = 2 or 1
  CtrlLibShowLibraryUrls,
  CtrlLibShowSoftwareCategories,
  CtrlLibShowSoftwareLibraries,  // arg = 2 or 1
  CtrlLibShowLibraryMembers,
  CtrlLibShowCategoryPrograms,
  NewsShowColumns,
  NewsShowItems,

  // Actions on the current node or row (view = the list view where one is involved).
  MachineShowRoomProperties,
  MachineShowMachineProperties,
  UserOnClassGroupProperties,
  UserOnClassProperties,
  UserOnChangeCard,
  AdminOnProperties,
  FeeOnModify,
  PrecontractModifySelectedReservation,
  ClientMsgOpenMessage,
  CourseModifySelectedCourse,
  CardTermOnSetRooms,
  CardTermProperties,

  // Custom drawing of the list (data = NMHDR*, result = the LRESULT*).
  MachineCustomDrawRooms,
  MachineCustomDrawMachines,
  MachineCustomDrawMonitorMachines,
  PrecontractListCustomDraw,
  ComputerInfoCustomDraw,
  SiteCustomDraw,
  CtrlLibCustomDraw,
  NewsCustomDraw,

  // Questions the views ask.
  MachineFindRoomById,         // arg = room id, data = WRENPCROOM* filled
  MachineGetAttendanceHeader,  // data = std::string* (GBK-free UTF-8 text)
  QueryGetCurrentResultKind,   // answer = the kind
  QueryGetExportHeaderText,    // arg = QUERYCOND kind, data = std::string*
  SiteGetSite,                 // arg = site id, data = KELSTATION* filled
  ListPrintListView,           // view, data = const QUERYCOND*, arg = columns, arg2 = last argument

  // Refresh (command 32777) by the current node's kind.
  MachineReloadRooms,  // also timer 2
  MachineReloadRoomMachines,
  UserReloadClasses,
  UserReloadUsers,
  UserReloadClassGroups,
  FeeReload,
  CardUserReload,
  PrecontractReload,
  CourseReload,
  CardTermReload,
  MachineReloadCurrentClasses,
  MachineReloadAttendance,
  FtpGroupReloadTeachers,
  FtpGroupReloadDirs,
  ComputerInfoReload,
  SiteReload,

  // The remark bar's selectors.
  PrecontractShowSelectedWeek,
  UserReloadTeachClasses,
  UserShowTeachClasses,

  // The user commands of the document's table: arg = the CRookUser operation
  // (RookUserOp), arg2 = its argument, command = the command id.
  UserOperation,

  // The card desk.
  CardDeskRegister,     // FALSE: the console is no card terminal
  UserGetUserByCardNo,  // data = CardDeskLookup*
  CardTermSwipeLogin,   // data = CARDUSER*; answer = the request's status (0 done)
  UserOpenCardLogin,    // data = CardDeskLookup*

  // Lists handed to other areas (data = ObjectNameList*, filled).
  MachineGetRoomList,  // the rooms, in the rooms manager's order
  UserGetClassList,    // the classes (not the class groups), in list order

  // The consumption categories the system parameters keep (data =
  // ConsumeTypeCall*), and the users area's editor of them (view = owner).
  SysParamConsumeTypes,
  UserShowConsumeTypeSet,

  // The card desk's dialogs (console/carddesk): the desk in a mode word (arg),
  // the IC-card transfer, and what the users area does with the user a desk in
  // modes 2 to 32 found (arg = the mode, data = the account).
  CardDeskOpen,
  CardDeskTransfer,
  UserCardDeskAction,
  MachineFindMachineByNote,  // data = std::string* the description; answer = the machine id (0 none)
  // The room-kind commands 41002-41004 of the categories manager, run by the
  // rooms area (arg = the command id, view = the list).
  KindRoomKindCommand,

  // For the rooms area: the system parameters' damage types (data =
  // ConsumeTypeCall*), and a new room's console terminal (data = RoomTerminalCall*).
  SysParamDamageTypes,
  CardTermCreateRoomTerminal,
  MachineShowDamageTypeSet,  // the damage types' editor (view = owner)
  UserGetClassRecords,       // data = std::vector<USERCLASS>*: the class groups and classes
  // The holiday types' editor of the reservations (view = owner).
  PrecontractShowHolidayTypes,
  // Between the rooms area and client control (data = TargetChoice*; FALSE
  // on Cancel or when the other side does not know the machine).
  MachineGetMachineName,         // arg = machine id; text = its name
  ControlFormatDisk,             // the partition dialog, then command 2048 to each id; text = the partition
  ClientMsgSendMessage,          // the message dialog, then 0x220007 to each id; text = the message
  CtrlLibShowInstalledSoftware,  // ids[0] = the machine or (room) the room; names[0] = its title
  CtrlLibGetLimitText,           // arg = monitor-mode word, arg2 = its value, command = library type
                                 // (1 URL, 2 software, 0 either); data = std::string* (UTF-8)
  // The courses for the teaching-class dialog (data = CourseNameList*), and
  // the current term's key (answer; 0 without a term).
  CourseGetCourseList,
  SysParamGetTermKey,
  // The machines the rooms manager keeps (data = std::vector<ROOKMACHINE>*, filled).
  MachineGetMachineList,
  // The rooms by number (data = ObjectNameList*, id = the room number).
  MachineGetRoomNumbers,
  // The door-rule manager's texts of door swipes (data = DoorSwipeTexts*).
  DoorRuleDescribeSwipes,
  // The temporary monitor modes (data = MonitorModeCall*): the restriction
  // choices of a list, and one 0x2200C9 (type 1) or 0x2200CA (type 2) request.
  CtrlLibFillMonitorCombo,
  CtrlLibSendTempMode,
  // One site usage query (data = SiteUsageCall*).
  SiteQueryUsage,
  // The administrators the logged-on one may see in the queries (data =
  // ObjectNameList*, id = the administrator's id), as the administrator combos list them.
  AdminGetQueryAdmins,
  // The usage statistics of a reading room (data = SiteUsageCall*, kind 9).
  SiteQueryUsageStats,
  // One utilisation query (data = SiteUtilisationCall*); the PCs of a site
  // (arg = site id; answer = their number; FALSE when they cannot be loaded);
  // the timetable's lesson periods (data = LessonPeriodList*).
  SiteQueryUtilisation,
  SiteCountPcs,
  SysParamGetLessonPeriods,
  // The cached users of one class (data = ClassUserList*, arg = the class id;
  // arg2 = 1 loads the class's users from the server first).
  UserGetClassUsers,
  // The colleges that have teachers (arg 0), or the teachers of the college
  // arg (id = user id, name = true name); data = ObjectNameList*.
  UserGetCollegeTeachers,
  // The current term's first and last day (data = std::vector<int>*, filled
  // with the two yyyymmdd); FALSE without a term.
  SysParamGetTermDays,
  // The machine-time kinds the kind manager keeps (data = ObjectNameList*, id = the kind's number).
  KindGetTimeKinds,
  // The site dialogs' cascade of server, branch server and e-reading room:
  // the servers (data = SiteServerList*) and the sites of a server (data =
  // SiteBranchCall*).
  SiteGetServers,
  SiteGetBranchSites,
  // The enabled identity types of the users area (data = ObjectNameList*, id =
  // the identity, 0 the "any" entry where the table has one).
  UserGetIdentities,

  // A new reservation for a class (arg = the class id), from the users' "新建预约".
  PrecontractNewClassReservation,
  // The machines a rooms command acts on (arg = the command id, arg2 = the
  // room of the menu's node or 0; data =
  // TargetChoice*: ids and names, room set for a whole room, names[0] then
  // its name), and the fee coefficient the users area's dialog chose for them
  // (data = TargetChoice*: ids, text = hundredths; answer = the failures).
  MachineGetCommandTargets,
  MachineSetFeeCoefficient,
  // The machine a user is logged on at, shown as the rooms show it (data =
  // std::string* logon name; answer 1 shown, 0 not logged on, -1 its room is
  // not a child of the current node).
  MachineShowUserMachine,
  // Not an operation: the number of operations above.
  End,
};

inline constexpr int kMgrOpCount = static_cast<int>(MgrOp::End);

// The CRookUser operations that the document's user commands run.
enum class RookUserOp {
  None,
  OnBatchCreateUsers,
  OnNewUser,
  OnNewClass,
  OnNewClassGroup,
  OnChangeCard,
  OnClassProperties,
  OnClassGroupProperties,
  DiskQuota,
  DeleteUser,
  DeleteUserClass,
  OnDeleteClassGroups,
  OnAddToOtherClass,
  OnReportLoss,
  OnEnableDisable,
  OnDeposit,
  OnClassDeposit,
  OnChangeClass,
  OnChangePassword,
  OnChangeClassPassword,
  OnImportFromFile,
  OnSetFeeClass,
  OnSetClassFeeClass,
  OnAdjustUserTime,
  OnAdjustClassTime,
  OnAdjustAllTime,
  OnAdjustClassGroupTime,
  OnAdjustCourseClassTime,
  OnSetDisabledMachines,
  OnSetClassDisabledMachines,
  OnSetUserCategory,
  OnSetClassUserCategory,
  OnSetCardNo,
  OnOtherConsumption,
  OnViolations,
  OnCardTransfer,
  OnClearClassGroupTime,
  OnClearAllTime,
  OnClearClassTime,
  OnImportCourseClass,
  OnAddCourseMembers,
  OnEditTeachGroup,
  OnDeleteTeachGroups,
  UserInformation,
  OnImportAccounts,
  OnSyncOneCardAccounts,
  OnSyncTeachingInfo,
  OnReconcileOneCard,
  OnCloseAccounts,
  OnGraduateClass,
  OnCardDesk,
  OnFindUser,
  OnSwipeMode,            // the main window's swipe mode
  OnNewClassReservation,  // a new reservation for the current class
};

// The payload type an operation carries (nullptr: none). Its data pointer is
// set with MgrCall::SetData and read with MgrCall::Data, which give nothing for
// any other type.
const std::type_info* MgrPayloadType(MgrOp op);
// The operation's name as in the enumeration ("" outside it).
const char* MgrOpName(MgrOp op);

// What an operation is to the person at the console: a command or an action on
// a row (a missing one is reported in a message box), a list fill (reported in
// the remark bar), or work in the background (only traced).
enum class MgrOpKind { Command, Action, Fill, Background };
MgrOpKind MgrOpKindOf(MgrOp op);

struct MgrCall {
  MgrOp op = MgrOp::Command;
  RookManagerId manager = RookManagerId::Admin;  // for Command
  UINT command = 0;
  int arg = 0;
  int arg2 = 0;
  CWnd* view = nullptr;
  LRESULT* result = nullptr;
  LRESULT answer = 0;

  template <class T>
  void SetData(T* p) {
    m_data = const_cast<void*>(static_cast<const void*>(p));
    m_type = p ? &typeid(T) : nullptr;
  }
  // The payload when it is of type T; nullptr otherwise.
  template <class T>
  T* Data() const {
    return m_type && *m_type == typeid(T) ? static_cast<T*>(m_data) : nullptr;
  }
  bool HasData() const { return m_data != nullptr; }
  // Whether the payload is of the type the operation declares (or absent).
  bool PayloadMatches() const;

 private:
  void* m_data = nullptr;
  const std::type_info* m_type = nullptr;
};

class CCommandTable;

class CFrameHost {
 public:
  virtual ~CFrameHost() = default;

  // ---- application state (kept by the application object) ----
  virtual BOOL IsLoggedIn() = 0;
  // The administrator text: the logged-on name, "未登录" when logged off.
  virtual std::string GetAdminText() = 0;
  // The system title of the server's version block (empty before the first logon).
  virtual std::string GetSystemTitle() = 0;
  virtual std::string ReadIniString(const char* section, const char* key, const char* defaultText, int size) = 0;
  virtual int ReadIniInt(const char* section, const char* key, int defaultValue) = 0;
  virtual void ShowWaitWindow(const std::string& text) = 0;
  virtual void HideWaitWindow() = 0;
  // The application's current site id.
  virtual int GetCurrentSiteId() = 0;
  // The 96-byte system configuration (FALSE when none is loaded).
  virtual BOOL GetSystemConfig(BYTE* buffer96) = 0;

  // ---- logon, link and notifications ----
  // Runs the logon dialog filled with the server address and the last name;
  // TRUE when it closed with OK (the administrator is logged on).
  virtual BOOL RunLogonDialog(const std::string& server, const std::string& latestUser) = 0;
  virtual BOOL LoadAfterLogon() = 0;
  virtual void Logout() = 0;
  virtual BOOL Reconnect() = 0;
  virtual BOOL RouteNotification(NETNOTIFY* notify) = 0;

  // ---- the logged-on administrator ----
  // CAdmin::CheckRight (object, group, right).
  virtual BOOL CheckRight(int objectId, int group, int right) = 0;
  // The second word of the administrator record (logon reply offset 4): bit
  // 0x100 marks a branch server's administrator.
  virtual DWORD GetAdminSecondWord() = 0;
  // The administrator's option and flag word (logon reply offset 64).
  virtual DWORD GetAdminOptionWord() = 0;
  // The mode word of the system-mode block (its offset 12).
  virtual DWORD GetSystemModeWord() = 0;

  // ---- managers ----
  virtual BOOL HasManager(RookManagerId id) { return FALSE; }
  // FALSE when no manager took the call.
  virtual BOOL CallManager(MgrCall& call) { return FALSE; }
  // The commands the areas put on the menus (null when no area is bound).
  virtual const CCommandTable* GetCommandTable() { return nullptr; }

  // ---- the application's own dialogs and pages ----
  // The system-mode dialog on the caller's copy of the 96-byte configuration;
  // TRUE when it closed with OK (the copy's mode word then holds the choice).
  virtual BOOL RunModeDialog(BYTE* config96, CWnd* parent) { return FALSE; }
  virtual void ShowHelpPage(HelpPage page, CWnd* owner) {}
};

// The host in use; never null (the built-in one when none was set).
CFrameHost* GetFrameHost();
void SetFrameHost(CFrameHost* host);

// Shorthand for the common calls.
BOOL CallManager(MgrOp op, CWnd* view = nullptr, int arg = 0, int arg2 = 0);
template <class T>
BOOL CallManager(MgrOp op, CWnd* view, int arg, int arg2, T* data) {
  MgrCall call;
  call.op = op;
  call.view = view;
  call.arg = arg;
  call.arg2 = arg2;
  call.SetData(data);
  return GetFrameHost()->CallManager(call);
}
