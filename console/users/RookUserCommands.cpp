// The user commands of CRookUser: rights, then the operation with its dialog.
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

std::string Printf(const char* fmt, const std::string& a) {
  char buf[600];
  std::snprintf(buf, sizeof buf, fmt, a.c_str());
  return buf;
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

BOOL CRookUser::OpDeleteUsers(const OperationCall& call, IUserUi& ui) {
  const std::vector<SelectedRow> rows = ui.Selection();
  if (rows.empty())
    return FALSE;
  std::vector<std::string> names;
  for (const SelectedRow& r : rows)
    names.push_back(r.text);
  if (!ui.Confirm(names, "您将删除下列用户对象，按【确认】后将不能恢复，若不想删除请按【取消】"))
    return FALSE;
  DeleteUsers(rows, call.arg, ui);
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpDeleteClasses(const OperationCall& call, IUserUi& ui) {
  if (call.onNode) {
    if (!ui.AskOkCancel(Printf("确实要删除班级【%s】吗？\n\n此操作将删除该班级下的所有用户信息！", call.nodeName)))
      return FALSE;
    ui.ShowWait("正在执行删除操作...");
    const BOOL ok = DeleteClassWithUsers(m_classId, ui);
    ui.HideWait();
    if (ok)
      ui.SelectParentNode();
    return ok;
  }
  const std::vector<SelectedRow> rows = ui.Selection();
  std::vector<std::string> names;
  for (const SelectedRow& r : rows)
    names.push_back(r.text);
  if (rows.empty() || !ui.Confirm(names, "您将删除下列班级对象，按【确认】后将不能恢复，若不想删除请按【取消】"))
    return FALSE;
  ui.ShowWait("正在执行删除操作...");
  for (const SelectedRow& r : rows)
    DeleteClassWithUsers(static_cast<int>(r.itemData), ui);
  ui.HideWait();
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpDeleteClassGroups(const OperationCall& call, IUserUi& ui) {
  std::vector<int> groups;
  if (call.onNode) {
    if (!ui.AskOkCancel(
            Printf("确实要删除班级组【%s】吗？\n\n此操作将删除该班级组下的所有班级和用户信息！", call.nodeName)))
      return FALSE;
    groups.push_back(static_cast<int>(call.node.ItemData));
  } else {
    const std::vector<SelectedRow> rows = ui.Selection();
    std::vector<std::string> names;
    for (const SelectedRow& r : rows) {
      names.push_back(r.text);
      groups.push_back(static_cast<int>(r.itemData));
    }
    if (rows.empty() || !ui.Confirm(names, "您将删除下列班级组对象，按【确认】后将不能恢复，若不想删除请按【取消】"))
      return FALSE;
  }
  ui.ShowWait("正在执行删除操作...");
  for (int g : groups)
    if (!DeleteClassGroupWithClasses(g, ui))
      break;
  ui.HideWait();
  if (call.onNode)
    ui.SelectParentNode();
  else
    ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpDeposit(const OperationCall& call, IUserUi& ui) {
  std::vector<int> ids;
  std::vector<std::string> targets;
  if (call.op == RookUserOp::OnDeposit) {
    ids = SelectedIds(ui);
    targets = NamesOf(ids);
  } else {
    if (!EnsureClassLoaded(m_classId))
      return FALSE;
    for (const USERACCOUNT* u : UsersOfClass(m_classId))
      ids.push_back(u->id);
    targets.push_back(ClassNameText(m_classId, USERCLASS_CLASS));
  }
  return RunDeposit(ids, targets, ui);
}

BOOL CRookUser::OpOtherConsumption(const OperationCall&, IUserUi& ui) {
  const std::vector<int> ids = SelectedIds(ui);
  return RunConsumption(ids, NamesOf(ids), ui);
}

BOOL CRookUser::OpAdjustUserTime(const OperationCall& call, IUserUi& ui) {
  const std::vector<int> ids = SelectedIds(ui);
  return RunTimeChange(ids, {}, NamesOf(ids), call.arg == 1, ui);
}

BOOL CRookUser::OpAdjustClassTime(const OperationCall& call, IUserUi& ui) {
  return RunTimeChange({}, {m_classId}, {ClassNameText(m_classId, USERCLASS_CLASS)}, call.arg == 1, ui);
}

BOOL CRookUser::OpAdjustGroupTime(const OperationCall& call, IUserUi& ui) {
  const bool all = call.op == RookUserOp::OnAdjustAllTime;
  std::vector<int> classes;
  const USERCLASS* g = FindClass(m_groupId, USERCLASS_GROUP);
  for (const USERCLASS& c : m_classes)
    if (c.type == USERCLASS_CLASS && (all ? c.kind == CLASSKIND_ADMINISTRATIVE : (g && c.parentId == g->id)))
      classes.push_back(c.id);
  const std::string target = all ? std::string("所有用户") : ClassNameText(m_groupId, USERCLASS_GROUP);
  return RunTimeChange({}, classes, {target}, call.arg == 1, ui);
}

BOOL CRookUser::OpAdjustCourseTime(const OperationCall& call, IUserUi& ui) {
  std::vector<int> ids;
  std::vector<int> classes;
  std::vector<CLASSMEMBER> members;
  LoadCourseMembers(m_classId, &members);
  for (const CLASSMEMBER& m : members) {
    if (m.kind == 1) {
      USERACCOUNT u{};
      if (!FindUser(m.id))
        GetUserByLogonName(GbkFieldToUtf8(m.logonName), &u);
      ids.push_back(m.id);
    } else {
      classes.push_back(m.id);
    }
  }
  return RunTimeChange(ids, classes, {ClassNameText(m_classId, USERCLASS_CLASS)}, call.arg == 1, ui);
}

BOOL CRookUser::OpClearTime(const OperationCall& call, IUserUi& ui) {
  int id = 0, type = 0;
  std::string question;
  if (call.op == RookUserOp::OnClearClassTime) {
    id = m_classId;
    type = USERCLASS_CLASS;
    question = Printf("确实要将班级【%s】的机时清零吗？\n\n此操作将清除该班级下的所有用户机时！", call.nodeName);
  } else if (call.op == RookUserOp::OnClearClassGroupTime) {
    id = m_groupId;
    type = USERCLASS_GROUP;
    question = Printf("确实要将用户组【%s】的机时清零吗？\n\n此操作将清除该用户组下的所有用户机时！", call.nodeName);
  } else {
    question = "确实要将所有用户的机时清零吗？\n\n此操作将清除系统内所有用户的机时！";
  }
  if (!ui.AskOkCancel(question))
    return FALSE;
  ui.ShowWait("正在执行机时清零操作...");
  const DWORD status = ClearMachineTime(id, type);
  ui.HideWait();
  if (status != 0)
    ui.Message("清除机时失败");
  ui.RefillList();
  return status == 0;
}

BOOL CRookUser::OpCloseAccounts(const OperationCall&, IUserUi& ui) {
  const std::vector<SelectedRow> rows = ui.Selection();
  std::vector<std::string> names;
  std::vector<int> ids;
  for (const SelectedRow& r : rows) {
    names.push_back(r.text);
    ids.push_back(static_cast<int>(r.itemData));
  }
  if (rows.empty() ||
      !ui.Confirm(names, "您将对以下用户对象进行销户操作，按【确认】后将不能恢复，若不想销户请按【取消】"))
    return FALSE;
  ui.ShowWait("处理中.");
  const std::vector<UserFailure> failures = CloseAccounts(ids, m_classId);
  ui.HideWait();
  ReportFailures(failures, ui, "以下用户销户失败:");
  if (!m_notes.empty())
    ui.ShowClosingNotes(m_notes);
  ui.RefillList();
  return failures.empty();
}

BOOL CRookUser::OpGraduateClass(const OperationCall& call, IUserUi& ui) {
  if (!ui.AskYesNo(Printf("执行毕业销户操作，将清空当前班级中所有用户的余额和机时，并删除该班级！\n你确认要对【%s】"
                          "执行毕业销户操作吗？",
                          call.nodeName)))
    return FALSE;
  ui.ShowWait("处理中.");
  std::vector<UserFailure> failures;
  const BOOL ok = DeleteClassAccounts(m_classId, &failures);
  ui.HideWait();
  if (!ok) {
    ui.Message("删除用户时出错，本操作失败！");
    ReportFailures(failures, ui, "以下用户销户失败:");
  }
  if (!m_notes.empty())
    ui.ShowClosingNotes(m_notes);
  if (ok)
    ui.SelectParentNode();
  else
    ui.RefillList();
  return ok;
}

BOOL CRookUser::OpDiskQuota(const OperationCall& call, IUserUi& ui) {
  return RunQuotaOrIdentity(call.arg, ui);
}

BOOL CRookUser::OpExportUsers(const OperationCall&, IUserUi& ui) {
  if (!ui.AskYesNo("确实要将帐户导出到文件吗?"))
    return FALSE;
  ui.ShowWait("正在获取所有用户信息");
  const std::string text = BuildExportText();
  ui.HideWait();
  ui.ShowTextList("用户信息表:", "userinfo", text);
  return TRUE;
}

BOOL CRookUser::OpSynchronize(const OperationCall& call, IUserUi& ui) {
  const bool accounts = call.op == RookUserOp::OnSyncOneCardAccounts;
  if (!ui.AskYesNo(accounts ? "该命令从一卡通大帐户表里获取最新的用户信息，可能需要较长的时间，是否继续?"
                            : "该命令获取最新的教学信息，可能需要较长的时间，是否继续?"))
    return FALSE;
  ui.ShowWait(accounts ? "正在获取最新的用户信息... " : "正在获取最新的教学信息... ");
  std::string text;
  const DWORD status = Synchronize(accounts ? 1 : 2, &text);
  ui.HideWait();
  if (status == KELERR_NO_REPLY)
    ui.Message(accounts ? "获取最新的用户信息失败" : "获取最新的教学信息失败");
  else if (status != 0)
    ui.Message(Printf(accounts ? "获取最新的用户信息失败:%s" : "获取最新的教学信息失败:%s", text));
  return status == 0;
}

BOOL CRookUser::OpFindUser(const OperationCall& call, IUserUi& ui) {
  ui.RunFindUser(call.arg);
  return TRUE;
}

BOOL CRookUser::OpNewClassReservation(const OperationCall&, IUserUi&) {
  return CallManager(MgrOp::PrecontractNewClassReservation, nullptr, m_classId);
}

BOOL CRookUser::OpSetting(const OperationCall& call, IUserUi& ui) {
  using Op = RookUserOp;
  // The setting each operation writes, and whether it goes to the whole current class.
  static const struct {
    Op op;
    UserSettingKind kind;
    bool wholeClass;
  } kinds[] = {
      {Op::OnReportLoss, UserSettingKind::Enable, false},
      {Op::OnEnableDisable, UserSettingKind::Enable, true},
      {Op::OnSetUserCategory, UserSettingKind::Category, false},
      {Op::OnSetClassUserCategory, UserSettingKind::Category, true},
      {Op::OnSetFeeClass, UserSettingKind::FeeClass, false},
      {Op::OnSetClassFeeClass, UserSettingKind::FeeClass, true},
      {Op::OnSetDisabledMachines, UserSettingKind::DisabledMachines, false},
      {Op::OnSetClassDisabledMachines, UserSettingKind::DisabledMachines, true},
      {Op::OnChangePassword, UserSettingKind::Password, false},
      {Op::OnChangeClassPassword, UserSettingKind::Password, true},
      {Op::OnChangeClass, UserSettingKind::Class, false},
  };
  const auto* entry = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.op == call.op; });
  if (entry == std::end(kinds))
    return FALSE;
  const UserSettingKind kind = entry->kind;
  std::vector<int> ids;
  std::vector<std::string> targets;
  if (entry->wholeClass) {
    if (!EnsureClassLoaded(m_classId))
      return FALSE;
    for (const USERACCOUNT* u : UsersOfClass(m_classId))
      ids.push_back(u->id);
    targets.push_back(ClassNameText(m_classId, USERCLASS_CLASS));
  } else {
    ids = SelectedIds(ui);
    targets = NamesOf(ids);
  }
  UserSetting setting;
  if (targets.empty() || !ui.RunSetting(kind, targets, &setting))
    return FALSE;
  if (kind == UserSettingKind::Class) {
    MoveUsers(ids, m_classId, setting.first, ui);
    ui.RefillList();
    return TRUE;
  }
  return ApplySettingAndReport(ids, kind, setting, ui);
}

BOOL CRookUser::OpAddToOtherClass(const OperationCall&, IUserUi& ui) {
  const std::vector<int> ids = SelectedIds(ui);
  if (ids.empty() || !ui.RunAddToOtherClass(ids, m_classId))
    return FALSE;
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpCreateUsers(const OperationCall& call, IUserUi& ui) {
  if (!ui.RunCreateUsers(call.op == RookUserOp::OnBatchCreateUsers, m_classId))
    return FALSE;
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpClassEditor(const OperationCall& call, IUserUi& ui) {
  using Op = RookUserOp;
  const int what = call.op == Op::OnNewClassGroup          ? 0
                   : call.op == Op::OnNewClass             ? 1
                   : call.op == Op::OnClassGroupProperties ? 2
                                                           : 3;
  // The kind bits of the new records: the command's own (1 administrative,
  // 2 course), else the branch of the node.
  const int kind = call.arg == 1 || call.arg == 2 ? call.arg : m_branch;
  int id = what == 3 ? m_classId : m_groupId;
  if (what >= 2 && !call.onNode) {
    const std::vector<SelectedRow> rows = ui.Selection();
    if (rows.size() != 1)
      return FALSE;
    id = static_cast<int>(rows[0].itemData);
  }
  if (!ui.RunClassEditor(what, kind, id))
    return FALSE;
  if (what < 2)
    ui.RebuildSelectedNode();
  else if (call.onNode)
    ui.SelectParentNode();
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpOneUserDialog(const OperationCall& call, IUserUi& ui) {
  const std::vector<SelectedRow> rows = ui.Selection();
  const USERACCOUNT* u = rows.size() == 1 ? FindUser(static_cast<int>(rows[0].itemData)) : nullptr;
  if (!u)
    return FALSE;
  const USERACCOUNT copy = *u;
  if (call.op == RookUserOp::OnViolations) {
    ui.RunViolations(copy);
  } else if (!(call.op == RookUserOp::OnChangeCard ? ui.RunChangeCard(copy) : ui.RunCardNo(copy))) {
    return FALSE;
  }
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpReconcile(const OperationCall&, IUserUi& ui) {
  int date = 0;
  if (!ui.RunReconcileDate(&date))
    return FALSE;
  ui.ShowWait("正在与一卡通系统自动对帐... ");
  const DWORD status = Reconcile(date);
  ui.HideWait();
  // No reply and a refusal say the same.
  if (status != 0)
    ui.Message("与一卡通系统自动对帐失败");
  return status == 0;
}

BOOL CRookUser::OpImport(const OperationCall& call, IUserUi& ui) {
  const int kind = call.op == RookUserOp::OnImportAccounts ? 0 : call.op == RookUserOp::OnImportFromFile ? 1 : 2;
  if (!ui.RunImport(kind, call.arg))
    return FALSE;
  if (kind != 1)
    ui.RebuildClassGroups();
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpCardDesk(const OperationCall& call, IUserUi&) {
  return CallManager(MgrOp::CardDeskOpen, nullptr, call.arg);
}

BOOL CRookUser::OpCardTransfer(const OperationCall&, IUserUi&) {
  return CallManager(MgrOp::CardDeskTransfer);
}

BOOL CRookUser::OpEditTeachGroup(const OperationCall& call, IUserUi& ui) {
  const TEACHGROUP* rec = nullptr;
  if (call.arg != 1) {
    // A change needs one teaching class chosen in their list.
    const std::vector<SelectedRow> rows = ui.Selection();
    rec = rows.size() == 1 ? FindTeachGroup(static_cast<int>(rows[0].itemData)) : nullptr;
    if (!rec) {
      ui.Message("请在教学班列表中选择一个教学班");
      return FALSE;
    }
  }
  const TEACHGROUP copy = rec ? *rec : TEACHGROUP{};
  if (!ui.RunTeachGroup(rec ? &copy : nullptr))
    return FALSE;
  // The dialog saved through the cache; the list shows it.
  ui.RefillList();
  return TRUE;
}

BOOL CRookUser::OpDeleteTeachGroups(const OperationCall&, IUserUi& ui) {
  std::vector<int> ids;
  std::vector<std::string> names;
  for (const SelectedRow& r : ui.Selection())
    if (const TEACHGROUP* g = FindTeachGroup(static_cast<int>(r.itemData))) {
      ids.push_back(g->id);
      names.push_back(GbkFieldToUtf8(g->name));
    }
  if (ids.empty() || !ui.Confirm(names, "您将删除下列班级对象，按【确认】后将不能恢复，若不想删除请按【取消】"))
    return FALSE;
  ui.ShowWait("正在执行删除操作...");
  std::string failed;
  for (int id : ids)
    if (const DWORD status = DeleteTeachGroup(id); status != 0 && failed.empty())
      failed = GetErrorText(static_cast<LONG>(status));
  ui.RefillList();
  ui.HideWait();
  if (!failed.empty())
    ui.Message("删除教学班失败：" + failed);
  return TRUE;
}

BOOL CRookUser::OpAddCourseMembers(const OperationCall&, IUserUi& ui) {
  const USERCLASS* c = FindClass(m_classId, USERCLASS_CLASS);
  if (!c || !(c->kind & CLASSKIND_COURSE))
    return FALSE;
  ui.RunAddCourseMembers(m_classId);
  ui.RefillList();
  return TRUE;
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
    ui.ShowWait(Printf("正在处理帐户%s", logon));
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
      ui.ShowWait(Printf("正在处理帐户%s", name));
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
      title = Printf("修改磁盘空间-班级【%s】", nodeName);
      target = m_classId;
      type = USERCLASS_CLASS;
      name = description = ClassNameText(m_classId, USERCLASS_CLASS);
      break;
    case 32930:
      title = Printf("修改磁盘空间-学院【%s】", nodeName);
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
      title = Printf("修改磁盘空间-课程班【%s】", nodeName);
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
