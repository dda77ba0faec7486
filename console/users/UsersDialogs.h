#pragma once
// The screen side of the user commands: the selection and the node from the
// views, message boxes, the delete confirmation and the area's dialogs. The
// dialogs of later work say that they are not available yet.

#include "console/users/RookUser.h"

#include <string>

class CWnd;
class CRookManListView;
class CFeeManager;
class CKindManager;
struct MgrCall;

class CUsersScreen : public IUserUi {
 public:
  CUsersScreen(CRookUser* pUser, CRookManListView* pList, CKindManager* pKind = nullptr)
      : m_pUser(pUser), m_pList(pList), m_pKind(pKind) {}
  TREENODEREC CurrentNode() override;
  std::vector<SelectedRow> Selection() override;
  void RefillList() override;
  void SelectParentNode() override;
  void Message(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  bool Confirm(const std::vector<std::string>& names, const std::string& prompt) override;
  void ShowWait(const std::string& text) override;
  void HideWait() override;
  bool RunBalance(const std::vector<std::string>& targets, BalanceResult* result) override;
  bool RunFreeTime(const std::vector<std::string>& targets, FreeTimeResult* result) override;
  bool RunConsume(const std::vector<std::string>& targets, ConsumeResult* result) override;
  bool RunIdentity(const std::string& description, int preset, int* identity) override;
  bool RunDiskSpace(const std::string& title, const std::string& description, int presetIdentity, bool identityFixed,
                    int presetMb, int* identity, int* megabytes) override;
  void RunFindUser(int mode) override;
  void ShowTextList(const std::string& label, const std::string& fileName, const std::string& text) override;
  void ShowClosingNotes(const std::vector<CLOSINGNOTE>& notes) override;
  void NotAvailable(const std::string& function) override;
  bool RunImport(int kind, int mode) override;
  void RebuildClassGroups() override;
  void RunViolations(const USERACCOUNT& user) override;
  bool RunCardNo(const USERACCOUNT& user) override;
  bool RunReconcileDate(int* date) override;
  bool RunClassEditor(int what, int kindBits, int id) override;
  bool RunChangeCard(const USERACCOUNT& user) override;
  bool RunCreateUsers(bool batch, int classId) override;
  bool RunSetting(UserSettingKind kind, const std::vector<std::string>& targets, UserSetting* out) override;
  bool RunAddToOtherClass(const std::vector<int>& ids, int currentClass) override;
  void RebuildSelectedNode() override;
  void RunAddCourseMembers(int courseClassId) override;
  bool RunTeachGroup(const TEACHGROUP* rec) override;

 private:
  CRookUser* m_pUser;
  CRookManListView* m_pList;
  CKindManager* m_pKind;
};

// The class-find dialog's name; FALSE when cancelled.
BOOL RunClassFindDialog(CWnd* parent, std::string* name);
// Layout 22 and layout 79.
UserListFill FeeRows(const CFeeManager& fee);
UserListFill TimeKindRows(const CKindManager& kind);
// Commands 34001-34003 (new, modify, delete) on the list's selection.
BOOL RunFeeCommand(CFeeManager& fee, CRookManListView* pList, MgrCall& call);
// Commands 41005-41007 (machine-time kinds); the room kinds say they are not available.
BOOL RunKindCommand(CKindManager& kind, CRookManListView* pList, MgrCall& call);
