/*
 * Connects the user, fee and time-kind managers to the console's table of operations.
 * BindUsersArea stores lambdas in that table; a later call brings its input in a MgrCall and gets
 * its results back through the same object. List operations ask a manager for a UserListFill and
 * let WriteUserListFill draw it, while the user commands build a screen object around s_list and
 * pass control to CRookUser. The lambdas hold raw manager pointers and, in one case, a reference
 * to the bindings, so these objects must outlive the stored calls.
 */
#include "console/users/UsersBindings.h"

#include "console/core/CardDeskCall.h"
#include "console/core/ConsumeTypeCall.h"
#include "console/core/CourseList.h"
#include "console/core/FrameServices.h"
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"
#include "console/core/RoomsCalls.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/TeachGroupModel.h"
#include "console/users/UsersCommands.h"
#include "console/users/UsersDialogs.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kArea[] = "用户与帐户";

// The list view the user lists were last written to.
CRookManListView* s_list = nullptr;

// Operations of this area that are not built yet.
const MgrOp kWaiting[] = {
    MgrOp::CardUserFillListView,
    MgrOp::CardUserReload,
    MgrOp::UserOpenCardLogin,
};

// Gives null when the call has no view or a view of another type, so the result has to be tested
// before use.
CRookManListView* ListOf(const MgrCall& call) {
  return dynamic_cast<CRookManListView*>(call.view);
}

// ---- the teaching-class filters of the top bar: 1192 term, 1194 teacher, 1195 course ----

constexpr int kTeachNodeKind = 125;

// Returns null when the application, its main window or the control is missing, or when the
// control is not a combo box.
CComboBox* FrameCombo(int id) {
  CWinApp* app = AfxGetApp();
  CWnd* frame = app ? app->m_pMainWnd : nullptr;
  return frame ? dynamic_cast<CComboBox*>(frame->GetDlgItem(id)) : nullptr;
}

// Refills the combo and selects the entry the selection had before (else the first).
void RefillCombo(CComboBox* combo, const std::vector<std::pair<int, std::string>>& entries, int wanted) {
  combo->ResetContent();
  // -1 leaves an empty combo with nothing selected; otherwise the first entry stands in for a
  // wanted id that is no longer there.
  int chosen = entries.empty() ? -1 : 0;
  for (const auto& [id, text] : entries) {
    const int index = combo->AddString(text);
    // The cast through DWORD keeps a negative id to its 32-bit pattern, which SelectedData turns
    // back into the same int.
    combo->SetItemData(index, static_cast<DWORD_PTR>(static_cast<DWORD>(id)));
    if (id == wanted)
      chosen = index;
  }
  combo->SetCurSel(chosen);
}

int SelectedData(CComboBox* combo) {
  const int index = combo->GetCurSel();
  return index >= 0 ? static_cast<int>(combo->GetItemData(index)) : 0;
}

std::string TermKeyText(int key) {
  char text[64];
  // The key holds two two-digit years and the term number as decimal pairs: 232401 gives 23, 2324
  // % 100 = 24 and 1, so the text is 23-24学年第1学期.
  std::snprintf(text, sizeof text, "%02d-%02d学年第%d学期", key / 10000, key / 100 % 100, key % 100);
  return text;
}

// The terms seen in this session (the current one added and selected the first
// time), the teachers and the courses, each after "无限制" (0).
void FillTeachFilters(const CRookUser& user, const CourseNameList& courses, int termKey) {
  CComboBox* terms = FrameCombo(1192);
  CComboBox* teachers = FrameCombo(1194);
  CComboBox* courseBox = FrameCombo(1195);
  if (!terms || !teachers || !courseBox)
    return;
  // The terms combo itself is the memory of the terms seen: its entries are read back here before
  // RefillCombo clears them.
  std::vector<std::pair<int, std::string>> entries;
  bool known = false;
  for (int i = 0; i < terms->GetCount(); ++i) {
    const int key = static_cast<int>(terms->GetItemData(i));
    known = known || key == termKey;
    entries.push_back({key, TermKeyText(key)});
  }
  const bool first = entries.empty();
  if (!known && termKey != 0)
    entries.push_back({termKey, TermKeyText(termKey)});
  // SelectedData is evaluated before RefillCombo empties the combo, so the operator's choice
  // survives. With 232401 selected and 232402 arriving as the current term, 232402 is appended but
  // 232401 stays selected.
  RefillCombo(terms, entries, first ? termKey : SelectedData(terms));

  // Entry 0 comes first, so a selected teacher who has gone from the list makes RefillCombo fall
  // back to 无限制.
  entries.assign(1, {0, "无限制"});
  for (const USERACCOUNT& t : user.Teachers())
    entries.push_back({t.id, GbkFieldToUtf8(t.trueName) + "(" + GbkFieldToUtf8(t.logonName) + ")"});
  RefillCombo(teachers, entries, SelectedData(teachers));

  entries.assign(1, {0, "无限制"});
  for (const CourseNameList::Entry& c : courses.entries)
    entries.push_back({c.id, c.name});
  RefillCombo(courseBox, entries, SelectedData(courseBox));
}

// The teaching-class list of the node: the filters filled when `fill`, the
// cache reloaded when `reload` or when it holds another term.
BOOL ShowTeachGroups(CRookUser& user, MgrCall& call, bool fill, bool reload) {
  CRookManListView* list = ListOf(call);
  TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
  if (!node || node->NodeKind != kTeachNodeKind)
    return FALSE;
  CourseNameList courses;
  CallManager(MgrOp::CourseGetCourseList, nullptr, 0, 0, &courses);
  if (fill) {
    MgrCall key;
    key.op = MgrOp::SysParamGetTermKey;
    GetFrameHost()->CallManager(key);
    // The filters are filled before the frame is asked for them below, so that a term selected
    // here for the first time already counts for the rows shown.
    FillTeachFilters(user, courses, static_cast<int>(key.answer));
  }
  int termKey = 0, teacherId = 0, courseId = 0;
  CWinApp* app = AfxGetApp();
  if (auto* frame = dynamic_cast<IMainFrameServices*>(app ? app->m_pMainWnd : nullptr))
    frame->ReadTeachClassFilter(termKey, teacherId, courseId);
  // A failed or spoiled reply keeps what the cache held.
  if (reload || user.LoadedTeachTerm() != termKey)
    user.LoadTeachGroups(termKey);
  // The rows are built from the cache whether or not a load just ran. With 232401 loaded and
  // 232402 in the filter the load above runs even without reload, while a changed teacher or
  // course just filters the cache again.
  WriteUserListFill(list, user.TeachGroupRows(termKey, teacherId, courseId, courses));
  return TRUE;
}

// The room's current node as the rooms' rights see it: a room node's id.
int RoomOfNode(const CommandContext& ctx) {
  const TREENODEREC* n = ctx.node;
  // 0 means no room: the node is absent or of a kind other than these three.
  return n && (n->NodeKind == 2 || n->NodeKind == 508 || n->NodeKind == 610) ? static_cast<int>(n->ItemData) : 0;
}

// The machine fee coefficient (32814 a room's machines, 32867 the selected
// ones) and the search for a logged-on user (32820): this area's dialogs over
// the rooms' machines.
void AddMachineCommandRows(CCommandTable& table) {
  for (UINT id : {32814u, 32867u}) {
    CommandRow row;
    row.id = id;
    row.text = "收费系数";
    row.popups = {id == 32814 ? 1 : 2};
    row.group = 20;
    row.area = kArea;
    row.right.group = 1027;
    row.right.bit = 5;
    // Stored as a function, so the room is worked out from the context of each check and not from
    // the node current at setup.
    row.right.object = RoomOfNode;
    if (id == 32867)
      row.enabled = [](const CommandContext& ctx) { return ctx.selectedRows > 0; };
    row.handler = [](UINT command, const CommandContext& ctx) -> BOOL {
      TargetChoice targets;
      MgrCall ask;
      ask.op = MgrOp::MachineGetCommandTargets;
      // The lambda captures nothing: s_list is read when the command runs, so a list view set
      // after binding is used.
      ask.view = s_list;
      ask.arg = static_cast<int>(command);
      ask.arg2 = RoomOfNode(ctx);
      // The call carries a pointer to targets. The ids collected through it and the coefficient
      // added later travel together in the second call, so targets has to stay alive until that
      // call returns.
      ask.SetData(&targets);
      if (!GetFrameHost()->CallManager(ask))
        return FALSE;
      if (targets.ids.empty())
        return TRUE;
      CFeeCoefDlg dlg(targets.names, s_list);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      targets.text = std::to_string(dlg.m_coefficient);
      MgrCall change;
      change.op = MgrOp::MachineSetFeeCoefficient;
      change.SetData(&targets);
      return GetFrameHost()->CallManager(change);
    };
    table.Add(std::move(row));
  }
  CommandRow find;
  find.id = 32820;
  find.text = "查找当前登录用户";
  find.popups = {0};
  find.group = 20;
  find.area = kArea;
  find.handler = [](UINT, const CommandContext&) -> BOOL {
    CCurUserFind dlg(s_list);
    if (dlg.DoModal() != IDOK)
      return TRUE;
    std::string name = dlg.m_name;
    MgrCall show;
    show.op = MgrOp::MachineShowUserMachine;
    show.SetData(&name);
    if (!GetFrameHost()->CallManager(show))
      return FALSE;
    // A positive answer needs no message; 0 and negative values tell apart a user who is not
    // logged on from one whose machine the operator may not see.
    if (show.answer == 0)
      AfxMessageBox("该用户没有登录", MB_OK | MB_ICONINFORMATION);
    else if (show.answer < 0)
      AfxMessageBox("无查看此用户登录的机器权限", MB_OK | MB_ICONINFORMATION);
    return TRUE;
  };
  table.Add(std::move(find));
}

}  // namespace

// Clears the list and draws the fill in a set order: rows, headings, the separate heading of
// column 4, the hidden column, then the caption. The list must not be null, and its columns must
// exist already, as SetColumn changes a column and does not insert one.
void WriteUserListFill(CRookManListView* list, const UserListFill& fill) {
  CListCtrl& ctrl = list->GetListCtrl();
  ctrl.DeleteAllItems();
  int row = 0;
  for (const UserListRow& r : fill.rows) {
    // A row without cells still gets a line, with an empty first cell, so that its item data has a
    // place. The index returned here addresses the other cells and the item data.
    const int index = list->SetCellText(row, 0, r.cells.empty() ? std::string() : r.cells[0], r.image);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      list->SetCellText(index, static_cast<int>(c), r.cells[c]);
    ctrl.SetItemData(index, r.itemData);
    ++row;
  }
  for (std::size_t c = 0; c < fill.columns.size(); ++c) {
    const UserListColumn& col = fill.columns[c];
    LVCOLUMN lv{};
    lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    lv.fmt = col.right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    lv.cx = col.width;
    // pszText wants a writable pointer, so the title is copied; the copy has to live until
    // SetColumn returns.
    std::string title = col.title;
    lv.pszText = title.data();
    ctrl.SetColumn(static_cast<int>(c), &lv);
  }
  // Runs after the general headings so that this title wins for column 4; the mask names just the
  // text, so width and alignment stay.
  if (!fill.column4Title.empty()) {
    LVCOLUMN lv{};
    lv.mask = LVCF_TEXT;
    std::string title = fill.column4Title;
    lv.pszText = title.data();
    ctrl.SetColumn(4, &lv);
  }
  // Hiding is a width of 0 and must follow the column loop, which would otherwise set the width
  // again. A negative value hides nothing.
  if (fill.hiddenColumn >= 0)
    ctrl.SetColumnWidth(fill.hiddenColumn, 0);
  list->SetStatusText(fill.caption);
}

namespace {

// The refresh and properties of the users' nodes, and the fees' pushes.
void RegisterUsersTables(CMgrBindings& bindings, CFeeManager* pFee) {
  CNodeKindTable& kinds = bindings.NodeKinds();
  for (int kind : {12, 122})
    kinds.SetReload(kind, MgrOp::UserReloadClasses);
  for (int kind : {13, 123})
    kinds.SetReload(kind, MgrOp::UserReloadUsers);
  kinds.SetReload(121, MgrOp::UserReloadClassGroups);
  kinds.SetReload(31, MgrOp::FeeReload);
  for (int kind : {11, 121})
    kinds.SetProperties(kind, NodeProperties::General(), NodeProperties{});
  for (int kind : {12, 122})
    kinds.SetProperties(kind, NodeProperties::Call(MgrOp::UserOnClassGroupProperties), NodeProperties{});
  kinds.SetProperties(13, NodeProperties::Call(MgrOp::UserOnClassProperties),
                      NodeProperties::Call(MgrOp::UserOnChangeCard));
  kinds.SetProperties(31, NodeProperties::General(), NodeProperties::Call(MgrOp::FeeOnModify));
  if (pFee)
    bindings.Pushes().Bind(0x250000, [pFee](const NETNOTIFY* n) { return pFee->OnServerNotice(n); });
}

}  // namespace

// The user, fee and kind managers may each be null; their commands are then marked as waiting
// instead of bound. The unnamed card user manager is not used: its commands are marked waiting in
// either case.
void BindUsersArea(CMgrBindings& bindings, CRookUser* pUser, CFeeManager* pFee, CKindManager* pKind,
                   CCardUserManager*) {
  RegisterUsersTables(bindings, pFee);
  for (MgrOp op : kWaiting)
    bindings.MarkWaiting(op, kArea);
  bindings.MarkCommandsWaiting(RookManagerId::CardUser, kArea);
  // The categories' editor works on the system parameters' cache.
  bindings.Bind(MgrOp::UserShowConsumeTypeSet, [&bindings](MgrCall& call) {
    CConsumeTypeSet dlg(
        [&bindings](ConsumeTypeCall& c) {
          MgrCall keep;
          keep.op = MgrOp::SysParamConsumeTypes;
          keep.SetData(&c);
          // IsBound is asked when the dialog calls back, not at setup, so the area that owns
          // SysParamConsumeTypes may bind after this one.
          return bindings.IsBound(MgrOp::SysParamConsumeTypes) ? bindings.Call(keep) : FALSE;
        },
        call.view);
    dlg.DoModal();
    return TRUE;
  });
  // With a null pUser the setup ends in this branch, and nothing below it is bound.
  if (!pUser) {
    bindings.MarkCommandsWaiting(RookManagerId::User, kArea);
    bindings.MarkWaiting(MgrOp::UserCardDeskAction, kArea);
    return;
  }
  pUser->SetFeeManager(pFee);
  // The identities have to be loaded before UserGetIdentities reads them from this instance. The
  // file name is appended directly, so this relies on the directory ending with its separator.
  CKelIdent::Instance().Load(GetProgramDirectory() + "KelIdent.cfg");
  RegisterUsersResources();

  bindings.Bind(MgrOp::UserSetListView, [](MgrCall& call) {
    // The one place that sets s_list; a call without a list view resets it to null.
    s_list = ListOf(call);
    return TRUE;
  });
  bindings.Bind(MgrOp::UserExpandTreeNode, [pUser](MgrCall& call) {
    auto* treeView = dynamic_cast<CRookManTreeView*>(call.view);
    if (!treeView)
      return FALSE;
    CTreeCtrl& tree = treeView->GetTreeCtrl();
    HTREEITEM caret = tree.GetSelectedItem();
    if (!caret)
      return FALSE;
    for (HTREEITEM child = tree.GetChildItem(caret); child;) {
      // The next sibling is taken before DeleteItem, since a deleted handle can no longer be used
      // to walk on.
      HTREEITEM next = tree.GetNextSiblingItem(child);
      tree.DeleteItem(child);
      child = next;
    }
    // The old children are gone by now, so expanding the same node twice makes no duplicates.
    for (const UserTreeChild& c : pUser->TreeChildren(call.arg, static_cast<DWORD>(tree.GetItemData(caret)))) {
      HTREEITEM item = tree.InsertItem(c.name.c_str(), c.image, c.image, caret);
      tree.SetItemData(item, c.itemData);
    }
    return TRUE;
  });
  auto node = [](MgrCall& call) -> TREENODEREC* {
    CRookManListView* list = ListOf(call);
    return list ? list->GetCurrentNode() : nullptr;
  };
  bindings.Bind(MgrOp::UserFillClassGroupList, [pUser, node](MgrCall& call) {
    TREENODEREC* n = node(call);
    // A node proves that the call has a list view, so the later ListOf(call) is not null. The same
    // holds for the three fills below.
    if (!n)
      return FALSE;
    pUser->SetCurrentNode(n->NodeKind, n->ItemData);
    WriteUserListFill(ListOf(call), pUser->ClassGroupRows());
    return TRUE;
  });
  bindings.Bind(MgrOp::UserFillClassList, [pUser, node](MgrCall& call) {
    TREENODEREC* n = node(call);
    if (!n)
      return FALSE;
    pUser->SetCurrentNode(n->NodeKind, n->ItemData);
    WriteUserListFill(ListOf(call), pUser->ClassRows(static_cast<int>(n->ItemData), GbkFieldToUtf8(n->Name)));
    return TRUE;
  });
  bindings.Bind(MgrOp::UserFillUserList, [pUser, node](MgrCall& call) {
    TREENODEREC* n = node(call);
    if (!n)
      return FALSE;
    USERACCOUNT shown;
    // A single account waiting to be shown takes the place of the class's users for this fill.
    if (pUser->TakeShownUser(&shown)) {
      WriteUserListFill(ListOf(call), pUser->OneUserRows(shown));
      return TRUE;
    }
    WriteUserListFill(ListOf(call), pUser->UserRows(static_cast<int>(n->ItemData), GbkFieldToUtf8(n->Name)));
    return TRUE;
  });
  bindings.Bind(MgrOp::UserFillCourseMemberList, [pUser, node](MgrCall& call) {
    TREENODEREC* n = node(call);
    if (!n)
      return FALSE;
    WriteUserListFill(ListOf(call), pUser->CourseMemberRows(static_cast<int>(n->ItemData), GbkFieldToUtf8(n->Name)));
    return TRUE;
  });
  // Runs after a reload so the views can redraw from the renewed cache; the null sender means no
  // view is skipped.
  auto refill = [](MgrCall& call) {
    if (CRookManListView* list = ListOf(call))
      if (CRookManagerDoc* doc = list->GetDocument())
        doc->UpdateAllViews(nullptr);
  };
  bindings.Bind(MgrOp::UserReloadClasses, [pUser, refill](MgrCall& call) {
    pUser->LoadClasses();
    refill(call);
    return TRUE;
  });
  bindings.Bind(MgrOp::UserReloadClassGroups, [pUser, refill](MgrCall& call) {
    pUser->LoadClasses();
    refill(call);
    return TRUE;
  });
  bindings.Bind(MgrOp::UserReloadUsers, [pUser, refill, node](MgrCall& call) {
    if (TREENODEREC* n = node(call))
      pUser->LoadClassUsers(static_cast<int>(n->ItemData));
    refill(call);
    return TRUE;
  });
  // The three teaching-class operations differ in two flags: this one refills the filters,
  // UserReloadTeachClasses forces a load, and UserShowTeachClasses just applies the filters as
  // they stand.
  bindings.Bind(MgrOp::UserFillTeachGroupList,
                [pUser](MgrCall& call) { return ShowTeachGroups(*pUser, call, true, false); });
  bindings.Bind(MgrOp::UserReloadTeachClasses,
                [pUser](MgrCall& call) { return ShowTeachGroups(*pUser, call, false, true); });
  bindings.Bind(MgrOp::UserShowTeachClasses,
                [pUser](MgrCall& call) { return ShowTeachGroups(*pUser, call, false, false); });
  bindings.Bind(MgrOp::UserShowClassFind, [](MgrCall& call) {
    auto* text = call.Data<std::string>();
    return text ? RunClassFindDialog(call.view, text) : FALSE;
  });
  bindings.Bind(MgrOp::UserGetUserByCardNo, [pUser](MgrCall& call) {
    CardDeskLookup* lookup = call.Data<CardDeskLookup>();
    if (!lookup || !lookup->account)
      return FALSE;
    // Only a result of 1 counts as found; every other value becomes FALSE.
    return pUser->GetUserByCardNo(lookup->cardNo, lookup->account) == 1 ? TRUE : FALSE;
  });
  bindings.Bind(MgrOp::UserGetClassList, [pUser](MgrCall& call) {
    auto* out = call.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    for (const USERCLASS& c : pUser->Classes()) {
      // Records of another type and classes that are not visible are left out. Entries are
      // appended, so a list that already holds some keeps them.
      if (c.type == USERCLASS_CLASS && pUser->IsClassVisible(c.id))
        out->entries.push_back({c.id, GbkFieldToUtf8(c.name)});
    }
    return TRUE;
  });
  bindings.Bind(MgrOp::UserGetIdentities, [](MgrCall& call) {
    auto* out = call.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    out->entries.clear();
    for (const auto& [name, id] : CKelIdent::Instance().ComboItems(true, 0, nullptr))
      out->entries.push_back({id, name});
    return TRUE;
  });
  bindings.Bind(MgrOp::UserGetClassRecords, [pUser](MgrCall& call) {
    auto* out = call.Data<std::vector<USERCLASS>>();
    if (!out)
      return FALSE;
    *out = pUser->Classes();
    // The copied records are filtered neither by type nor by visibility, unlike those of
    // UserGetClassList; the current group goes back in answer.
    call.answer = pUser->GetCurrentGroupId();
    return TRUE;
  });
  bindings.Bind(MgrOp::UserGetCollegeTeachers, [pUser](MgrCall& call) {
    auto* out = call.Data<ObjectNameList>();
    if (!out)
      return FALSE;
    // One operation serves two levels: arg 0 lists the colleges, another value the teachers that
    // TeachersOf finds for that id.
    if (call.arg == 0)
      for (const USERCLASS* c : TeachGroupModel::Colleges(*pUser))
        out->entries.push_back({c->id, GbkFieldToUtf8(c->name)});
    else
      for (const USERACCOUNT* t : TeachGroupModel::TeachersOf(*pUser, call.arg))
        out->entries.push_back({t->id, GbkFieldToUtf8(t->trueName)});
    return TRUE;
  });
  bindings.Bind(MgrOp::UserGetClassUsers, [pUser](MgrCall& call) {
    auto* out = call.Data<ClassUserList>();
    if (!out)
      return FALSE;
    // arg2 == 1 asks for a fresh load. With arg2 = 0 loaded is true without a load; with arg2 = 1
    // and a load result other than 1 it is false, yet the users held for the class are still
    // listed and TRUE is returned.
    out->loaded = call.arg2 != 1 || pUser->LoadClassUsers(call.arg) == 1;
    for (const USERACCOUNT* u : pUser->UsersOfClass(call.arg))
      out->users.push_back(
          {GbkFieldToUtf8(u->logonName), GbkFieldToUtf8(u->trueName), u->balance, u->subsidy, u->machineTime});
    return TRUE;
  });
  bindings.Bind(MgrOp::UserOperation, [pUser, pKind](MgrCall& call) {
    CUsersScreen ui(pUser, s_list, pKind);
    pUser->OnOperation(static_cast<RookUserOp>(call.arg), call.arg2, call.command, ui);
    return TRUE;
  });
  // The card desk hands on the account it found: its mode's dialog over that account.
  bindings.Bind(MgrOp::UserCardDeskAction, [pUser, pKind](MgrCall& call) {
    const USERACCOUNT* user = call.Data<USERACCOUNT>();
    if (!user)
      return FALSE;
    // Falls back to the caller's view while s_list is null.
    CUsersScreen ui(pUser, s_list ? s_list : ListOf(call), pKind);
    return pUser->OnCardDeskUser(call.arg, *user, ui);
  });
  // Double-clicks and the properties key: the same operations as the commands.
  const struct {
    MgrOp op;
    RookUserOp userOp;
    UINT command;
  } properties[] = {{MgrOp::UserOnClassGroupProperties, RookUserOp::OnClassGroupProperties, 32972},
                    {MgrOp::UserOnClassProperties, RookUserOp::OnClassProperties, 32938},
                    {MgrOp::UserOnChangeCard, RookUserOp::OnChangeCard, 32902}};
  for (const auto& p : properties) {
    // The operation and the id are captured by value because the properties array is gone once
    // BindUsersArea returns.
    bindings.Bind(p.op, [pUser, pKind, userOp = p.userOp, command = p.command](MgrCall& call) {
      CUsersScreen ui(pUser, s_list ? s_list : ListOf(call), pKind);
      pUser->OnOperation(userOp, 0, command, ui);
      return TRUE;
    });
  }
  // The user commands do their work in the row handlers added next; this handler just reports
  // success.
  bindings.BindCommands(RookManagerId::User, [](MgrCall&) { return TRUE; });
  AddUserCommandRows(
      bindings.Commands(), pUser,
      [pUser, pKind](const UserCommandSpec& spec, UINT id, const CommandContext&) -> BOOL {
        if (spec.op == RookUserOp::OnSwipeMode) {
          // The card desk in swipe mode belongs to the main window.
          if (!pUser->CheckCommandRight(id, spec.op, spec.arg)) {
            AfxMessageBox("当前管理员不能进行本操作！", MB_OK | MB_ICONINFORMATION);
            return TRUE;
          }
          CWinApp* app = AfxGetApp();
          auto* frame = dynamic_cast<IMainFrameServices*>(app ? app->m_pMainWnd : nullptr);
          if (!frame)
            return FALSE;
          // A refusal of the desk shows its own message: the command was handled.
          frame->EnterSwipeMode();
          return TRUE;
        }
        CUsersScreen ui(pUser, s_list, pKind);
        pUser->OnOperation(spec.op, spec.arg, id, ui);
        return TRUE;
      },
      kArea);

  AddMachineCommandRows(bindings.Commands());

  if (pFee) {
    bindings.Bind(MgrOp::FeeFillListView, [pFee](MgrCall& call) {
      CRookManListView* list = ListOf(call);
      if (!list)
        return FALSE;
      WriteUserListFill(list, FeeRows(*pFee));
      return TRUE;
    });
    bindings.Bind(MgrOp::FeeReload, [pFee, refill](MgrCall& call) {
      pFee->Load();
      refill(call);
      return TRUE;
    });
    bindings.BindCommands(RookManagerId::Fee, [pFee](MgrCall& call) { return RunFeeCommand(*pFee, s_list, call); });
    AddFeeCommandRows(
        bindings.Commands(),
        [pFee](UINT id) {
          // A menu row hands over just its id, so the call is built here without a view and the
          // command works on s_list.
          MgrCall call;
          call.command = id;
          return RunFeeCommand(*pFee, s_list, call);
        },
        kArea);
    // A double-click on a fee row edits it, as the modify command does.
    bindings.Bind(MgrOp::FeeOnModify, [pFee](MgrCall& call) {
      // Replaces whatever command the call came with, so RunFeeCommand gets the id of 修改.
      call.command = 34002;
      return RunFeeCommand(*pFee, s_list, call);
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::Fee, kArea);
  }
  if (pKind) {
    bindings.Bind(MgrOp::KindShowTimeKinds, [pKind](MgrCall& call) {
      CRookManListView* list = ListOf(call);
      if (!list)
        return FALSE;
      WriteUserListFill(list, TimeKindRows(*pKind));
      return TRUE;
    });
    bindings.BindCommands(RookManagerId::Kind, [pKind](MgrCall& call) { return RunKindCommand(*pKind, s_list, call); });
    AddTimeKindCommandRows(
        bindings.Commands(),
        [pKind](UINT id) {
          MgrCall call;
          call.command = id;
          return RunKindCommand(*pKind, s_list, call);
        },
        kArea);
    bindings.Bind(MgrOp::KindGetTimeKinds, [pKind](MgrCall& call) -> BOOL {
      ObjectNameList* out = call.Data<ObjectNameList>();
      if (!out)
        return FALSE;
      out->entries.clear();
      for (const TIMEKIND& k : pKind->TimeKinds())
        out->entries.push_back({k.number, GbkFieldToUtf8(k.name, sizeof k.name)});
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::Kind, kArea);
    bindings.MarkWaiting(MgrOp::KindGetTimeKinds, kArea);
  }
}
