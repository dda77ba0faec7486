#pragma once
// CRookUser: the user-account manager. It caches the class groups and classes
// of both branches, the users of the classes opened and those found by a
// look-up, the teachers and the teaching classes; it answers look-ups for the
// rest of the console, builds the rows of the tree and the user lists, and
// runs the user commands (commands 32901-33011, through RookUserOp).
//
// The cache never passes for more than it holds: a look-up adds the rows it
// found without marking their class as loaded, and a class is listed or worked
// on whole only after its users were loaded (LoadClassUsers). A row with an id
// already cached replaces the old copy, so no user is held twice.
//
// Requests: 0x230001-0x230028, 0x230101-0x230108, 0x270101-0x270103; 60000 ms
// unless stated. Results: 0 for a request that failed without reply (last
// error 0x1000001) in the loads, else the status.

#include "COMMON/KelError.h"
#include "console/core/CourseList.h"
#include "console/core/FrameHost.h"
#include "console/users/UserChannel.h"
#include "console/users/UserSettings.h"
#include "console/users/UserUi.h"
#include "console/users/UsersCommands.h"
#include "console/users/UsersRecords.h"
#include "platform/win/WinTypes.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CSockWorker;
class CFeeManager;

// One row of a list fill: cells (UTF-8), the image and the item data.
struct UserListRow {
  std::vector<std::string> cells;
  int image = -1;
  DWORD itemData = 0;
};
// A heading the fill puts over its own cells.
struct UserListColumn {
  std::string title;
  int width = 0;
  bool right = false;
};
struct UserListFill {
  std::vector<UserListRow> rows;
  std::string caption;
  int hiddenColumn = -1;     // given the width 0
  std::string column4Title;  // replaces column 4's title when set
  // When set, the headings and widths of the list's first columns: the user
  // rows put their cells in another order than the framework's headings.
  std::vector<UserListColumn> columns;
};
// A child of a tree node.
struct UserTreeChild {
  std::string name;
  int image = 0;
  DWORD itemData = 0;
};

class CRookUser {
 public:
  explicit CRookUser(CSockWorker* pSock);
  virtual ~CRookUser();
  CRookUser(const CRookUser&) = delete;
  CRookUser& operator=(const CRookUser&) = delete;

  void SetExchange(UserExchange exchange) { m_exchange = std::move(exchange); }
  // How a lost link is brought back before the next request (HostLinkRecovery
  // by default). A request the channel could not send goes out once the link
  // is back; after a recovery that failed, requests fail at once until a
  // request succeeds again or a new batch begins.
  void SetLinkRecovery(LinkRecovery recover) { m_recover = std::move(recover); }
  void BeginBatch() { m_recoveryFailed = false; }
  void SetFeeManager(CFeeManager* pFee) { m_pFee = pFee; }
  CFeeManager* GetFeeManager() const { return m_pFee; }

  // ---- loading ----
  // Classes (0x230101), then the teachers (mode 5). 1 done, 0 without reply.
  int Load();
  int LoadClasses();
  int LoadTeachers();
  // Mode 0: the class's users replace its cached ones and the class counts as
  // loaded. 1 done; 0 without reply or for a malformed reply (cache unchanged).
  int LoadClassUsers(int classId);
  // Loads the class unless it is loaded already.
  int EnsureClassLoaded(int classId);
  bool IsClassLoaded(int classId) const { return m_loadedClasses.count(classId) != 0; }
  // 0x270101 for a term key; replaces the teaching classes.
  int LoadTeachGroups(int termKey);
  // The term key the teaching-class cache holds (-1 before the first load).
  int LoadedTeachTerm() const { return m_teachTerm; }
  // The number of people of a class: its users, or for a course class its
  // members (a member class with its users), each person once. 0 for a class
  // not cached.
  int CountClassUsers(int classId);
  // 0x23001E: the members of a course class appended to `out`; 1 done.
  int LoadCourseMembers(int classId, std::vector<CLASSMEMBER>* out);
  // After logout: users, classes and closing notes.
  void Reset();
  void ClearAll() { Reset(); }

  // ---- finders and texts ----
  const USERCLASS* FindClass(int id, int type) const;
  const USERCLASS* FindClassByNameInGroup(const std::string& name, int groupId) const;
  // A class group by name (ASCII without case) with a kind bit of `kindBits`.
  const USERCLASS* FindGroupByName(const std::string& name, int kindBits) const;
  const USERACCOUNT* FindUser(int id) const;
  // Cached users by logon name, card number or ID number (ASCII compared
  // without case); nullptr when none is cached. No request is sent.
  const USERACCOUNT* FindCachedByLogonName(const std::string& name) const;
  const USERACCOUNT* FindCachedByCardNo(const std::string& cardNo) const;
  const USERACCOUNT* FindCachedByIdNumber(const std::string& number) const;
  const TEACHGROUP* FindTeachGroup(int id) const;
  bool HasUsersOfClass(int classId) const;
  std::string ClassNameText(int id, int type) const;
  const std::vector<USERCLASS>& Classes() const { return m_classes; }
  const std::vector<USERACCOUNT>& Teachers() const { return m_teachers; }
  // Cached users of a class, in cache order.
  std::vector<const USERACCOUNT*> UsersOfClass(int classId) const;
  std::size_t CachedUserCount() const { return m_users.size(); }

  // ---- look-ups (modes 1, 2, 6): 1 found (the record copied out), the
  // server's status when not, 0x1000001 without reply, 0 without a key ----
  DWORD GetUserByLogonName(const std::string& name, USERACCOUNT* out);
  DWORD GetUserByCardNo(const std::string& cardNo, USERACCOUNT* out);
  DWORD GetUserByIdNumber(const std::string& number, USERACCOUNT* out);
  // Mode 4: rows appended; exact compares the whole name without case, a
  // nonzero mask keeps identities with a bit of it. The count of `out`.
  int FindUsersByTrueName(const std::string& name, std::vector<USERACCOUNT>* out, bool exact, int identityMask);

  // ---- writes ----
  // 0x230002. digested: the password field already holds a digest (only the
  // import path, which reads digests from its file, passes TRUE).
  DWORD CreateUser(USERACCOUNT* rec, BOOL digested);
  // 0x230004; on success the given fields are merged into the cache.
  DWORD ModifyUser(const USERACCOUNT& rec);
  void MergeUserChange(const USERACCOUNT& partial);
  void ApplyAccountChange(const ACCOUNTCHANGE& change);
  DWORD AddUserToOtherClass(int userId, int classId, int value);
  // The status word read fresh from the server (by logon name), `clear` bits
  // taken away and `set` bits added, and only the status sent back (the rest
  // of the record unset), so no stale copy overwrites balance or other bits.
  // The status of the modify (or of the look-up when it failed).
  DWORD ChangeStatusBits(const std::string& logonName, std::int32_t clear, std::int32_t set);
  // The change of card: the new name becomes logon name and card number
  // (only they are sent); on success the photo is carried over to the new
  // name. The status; *photoProblem says why a photo was not carried.
  DWORD ChangeCard(int userId, const std::string& newName, std::string* photoProblem);
  // Violations (0x230201-0x230203). Load: 1 done, 0 without reply or for a malformed one.
  int LoadViolations(int userId, std::vector<VIOLATIONREC>* out);
  DWORD AddViolation(const VIOLATIONREC& rec);
  DWORD DeleteViolation(const VIOLATIONREC& rec);
  // 0x230102: a class group or class; on success the stored record (with its
  // id) is copied back and cached. The status (0x1000001 without reply).
  DWORD CreateClass(USERCLASS* rec);
  // 0x230104: a renamed class or group replaces the cached one on success.
  DWORD ModifyClass(const USERCLASS& rec);
  // 0x230108 after an import (its result is not used).
  void EndImport();
  // 0x270102 (id 0 creates): on 0 the record is cached (a created one as stored).
  DWORD SaveTeachGroup(TEACHGROUP* rec);
  // 0x270103 with only the id set; done, the class leaves the cache.
  DWORD DeleteTeachGroup(int id);
  const std::vector<TEACHGROUP>& TeachGroups() const { return m_teachGroups; }
  // "加入选课成员": the users (member kind 1) or the whole class (kind 2) added
  // to the course class; each failure is shown and the rest go on. How many joined.
  int AddCourseMembers(int courseClassId, int memberKind, const std::vector<int>& ids, IUserUi& ui);
  DWORD SetPasswordRequest(int userId, const std::string& password);

  // 0x230003 for every entry (mode 0 users, mode 1 course members: id = data/4,
  // kind = data%4); failures shown, the loop goes on. The ids deleted.
  std::vector<int> DeleteUsers(const std::vector<SelectedRow>& rows, int mode, IUserUi& ui);
  // The class's users (loaded whole first), then the class. TRUE when the class went.
  BOOL DeleteClassWithUsers(int classId, IUserUi& ui);
  BOOL DeleteClassGroupWithClasses(int groupId, IUserUi& ui);
  // 0x230103 for a class group that holds no cached class (refused without
  // sending otherwise); the status.
  DWORD DeleteEmptyGroup(int groupId);
  // 0x23000D for each cached, open account; nothing for the class they are in.
  int MoveUsers(const std::vector<int>& ids, int fromClass, int toClass, IUserUi& ui);
  // 0x230105 (type 15 class, 10 group, 0 everybody); the status.
  DWORD ClearMachineTime(int id, int type);
  // 0x230012 for each cached open account of `ids`; notes of those that closed.
  std::vector<UserFailure> CloseAccounts(const std::vector<int>& ids, int classId);
  const std::vector<CLOSINGNOTE>& ClosingNotes() const { return m_notes; }
  // Closes every open account of the class (loaded whole); the class is
  // deleted only when every close succeeded. TRUE when the class went.
  BOOL DeleteClassAccounts(int classId, std::vector<UserFailure>* failures);

  // ---- money, time, quota ----
  // A change whose reply did not come may have been stored. Its outcome is read
  // back from the server (once the link is there again): done gives 0 and the
  // cache takes what the server holds; not done gives 0x1000001; and when the
  // server's record cannot tell (or cannot be read), kOutcomeUnknown, which the
  // lists show apart and never as failed or done. Nothing is posted again.
  // A money change is judged against `baseline` (the cached record when null):
  // the server's field equal to it plus the amount is done, equal to it is not.
  static constexpr DWORD kOutcomeUnknown = KELERR_OUTCOME_UNKNOWN;
  DWORD PostAccountChange(ACCOUNTCHANGE change, const USERACCOUNT* baseline = nullptr);
  DWORD PostPersonalTime(PERSONALTIME rec);
  // One change per user; the failures.
  std::vector<UserFailure> PostChangeToUsers(const std::vector<int>& ids, std::int32_t flags, std::int32_t amount);
  std::vector<UserFailure> PostPersonalToUsers(const std::vector<int>& ids, const FreeTimeResult& op);
  DWORD SetDiskQuota(int id, int type, int identity, int megabytes, const std::string& name);
  // The consumption categories (0x2B0065: 48-byte rows, id at 0, name at 16)
  // for the charge dialog; 1 done, 0 without reply or for a malformed reply.
  int LoadConsumeTypes(std::vector<std::pair<int, std::string>>* out);
  // The export text: header, then every open cached user whose class and group
  // are cached (loads every administrative class first).
  std::string BuildExportText();
  // 0x230106 mode 1/2 (20 minutes); *text gets the server's text on failure.
  DWORD Synchronize(int mode, std::string* text);
  DWORD Reconcile(int day);

  // ---- tree and lists ----
  // What the administrator may see: a class with its right 查看 (259/1 for
  // that class), a class group with one such class or none at all. Classes
  // he may not see stay out of the tree and the lists.
  bool IsClassVisible(int classId) const;
  bool IsGroupVisible(int groupId) const;
  std::vector<UserTreeChild> TreeChildren(int kind, DWORD itemData);
  UserListFill ClassGroupRows();
  UserListFill ClassRows(int groupId, const std::string& groupName);
  // Loads the class unless it is loaded, then lists every cached user of it.
  UserListFill UserRows(int classId, const std::string& className);
  UserListFill OneUserRows(const USERACCOUNT& rec);
  UserListFill CourseMemberRows(int classId, const std::string& className);
  // The cached teaching classes of the term key, of the teacher (user id) and
  // of the course (id in `courses`) when those are nonzero.
  UserListFill TeachGroupRows(int termKey, int teacherId, int courseId, const CourseNameList& courses) const;
  UserListRow UserRow(const USERACCOUNT& rec) const;
  int GetCurrentBranch() const { return m_branch; }
  int GetCurrentClassId() const { return m_classId; }
  int GetCurrentGroupId() const { return m_groupId; }
  void SetCurrentNode(int kind, DWORD itemData);
  // A user to show alone in the list (set by the find dialog).
  void SetShownUser(const USERACCOUNT& rec) {
    m_shown = rec;
    m_hasShown = true;
  }
  bool TakeShownUser(USERACCOUNT* rec);

  // ---- commands ----
  // The operation of a user command; rights are asked of the frame host.
  BOOL OnOperation(RookUserOp op, int arg, UINT command, IUserUi& ui);
  // The right a command needs (its row of the command table's, or the card
  // desk's for its modes); FALSE when it is refused.
  // Asked for the class the command acts on: the current class, the own
  // class of each of `users`, or each class of the group or of everybody.
  BOOL CheckCommandRight(UINT command, RookUserOp op, int arg, const std::vector<int>& users = {}) const;
  // The classes a command of that target asks its right for (0: any class).
  std::vector<int> RightObjects(UserTarget target, const std::vector<int>& users) const;
  // The right of a card-desk mode, for one class (0: any class).
  static BOOL CheckCardDeskRight(int mode, int classId = 0);
  // What the card desk does with the account it found in its modes 2-17 and
  // 32: the dialog of that mode's operation over that one account.
  BOOL OnCardDeskUser(int mode, const USERACCOUNT& user, IUserUi& ui);

  static void SetReplyTimeout(DWORD ms) { s_timeoutMs = ms; }

 private:
  UserReply Send(DWORD code, const void* body, DWORD length, DWORD timeoutMs = 0);
  BOOL RecoverLink();
  // `partial`'s given fields over `base`, as the server merges a modify.
  static USERACCOUNT Merged(const USERACCOUNT& base, const USERACCOUNT& partial);
  void CacheUser(const USERACCOUNT& rec);
  void RemoveUser(int id);
  void RemoveClassUsers(int classId);
  void Reindex();
  const USERACCOUNT* FindIn(const std::unordered_map<std::string, int>& index, const std::string& key) const;
  DWORD LookUp(int mode, const std::string& key, USERACCOUNT* out);
  CLOSINGNOTE NoteOf(const USERACCOUNT& u) const;
  std::vector<int> SelectedIds(IUserUi& ui) const;
  std::vector<std::string> NamesOf(const std::vector<int>& ids) const;
  void ReportFailures(const std::vector<UserFailure>& failures, IUserUi& ui, const char* what);
  void RemoveClass(int id);
  BOOL RunQuotaOrIdentity(int command, IUserUi& ui);
  // The end of a batch: the wait window hidden, the failures listed, the list refilled.
  BOOL FinishBatch(const std::vector<UserFailure>& failures, const char* what, IUserUi& ui);
  // The operations over a set of users: their dialog, the requests, the failures listed.
  BOOL RunDeposit(const std::vector<int>& ids, const std::vector<std::string>& targets, IUserUi& ui);
  BOOL RunConsumption(const std::vector<int>& ids, const std::vector<std::string>& targets, IUserUi& ui);
  // Machine time and subsidy, or personal machine time; `classes` add their users.
  BOOL RunTimeChange(std::vector<int> ids, const std::vector<int>& classes, const std::vector<std::string>& targets,
                     bool personal, IUserUi& ui);
  BOOL ApplySettingAndReport(const std::vector<int>& ids, UserSettingKind kind, const UserSetting& setting,
                             IUserUi& ui);
  // One setting written to each user: only its own field, status bits after a fresh read.
  std::vector<UserFailure> ApplySetting(const std::vector<int>& ids, UserSettingKind kind, const UserSetting& setting,
                                        IUserUi& ui);
  std::string FeeName(int id) const;

  // ---- the operations of the user commands (a table from operation to handler) ----
  // What a handler is given: the operation, its argument and the tree node current when it ran.
  struct OperationCall {
    RookUserOp op;
    int arg;
    TREENODEREC node;
    std::string nodeName;  // UTF-8
    bool onNode;           // run on the tree node rather than on rows of the list
  };
  using OperationHandler = BOOL (CRookUser::*)(const OperationCall& call, IUserUi& ui);
  // A right an operation asks besides its command's; group < 0: none.
  struct OperationRight {
    bool ofClass;  // asked for the current class, else for any class
    int group;
    int bit;
    int bit2;  // -1: none
  };
  struct OperationRow {
    RookUserOp op;
    OperationHandler run;
    OperationRight right;
  };
  static const std::vector<OperationRow>& OperationTable();
  BOOL OpDeleteUsers(const OperationCall& call, IUserUi& ui);
  BOOL OpDeleteClasses(const OperationCall& call, IUserUi& ui);
  BOOL OpDeleteClassGroups(const OperationCall& call, IUserUi& ui);
  BOOL OpDeposit(const OperationCall& call, IUserUi& ui);
  BOOL OpOtherConsumption(const OperationCall& call, IUserUi& ui);
  BOOL OpAdjustUserTime(const OperationCall& call, IUserUi& ui);
  BOOL OpAdjustClassTime(const OperationCall& call, IUserUi& ui);
  BOOL OpAdjustGroupTime(const OperationCall& call, IUserUi& ui);
  BOOL OpAdjustCourseTime(const OperationCall& call, IUserUi& ui);
  BOOL OpClearTime(const OperationCall& call, IUserUi& ui);
  BOOL OpCloseAccounts(const OperationCall& call, IUserUi& ui);
  BOOL OpGraduateClass(const OperationCall& call, IUserUi& ui);
  BOOL OpDiskQuota(const OperationCall& call, IUserUi& ui);
  BOOL OpExportUsers(const OperationCall& call, IUserUi& ui);
  BOOL OpSynchronize(const OperationCall& call, IUserUi& ui);
  BOOL OpFindUser(const OperationCall& call, IUserUi& ui);
  BOOL OpNewClassReservation(const OperationCall& call, IUserUi& ui);
  BOOL OpSetting(const OperationCall& call, IUserUi& ui);
  BOOL OpAddToOtherClass(const OperationCall& call, IUserUi& ui);
  BOOL OpCreateUsers(const OperationCall& call, IUserUi& ui);
  BOOL OpClassEditor(const OperationCall& call, IUserUi& ui);
  BOOL OpOneUserDialog(const OperationCall& call, IUserUi& ui);
  BOOL OpReconcile(const OperationCall& call, IUserUi& ui);
  BOOL OpImport(const OperationCall& call, IUserUi& ui);
  BOOL OpCardDesk(const OperationCall& call, IUserUi& ui);
  BOOL OpCardTransfer(const OperationCall& call, IUserUi& ui);
  BOOL OpEditTeachGroup(const OperationCall& call, IUserUi& ui);
  BOOL OpDeleteTeachGroups(const OperationCall& call, IUserUi& ui);
  BOOL OpAddCourseMembers(const OperationCall& call, IUserUi& ui);

  CSockWorker* m_pSock;
  UserExchange m_exchange;
  LinkRecovery m_recover;
  bool m_recoveryFailed = false;
  CFeeManager* m_pFee = nullptr;
  std::vector<USERCLASS> m_classes;
  std::vector<USERACCOUNT> m_users;
  std::unordered_map<int, std::size_t> m_byId;
  std::unordered_map<std::string, int> m_byLogon, m_byCard, m_byIdNo;
  std::set<int> m_loadedClasses;
  std::vector<USERACCOUNT> m_teachers;
  std::vector<TEACHGROUP> m_teachGroups;
  int m_teachTerm = -1;
  std::vector<CLOSINGNOTE> m_notes;
  int m_branch = 1;
  int m_groupId = 0;
  int m_classId = 0;
  USERACCOUNT m_shown{};
  bool m_hasShown = false;
  static DWORD s_timeoutMs;
};
