/*
 * Puts the account manager's user interface on the screen: it reads the current node and selection
 * from the views, runs the modal dialogs and redraws the views after a change. CUsersScreen
 * borrows the user manager, the list view and the kind manager by pointer, and the list serves as
 * parent of its dialogs and as the way to the document and the tree. Methods that return a
 * dialog's data write their output parameters only after IDOK, so a cancelled call leaves the
 * caller's values alone. Below the class, free functions build the fee and machine-time rows and
 * run their commands, finding the record again through the item data stored in each row.
 */
#include "console/users/UsersDialogs.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/core/MgrBindings.h"
#include "console/core/NodeKinds.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/users/AccountDialogs.h"
#include "console/users/ClassDialogs.h"
#include "console/users/CreateDialogs.h"
#include "console/users/FeeDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogs.h"
#include "console/users/KindManager.h"
#include "console/users/LClassAddUser.h"
#include "console/users/RecordDialogs.h"
#include "console/users/SettingDialogs.h"
#include "console/users/TeachGpChange.h"
#include "console/users/UsersText.h"
#include "platform/afx/Afx.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {
// Names the area in the text that NotAvailable shows.
const char kArea[] = "用户与帐户";
const char kRefused[] = "当前管理员不能进行本操作！";
}  // namespace

// Returns a copy, so the caller holds nothing that belongs to the list. Without a list or a
// current node the record is all zero.
TREENODEREC CUsersScreen::CurrentNode() {
  TREENODEREC* n = m_pList ? m_pList->GetCurrentNode() : nullptr;
  return n ? *n : TREENODEREC{};
}

// Gives each selected row's item data with its text converted from GBK. Without a list the result
// is empty, the same as with no row selected.
std::vector<SelectedRow> CUsersScreen::Selection() {
  std::vector<SelectedRow> rows;
  if (!m_pList)
    return rows;
  for (const SELECTEDITEM& s : m_pList->GetSelectedItems(0))
    rows.push_back({s.ItemData, GbkFieldToUtf8(s.Text)});
  return rows;
}

// The null sender means that no view is skipped: every view attached to the document is told to
// update, the list included.
void CUsersScreen::RefillList() {
  if (CRookManagerDoc* doc = m_pList ? m_pList->GetDocument() : nullptr)
    doc->UpdateAllViews(nullptr);
}

void CUsersScreen::SelectParentNode() {
  CRookManagerDoc* doc = m_pList ? m_pList->GetDocument() : nullptr;
  if (!doc)
    return;
  // The list has no direct link to the tree, so the document's views are walked and the cast picks
  // out the tree view. GetNextView moves pos on, and the loop ends when it becomes null.
  POSITION pos = doc->GetFirstViewPosition();
  while (pos)
    if (auto* tree = dynamic_cast<CRookManTreeView*>(doc->GetNextView(pos)))
      tree->SelectParentNode();
}

void CUsersScreen::Message(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
bool CUsersScreen::AskOkCancel(const std::string& text) {
  return AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}
bool CUsersScreen::AskYesNo(const std::string& text) {
  return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The dialog takes untyped pointers to records plus the width of the name field, so the names are
// first copied into local Entry records. These live until DoModal returns, which is as long as the
// dialog needs them.
bool CUsersScreen::Confirm(const std::vector<std::string>& names, const std::string& prompt) {
  struct Entry {
    std::int32_t id;
    char name[64];
  };
  // Sized once before any address is taken. Growing the vector inside the loop could move the
  // entries and leave the earlier pointers dangling.
  std::vector<Entry> entries(names.size());
  std::vector<const void*> pointers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The id is only the position in names, so the third name gets 2; it is no user or class id.
    entries[i].id = static_cast<std::int32_t>(i);
    CopyToGbkField(entries[i].name, names[i]);
    pointers.push_back(&entries[i]);
  }
  CConfirmDlg dlg(&pointers, m_pList, sizeof(Entry::name));
  dlg.m_strPrompt = prompt;
  return dlg.DoModal() == IDOK;
}

// The wait window belongs to the frame and not to the list, so this pair also works when m_pList
// is null. Each ShowWait needs a HideWait to take the window down again.
void CUsersScreen::ShowWait(const std::string& text) {
  GetFrameHost()->ShowWaitWindow(text);
}
void CUsersScreen::HideWait() {
  GetFrameHost()->HideWaitWindow();
}

bool CUsersScreen::RunBalance(const std::vector<std::string>& targets, BalanceResult* result) {
  if (targets.empty())
    return false;
  CFrameHost* host = GetFrameHost();
  // The upper and lower money limits come from the OPTION section of the ini file, with 10000 and
  // 0 when the entries are absent. Rights 258/1 and 258/2 are asked separately on object 0 and
  // reach the dialog as two flags, so an administrator may hold one without the other.
  CBalanceDlg dlg(targets, host->ReadIniInt("OPTION", "MAXMONEY", 10000), host->ReadIniInt("OPTION", "MINMONEY", 0),
                  host->CheckRight(0, 258, 1) != 0, host->CheckRight(0, 258, 2) != 0, m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *result = dlg.m_result;
  return true;
}
bool CUsersScreen::RunFreeTime(const std::vector<std::string>& targets, FreeTimeResult* result) {
  if (targets.empty())
    return false;
  // The kind manager is optional in the constructor; without it the dialog opens with an empty
  // list of kinds.
  CFreeTimeDlg dlg(targets, m_pKind ? m_pKind->TimeKinds() : std::vector<TIMEKIND>{}, m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *result = dlg.m_result;
  return true;
}
bool CUsersScreen::RunConsume(const std::vector<std::string>& targets, ConsumeResult* result) {
  if (targets.empty())
    return false;
  // The system parameters' cache when that area answers, else the server's list.
  std::vector<std::pair<int, std::string>> categories;
  CConsumeTypeModel kept(CConsumeTypeModel::HostKeeper());
  // The server is asked only when Load fails. If Load succeeds with no entries, the list stays
  // empty and the message below ends the call.
  if (kept.Load())
    categories = kept.Entries();
  else if (m_pUser)
    m_pUser->LoadConsumeTypes(&categories);
  if (categories.empty()) {
    Message("未设置消费类别，请从主菜单[操作-消费类别]处设置");
    return false;
  }
  CConsumeDlg dlg(targets, std::move(categories), m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *result = dlg.m_result;
  return true;
}
bool CUsersScreen::RunIdentity(const std::string& description, int preset, int* identity) {
  CUserIdentDlg dlg(description, preset, m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *identity = dlg.m_identity;
  return true;
}
bool CUsersScreen::RunDiskSpace(const std::string& title, const std::string& description, int presetIdentity,
                                bool identityFixed, int presetMb, int* identity, int* megabytes) {
  CDiskSpaceDlg dlg(title, description, presetIdentity, identityFixed, presetMb, m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *identity = dlg.m_identity;
  *megabytes = dlg.m_megabytes;
  return true;
}
void CUsersScreen::RunAddCourseMembers(int courseClassId) {
  if (!m_pUser)
    return;
  CLClassAddUser dlg(m_pUser, courseClassId, *this, m_pList);
  dlg.DoModal();
}

bool CUsersScreen::RunTeachGroup(const TEACHGROUP* rec) {
  if (!m_pUser)
    return false;
  CTeachGpChange dlg(m_pUser, rec, m_pList);
  return dlg.DoModal() == IDOK;
}

// On success the current node is replaced by a class node built here, and the user found is set as
// the one to show. A cancelled search or a list without a document changes nothing.
void CUsersScreen::RunFindUser(int mode) {
  if (!m_pUser)
    return;
  CUserFindDlg dlg(m_pUser, mode, m_pList);
  if (dlg.DoModal() != IDOK)
    return;
  // The user is shown alone in the user list of the class it belongs to, so
  // that the columns are those of a class list.
  CRookManagerDoc* doc = m_pList ? m_pList->GetDocument() : nullptr;
  if (!doc)
    return;
  // Zeroed first, so that the fields not set below hold no stray values. The item data carries the
  // class id of the user found.
  TREENODEREC node{};
  node.NodeKind = 13;
  node.Image = 7;
  node.Origin = NODE_ORIGIN_TREE;
  node.ItemData = static_cast<std::uint32_t>(dlg.m_found.classId);
  CopyToGbkField(node.Name, m_pUser->ClassNameText(dlg.m_found.classId, USERCLASS_CLASS));
  // The node and the shown user are both in place before the views are updated, because a view
  // that refills during that call must find the two together.
  doc->SetCurrentNode(&node);
  m_pUser->SetShownUser(dlg.m_found);
  doc->UpdateAllViews(nullptr);
}
void CUsersScreen::ShowTextList(const std::string& label, const std::string& fileName, const std::string& text) {
  CUserErrInfo dlg(label, fileName, text, m_pList);
  dlg.DoModal();
}
void CUsersScreen::ShowClosingNotes(const std::vector<CLOSINGNOTE>& notes) {
  CDestroyInfoDlg dlg(notes, m_pList);
  dlg.DoModal();
}
void CUsersScreen::RunViolations(const USERACCOUNT& user) {
  CUserViolateSetDlg dlg(m_pUser, user, m_pList);
  dlg.DoModal();
}
bool CUsersScreen::RunCardNo(const USERACCOUNT& user) {
  CUserCardNo dlg(m_pUser, user, m_pList);
  return dlg.DoModal() == IDOK;
}
bool CUsersScreen::RunReconcileDate(int* date) {
  CUserAccCheck dlg(m_pList);
  if (dlg.DoModal() != IDOK)
    return false;
  *date = dlg.m_date;
  return true;
}
void CUsersScreen::NotAvailable(const std::string& function) {
  AfxMessageBox(function + ": " + NotBuiltText(kArea), MB_OK | MB_ICONINFORMATION);
}

// Kind 0 runs the account import, 1 the import that also takes the mode, and any other value the
// third dialog. The result is the dialog's m_ran and not the button that closed it, so a run
// followed by Cancel still counts.
bool CUsersScreen::RunImport(int kind, int mode) {
  if (!m_pUser)
    return false;
  if (kind == 0) {
    CAccFromFile dlg(m_pUser, m_pUser->GetFeeManager(), m_pList);
    dlg.DoModal();
    return dlg.m_ran;
  }
  if (kind == 1) {
    CUserJSFromFile dlg(m_pUser, mode, m_pList);
    dlg.DoModal();
    return dlg.m_ran;
  }
  CExportLogicUser dlg(m_pUser, m_pList);
  dlg.DoModal();
  return dlg.m_ran;
}

namespace {

// The tree view of the list's document, or nullptr.
CRookManTreeView* TreeOf(CRookManListView* list) {
  CRookManagerDoc* doc = list ? list->GetDocument() : nullptr;
  // A null document gives a null start position, so the loop is skipped and the result is nullptr.
  for (POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr; pos;)
    if (auto* view = dynamic_cast<CRookManTreeView*>(doc->GetNextView(pos)))
      return view;
  return nullptr;
}

// The kind is derived from the item's image, not from its item data. A null item or a failed image
// query gives 0, which matches none of the kinds the callers test for.
int KindOf(CTreeCtrl& tree, HTREEITEM item) {
  int image = 0, selected = 0;
  return item && tree.GetItemImage(item, image, selected) ? NodeKindOfImage(image) : 0;
}

// The item's children again, as the user manager's cache holds them.
void RefillChildren(CTreeCtrl& tree, HTREEITEM item, CRookUser* user, int kind) {
  for (HTREEITEM child = tree.GetChildItem(item); child;) {
    // The next sibling is fetched before the deletion, since the handle of a deleted item can no
    // longer be used to step on.
    HTREEITEM next = tree.GetNextSiblingItem(child);
    tree.DeleteItem(child);
    child = next;
  }
  // The parent's own item data selects which children the manager returns. Each new item gets its
  // own item data in turn, so a later refill of that child can ask for its children the same way.
  for (const UserTreeChild& c : user->TreeChildren(kind, static_cast<DWORD>(tree.GetItemData(item)))) {
    HTREEITEM added = tree.InsertItem(c.name.c_str(), c.image, c.image, item);
    tree.SetItemData(added, c.itemData);
  }
}

}  // namespace

// Walks the direct children of the root and refills those of kind 11 and 121; other branches keep
// their items. Without a tree view or a user manager nothing happens.
void CUsersScreen::RebuildClassGroups() {
  CRookManTreeView* view = TreeOf(m_pList);
  if (!view || !m_pUser)
    return;
  CTreeCtrl& tree = view->GetTreeCtrl();
  // Read before the refill and used at the end to set the manager's node again. Branch 2 goes back
  // to 121 and any other value to 11, with item data 0.
  const int branch = m_pUser->GetCurrentBranch();
  // Both branches: an account import adds administrative groups, a course
  // import course groups.
  for (HTREEITEM item = tree.GetChildItem(tree.GetRootItem()); item; item = tree.GetNextSiblingItem(item))
    if (const int kind = KindOf(tree, item); kind == 11 || kind == 121)
      RefillChildren(tree, item, m_pUser, kind);
  // Rebuilding the branch's children is no selection of its node.
  m_pUser->SetCurrentNode(branch == 2 ? 121 : 11, 0);
}

// Refills only below the selected item, and only for the four kinds listed. With no selection the
// kind is 0 and the tree stays as it is.
void CUsersScreen::RebuildSelectedNode() {
  CRookManTreeView* view = TreeOf(m_pList);
  if (!view || !m_pUser)
    return;
  CTreeCtrl& tree = view->GetTreeCtrl();
  HTREEITEM item = tree.GetSelectedItem();
  const int kind = KindOf(tree, item);
  if (kind == 11 || kind == 12 || kind == 121 || kind == 122)
    RefillChildren(tree, item, m_pUser, kind);
}

// The value of what chooses the dialog: 0 creates a group, 1 creates a class, 2 edits a group and
// anything else edits a class. The two create dialogs report success by m_created, whichever way
// they were closed; the two property dialogs report it by IDOK.
bool CUsersScreen::RunClassEditor(int what, int kindBits, int id) {
  if (!m_pUser)
    return false;
  if (what == 0) {
    CUserGroupCreate dlg(m_pUser, kindBits, m_pList);
    dlg.DoModal();
    return dlg.m_created > 0;
  }
  if (what == 1) {
    CUserClassCreate dlg(m_pUser, kindBits, id, m_pList);
    dlg.DoModal();
    return dlg.m_created > 0;
  }
  // Groups and classes are looked up by separate types, so the id alone does not identify the
  // record. An id that is not found returns false without opening a dialog.
  const USERCLASS* rec = m_pUser->FindClass(id, what == 2 ? USERCLASS_GROUP : USERCLASS_CLASS);
  if (!rec)
    return false;
  if (what == 2) {
    CUserGroupProp dlg(m_pUser, *rec, m_pList);
    return dlg.DoModal() == IDOK;
  }
  CUserClassProp dlg(m_pUser, *rec, m_pList);
  return dlg.DoModal() == IDOK;
}

// Both dialogs report by their count of created users rather than by the closing button, so users
// already created are not lost to the caller when the dialog is cancelled.
bool CUsersScreen::RunCreateUsers(bool batch, int classId) {
  CFeeManager* fee = m_pUser ? m_pUser->GetFeeManager() : nullptr;
  if (!batch) {
    CUserCreateOne dlg(m_pUser, fee, classId, m_pList);
    dlg.DoModal();
    return dlg.m_created > 0;
  }
  CUserCreate dlg(m_pUser, fee, classId, true, m_pList);
  dlg.DoModal();
  return dlg.m_created > 0;
}

bool CUsersScreen::RunSetting(UserSettingKind kind, const std::vector<std::string>& targets, UserSetting* out) {
  // The factory picks the dialog for the kind. The unique_ptr owns it and destroys it on return,
  // after m_result has been copied out.
  const std::unique_ptr<CUserSettingDlg> dlg = MakeUserSettingDlg(m_pUser, kind, targets, m_pList);
  if (dlg->DoModal() != IDOK)
    return false;
  *out = dlg->m_result;
  return true;
}

bool CUsersScreen::RunAddToOtherClass(const std::vector<int>& ids, int currentClass) {
  CAddtoOtherClass dlg(m_pUser, ids, currentClass, m_pList);
  return dlg.DoModal() == IDOK;
}

bool CUsersScreen::RunChangeCard(const USERACCOUNT& user) {
  CUserProp dlg(m_pUser, user, m_pList);
  return dlg.DoModal() == IDOK;
}

BOOL RunClassFindDialog(CWnd* parent, std::string* name) {
  CClassFind dlg(parent);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  *name = dlg.m_name;
  return TRUE;
}

UserListFill FeeRows(const CFeeManager& fee) {
  UserListFill f;
  // Splits minutes into hours and minutes without padding: 125 gives 2 hours (125 / 60) and 5
  // minutes (125 % 60), shown as 2小时5分.
  auto hm = [](int m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d小时%d分", m / 60, m % 60);
    return std::string(buf);
  };
  // The class id goes into the row's item data; RunFeeCommand reads it back to modify or delete
  // the class.
  for (const FEECLASS& c : fee.Classes())
    f.rows.push_back(
        {{GbkFieldToUtf8(c.name), hm(c.daily), hm(c.perUse), IdentityText(c.identity)}, 10, static_cast<DWORD>(c.id)});
  char buf[64];
  std::snprintf(buf, sizeof buf, "收费类别      总数:%zu", f.rows.size());
  f.caption = buf;
  return f;
}

UserListFill TimeKindRows(const CKindManager& kind) {
  UserListFill f;
  for (const TIMEKIND& k : kind.TimeKinds()) {
    char hm[32];
    // Here both parts are padded to two digits: 90 minutes give 01:30. The kind's number serves as
    // the first column and also as the item data by which RunKindCommand finds the kind again.
    std::snprintf(hm, sizeof hm, "%02d:%02d", k.minutes / 60, k.minutes % 60);
    f.rows.push_back(
        {{std::to_string(k.number), GbkFieldToUtf8(k.name), "", std::to_string(k.days), hm, GbkFieldToUtf8(k.note)},
         -1,
         static_cast<DWORD>(k.number)});
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "机时类别      总类别数:%zu", f.rows.size());
  f.caption = buf;
  return f;
}

namespace {

void Refill(CRookManListView* pList) {
  if (CRookManagerDoc* doc = pList ? pList->GetDocument() : nullptr)
    doc->UpdateAllViews(nullptr);
}

std::vector<SELECTEDITEM> SelectedOf(CRookManListView* pList) {
  return pList ? pList->GetSelectedItems(0) : std::vector<SELECTEDITEM>{};
}

// Confirms, then deletes each selected row; a refusal is shown and the loop goes on.
template <typename Delete>
void DeleteSelectedRows(CRookManListView* pList, const char* prompt, Delete remove) {
  // The selection is taken once, before the confirmation, so the rows deleted are exactly those
  // whose names were shown, whatever happens to the list meanwhile. The remove callback gets the
  // row's item data and returns 0 for success or an error code.
  const std::vector<SELECTEDITEM> rows = SelectedOf(pList);
  if (rows.empty())
    return;
  std::vector<std::string> names;
  for (const SELECTEDITEM& r : rows)
    names.push_back(GbkFieldToUtf8(r.Text));
  // A temporary screen without a user manager is enough, because Confirm uses only the list.
  CUsersScreen screen(nullptr, pList);
  if (!screen.Confirm(names, prompt))
    return;
  for (const SELECTEDITEM& r : rows) {
    const DWORD status = remove(static_cast<int>(r.ItemData));
    if (status != 0)
      AfxMessageBox(GetErrorText(static_cast<LONG>(status)), MB_OK | MB_ICONINFORMATION);
  }
  // One refill after the loop, also when some deletions were refused, since the others may have
  // succeeded.
  Refill(pList);
}

}  // namespace

BOOL RunFeeCommand(CFeeManager& fee, CRookManListView* pList, MgrCall& call) {
  // Asked before the switch, so it covers creating, modifying and deleting alike. Each path
  // returns TRUE, which marks the command as handled even when it was refused or cancelled.
  if (!GetFrameHost()->CheckRight(0, 257, 6)) {
    AfxMessageBox(kRefused, MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  switch (call.command) {
    case 34001: {
      CFeeAddDlg dlg(&fee, pList);
      dlg.DoModal();
      // Depends on m_created and not on DoModal's result, so a class created before the dialog was
      // cancelled still appears in the list.
      if (dlg.m_created)
        Refill(pList);
      return TRUE;
    }
    case 34002: {
      const std::vector<SELECTEDITEM> rows = SelectedOf(pList);
      // The size test comes first and guards rows[0]. With no row, several rows or an unknown id,
      // rec is null and the command ends quietly.
      const FEECLASS* rec = rows.size() == 1 ? fee.FindFeeClass(static_cast<int>(rows[0].ItemData)) : nullptr;
      if (!rec)
        return TRUE;
      CFeeDlg dlg(*rec, std::to_string(rec->siteId), pList);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      // The dialog's edited record is sent, not the one rec points to. The list is refilled only
      // on status 0; otherwise the error text is shown.
      const DWORD status = fee.ModifyFeeClass(dlg.m_rec);
      if (status != 0)
        AfxMessageBox(GetErrorText(static_cast<LONG>(status)), MB_OK | MB_ICONINFORMATION);
      else
        Refill(pList);
      return TRUE;
    }
    case 34003:
      DeleteSelectedRows(pList, "您将删除下列收费类别，按【确认】后将不能恢复，若不想删除请按【取消】",
                         [&fee](int id) { return fee.DeleteFeeClass(id); });
      return TRUE;
    default:
      return TRUE;
  }
}

BOOL RunKindCommand(CKindManager& kind, CRookManListView* pList, MgrCall& call) {
  switch (call.command) {
    case 41005: {
      // A blank record for the dialog to fill; the flag true opens it for a new kind, while 41006
      // passes false.
      TIMEKIND rec{};
      CFTKindDlg dlg(&kind, &rec, true, pList);
      dlg.DoModal();
      if (dlg.m_created)
        Refill(pList);
      return TRUE;
    }
    case 41006: {
      const std::vector<SELECTEDITEM> rows = SelectedOf(pList);
      const TIMEKIND* found = rows.size() == 1 ? kind.FindTimeKind(static_cast<int>(rows[0].ItemData)) : nullptr;
      if (!found)
        return TRUE;
      // The dialog edits through the pointer it is given, so it gets a copy. The manager's own
      // record is not touched by the dialog, and a cancelled edit just drops the copy.
      TIMEKIND rec = *found;
      CFTKindDlg dlg(&kind, &rec, false, pList);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      const DWORD status = kind.ModifyTimeKind(rec);
      if (status != 0)
        AfxMessageBox(GetErrorText(static_cast<LONG>(status)), MB_OK | MB_ICONINFORMATION);
      else
        Refill(pList);
      return TRUE;
    }
    case 41007:
      DeleteSelectedRows(pList, "您将删除下列机时类别，按【确认】后将不能恢复，若不想删除请按【取消】",
                         [&kind](int number) { return kind.DeleteTimeKind(number); });
      return TRUE;
    default:
      // The room kinds are the rooms area's.
      if (!CallManager(MgrOp::KindRoomKindCommand, pList, static_cast<int>(call.command)))
        AfxMessageBox(NotBuiltText("机房与机时类别"), MB_OK | MB_ICONINFORMATION);
      return TRUE;
  }
}
