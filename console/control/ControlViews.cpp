/*
 * Carries out the commands of client control, the information push and the inbox, and fills their
 * lists and tree nodes. A command enters through one of three switch methods, finds its record by
 * the list selection or the current tree node, runs a dialog and has a manager store the result,
 * after which the list is filled again. RememberView has to see the views first, because the
 * methods work on those two pointers. The managers also hold the current filter, library and
 * column, so a later refill shows the same records as before.
 */
#include "console/control/ControlViews.h"

#include "COMMON/KelError.h"
#include "console/control/ControlDialogs.h"
#include "console/control/DlgAddSW.h"
#include "console/control/DlgProgram.h"
#include "console/control/DlgRC.h"
#include "console/control/DlgRCClass.h"
#include "console/control/DlgSW.h"
#include "console/control/DlgSWClass.h"
#include "console/control/DlgSoftWare.h"
#include "console/control/DlgUrl.h"
#include "console/control/DlgUrlClass.h"
#include "console/control/GetMsgDlg.h"
#include "console/control/Launchers.h"
#include "console/control/ReplyMsg.h"
#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/LogonSequence.h"
#include "console/core/MgrBindings.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <cstdio>

namespace {

// The layout numbers of the list view. Fill compares them with the layout on screen, so rows built
// for one list do not land in the columns of another.
constexpr int kLayoutUrlLibraries = 91, kLayoutUrls = 92, kLayoutSoftwareLibraries = 94, kLayoutMembers = 95,
              kLayoutCategories = 96, kLayoutPrograms = 97, kLayoutColumns = 89, kLayoutItems = 90, kLayoutInbox = 21;
constexpr DWORD kBranchFlag = 0x100;

void Info(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The server's reason for a refusal, or the text of its code; FALSE.
BOOL ShowRefusal(int status, const std::string& message) {
  // The server's message is shown as it is, while the text of a status code is converted from GBK
  // first. The fixed FALSE lets a caller report and return in one statement.
  Info(message.empty() ? GbkToUtf8(GetErrorText(status)) : message);
  return FALSE;
}

BOOL Ask(const std::string& text) {
  const int r = AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION);
  return r == IDOK || r == IDYES;
}

// A reload that kept the list as it was is told, with the list shown as held.
void TellKeptList(const std::string& problem) {
  if (!problem.empty())
    Info("未能从服务器读取最新数据(" + problem + ")，列表中为上次读取的内容");
}

// The pattern must hold exactly one %d, because the size is passed as a single int. With 12 rows
// "总网址数:%d" becomes "总网址数:12". A longer result is cut to fit the 128 bytes.
std::string Count(const char* pattern, std::size_t n) {
  char out[128];
  std::snprintf(out, sizeof out, pattern, static_cast<int>(n));
  return out;
}

void SetCaption(const std::string& text) {
  CWinApp* app = AfxGetApp();
  // Does nothing without an application object or when the main window does not offer the frame
  // services; the cast of a null window gives null as well.
  if (auto* f = app ? dynamic_cast<IMainFrameServices*>(app->m_pMainWnd) : nullptr)
    f->SetCaptionText(text);
}

// The failures of a batch, each with its reason.
void ReportFailures(const std::string& what, const std::vector<std::string>& failures) {
  if (failures.empty())
    return;
  std::string text = what;
  for (const std::string& f : failures)
    text += "\n" + f;
  Info(text);
}

// The selected rows in the confirmation list, then `remove` for each after
// OK; the refusals are listed with their reasons. FALSE on Cancel or without rows.
BOOL ConfirmAndRemove(CRookManListView* list, int mode, const char* prompt, const char* failedTitle,
                      const std::function<int(DWORD id, std::string* message)>& remove) {
  if (!list)
    return FALSE;
  std::vector<SELECTEDITEM> rows = list->GetSelectedItems(mode);
  if (rows.empty())
    return FALSE;
  // These pointers lead into rows, so rows must not grow or be reordered while the dialog uses
  // them.
  std::vector<const void*> entries;
  for (const SELECTEDITEM& r : rows)
    entries.push_back(&r);
  CConfirmDlg dlg(&entries, list, sizeof rows[0].Text);
  dlg.m_strPrompt = prompt;
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::vector<std::string> failures;
  // A refusal does not stop the loop: with five rows and the second refused, the other four are
  // still tried. The result is TRUE even then, so that callers refill the list and show what is
  // really left.
  for (const SELECTEDITEM& r : rows) {
    std::string message;
    const int status = remove(r.ItemData, &message);
    if (status != 0)
      failures.push_back(GbkToUtf8(r.Text) + "：" + (message.empty() ? GbkToUtf8(GetErrorText(status)) : message));
  }
  ReportFailures(failedTitle, failures);
  return TRUE;
}

}  // namespace

CControlViewUi::CControlViewUi(CCtrlLibManager* pLib, CNewsManager* pNews, CClientMsgManager* pMsg)
    : m_pLib(pLib), m_pNews(pNews), m_pMsg(pMsg) {}

// Keeps the latest list view and the latest tree view apart, so a call changes at most one
// pointer. A null or any other kind of window leaves both as they were.
void CControlViewUi::RememberView(CWnd* view) {
  if (auto* list = dynamic_cast<CRookManListView*>(view))
    m_pList = list;
  else if (auto* tree = dynamic_cast<CRookManTreeView*>(view))
    m_pTree = tree;
}

// ---- shared ----

BOOL CControlViewUi::Allowed() {
  CFrameHost* host = GetFrameHost();
  // The flag is tested before the right, so an administrator who has it set is refused even when
  // the right itself was granted. The user is told here; callers only have to return.
  if ((host->GetAdminSecondWord() & kBranchFlag) || !host->CheckRight(0, kControlRightGroup, kControlRightBit)) {
    Info("当前管理员不能进行本操作！");
    return FALSE;
  }
  return TRUE;
}

// The list's node comes first and the node of the tree's document is the fallback. The record is
// copied out, so the caller's values stay the same when nodes are deleted later. On FALSE *node is
// left untouched.
BOOL CControlViewUi::CurrentNode(TREENODEREC* node) {
  TREENODEREC* cur = nullptr;
  if (m_pList)
    cur = m_pList->GetCurrentNode();
  if (!cur && m_pTree && m_pTree->GetDocument())
    cur = m_pTree->GetDocument()->GetCurrentNode();
  if (!cur)
    return FALSE;
  *node = *cur;
  return TRUE;
}

std::vector<DWORD> CControlViewUi::SelectedRows() {
  std::vector<DWORD> rows;
  if (m_pList)
    for (const SELECTEDITEM& s : m_pList->GetSelectedItems(0))
      rows.push_back(s.ItemData);
  return rows;
}

// Writes *id only when it returns TRUE. The count comes from the list control and the number from
// the view's own selection, so the second test covers the case where the view returns no row.
BOOL CControlViewUi::OneSelected(DWORD* id) {
  if (SelectedCount() != 1)
    return FALSE;
  const auto ids = SelectedRows();
  if (ids.empty())
    return FALSE;
  *id = ids[0];
  return TRUE;
}

int CControlViewUi::SelectedCount() {
  return m_pList ? static_cast<int>(m_pList->GetListCtrl().GetSelectedCount()) : 0;
}

// The layout is checked before anything is deleted, so a call meant for another list returns FALSE
// and leaves the rows and the caption on screen alone. An empty set of rows is valid and clears
// the list.
BOOL CControlViewUi::Fill(int layout, const std::vector<ListRow>& rows, const std::string& caption) {
  if (!m_pList || m_pList->GetLayout() != layout)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int at = 0;
  for (const ListRow& r : rows) {
    int image = r.image;
    if (!r.icon.empty()) {
      // An icon of the row's own replaces its standard image only when the icon list accepted it;
      // a negative index keeps r.image.
      const int icon = m_pList->GetIconList().AddIcon(r.iconId, r.icon.data(), static_cast<DWORD>(r.icon.size()));
      if (icon >= 0)
        image = icon;
    }
    // The row number returned here, not the running counter, is used for the other cells and the
    // item data, so they go to the row that was really written. A record without cells still gets
    // a row, with an empty first cell.
    const int row = m_pList->SetCellText(at++, 0, r.cells.empty() ? "" : r.cells[0], image);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      m_pList->SetCellString(row, static_cast<int>(c), r.cells[c]);
    list.SetItemData(row, static_cast<DWORD_PTR>(r.data));
  }
  SetCaption(caption);
  return TRUE;
}

std::string CControlViewUi::AdminName() {
  CFrameHost* host = GetFrameHost();
  return host->IsLoggedIn() ? host->GetAdminText() : std::string();
}

// ---- client control: tree and lists ----

BOOL CControlViewUi::AddLibraryNodes(int type, int filter) {
  if (!m_pTree)
    return FALSE;
  CTreeCtrl& tree = m_pTree->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return FALSE;
  // The image of the node decides what is done here, not its record. For 82, 97 and 99 the method
  // returns TRUE although it inserts nothing.
  const int image = m_pTree->GetItemImage(caret);
  if (image == 82 || image == 97 || image == 99) {
    // A library or category is current: its parent rebuilds them when it is selected again.
    if (HTREEITEM parent = tree.GetParentItem(caret))
      m_pTree->DeleteChildren(parent);
    return TRUE;
  }
  // The old children go first, otherwise a second fill would list the libraries twice. Each node
  // needs at least one cell, as its first cell becomes the text.
  m_pTree->DeleteChildren(caret);
  for (const ListRow& n : m_pLib->LibraryNodes(type, filter)) {
    HTREEITEM item = m_pTree->InsertNode(n.cells[0], n.image, caret);
    m_pTree->SetNodeData(item, n.data);
  }
  return TRUE;
}

void CControlViewUi::RebuildNodes(int type) {
  TREENODEREC node{};
  if (!m_pTree || !CurrentNode(&node))
    return;
  // The kind of the current node gives both the library type and the filter: 502 and 503 are the
  // URL libraries with allow and deny, 603 and 604 the software libraries in the same order. On
  // another node the tree stays as it is.
  switch (node.NodeKind) {
    case 502:
    case 503:
      AddLibraryNodes(kLibraryUrl, node.NodeKind == 502 ? kControlAllow : kControlDeny);
      break;
    case 603:
    case 604:
      AddLibraryNodes(kLibrarySoftware, node.NodeKind == 603 ? kControlAllow : kControlDeny);
      break;
    default:
      (void)type;
      break;
  }
}

// Passes the filter kept by the last Show call, so the list comes back with the same control kind
// it had before the change.
BOOL CControlViewUi::RefillLibraries(int type) {
  return type == kLibraryUrl ? ShowUrlLibraries(m_pLib->m_nFilter) : ShowSoftwareLibraries(m_pLib->m_nFilter);
}

BOOL CControlViewUi::ShowUrlLibraries(int filter) {
  if (!m_pList || m_pList->GetLayout() != kLayoutUrlLibraries)
    return FALSE;
  // Set only after the layout test, so a call that does not apply to this list cannot change the
  // filter that RefillLibraries and NewLibrary read.
  m_pLib->m_nFilter = filter;
  const auto rows = m_pLib->LibraryRows(kLibraryUrl, filter);
  return Fill(kLayoutUrlLibraries, rows, Count("网址库      总网址库数:%d", rows.size()));
}

BOOL CControlViewUi::ShowSoftwareLibraries(int filter) {
  if (!m_pList || m_pList->GetLayout() != kLayoutSoftwareLibraries)
    return FALSE;
  m_pLib->m_nFilter = filter;
  const auto rows = m_pLib->LibraryRows(kLibrarySoftware, filter);
  return Fill(kLayoutSoftwareLibraries, rows, Count("软件库      软件库数:%d", rows.size()));
}

BOOL CControlViewUi::ShowLibraryUrls() {
  TREENODEREC node{};
  if (!m_pList || m_pList->GetLayout() != kLayoutUrls || !CurrentNode(&node))
    return FALSE;
  // On a library node its number becomes the current library. On another kind of node the last one
  // stays, and its URLs are listed again.
  if (node.NodeKind == 504)
    m_pLib->m_nUrlLibrary = static_cast<LONG>(node.ItemData);
  // Always as the server has them now.
  m_pLib->LoadUrls(m_pLib->m_nUrlLibrary);
  const auto rows = m_pLib->UrlRows(m_pLib->m_nUrlLibrary);
  return Fill(kLayoutUrls, rows, Count("网址      总网址数:%d", rows.size()));
}

BOOL CControlViewUi::ShowLibraryMembers() {
  TREENODEREC node{};
  if (!m_pList || m_pList->GetLayout() != kLayoutMembers || !CurrentNode(&node))
    return FALSE;
  if (node.NodeKind == 605)
    m_pLib->m_nMemberLibrary = static_cast<LONG>(node.ItemData);
  const auto rows = m_pLib->MemberRows(m_pLib->m_nMemberLibrary);
  const BOOL filled = Fill(kLayoutMembers, rows, Count("成员      总成员数:%d", rows.size()));
  // Told after the fill, so the held rows are already in the list when the message box opens.
  TellKeptList(m_pLib->TakeLoadProblem(CCtrlLibManager::List::Members));
  return filled;
}

// Needs no current node and does no layout test of its own; Fill refuses when another list is on
// screen.
BOOL CControlViewUi::ShowSoftwareCategories() {
  const auto rows = CCtrlLibManager::CategoryRows();
  return Fill(kLayoutCategories, rows, Count("软件类别      总类别数:%d", rows.size()));
}

BOOL CControlViewUi::ShowCategoryPrograms() {
  TREENODEREC node{};
  if (!m_pList || m_pList->GetLayout() != kLayoutPrograms || !CurrentNode(&node))
    return FALSE;
  // This field holds a category number here but a software library number in ShowLibraryMembers
  // and AddLibraryMembers. Its meaning follows the node that set it last, so do not read it
  // without knowing which list is shown.
  if (node.NodeKind == 607)
    m_pLib->m_nMemberLibrary = static_cast<LONG>(node.ItemData);
  const auto rows = m_pLib->CategoryProgramRows(m_pLib->m_nMemberLibrary);
  const BOOL filled = Fill(kLayoutPrograms, rows, Count("软件      总软件数:%d", rows.size()));
  TellKeptList(m_pLib->TakeLoadProblem(CCtrlLibManager::List::Programs));
  return filled;
}

BOOL CControlViewUi::CustomDrawMembers(NMHDR* pNMHDR, LRESULT* pResult) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  // The colour is chosen by the text of the cell, so it depends on the wording the member rows put
  // into column 2. Other columns return 0.
  return DrawCellTextColours(pNMHDR, pResult, [&list](int row, int column) -> DWORD {
    return column == 2 ? CCtrlLibManager::GetMemberTypeColour(list.GetItemText(row, column)) : 0;
  });
}

// ---- client control: commands ----

BOOL CControlViewUi::OnLibraryCommand(UINT nID) {
  // Browsing changes nothing; everything else changes the rules the agents enforce.
  if (nID != 44005 && !Allowed())
    return FALSE;
  switch (nID) {
    case 44001:
      return NewUrl();
    case 44004:
      return DeleteUrls();
    case 44005:
      return BrowseUrls();
    case 44006:
      return EditUrl();
    case 44007:
      return NewLibrary(kLibraryUrl);
    case 44008:
      return DeleteLibraries(kLibraryUrl);
    case 44009:
      return EditLibrary(kLibraryUrl);
    case 44202:
      return NewLibrary(kLibrarySoftware);
    case 44203:
      return DeleteLibraries(kLibrarySoftware);
    case 44204:
      return EditLibrary(kLibrarySoftware);
    case 44206:
      return EditProgram(true);
    case 44207:
      return EditProgram(false);
    case 44210:
      return DeleteMembers();
    case 44205:
      return AddLibraryMembers();
    case 44208:
    case 44209:
      return ShowAddToLibrarySheet();
    default:
      return FALSE;
  }
}

BOOL CControlViewUi::NewLibrary(int type) {
  CKelStruct<KELCTRLCLASS> lib;
  // A new library starts with the control kind of the list being shown; a filter of 0 stands for
  // no choice and becomes allow.
  lib[ctrlf::kLibControl].SetValue(m_pLib->m_nFilter ? m_pLib->m_nFilter : kControlAllow);
  INT_PTR r = IDCANCEL;
  if (type == kLibraryUrl) {
    CDlgUrlClass dlg(&lib, TRUE, m_pLib, m_pList);
    r = dlg.DoModal();
  } else {
    CDlgSWClass dlg(&lib, TRUE, m_pLib, m_pList);
    r = dlg.DoModal();
  }
  // No store call follows here, unlike in EditLibrary: the dialog gets the manager and the create
  // flag, and this method only refreshes the list and the tree after OK.
  if (r != IDOK)
    return FALSE;
  RefillLibraries(type);
  RebuildNodes(type);
  return TRUE;
}

BOOL CControlViewUi::EditLibrary(int type) {
  TREENODEREC node{};
  // The node must be a library of the requested type, 504 for URLs or 605 for software, because
  // its ItemData is used as the library number just below.
  if (!CurrentNode(&node) || node.NodeKind != (type == kLibraryUrl ? 504 : 605))
    return FALSE;
  const auto* cached = m_pLib->FindLibrary(static_cast<LONG>(node.ItemData), type);
  if (!cached)
    return FALSE;
  // The dialog edits a copy. Cancel, or a refusal by the server, therefore leaves the cached
  // library as it was.
  CKelStruct<KELCTRLCLASS> copy = *cached;
  INT_PTR r = IDCANCEL;
  if (type == kLibraryUrl) {
    CDlgUrlClass dlg(&copy, FALSE, m_pLib, m_pList);
    r = dlg.DoModal();
  } else {
    CDlgSWClass dlg(&copy, FALSE, m_pLib, m_pList);
    r = dlg.DoModal();
  }
  if (r != IDOK)
    return FALSE;
  std::string message;
  const int status = m_pLib->SetLibrary(copy, &message);
  if (status != 0)
    return ShowRefusal(status, message);
  // The library may have a new name or control kind: its parent lists and
  // rebuilds the libraries of its own kind.
  if (m_pTree)
    m_pTree->SelectParentNode();
  return TRUE;
}

BOOL CControlViewUi::DeleteLibraries(int type) {
  TREENODEREC node{};
  if (!m_pTree || !m_pList || !CurrentNode(&node)) {
    Info("the m_pTreeView or m_pListView is not initilized");
    return FALSE;
  }
  std::string message;
  // There are two ways in. A library node picked in the tree is deleted alone after a question;
  // otherwise the selected rows of the list go through the confirmation list.
  if (node.Origin == NODE_ORIGIN_TREE && node.NodeKind == (type == kLibraryUrl ? 504 : 605)) {
    const std::string name = GbkFieldToUtf8(node.Name);
    const std::string question = type == kLibraryUrl
                                     ? "确实要删除网址库【" + name + "】吗？\n\n此操作将删除该网址库下的所有资讯信息！"
                                     : "确实要删除软件库【" + name + "】吗？\n\n此操作将删除该软件库下的所有成员！";
    if (!Ask(question))
      return FALSE;
    GetFrameHost()->ShowWaitWindow("正在执行删除操作...");
    const int status = m_pLib->DeleteLibrary(static_cast<LONG>(node.ItemData), type, &message);
    // Hidden before the status is looked at, so the wait window is gone on success and failure
    // alike and does not stay up behind the message box.
    GetFrameHost()->HideWaitWindow();
    if (status != 0) {
      Info("删除失败：" + (message.empty() ? GbkToUtf8(GetErrorText(status)) : message));
      return FALSE;
    }
    // The deleted library's node is still the selected one, so the selection moves to its parent.
    m_pTree->SelectParentNode();
    return TRUE;
  }
  const BOOL done = ConfirmAndRemove(
      m_pList, 1,
      type == kLibraryUrl ? "您将删除下列网址库，按【确认】后将不能恢复，若不想删除请按【取消】"
                          : "您将删除下列软件库，按【确认】后将不能恢复，若不想删除请按【取消】",
      "以下库未能删除：",
      [&](DWORD id, std::string* why) { return m_pLib->DeleteLibrary(static_cast<LONG>(id), type, why); });
  if (!done)
    return FALSE;
  // Reached also when some libraries were refused; the refill then shows those that remain.
  RefillLibraries(type);
  if (m_pTree) {
    HTREEITEM caret = m_pTree->GetTreeCtrl().GetSelectedItem();
    if (caret)
      m_pTree->DeleteChildren(caret);
  }
  return TRUE;
}

BOOL CControlViewUi::NewUrl() {
  TREENODEREC node{};
  // A current library node sets the library for the new URL. From elsewhere the last library is
  // used, and the command ends if the manager does not know that number.
  if (CurrentNode(&node) && node.NodeKind == 504)
    m_pLib->m_nUrlLibrary = static_cast<LONG>(node.ItemData);
  if (!m_pLib->FindLibrary(m_pLib->m_nUrlLibrary, kLibraryUrl))
    return FALSE;
  CKelStruct<KELCTRLURL> url;
  CDlgUrl dlg(&url, TRUE, m_pLib, AdminName(), m_pList);
  // Refills the list behind the dialog after a stored record, as the editor can stay open for
  // several. That is also why the answer of DoModal is not looked at.
  dlg.m_onStored = [this] {
    const auto rows = m_pLib->UrlRows(m_pLib->m_nUrlLibrary);
    Fill(kLayoutUrls, rows, Count("网址      总网址数:%d", rows.size()));
  };
  dlg.DoModal();
  return TRUE;
}

BOOL CControlViewUi::EditUrl() {
  DWORD id = 0;
  // The selection test has to come first, since id has no usable value until OneSelected returns
  // TRUE. No selection and an unknown number both end as a null pointer.
  const auto* cached = !OneSelected(&id) ? nullptr : m_pLib->FindUrl(static_cast<LONG>(id));
  if (!cached)
    return FALSE;
  CKelStruct<KELCTRLURL> copy = *cached;
  CDlgUrl dlg(&copy, FALSE, m_pLib, AdminName(), m_pList);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::string message;
  const int status = m_pLib->SetUrl(copy, &message);
  if (status != 0)
    return ShowRefusal(status, message);
  // Takes the rows straight from UrlRows, without the LoadUrls call that ShowLibraryUrls makes
  // first.
  const auto rows = m_pLib->UrlRows(m_pLib->m_nUrlLibrary);
  Fill(kLayoutUrls, rows, Count("网址      总网址数:%d", rows.size()));
  return TRUE;
}

BOOL CControlViewUi::DeleteUrls() {
  // Listed as "number:domain".
  if (!ConfirmAndRemove(m_pList, 1, "您将删除下列网址信息，按【确认】后将不能恢复，若不想删除请按【取消】",
                        "以下网址未能删除：",
                        [this](DWORD id, std::string* why) { return m_pLib->DeleteUrl(static_cast<LONG>(id), why); }))
    return FALSE;
  const auto list = m_pLib->UrlRows(m_pLib->m_nUrlLibrary);
  Fill(kLayoutUrls, list, Count("网址      总网址数:%d", list.size()));
  return TRUE;
}

BOOL CControlViewUi::BrowseUrls() {
  if (!m_pList)
    return FALSE;
  std::vector<std::string> failures;
  // Works through the whole selection. A number the manager no longer knows is skipped without a
  // message, while an address that could not be opened is collected with its reason and told at
  // the end.
  for (DWORD id : SelectedRows()) {
    const auto* url = m_pLib->FindUrl(static_cast<LONG>(id));
    if (!url)
      continue;
    const std::string domain = ServerText((*url)[ctrlf::kUrlDomain]);
    std::string why;
    if (!OpenInBrowser(domain, &why))
      failures.push_back(domain + "：" + why);
  }
  ReportFailures("以下网址未能打开：", failures);
  return TRUE;
}

// Both kinds edit the same KELPROGRAM record and are stored by the same call; the flag only
// chooses the dialog.
BOOL CControlViewUi::EditProgram(bool software) {
  DWORD id = 0;
  const auto* cached = !OneSelected(&id) ? nullptr : m_pLib->FindProgram(static_cast<LONG>(id));
  if (!cached)
    return FALSE;
  CKelStruct<KELPROGRAM> copy = *cached;
  INT_PTR r = IDCANCEL;
  if (software) {
    CDlgSoftWare dlg(&copy, m_pList);
    r = dlg.DoModal();
  } else {
    CDlgProgram dlg(&copy, m_pList);
    r = dlg.DoModal();
  }
  if (r != IDOK)
    return FALSE;
  std::string message;
  const int status = m_pLib->SetProgram(copy, &message);
  if (status != 0)
    return ShowRefusal(status, message);
  ShowCategoryPrograms();
  return TRUE;
}

BOOL CControlViewUi::AddLibraryMembers() {
  TREENODEREC node{};
  if (CurrentNode(&node) && node.NodeKind == 605)
    m_pLib->m_nMemberLibrary = static_cast<LONG>(node.ItemData);
  if (!m_pLib->FindLibrary(m_pLib->m_nMemberLibrary, kLibrarySoftware))
    return FALSE;
  CDlgSW dlg(m_pLib->m_nMemberLibrary, m_pLib, m_pList);
  // Lists the members again while the dialog is still open. The call goes through
  // ShowLibraryMembers, so it applies only while the member list is on screen.
  dlg.m_onStored = [this] { ShowLibraryMembers(); };
  dlg.DoModal();
  return TRUE;
}

// Serves both 44208 and 44209, so rows of either list are added with the kind kMemberSoftware.
// Without a list view SelectedRows is already empty, which makes the order of the two tests
// harmless.
BOOL CControlViewUi::ShowAddToLibrarySheet() {
  const std::vector<DWORD> ids = SelectedRows();
  if (!m_pList || ids.empty())
    return FALSE;
  CDlgAddSW dlg(ids, kMemberSoftware, m_pLib->AddToLibraryTitle(ids), m_pLib, m_pList);
  dlg.DoModal();
  return TRUE;
}

BOOL CControlViewUi::DeleteMembers() {
  if (!ConfirmAndRemove(
          m_pList, 1, "您将删除下列库成员信息，按【确认】后将不能恢复，若不想删除请按【取消】", "以下成员未能删除：",
          [this](DWORD id, std::string* why) { return m_pLib->DeleteMember(static_cast<LONG>(id), why); }))
    return FALSE;
  ShowLibraryMembers();
  return TRUE;
}

// ---- information push ----

BOOL CControlViewUi::AddColumnNodes() {
  if (!m_pTree)
    return FALSE;
  CTreeCtrl& tree = m_pTree->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  // Image 87 marks the one node that takes columns as children. With any other node selected
  // nothing is changed, so callers can run this after ShowColumns and ignore the result.
  if (!caret || m_pTree->GetItemImage(caret) != 87)
    return FALSE;
  m_pTree->DeleteChildren(caret);
  for (const ListRow& n : m_pNews->ColumnNodes()) {
    HTREEITEM item = m_pTree->InsertNode(n.cells[0], 88, caret);
    m_pTree->SetNodeData(item, n.data);
  }
  return TRUE;
}

BOOL CControlViewUi::ShowColumns() {
  const auto rows = m_pNews->ColumnRows();
  const BOOL filled = Fill(kLayoutColumns, rows, Count("资讯栏目      总栏目数:%d", rows.size()));
  TellKeptList(m_pNews->TakeLoadProblem(CNewsManager::List::Columns));
  return filled;
}

BOOL CControlViewUi::ShowItems() {
  TREENODEREC node{};
  if (!m_pList || m_pList->GetLayout() != kLayoutItems || !CurrentNode(&node))
    return FALSE;
  // A column node sets the current column. On other nodes the last column stays, which lets the
  // refills after an edit or a deletion list the same items.
  if (node.NodeKind == 703)
    m_pNews->m_nCurrentColumn = static_cast<LONG>(node.ItemData);
  const auto rows = m_pNews->ItemRows(m_pNews->m_nCurrentColumn);
  const BOOL filled = Fill(kLayoutItems, rows, Count("资讯信息      总资讯数:%d", rows.size()));
  TellKeptList(m_pNews->TakeLoadProblem(CNewsManager::List::Items));
  return filled;
}

BOOL CControlViewUi::CustomDrawNews(NMHDR* pNMHDR, LRESULT* pResult) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  // The review state is in column 4 of the column list and column 7 of the item list. Moving that
  // cell in ColumnRows or ItemRows needs the same change here.
  const int reviewColumn = m_pList->GetLayout() == kLayoutColumns ? 4 : 7;
  return DrawCellTextColours(pNMHDR, pResult, [&list, reviewColumn](int row, int column) -> DWORD {
    if (column != reviewColumn)
      return 0;
    const long c = CNewsManager::ReviewColour(list.GetItemText(row, column));
    // A negative colour means the text has none of its own and is passed on as 0, the same value
    // the other columns return.
    return c < 0 ? 0 : static_cast<DWORD>(c);
  });
}

BOOL CControlViewUi::OnNewsCommand(UINT nID) {
  // The preview only reads, so it is the one news command that runs without the right.
  if (nID != 42008 && !Allowed())
    return FALSE;
  switch (nID) {
    case 42002:
      return NewColumn();
    case 42003:
      return NewItem();
    case 42004:
      return EditColumn();
    case 42005:
      return DeleteColumns();
    case 42006:
      return DeleteItems();
    case 42007:
      return EditItem();
    case 42008:
      return Preview();
    default:
      return FALSE;
  }
}

BOOL CControlViewUi::NewColumn() {
  CKelStruct<KELRCNAVICLASS> column;
  CDlgRCClass dlg(&column, TRUE, m_pNews, AdminName(), m_pList);
  // Both the list and the tree show the columns, so both are brought up to date after a stored
  // one.
  dlg.m_onStored = [this] {
    ShowColumns();
    AddColumnNodes();
  };
  dlg.DoModal();
  return TRUE;
}

BOOL CControlViewUi::EditColumn() {
  DWORD id = 0;
  const auto* cached = !OneSelected(&id) ? nullptr : m_pNews->FindColumn(static_cast<LONG>(id));
  if (!cached)
    return FALSE;
  CKelStruct<KELRCNAVICLASS> copy = *cached;
  CDlgRCClass dlg(&copy, FALSE, m_pNews, AdminName(), m_pList);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::string message;
  const int status = m_pNews->SetColumn(copy, &message);
  if (status != 0)
    return ShowRefusal(status, message);
  ShowColumns();
  AddColumnNodes();
  return TRUE;
}

BOOL CControlViewUi::DeleteColumns() {
  TREENODEREC node{};
  if (!m_pTree || !m_pList || !CurrentNode(&node)) {
    Info("the m_pTreeView or m_pListView is not initilized");
    return FALSE;
  }
  std::string message;
  // Where the node came from matters as well as its kind: a column node picked in the tree is
  // deleted itself, while in the other cases the selected list rows are meant.
  if (node.Origin == NODE_ORIGIN_TREE && node.NodeKind == 703) {
    if (!Ask("确实要删除资讯栏目【" + GbkFieldToUtf8(node.Name) + "】吗？\n\n此操作将删除该栏目下的所有资讯信息！"))
      return FALSE;
    GetFrameHost()->ShowWaitWindow("正在执行删除操作...");
    const int status = m_pNews->DeleteColumn(static_cast<LONG>(node.ItemData), &message);
    GetFrameHost()->HideWaitWindow();
    if (status != 0) {
      Info("删除失败：" + (message.empty() ? GbkToUtf8(GetErrorText(status)) : message));
      return FALSE;
    }
    m_pTree->SelectParentNode();
    return TRUE;
  }
  if (!ConfirmAndRemove(
          m_pList, 1, "您将删除下列资讯栏目，按【确认】后将不能恢复，若不想删除请按【取消】", "以下栏目未能删除：",
          [this](DWORD id, std::string* why) { return m_pNews->DeleteColumn(static_cast<LONG>(id), why); }))
    return FALSE;
  ShowColumns();
  AddColumnNodes();
  return TRUE;
}

BOOL CControlViewUi::NewItem() {
  TREENODEREC node{};
  if (CurrentNode(&node) && node.NodeKind == 703)
    m_pNews->m_nCurrentColumn = static_cast<LONG>(node.ItemData);
  // An item needs a column the manager knows; with none chosen so far, or one that is gone, the
  // dialog does not open.
  if (!m_pNews->FindColumn(m_pNews->m_nCurrentColumn))
    return FALSE;
  CKelStruct<KELRCNAVI> item;
  CDlgRC dlg(&item, TRUE, m_pNews->m_nCurrentColumn, m_pNews, AdminName(), m_pList);
  dlg.m_onStored = [this] { ShowItems(); };
  dlg.DoModal();
  return TRUE;
}

BOOL CControlViewUi::EditItem() {
  DWORD id = 0;
  const auto* cached = !OneSelected(&id) ? nullptr : m_pNews->FindItem(static_cast<LONG>(id));
  if (!cached)
    return FALSE;
  // A stored date the date control cannot show ends the edit before it opens.
  if (!CNewsManager::IsValidDate((*cached)[newsf::kItemDate].Value())) {
    Info("该资讯的出版日期不正确，无法修改。");
    return FALSE;
  }
  CKelStruct<KELRCNAVI> copy = *cached;
  // The column comes from the item itself and not from m_nCurrentColumn, so the edit does not
  // depend on which column was chosen last.
  CDlgRC dlg(&copy, FALSE, copy[newsf::kItemColumn].Value(), m_pNews, AdminName(), m_pList);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  std::string message;
  const int status = m_pNews->SetItem(copy, &message);
  if (status != 0)
    return ShowRefusal(status, message);
  ShowItems();
  return TRUE;
}

BOOL CControlViewUi::DeleteItems() {
  if (!ConfirmAndRemove(m_pList, 1, "您将删除下列资讯信息，按【确认】后将不能恢复，若不想删除请按【取消】",
                        "以下资讯未能删除：",
                        [this](DWORD id, std::string* why) { return m_pNews->DeleteItem(static_cast<LONG>(id), why); }))
    return FALSE;
  ShowItems();
  return TRUE;
}

BOOL CControlViewUi::Preview() {
  DWORD id = 0;
  const auto* item = !OneSelected(&id) ? nullptr : m_pNews->FindItem(static_cast<LONG>(id));
  if (!item)
    return FALSE;
  CFrameHost* host = GetFrameHost();
  const std::string ip = host->ReadIniString("SERVER", "IP", "192.168.0.1", 64);
  const int port = ParseServerPort(host->ReadIniString("SERVER", "PORT", "10403", 10));
  // The viewer is started with the item's column number, not with the item. A failed start is told
  // to the user, and the command still counts as handled.
  if (!StartViewer(GetProgramDirectory(), ip, port, (*item)[newsf::kItemColumn].Value()))
    Info("无法启动资讯浏览程序：" + ViewerPath(GetProgramDirectory()));
  return TRUE;
}

// ---- messages ----

BOOL CControlViewUi::ShowMessages() {
  const auto rows = m_pMsg->InboxRows();
  if (!Fill(kLayoutInbox, rows, Count("用户消息      总消息数:%d", rows.size())))
    return FALSE;
  return TRUE;
}

void CControlViewUi::MessagesChanged() {
  // The layout is tested first, so no rows are built while another list is on screen; ShowMessages
  // builds them anew when the inbox is shown.
  if (m_pList && m_pList->GetLayout() == kLayoutInbox)
    ShowMessages();
}

BOOL CControlViewUi::OpenMessage() {
  DWORD id = 0;
  CLIENTMSG* msg = !OneSelected(&id) ? nullptr : m_pMsg->FindMessage(static_cast<std::int32_t>(id));
  if (!msg)
    return FALSE;
  CGetMsgDlg dlg(m_pMsg->OpenHeader(*msg), GbkFieldToUtf8(msg->text), m_pList);
  const INT_PTR r = dlg.DoModal();
  // Read whatever the button. The refill clears the selection, so the reply
  // goes by the message chosen here, and asks the right of 回复.
  m_pMsg->MarkRead(static_cast<std::int32_t>(id));
  ShowMessages();
  // OK in this dialog means reply. The right is asked only now, so an administrator without it can
  // still read the message.
  if (r == IDOK && Allowed())
    ReplyToMessage(id);
  return TRUE;
}

BOOL CControlViewUi::ReplyToMessage(DWORD id) {
  CLIENTMSG* msg = m_pMsg->FindMessage(static_cast<std::int32_t>(id));
  if (!msg)
    return FALSE;
  // Copied because the pointer leads into the manager's own messages, and the inbox may change
  // while the dialog handles window messages. Header, quoted text and reply are all built from
  // this copy.
  const CLIENTMSG copy = *msg;
  CReplyMsg dlg(m_pMsg->ReplyHeader(copy), GbkFieldToUtf8(copy.text), m_pList);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  // Any status other than 0 counts as a failed send. The dialog is closed by then, so sending
  // again means opening it once more.
  if (m_pMsg->SendReply(CClientMsgManager::BuildReply(copy, AdminName(), dlg.m_strReply)) != 0) {
    Info("回复消息发送失败！");
    return FALSE;
  }
  return TRUE;
}

BOOL CControlViewUi::DeleteMessages() {
  // Forgotten here only: the server keeps no inbox of this console.
  if (!ConfirmAndRemove(m_pList, 0, "您将删除下列消息，按【确认】后将不能恢复，若不想删除请按【取消】", "",
                        [this](DWORD id, std::string*) {
                          // The callback reports 0 each time, so no failure is collected and the
                          // empty title passed above is not shown.
                          m_pMsg->DeleteMessages({static_cast<std::int32_t>(id)});
                          return 0;
                        }))
    return FALSE;
  ShowMessages();
  return TRUE;
}

BOOL CControlViewUi::OnMessageCommand(UINT nID) {
  switch (nID) {
    case 35601:
      return OpenMessage();
    case 35602: {
      DWORD id = 0;
      // The selection is tested before the right, so the refusal box does not appear when there is
      // no single message to reply to. Opening and deleting ask no right here.
      if (!OneSelected(&id) || !Allowed())
        return FALSE;
      return ReplyToMessage(id);
    }
    case 35603:
      return DeleteMessages();
    default:
      return FALSE;
  }
}
