#include "console/admin/AdminCommands.h"

#include "COMMON/KelError.h"
#include "COMMON/records/RoomRecords.h"
#include "console/admin/AdminDialogs.h"
#include "console/admin/CardTermDialogs.h"
#include "console/admin/CardTermManager.h"
#include "console/admin/DoorRuleDialogs.h"
#include "console/admin/DoorRuleManager.h"
#include "console/admin/SysParamDialogs.h"
#include "console/admin/SysParamManager.h"
#include "console/core/Admin.h"
#include "console/core/CommandRules.h"
#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <utility>

namespace {

constexpr int kLayoutAdmins = 23;
constexpr int kLayoutCardTerms = 26;
constexpr int kLayoutPeriods = 31;
constexpr int kLayoutDoorRules = 75;

void Info(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void SetCaption(CRookManListView* view, const std::string& text) {
  CWnd* frame = view ? view->GetParentFrame() : nullptr;
  if (auto* services = dynamic_cast<IMainFrameServices*>(frame ? frame : AfxGetMainWnd()))
    services->SetCaptionText(text);
}

bool Shows(CRookManListView* view, int layout) {
  return view && view->GetLayout() == layout;
}

// The selected rows' item data.
std::vector<std::uint32_t> SelectedIds(CRookManListView* view) {
  std::vector<std::uint32_t> ids;
  if (!view)
    return ids;
  for (const SELECTEDITEM& s : view->GetSelectedItems(0))
    ids.push_back(s.ItemData);
  return ids;
}

// An entry of the confirmation list: the id, then the GBK name at offset 4.
struct ConfirmEntry {
  std::int32_t id;
  char name[32];
};

bool Confirm(const std::vector<ConfirmEntry>& entries, const std::string& prompt, CWnd* parent) {
  std::vector<const void*> pointers;
  for (const ConfirmEntry& e : entries)
    pointers.push_back(&e);
  CConfirmDlg dlg(&pointers, parent);
  dlg.m_strPrompt = prompt;
  return dlg.DoModal() == IDOK;
}

bool GatedRight(CAdmin& admin, UINT id) {
  return IsGatedCommandEnabled(id, GetFrameHost()->GetSystemModeWord(),
                               [&admin](int group, int bit) { return admin.CheckRight(0, group, bit) != 0; });
}

// Rooms and classes belong to the rooms and user areas; an area that is not
// there gives no rows.
ObjectList ListFromArea(MgrOp op) {
  ObjectNameList names;
  ObjectList out;
  if (!CallManager(op, nullptr, 0, 0, &names))
    return out;
  for (ObjectNameList::Entry& e : names.entries)
    out.emplace_back(e.id, std::move(e.name));
  return out;
}
ObjectList RoomList() {
  return ListFromArea(MgrOp::MachineGetRoomList);
}
ObjectList ClassList() {
  return ListFromArea(MgrOp::UserGetClassList);
}

// Whom the door rules name, from the users area's caches.
DoorRuleTargets DoorTargets() {
  DoorRuleTargets t;
  for (auto& [id, name] : ListFromArea(MgrOp::UserGetIdentities))
    t.identities.emplace_back(std::move(name), id);
  for (auto& [number, name] : ListFromArea(MgrOp::KindGetTimeKinds))
    t.timeKinds.emplace_back(std::move(name), number);
  CallManager(MgrOp::UserGetClassRecords, nullptr, 0, 0, &t.classes);
  return t;
}

// The mode dialog belongs to the application; only "admin" may go on from it,
// and the server may restart on the change.
void OnModeSwitch(CSysParamManager& params, CAdmin& admin, CRookManListView* view) {
  SYSCONFIG copy = params.GetConfigRecord();
  if (!GetFrameHost()->RunModeDialog(reinterpret_cast<BYTE*>(&copy), view))
    return;
  if (!CSysParamManager::MaySwitchMode(admin.GetName())) {
    Info("非超级管理员不能进行模式设置！");
    return;
  }
  if (AfxMessageBox("您确认要进行模式设置吗？这个操作可能会导致服务端重启！", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  params.SetConfig(copy);
}

}  // namespace

std::string WaitingDialogText(const char* area) {
  return NotBuiltText(area);
}

bool AllowGatedCommand(CAdmin& admin, UINT id) {
  if (GatedRight(admin, id))
    return true;
  Info(kNoRightText);
  return false;
}

// ---- administrators ----

BOOL FillAdminList(CAdmin& admin, CRookManListView* view) {
  if (!Shows(view, kLayoutAdmins))
    return FALSE;
  CListCtrl& list = view->GetListCtrl();
  list.DeleteAllItems();
  const auto put = [&](int row, const ADMININFO& a) {
    const int r = view->SetCellText(row, 0, GbkFieldToUtf8(a.logonName), 19);
    view->SetCellString(r, 1, GbkFieldToUtf8(a.trueName));
    view->SetCellString(r, 2, CAdmin::GetLevelText(a.level));
    view->SetCellString(r, 3, GbkFieldToUtf8(a.description));
    list.SetItemData(r, static_cast<DWORD_PTR>(a.id));
  };
  put(0, admin.GetLoggedOnAdmin());
  int row = 0;
  for (const ADMININFO& a : admin.GetAdminList()) {
    if (a.id != admin.GetAdminId())
      put(row++, a);
  }
  return TRUE;
}

namespace {

// The properties and rights commands act on one administrator: a plain
// administrator only on himself, and rights are set by super administrators.
bool MayHandle(const CAdmin& admin, const ADMININFO& target, bool rights) {
  if (admin.IsSuper())
    return true;
  return !rights && target.id == admin.GetAdminId();
}

const ADMININFO* SingleSelected(CAdmin& admin, CRookManListView* view) {
  if (!view || view->GetListCtrl().GetSelectedCount() != 1)
    return nullptr;
  const auto ids = SelectedIds(view);
  return ids.empty() ? nullptr : admin.FindAdmin(static_cast<int>(ids[0]));
}

void OnDeleteAdmins(CAdmin& admin, CRookManListView* view) {
  std::vector<ConfirmEntry> entries;
  for (std::uint32_t id : SelectedIds(view)) {
    ConfirmEntry e{static_cast<std::int32_t>(id), {}};
    CopyToGbkField(e.name, admin.GetAdminName(static_cast<int>(id)));
    entries.push_back(e);
  }
  if (entries.empty() ||
      !Confirm(entries, "您将删除下列管理员对象，按【确认】后将不能恢复，若不想删除请按【取消】", view))
    return;
  const std::string own = Utf8ToGbk(admin.GetName());
  for (const ConfirmEntry& e : entries) {
    const std::string name(e.name, strnlen(e.name, sizeof(e.name)));
    if (GbkCompareNoCase(name, own) == 0) {
      Info("不能删除当前管理员！");
      continue;
    }
    if (GbkCompareNoCase(name, "admin") == 0)
      continue;
    admin.DeleteAdmin(e.id);
  }
  FillAdminList(admin, view);
}

void OnNewAdmin(CAdmin& admin, CRookManListView* view) {
  if (!admin.IsSuper()) {
    Info("只有超级管理员才有创建管理员的权限");
    return;
  }
  CAdminPropDlg dlg(&admin, view);
  if (dlg.DoModal() == IDOK)
    FillAdminList(admin, view);
}

void OnChangePassword(CAdmin& admin, CRookManListView* view) {
  const ADMININFO* target = SingleSelected(admin, view);
  if (!target)
    return;
  const int id = target->id;
  if (!admin.IsSuper() && id != admin.GetAdminId()) {
    Info(kNoRightText);
    return;
  }
  CAdminPWDDlg prompt(view);
  if (prompt.DoModal() != IDOK)
    return;
  if (!admin.IsOwnPassword(prompt.m_strPassword)) {
    Info("您的口令不正确");
    return;
  }
  CChangePWDDlg dlg(view);
  if (dlg.DoModal() == IDOK)
    admin.SetPassword(id, dlg.m_strNew);
}

void OnSetRights(CAdmin& admin, CRookManListView* view) {
  const ADMININFO* target = SingleSelected(admin, view);
  if (!target)
    return;
  if (target->level == ADMIN_LEVEL_SUPER) {
    Info("超级管理员不需设置权限。");
    return;
  }
  if (!MayHandle(admin, *target, true)) {
    Info(kNoRightText);
    return;
  }
  CAdminPopDlg dlg(&admin, target->id, GbkFieldToUtf8(target->logonName), ClassList(), RoomList(), view);
  dlg.DoModal();
}

}  // namespace

void OnAdminProperties(CAdmin& admin, CRookManListView* view) {
  const ADMININFO* target = SingleSelected(admin, view);
  if (!target)
    return;
  if (!MayHandle(admin, *target, false)) {
    Info(kNoRightText);
    return;
  }
  CAdminProp page(&admin, *target, view);
  page.onApplied = [&admin, view] { FillAdminList(admin, view); };
  page.DoModal();
}

void OnAdminCommand(CAdmin& admin, UINT id, CRookManListView* view) {
  switch (id) {
    case 33021:
      OnAdminProperties(admin, view);
      break;
    case 33022:
      OnDeleteAdmins(admin, view);
      break;
    case 33023:
      OnNewAdmin(admin, view);
      break;
    case 33024:
      OnChangePassword(admin, view);
      break;
    case 33026:
      OnSetRights(admin, view);
      break;
    default:
      break;
  }
}

// ---- card terminals ----

BOOL FillCardTermList(CCardTermManager& terms, CRookManListView* view) {
  if (!Shows(view, kLayoutCardTerms))
    return FALSE;
  CListCtrl& list = view->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const CARDTERMREC& t : terms.GetTerminals()) {
    const CardTermRow texts = terms.RowTexts(t);
    const int r = view->SetCellText(row++, 0, texts.name, 32);
    view->SetCellString(r, 1, texts.ip);
    view->SetCellString(r, 2, texts.type);
    view->SetCellString(r, 3, texts.coefficient);
    view->SetCellString(r, 4, texts.rooms);
    list.SetItemData(r, static_cast<DWORD_PTR>(t.id));
  }
  SetCaption(view, CCardTermManager::CaptionText(list.GetItemCount()));
  return TRUE;
}

void OnCardTermSetRooms(CCardTermManager& terms, CAdmin& admin, CRookManListView* view) {
  if (!admin.CheckRight(0, 262, 1)) {
    Info(kNoRightText);
    return;
  }
  if (!view || view->GetListCtrl().GetSelectedCount() != 1)
    return;
  const auto ids = SelectedIds(view);
  const CARDTERMREC* cached = ids.empty() ? nullptr : terms.FindTerminal(static_cast<int>(ids[0]));
  if (!cached)
    return;
  CARDTERMREC copy = *cached;
  CCardChg dlg(&copy, RoomList(), view);
  if (dlg.DoModal() != IDOK)
    return;
  const int status = terms.ModifyTerminal(copy);
  if (status != 0) {
    Info(GetErrorText(status));
    return;
  }
  FillCardTermList(terms, view);
}

void OnCardTermCommand(CCardTermManager& terms, CAdmin& admin, UINT id, CRookManListView* view) {
  if (!admin.CheckRight(0, 262, 1)) {
    Info(kNoRightText);
    return;
  }
  switch (id) {
    case 35801: {
      CCardNew dlg(view);
      if (dlg.DoModal() != IDOK)
        return;
      CFrameHost* host = GetFrameHost();
      host->ShowWaitWindow("正在创建刷卡端...");
      CARDTERMREC rec = dlg.Record();
      terms.CreateTerminal(rec);
      host->HideWaitWindow();
      FillCardTermList(terms, view);
      break;
    }
    case 35802:
      OnCardTermSetRooms(terms, admin, view);
      break;
    case 35803: {
      std::vector<ConfirmEntry> entries;
      for (std::uint32_t tid : SelectedIds(view)) {
        const CARDTERMREC* t = terms.FindTerminal(static_cast<int>(tid));
        if (!t)
          continue;
        ConfirmEntry e{t->id, {}};
        std::memcpy(e.name, t->computerName, sizeof(e.name));
        entries.push_back(e);
      }
      if (entries.empty() ||
          !Confirm(entries, "您将删除下列刷卡端，按【确认】后将不能恢复，若不想删除请按【取消】", view))
        return;
      for (const ConfirmEntry& e : entries)
        terms.DeleteTerminal(e.id);
      FillCardTermList(terms, view);
      break;
    }
    default:
      break;
  }
}

// ---- system parameters ----

BOOL FillLessonPeriodList(CSysParamManager& params, CRookManListView* view) {
  if (!Shows(view, kLayoutPeriods))
    return FALSE;
  CListCtrl& list = view->GetListCtrl();
  list.DeleteAllItems();
  const int count = params.GetLessonPeriodCount();
  for (int i = 0; i < count; ++i) {
    const LESSONPERIOD* p = params.GetLessonPeriod(i);
    const int r = view->SetCellText(i, 0, params.GetLessonPeriodName(i), 37);
    view->SetCellString(r, 1, CSysParamManager::PeriodTimeText(p->start));
    view->SetCellString(r, 2, CSysParamManager::PeriodTimeText(p->end));
    list.SetItemData(r, static_cast<DWORD_PTR>(i));
  }
  SetCaption(view, CSysParamManager::PeriodCaption(count));
  return TRUE;
}

void OnSysParamCommand(CSysParamManager& params, CAdmin& admin, UINT id, CRookManListView* view) {
  if (id == 35412 || id == 35413)
    return;
  if (!AllowGatedCommand(admin, id))
    return;
  switch (id) {
    case 35401: {
      SYSCONFIG copy = params.GetConfigRecord();
      CConfigDlg dlg(&copy, view);
      if (dlg.DoModal() == IDOK)
        params.SetConfig(copy);
      break;
    }
    case 35402: {
      SYSCONFIG copy = params.GetConfigRecord();
      if (!(copy.modeWord & 0x2)) {
        Info("当前模式不支持此功能");
        return;
      }
      CCardCfgDlg dlg(&copy, view);
      if (dlg.DoModal() == IDOK)
        params.SetConfig(copy);
      break;
    }
    case 35403: {
      CSCCardConfig dlg(view);
      dlg.DoModal();
      break;
    }
    case 35408: {
      if (AfxMessageBox("是否要进行系统初始化操作？\n\n该操作将删除所有用户的帐户余额 "
                        "、机时以及所有的日志记录。\n\n如果确认要进行该操作，请做好数据库数据备份工作!",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      if (!admin.ConfirmPassword())
        return;
      const int status = params.InitializeSystem();
      Info(status == 0 ? "系统初始化已经完成，请从管理端注销再重新登录！" : GetErrorText(status));
      break;
    }
    case 35410: {
      if (params.ReadSuperPassword() != 0)
        return;
      CSetSuppPsd dlg(&params, view);
      dlg.DoModal();
      break;
    }
    case 35404:
      OnModeSwitch(params, admin, view);
      break;
    case 35405:
    case 35411:
      Info(WaitingDialogText("用户与帐户"));
      break;
    case 35407: {
      if (!view)
        return;
      // The period of the selected row.
      CListCtrl& list = view->GetListCtrl();
      const int row = list.GetNextItem(-1, LVNI_SELECTED);
      if (row < 0)
        return;
      const int index = static_cast<int>(list.GetItemData(row));
      const LESSONPERIOD* period = params.GetLessonPeriod(index);
      if (!period)
        return;
      LESSONPERIOD copy = *period;
      CWRChg dlg(index, &copy, &params, view);
      dlg.DoModal();
      break;
    }
    case 35414: {
      CWRNumDlg dlg(view);
      dlg.m_nCount = params.GetLessonPeriodCount();
      if (dlg.DoModal() == IDOK)
        params.SetLessonPeriodCount(dlg.m_nCount);
      break;
    }
    case 35406:
      CallManager(MgrOp::PrecontractShowHolidayTypes, view);
      break;
    case 35409: {
      // The term as the server keeps it now, then the dialog on it.
      params.LoadTerm();
      CTermInit dlg(params.GetTerm(), &admin, view);
      if (dlg.DoModal() == IDOK)
        params.WriteTerm(dlg.m_term);
      break;
    }
    default:
      break;
  }
  FillLessonPeriodList(params, view);
}

// ---- door rules ----

BOOL FillDoorRuleList(CDoorRuleManager& rules, CRookManListView* view) {
  if (!Shows(view, kLayoutDoorRules))
    return FALSE;
  CListCtrl& list = view->GetListCtrl();
  list.DeleteAllItems();
  const DoorRuleTargets targets = DoorTargets();
  int row = 0;
  for (const DOORRULE& d : rules.GetRules()) {
    const int r = view->SetCellText(row++, 0, std::to_string(d.number), 73);
    const std::string cells[] = {GbkFieldToUtf8(d.name),
                                 targets.IdentityText(d.identity),
                                 targets.DepartmentText(d.department),
                                 targets.CourseClassText(d.courseClass),
                                 targets.RoomKindText(d.roomKind),
                                 CDoorRuleManager::TimeText(d.earliest),
                                 CDoorRuleManager::TimeText(d.latest),
                                 CDoorRuleManager::GetPriorityText(d.priority),
                                 CDoorRuleManager::GetRestrictionText(d.restriction)};
    int col = 1;
    for (const std::string& c : cells)
      view->SetCellString(r, col++, c, 73);
    list.SetItemData(r, static_cast<DWORD_PTR>(d.number));
  }
  SetCaption(view, CDoorRuleManager::CaptionText(list.GetItemCount()));
  return TRUE;
}

void OnDoorRuleCommand(CDoorRuleManager& rules, CAdmin& admin, UINT id, CRookManListView* view) {
  if (!admin.CheckRight(0, 266, 2)) {
    Info(kNoRightText);
    return;
  }
  switch (id) {
    case 37001: {
      CDoorRuleChg dlg(&rules, nullptr, DoorTargets(), view);
      dlg.DoModal();
      break;
    }
    case 37002: {
      DOORRULE copy{};
      bool known = false;
      if (view && view->GetListCtrl().GetSelectedCount() == 1) {
        const auto ids = SelectedIds(view);
        if (const DOORRULE* r = ids.empty() ? nullptr : rules.FindRule(static_cast<int>(ids[0]))) {
          copy = *r;
          known = true;
        }
      }
      if (!known)
        return;
      CDoorRuleChg dlg(&rules, &copy, DoorTargets(), view);
      if (dlg.DoModal() != IDOK)
        return;
      const int status = rules.ModifyRule(dlg.Rule());
      if (status != 0)
        Info(GetErrorText(status));
      break;
    }
    case 37003: {
      std::vector<ConfirmEntry> entries;
      for (std::uint32_t n : SelectedIds(view)) {
        const DOORRULE* r = rules.FindRule(static_cast<int>(n));
        if (!r)
          continue;
        ConfirmEntry e{r->number, {}};
        std::memcpy(e.name, r->name, sizeof(e.name));
        entries.push_back(e);
      }
      if (entries.empty() ||
          !Confirm(entries, "您将删除下列门禁准入规则，按【确认】后将不能恢复，若不想删除请按【取消】", view))
        return;
      for (const ConfirmEntry& e : entries)
        rules.DeleteRule(e.id);
      break;
    }
    default:
      break;
  }
  FillDoorRuleList(rules, view);
}
