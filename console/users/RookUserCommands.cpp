// The user commands of CRookUser: the rights, the table from operation to handler, and the steps the handlers share.
#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UserSettings.h"
#include "console/users/UsersCommands.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

constexpr int kG258 = 258;
constexpr int kG259 = 259;
const char kRefused[] = "当前管理员不能进行本操作！";

// The right for one class (0: any class, or a function right).
BOOL RightFor(int object, int group, int bit, int bit2 = -1) {
  CFrameHost* host = GetFrameHost();
  return host->CheckRight(object, group, bit) || (bit2 >= 0 && host->CheckRight(object, group, bit2));
}

BOOL Right(int group, int bit, int bit2 = -1) {
  return RightFor(0, group, bit, bit2);
}

std::string JoinNames(const char* head, const std::vector<std::string>& names) {
  std::string s = head;
  for (const std::string& n : names)
    s += n + ";";
  return s;
}

}  // namespace

BOOL CRookUser::CheckCardDeskRight(int mode, int classId) {
  switch (mode) {
    case 2:
    case 3:
    case 32:  // account deposit and refund: the deposit rights, as modes 2 and 3
      return RightFor(classId, kG258, 1, 2);
    case 4:
    case 5:
      return RightFor(classId, kG258, 5);
    case 8:
    case 9:
    case 16:
    case 17:
      return RightFor(classId, kG258, 3, 4);
    case 65:  // opening accounts at the desk creates users
      return RightFor(classId, kG259, 2);
    default:
      return FALSE;
  }
}

std::vector<int> CRookUser::RightObjects(UserTarget target, const std::vector<int>& users) const {
  std::vector<int> objects;
  switch (target) {
    case UserTarget::Global:
      break;
    case UserTarget::Class:
    case UserTarget::CourseClass:
      objects.push_back(m_classId);
      break;
    case UserTarget::Users:
      // The list's class, and the own class of every user chosen (a user
      // found by a look-up may belong to another class than the one shown).
      objects.push_back(m_classId);
      for (int id : users)
        if (const USERACCOUNT* u = FindUser(id))
          if (u->classId != m_classId)
            objects.push_back(u->classId);
      break;
    case UserTarget::ClassGroup:
    case UserTarget::AllUsers:
      for (const USERCLASS& c : m_classes)
        if (c.type == USERCLASS_CLASS &&
            (target == UserTarget::AllUsers ? (c.kind & CLASSKIND_ADMINISTRATIVE) != 0 : c.parentId == m_groupId))
          objects.push_back(c.id);
      break;
  }
  if (objects.empty())
    objects.push_back(0);
  return objects;
}

BOOL CRookUser::CheckCommandRight(UINT command, RookUserOp op, int arg, const std::vector<int>& users) const {
  // The card desk asks its mode's own right as well as the command's.
  if (op == RookUserOp::OnCardDesk && !CheckCardDeskRight(arg))
    return FALSE;
  const UserCommandSpec* spec = FindUserCommandSpec(command);
  if (spec && spec->group >= 0) {
    // A command over several classes needs its right for each of them.
    for (int object : RightObjects(spec->target, users))
      if (!RightFor(object, spec->group, spec->bit, spec->bit2))
        return FALSE;
    return TRUE;
  }
  return FALSE;
}

std::vector<int> CRookUser::SelectedIds(IUserUi& ui) const {
  std::vector<int> ids;
  for (const SelectedRow& r : ui.Selection())
    ids.push_back(static_cast<int>(r.itemData));
  return ids;
}

std::vector<std::string> CRookUser::NamesOf(const std::vector<int>& ids) const {
  std::vector<std::string> names;
  for (int id : ids)
    if (const USERACCOUNT* u = FindUser(id))
      names.push_back(GbkFieldToUtf8(u->logonName));
  return names;
}

void CRookUser::ReportFailures(const std::vector<UserFailure>& failures, IUserUi& ui, const char* what) {
  // The failures are those known not to be done; a change whose outcome could
  // not be read back is listed apart, so that nobody redoes it blindly.
  std::string text, unknown;
  for (const UserFailure& f : failures) {
    if (f.status == kOutcomeUnknown)
      unknown += CsvField(f.logonName) + "," + CsvField(GetErrorText(static_cast<LONG>(f.status))) + "\r\n";
    else
      text += CsvField(f.logonName) + "," + CsvField(GetErrorText(static_cast<LONG>(f.status))) + "\r\n";
  }
  if (!text.empty())
    ui.ShowTextList(what, "errinfo", text);
  if (!unknown.empty())
    ui.ShowTextList(kOutcomeUnknownTitle, "errinfo", unknown);
}

// The operations of the user commands: each row names the member function that
// runs the operation and the right it asks on top of its command's (the
// command's own right lives in its row of UsersCommands). An operation not in
// the table is not available.
const std::vector<CRookUser::OperationRow>& CRookUser::OperationTable() {
  using Op = RookUserOp;
  using C = CRookUser;
  constexpr OperationRight kNone{false, -1, 0, -1};
  static const std::vector<OperationRow> table = {
      {Op::DeleteUser, &C::OpDeleteUsers, kNone},
      {Op::DeleteUserClass, &C::OpDeleteClasses, kNone},
      {Op::OnDeleteClassGroups, &C::OpDeleteClassGroups, kNone},
      // Deposits and refunds, and other consumption, ask the money rights for the current class.
      {Op::OnDeposit, &C::OpDeposit, {true, kG258, 1, 2}},
      {Op::OnClassDeposit, &C::OpDeposit, {true, kG258, 1, 2}},
      {Op::OnOtherConsumption, &C::OpOtherConsumption, {true, kG258, 5, -1}},
      {Op::OnAdjustUserTime, &C::OpAdjustUserTime, kNone},
      {Op::OnAdjustClassTime, &C::OpAdjustClassTime, kNone},
      // Over a class group or everybody: the time rights for any class.
      {Op::OnAdjustAllTime, &C::OpAdjustGroupTime, {false, kG258, 3, 4}},
      {Op::OnAdjustClassGroupTime, &C::OpAdjustGroupTime, {false, kG258, 3, 4}},
      // Over a course class: the course right for it.
      {Op::OnAdjustCourseClassTime, &C::OpAdjustCourseTime, {true, kG259, 6, -1}},
      {Op::OnClearClassTime, &C::OpClearTime, kNone},
      {Op::OnClearClassGroupTime, &C::OpClearTime, kNone},
      {Op::OnClearAllTime, &C::OpClearTime, kNone},
      {Op::OnCloseAccounts, &C::OpCloseAccounts, kNone},
      {Op::OnGraduateClass, &C::OpGraduateClass, kNone},
      {Op::DiskQuota, &C::OpDiskQuota, kNone},
      {Op::UserInformation, &C::OpExportUsers, kNone},
      {Op::OnSyncOneCardAccounts, &C::OpSynchronize, kNone},
      {Op::OnSyncTeachingInfo, &C::OpSynchronize, kNone},
      {Op::OnFindUser, &C::OpFindUser, kNone},
      {Op::OnNewClassReservation, &C::OpNewClassReservation, kNone},
      {Op::OnReportLoss, &C::OpSetting, kNone},
      {Op::OnEnableDisable, &C::OpSetting, kNone},
      {Op::OnSetUserCategory, &C::OpSetting, kNone},
      {Op::OnSetClassUserCategory, &C::OpSetting, kNone},
      {Op::OnSetFeeClass, &C::OpSetting, kNone},
      {Op::OnSetClassFeeClass, &C::OpSetting, kNone},
      {Op::OnSetDisabledMachines, &C::OpSetting, kNone},
      {Op::OnSetClassDisabledMachines, &C::OpSetting, kNone},
      {Op::OnChangePassword, &C::OpSetting, kNone},
      {Op::OnChangeClassPassword, &C::OpSetting, kNone},
      {Op::OnChangeClass, &C::OpSetting, kNone},
      {Op::OnAddToOtherClass, &C::OpAddToOtherClass, kNone},
      {Op::OnBatchCreateUsers, &C::OpCreateUsers, kNone},
      {Op::OnNewUser, &C::OpCreateUsers, kNone},
      {Op::OnNewClassGroup, &C::OpClassEditor, kNone},
      {Op::OnNewClass, &C::OpClassEditor, kNone},
      {Op::OnClassGroupProperties, &C::OpClassEditor, kNone},
      {Op::OnClassProperties, &C::OpClassEditor, kNone},
      {Op::OnChangeCard, &C::OpOneUserDialog, kNone},
      {Op::OnViolations, &C::OpOneUserDialog, kNone},
      {Op::OnSetCardNo, &C::OpOneUserDialog, kNone},
      {Op::OnReconcileOneCard, &C::OpReconcile, kNone},
      {Op::OnImportAccounts, &C::OpImport, kNone},
      {Op::OnImportFromFile, &C::OpImport, kNone},
      {Op::OnImportCourseClass, &C::OpImport, kNone},
      // The card desk and the IC-card transfer are the card-desk area's dialogs.
      {Op::OnCardDesk, &C::OpCardDesk, kNone},
      {Op::OnCardTransfer, &C::OpCardTransfer, kNone},
      {Op::OnEditTeachGroup, &C::OpEditTeachGroup, kNone},
      {Op::OnDeleteTeachGroups, &C::OpDeleteTeachGroups, kNone},
      {Op::OnAddCourseMembers, &C::OpAddCourseMembers, kNone},
  };
  return table;
}

BOOL CRookUser::OnOperation(RookUserOp op, int arg, UINT command, IUserUi& ui) {
  BeginBatch();
  const UserCommandSpec* spec = FindUserCommandSpec(command);
  const bool onUsers = spec && spec->target == UserTarget::Users;
  if (!CheckCommandRight(command, op, arg, onUsers ? SelectedIds(ui) : std::vector<int>())) {
    ui.Message(kRefused);
    return FALSE;
  }
  OperationCall call{op, arg, ui.CurrentNode(), {}, false};
  call.nodeName = GbkFieldToUtf8(call.node.Name);
  call.onNode = call.node.Origin == NODE_ORIGIN_TREE;
  const std::vector<OperationRow>& table = OperationTable();
  const auto row = std::find_if(table.begin(), table.end(), [op](const OperationRow& r) { return r.op == op; });
  if (row == table.end()) {
    ui.NotAvailable("该功能");
    return FALSE;
  }
  const OperationRight& right = row->right;
  if (right.group >= 0 && !RightFor(right.ofClass ? m_classId : 0, right.group, right.bit, right.bit2)) {
    ui.Message(kRefused);
    return FALSE;
  }
  return (this->*row->run)(call, ui);
}

BOOL CRookUser::FinishBatch(const std::vector<UserFailure>& failures, const char* what, IUserUi& ui) {
  ui.HideWait();
  ReportFailures(failures, ui, what);
  ui.RefillList();
  return failures.empty();
}

BOOL CRookUser::RunDeposit(const std::vector<int>& ids, const std::vector<std::string>& targets, IUserUi& ui) {
  BalanceResult result;
  if (targets.empty() || !ui.RunBalance(targets, &result))
    return FALSE;
  ui.ShowWait("处理中.");
  return FinishBatch(PostChangeToUsers(ids, result.flags, result.amount), "以下用户存退款失败:", ui);
}

BOOL CRookUser::RunConsumption(const std::vector<int>& ids, const std::vector<std::string>& targets, IUserUi& ui) {
  ConsumeResult result;
  if (ids.empty() || !ui.RunConsume(targets, &result))
    return FALSE;
  ui.ShowWait("处理中.");
  return FinishBatch(PostChangeToUsers(ids, result.flags, result.amount), "以下用户消费失败:", ui);
}

BOOL CRookUser::RunTimeChange(std::vector<int> ids, const std::vector<int>& classes,
                              const std::vector<std::string>& targets, bool personal, IUserUi& ui) {
  FreeTimeResult result;
  UserSetting time;
  if (targets.empty() ||
      (personal ? !ui.RunFreeTime(targets, &result) : !ui.RunSetting(UserSettingKind::Time, targets, &time)))
    return FALSE;
  ui.ShowWait("处理中.");
  for (int c : classes) {
    if (!EnsureClassLoaded(c))
      continue;
    for (const USERACCOUNT* u : UsersOfClass(c))
      ids.push_back(u->id);
  }
  // A student who is a course-class member alone and through a member class
  // is credited once.
  std::set<int> seen;
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&seen](int id) { return !seen.insert(id).second; }), ids.end());
  if (personal)
    return FinishBatch(PostPersonalToUsers(ids, result), "以下用户加减个性化机时失败:", ui);
  return FinishBatch(PostChangeToUsers(ids, time.flags, time.amount), "以下用户加减机时/补助失败:", ui);
}

BOOL CRookUser::ApplySettingAndReport(const std::vector<int>& ids, UserSettingKind kind, const UserSetting& setting,
                                      IUserUi& ui) {
  ui.ShowWait("处理中...");
  return FinishBatch(
      ApplySetting(ids, kind, setting, ui),
      kind == UserSettingKind::Password ? "修改口令失败,系统可能禁止修改口令:" : "以下用户设置失败:", ui);
}

BOOL CRookUser::OnCardDeskUser(int mode, const USERACCOUNT& user, IUserUi& ui) {
  // The desk asked its mode's right when it opened; the operation asks again,
  // so that no other caller reaches it unchecked.
  const bool password = mode == 32;
  if (password ? !Right(kG259, 8) : !CheckCardDeskRight(mode)) {
    ui.Message(kRefused);
    return FALSE;
  }
  // The found account is the one target, as a selection of one row would be.
  // The desk's look-up cached it; otherwise it is read again by its name.
  if (!FindUser(user.id)) {
    USERACCOUNT fresh{};
    if (user.id <= 0 || GetUserByLogonName(GbkFieldToUtf8(user.logonName), &fresh) != 1 || fresh.id != user.id) {
      ui.Message("该用户不存在");
      return FALSE;
    }
  }
  // The money rights are held per class: the account's own class must grant them.
  const USERACCOUNT* found = FindUser(user.id);
  if (!password && (!found || !CheckCardDeskRight(mode, found->classId))) {
    ui.Message(kRefused);
    return FALSE;
  }
  const std::vector<int> ids{user.id};
  const std::vector<std::string> targets = NamesOf(ids);
  if (password) {
    UserSetting setting;
    if (targets.empty() || !ui.RunSetting(UserSettingKind::Password, targets, &setting))
      return FALSE;
    return ApplySettingAndReport(ids, UserSettingKind::Password, setting, ui);
  }
  if (mode & 2)
    return RunDeposit(ids, targets, ui);
  if (mode & 4)
    return RunConsumption(ids, targets, ui);
  if (mode & 8)
    return RunTimeChange(ids, {}, targets, false, ui);
  if (mode & 16)
    return RunTimeChange(ids, {}, targets, true, ui);
  ui.NotAvailable("该功能");
  return FALSE;
}

std::vector<UserFailure> CRookUser::ApplySetting(const std::vector<int>& ids, UserSettingKind kind,
                                                 const UserSetting& setting, IUserUi& ui) {
  std::vector<UserFailure> failures;
  for (int id : ids) {
    const USERACCOUNT* u = FindUser(id);
    if (!u)
      continue;
    const std::string logon = GbkFieldToUtf8(u->logonName);
    ui.ShowWait(FormatOne("正在处理帐户%s", logon));
    DWORD status = 0;
    if (kind == UserSettingKind::Password) {
      status = SetPasswordRequest(id, setting.text);
    } else if (kind == UserSettingKind::Enable) {
      // The status bits this setting owns; loss bits of the one-card system stay.
      status = ChangeStatusBits(logon, STATUS_NORMAL | STATUS_LOCAL_DISABLED, setting.first);
    } else {
      USERACCOUNT rec{};
      USERACCOUNT::InitUnset(rec);
      rec.id = id;
      if (kind == UserSettingKind::Category) {
        rec.category = setting.first == 1 ? 0x20000 : 0x10000;
      } else if (kind == UserSettingKind::FeeClass) {
        rec.feeClassId = setting.first;
        rec.holidayFeeClassId = setting.second;
      } else {
        CopyToGbkField(rec.disabledMachines, setting.text);
      }
      status = ModifyUser(rec);
    }
    if (status != 0)
      failures.push_back({logon, status});
  }
  return failures;
}

BOOL CRookUser::RunQuotaOrIdentity(int command, IUserUi& ui) {
  const TREENODEREC node = ui.CurrentNode();
  const std::string nodeName = GbkFieldToUtf8(node.Name);
  if (command == 32996 || command == 32997) {
    std::vector<int> ids;
    std::string description;
    int preset = 0;
    if (command == 32996) {
      ids = SelectedIds(ui);
      if (ids.empty())
        return FALSE;
      description = JoinNames("选择用户:", NamesOf(ids));
      if (const USERACCOUNT* u = FindUser(ids.front()))
        preset = u->identity;
    } else {
      if (!EnsureClassLoaded(m_classId))
        return FALSE;
      for (const USERACCOUNT* u : UsersOfClass(m_classId))
        ids.push_back(u->id);
      description = "选择班级:" + ClassNameText(m_classId, USERCLASS_CLASS);
    }
    int identity = 0;
    if (!ui.RunIdentity(description, preset, &identity))
      return FALSE;
    std::vector<UserFailure> failures;
    for (int id : ids) {
      const USERACCOUNT* u = FindUser(id);
      if (!u)
        continue;
      USERACCOUNT rec{};
      USERACCOUNT::InitUnset(rec);
      rec.id = id;
      std::memcpy(rec.logonName, u->logonName, sizeof rec.logonName);
      rec.identity = identity;
      const std::string name = GbkFieldToUtf8(u->logonName);
      ui.ShowWait(FormatOne("正在处理帐户%s", name));
      const DWORD status = ModifyUser(rec);
      if (status != 0)
        failures.push_back({name, status});
    }
    ui.HideWait();
    ReportFailures(failures, ui, "以下用户身份设置失败:");
    ui.RefillList();
    return failures.empty();
  }
  std::string title;
  std::string description;
  int target = 0, type = 0, preset = 0x100, presetMb = 0;
  bool fixed = false;
  std::string name;
  std::vector<int> ids;
  switch (command) {
    case 32929:
      if (!Right(kG259, 19)) {
        ui.Message(kRefused);
        return FALSE;
      }
      title = "修改磁盘空间-所有用户";
      name = description = "所有用户";
      break;
    case 32993:
      title = FormatOne("修改磁盘空间-班级【%s】", nodeName);
      target = m_classId;
      type = USERCLASS_CLASS;
      name = description = ClassNameText(m_classId, USERCLASS_CLASS);
      break;
    case 32930:
      title = FormatOne("修改磁盘空间-学院【%s】", nodeName);
      target = m_groupId;
      type = USERCLASS_GROUP;
      name = description = ClassNameText(m_groupId, USERCLASS_GROUP);
      break;
    case 32994: {
      ids = SelectedIds(ui);
      if (ids.empty())
        return FALSE;
      title = "修改网络磁盘空间";
      description = JoinNames("选择用户:", NamesOf(ids));
      if (const USERACCOUNT* u = FindUser(ids.front())) {
        preset = u->identity;
        presetMb = u->diskQuota;
      }
      fixed = true;
      break;
    }
    case 32998: {
      title = FormatOne("修改磁盘空间-课程班【%s】", nodeName);
      name = description = ClassNameText(m_classId, USERCLASS_CLASS);
      break;
    }
    default:
      ui.NotAvailable("修改网络磁盘空间");
      return FALSE;
  }
  int identity = preset, mb = presetMb;
  if (!ui.RunDiskSpace(title, description, preset, fixed, presetMb, &identity, &mb))
    return FALSE;
  ui.ShowWait("正在修改用户磁盘空间...");
  bool failed = false, unknown = false;
  if (command == 32994) {
    for (int id : ids) {
      const USERACCOUNT* u = FindUser(id);
      if (!u)
        continue;
      const DWORD status = SetDiskQuota(id, 0, identity, mb, GbkFieldToUtf8(u->logonName));
      if (status != 0) {
        (status == kOutcomeUnknown ? unknown : failed) = true;
        continue;
      }
      USERACCOUNT rec{};
      USERACCOUNT::InitUnset(rec);
      rec.id = id;
      rec.diskQuota = mb;
      MergeUserChange(rec);
    }
  } else if (command == 32998) {
    // One request per member: a student by id and logon name, a member class
    // as a whole. A refused member does not stop the others.
    std::vector<CLASSMEMBER> members;
    LoadCourseMembers(m_classId, &members);
    for (const CLASSMEMBER& m : members) {
      const DWORD status = m.kind == 1 ? SetDiskQuota(m.id, 0, identity, mb, GbkFieldToUtf8(m.logonName))
                                       : SetDiskQuota(m.id, USERCLASS_CLASS, identity, mb, std::string());
      if (status != 0)
        (status == kOutcomeUnknown ? unknown : failed) = true;
    }
  } else {
    const DWORD status = SetDiskQuota(target, type, identity, mb, name);
    unknown = status == kOutcomeUnknown;
    failed = status != 0 && !unknown;
    if (status == 0) {
      if (type == USERCLASS_CLASS) {
        LoadClassUsers(target);
      } else {
        m_users.clear();
        m_loadedClasses.clear();
        Reindex();
      }
    }
  }
  ui.HideWait();
  if (failed)
    ui.Message("修改用户磁盘空间失败");
  if (unknown)
    ui.Message(GetErrorText(static_cast<LONG>(kOutcomeUnknown)));
  ui.RefillList();
  return !failed && !unknown;
}
