#pragma once
// What the user-account manager needs of the screen while it runs a command:
// the selection and the current node, message boxes, the wait window and the
// dialogs that collect one setting. The GUI library provides it over the real
// views and dialogs; tests provide a scripted one.

#include "COMMON/records/TreeNodeRec.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct SelectedRow {
  DWORD itemData = 0;
  std::string text;  // column 0, UTF-8
};

// The result of the deposit and refund dialog.
struct BalanceResult {
  std::int32_t flags = 0;
  std::int32_t amount = 0;  // fen, signed
};
// The result of the personal machine-time dialog.
struct FreeTimeResult {
  std::int32_t flags = 0;
  std::int32_t minutes = 0;  // signed
  std::int32_t days = 0;
  std::int32_t kindId = 0;
};
// The result of the other-consumption dialog.
struct ConsumeResult {
  std::int32_t flags = 0;
  std::int32_t amount = 0;  // negative fen
};

// One failed request of a batch: who and why.
// The title of the list of changes whose reply was lost and whose outcome the
// server's records could not tell (each with the text of KELERR_OUTCOME_UNKNOWN).
inline constexpr char kOutcomeUnknownTitle[] = "以下用户的操作结果未知，请先核对帐户，不要重复操作:";

// Added to a class's list caption when its users could not be read.
inline constexpr char kClassUsersNotRead[] = "      (未能从服务器读取该班级的用户，请刷新)";

struct UserFailure {
  std::string logonName;
  DWORD status = 0;
};

struct CLOSINGNOTE;
struct UserSetting;
enum class UserSettingKind;
struct USERACCOUNT;
struct TEACHGROUP;

class IUserUi {
 public:
  virtual ~IUserUi() = default;

  // The current tree node (or the list row that refined it) and the list's selection.
  virtual TREENODEREC CurrentNode() = 0;
  virtual std::vector<SelectedRow> Selection() = 0;
  // The list shows what the current node stands for again (after a change).
  virtual void RefillList() = 0;
  // Moves the tree selection to the current node's parent.
  virtual void SelectParentNode() = 0;

  virtual void Message(const std::string& text) = 0;
  virtual bool AskOkCancel(const std::string& text) = 0;
  virtual bool AskYesNo(const std::string& text) = 0;
  // The delete confirmation over a list of names.
  virtual bool Confirm(const std::vector<std::string>& names, const std::string& prompt) = 0;
  virtual void ShowWait(const std::string& text) = 0;
  virtual void HideWait() = 0;

  // Dialogs; FALSE when cancelled. `targets` are the names listed ("选择对象:"),
  // or one caption text when a whole class or group is meant.
  virtual bool RunBalance(const std::vector<std::string>& targets, BalanceResult* result) = 0;
  virtual bool RunFreeTime(const std::vector<std::string>& targets, FreeTimeResult* result) = 0;
  virtual bool RunConsume(const std::vector<std::string>& targets, ConsumeResult* result) = 0;
  virtual bool RunIdentity(const std::string& description, int preset, int* identity) = 0;
  virtual bool RunDiskSpace(const std::string& title, const std::string& description, int presetIdentity,
                            bool identityFixed, int presetMb, int* identity, int* megabytes) = 0;
  // The find-user dialog in mode 0 (logon name) or 1 (true name).
  virtual void RunFindUser(int mode) = 0;
  // A text list with a save button (label, default file name, lines).
  virtual void ShowTextList(const std::string& label, const std::string& fileName, const std::string& text) = 0;
  // The closing-information dialog over the notes of the accounts that closed.
  virtual void ShowClosingNotes(const std::vector<CLOSINGNOTE>& notes) = 0;
  // The import dialogs: 0 accounts, 1 values (mode 0-3), 2 course members;
  // true when an import ran.
  virtual bool RunImport(int kind, int mode) = 0;
  // The class groups under both user branches of the tree again, as the cache holds them.
  virtual void RebuildClassGroups() = 0;
  // The violation records of one user (the dialog sends its own requests).
  virtual void RunViolations(const USERACCOUNT& user) = 0;
  // The card-number dialog of one user; true when a new number was stored.
  virtual bool RunCardNo(const USERACCOUNT& user) = 0;
  // The reconciliation date (yyyymmdd); false when cancelled.
  virtual bool RunReconcileDate(int* date) = 0;
  // The organisation editors: 0 new class groups, 1 new classes (of the kind
  // bits, under `id` first), 2 a group's or 3 a class's properties (record
  // `id`); true when something changed.
  virtual bool RunClassEditor(int what, int kindBits, int id) = 0;
  // The user-creation dialogs (a series, or one user) over a class; true when
  // a user was created.
  virtual bool RunCreateUsers(bool batch, int classId) = 0;
  // A one-setting dialog over the targets; false when cancelled.
  virtual bool RunSetting(UserSettingKind kind, const std::vector<std::string>& targets, UserSetting* out) = 0;
  // Adds the users to another (course) class itself; true when it ran.
  virtual bool RunAddToOtherClass(const std::vector<int>& ids, int currentClass) = 0;
  // The change of card of one user; true when it was stored.
  virtual bool RunChangeCard(const USERACCOUNT& user) = 0;
  // The children of the selected tree node again, as the cache holds them.
  virtual void RebuildSelectedNode() = 0;
  // A function of a dialog this console does not have yet.
  virtual void NotAvailable(const std::string& function) = 0;
  // "加入选课学生" (dialog 386) for the course class.
  virtual void RunAddCourseMembers(int courseClassId) { NotAvailable("加入选课成员"); }
  // The teaching-class dialog (1054): create with rec null, else change it; TRUE when saved.
  virtual bool RunTeachGroup(const TEACHGROUP* rec) {
    NotAvailable("教学班");
    return false;
  }
};
