// The handlers of the user commands' operations: each asks its dialog, sends
// its requests through the manager and refreshes the screen. The table that
// picks them, and the rights asked before, are in RookUserCommands.cpp.
#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <iterator>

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
    if (!ui.AskOkCancel(FormatOne("确实要删除班级【%s】吗？\n\n此操作将删除该班级下的所有用户信息！", call.nodeName)))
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
            FormatOne("确实要删除班级组【%s】吗？\n\n此操作将删除该班级组下的所有班级和用户信息！", call.nodeName)))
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
    question = FormatOne("确实要将班级【%s】的机时清零吗？\n\n此操作将清除该班级下的所有用户机时！", call.nodeName);
  } else if (call.op == RookUserOp::OnClearClassGroupTime) {
    id = m_groupId;
    type = USERCLASS_GROUP;
    question = FormatOne("确实要将用户组【%s】的机时清零吗？\n\n此操作将清除该用户组下的所有用户机时！", call.nodeName);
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
  if (!ui.AskYesNo(FormatOne("执行毕业销户操作，将清空当前班级中所有用户的余额和机时，并删除该班级！\n你确认要对【%s】"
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
    ui.Message(FormatOne(accounts ? "获取最新的用户信息失败:%s" : "获取最新的教学信息失败:%s", text));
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
