/*
 * Acts as a dispatcher between window events and the managers. A document update picks a layout
 * from the current node's kind, then either writes fixed folder rows here or makes a manager call,
 * with the view passed along for the rows. Mouse, menu and key handlers work on the same shared
 * tree node record, and some write its Origin, Name or Image so that the tree and later commands
 * act on the list row. SetLayout has to come before the rows, since it empties the list; the
 * number it stores also decides numeric sorting and which selections are remembered. The CSV
 * exports read the finished cells back.
 */
#include "console/framework/RookManListView.h"

#include "console/framework/CommandMenus.h"

#include "COMMON/records/RoomRecords.h"
#include "console/core/CsvText.h"
#include "console/core/FrameHost.h"
#include "console/core/ListRules.h"
#include "console/core/NodeKinds.h"
#include "console/core/ServerFacts.h"
#include "console/framework/ListLayouts.h"
#include "console/framework/ListSort.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CMenu.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Collected first and inserted afterwards, so the row numbers stay consecutive whichever entries
// are left out. The pointers refer to string literals and own nothing; the image is an index into
// m_images.
struct FolderRow {
  const char* name;
  int image;
  const char* description;
};

}  // namespace

// Returned by reference because OnColumnclick both reads the direction and flips it through this
// call. The static is shared by every caller, so a click in one list also changes the direction
// the next list starts with.
BOOL& ListSortAscending() {
  static BOOL ascending = TRUE;
  return ascending;
}

// A list control sends these notifications to its parent window. The view is itself the control,
// so they have to be reflected back to reach these handlers.
BEGIN_MESSAGE_MAP(CRookManListView, CListView)
ON_NOTIFY_REFLECT(NM_CLICK, &CRookManListView::OnClick)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CRookManListView::OnColumnclick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CRookManListView::OnCustomDraw)
ON_NOTIFY_REFLECT(NM_RCLICK, &CRookManListView::OnRclick)
ON_COMMAND(ID_SAVE_ATTENDANCE, &CRookManListView::OnSaveAttendance)
ON_COMMAND(ID_SAVE_RESULTS, &CRookManListView::OnSaveResults)
END_MESSAGE_MAP()

CRookManListView::CRookManListView() {
  m_images.Create(24, 24, ILC_COLORDDB | ILC_MASK, 309, 309);
}

CRookManListView::~CRookManListView() = default;

// Null when the view has no document or one of another class, so callers test the result before
// using it.
CRookManagerDoc* CRookManListView::GetDocument() const {
  return dynamic_cast<CRookManagerDoc*>(m_pDocument);
}

BOOL CRookManListView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LVS_REPORT;
  return CListView::PreCreateWindow(cs);
}

// The icons must be registered before AfxLoadIcon asks for them, and the image list attached
// before the base call, which in MFC triggers the first OnUpdate and with it the first rows.
void CRookManListView::OnInitialUpdate() {
  RegisterFrameResources();
  CListCtrl& list = GetListCtrl();
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // Loaded only once. Icons go in by ascending number, so the position in the image list equals
  // the node image number that rows pass as their image.
  if (m_images.GetImageCount() == 0) {
    for (int i = 0; i < kNodeImageCount; ++i)
      m_images.Add(AfxLoadIcon(NodeIconId(i)));
  }
  list.SetImageList(&m_images, LVSIL_SMALL);
  list.SetImageList(&m_images, LVSIL_NORMAL);
  CListView::OnInitialUpdate();
}

void CRookManListView::OnDraw(CDC*) {}

TREENODEREC* CRookManListView::GetCurrentNode() {
  CRookManagerDoc* doc = GetDocument();
  return doc ? doc->GetCurrentNode() : nullptr;
}

// ---- operations for the managers ----

void CRookManListView::SetLayout(int layout, int count) {
  // Resets the pane completely: background image, image lists, rows and columns. Rows written
  // before this call are lost.
  CListCtrl& list = GetListCtrl();
  LVBKIMAGE bk{};
  bk.ulFlags = LVBKIF_SOURCE_NONE;
  list.SetBkImage(&bk);
  list.SetImageList(&m_images, LVSIL_SMALL);
  list.SetImageList(&m_images, LVSIL_NORMAL);
  list.DeleteAllItems();
  // Deleting column 0 moves the others down, so repeating it until it fails removes them all
  // without knowing how many there were.
  while (list.DeleteColumn(0)) {
  }
  const ListLayout* l = GetListLayout(layout);
  if (l) {
    // Keeps the count within the layout's column array: -1 gives 0 columns, and a count above
    // kListLayoutColumns gives kListLayoutColumns.
    const int n = std::min(std::max(count, 0), kListLayoutColumns);
    for (int i = 0; i < n; ++i)
      list.InsertColumn(i, &l->columns[i]);
  }
  // Stored even when no layout of that number exists; the list then has no columns, but
  // IsNumericColumn and RememberSelection still go by this number.
  m_nLayout = layout;
}

int CRookManListView::SetCellText(int row, int column, const std::string& text, int image) {
  CListCtrl& list = GetListCtrl();
  // Column 0 has to be written first for each row, because it creates the row that the other
  // columns need. Callers should go on with the returned index, as FillFolderList does.
  if (column == 0) {
    LVITEM it{};
    // An image of -1 leaves LVIF_IMAGE out of the mask, so the control ignores iImage.
    it.mask = LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0);
    it.iItem = row;
    it.pszText = const_cast<char*>(text.c_str());
    it.iImage = image;
    return list.InsertItem(&it);
  }
  return SetCellString(row, column, text, image);
}

// Returns the row on success and -1 on failure, for instance when the row has not been inserted
// yet. Column 0 is allowed here and changes the existing text.
int CRookManListView::SetCellString(int row, int column, const std::string& text, int image) {
  CListCtrl& list = GetListCtrl();
  if (image == -1)
    return list.SetItemText(row, column, std::string_view(text)) ? row : -1;
  if (!list.SetItem(row, column, LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0), text.c_str(), image, 0, 0, 0))
    return -1;
  return row;
}

void CRookManListView::AddExtendedStyle(DWORD style) {
  GetListCtrl().SetExtendedStyle(GetListCtrl().GetExtendedStyle() | style);
}

// The result is a reference to a member that the next call clears and refills, so a caller that
// needs the items for longer must copy them. Item data is cut to 32 bits. As an example, a row
// with "A" and "B" in its first two columns gives "A" for mode 0, "A:B" for mode 1 and the text of
// column 2 for mode 2.
std::vector<SELECTEDITEM>& CRookManListView::GetSelectedItems(int mode) {
  m_selected.clear();
  CListCtrl& list = GetListCtrl();
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) {
    SELECTEDITEM e{};
    e.ItemData = static_cast<std::uint32_t>(list.GetItemData(row));
    std::string text;
    if (mode == 0)
      text = list.GetItemText(row, 0);
    else if (mode == 1)
      text = list.GetItemText(row, 0) + ":" + list.GetItemText(row, 1);
    else
      text = list.GetItemText(row, mode);
    CopyToGbkField(e.Text, text);
    m_selected.push_back(e);
  }
  return m_selected;
}

void CRookManListView::SortBy(int column, BOOL numeric, BOOL ascending) {
  // No sort arrow here: the header of this list is a plain one. The arrow
  // header belongs to the dialogs' CKelListCtrl, whose callers set it.
  CListSort sorter(&GetListCtrl(), column, numeric);
  sorter.Sort(ascending);
}

// Repeats the last column click with the direction it used, not the flipped one waiting for the
// next click, so refilled rows return to the order the user saw.
void CRookManListView::Resort() {
  SortBy(m_sortColumn, m_sortNumeric, m_sortAscending);
}

void CRookManListView::PrintList() {
  CHeaderCtrl* header = GetListCtrl().GetHeaderCtrl();
  MgrCall call;
  call.op = MgrOp::ListPrintListView;
  call.view = this;
  // Hands over a pointer to the member, so the query code must have filled m_queryCond before
  // printing starts.
  call.SetData(static_cast<const QUERYCOND*>(&m_queryCond));
  // Six header items give 5; a list without a header gives -1.
  call.arg = (header ? header->GetItemCount() : 0) - 1;
  call.arg2 = 1;
  GetFrameHost()->CallManager(call);
}

void CRookManListView::SetStatusText(const std::string& text) {
  if (CFrameWnd* frame = GetParentFrame())
    AfxSetMessageText(frame, text);
}

// Compares in code page 936 without regard to case and returns the first match. FindRowByName
// differs in that it wants the exact text.
int CRookManListView::FindRowByText(const std::string& text) {
  CListCtrl& list = GetListCtrl();
  const std::string wanted = Utf8ToGbk(text);
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (GbkCompareNoCase(Utf8ToGbk(list.GetItemText(i, 0)), wanted) == 0)
      return i;
  }
  return -1;
}

int CRookManListView::FindRowByName(const std::string& text) {
  CListCtrl& list = GetListCtrl();
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetItemText(i, 0) == text)
      return i;
  }
  return -1;
}

int CRookManListView::FindRowByItemData(DWORD_PTR data) {
  CListCtrl& list = GetListCtrl();
  for (int i = 0; i < list.GetItemCount(); ++i) {
    if (list.GetItemData(i) == data)
      return i;
  }
  return -1;
}

BOOL CRookManListView::IsValidRow(int row) {
  return row >= 0 && row < GetListCtrl().GetItemCount() ? TRUE : FALSE;
}

void CRookManListView::SelectRow(int row) {
  CListCtrl& list = GetListCtrl();
  const int count = list.GetItemCount();
  if (count == 0)
    return;
  // With 10 rows, a request for row 12 selects row 9 and a request for -3 selects row 0. Rows that
  // are already selected stay selected, as nothing is cleared here.
  row = std::clamp(row, 0, count - 1);
  RememberSelection(row);
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Forgets the old selection first, so a click on empty space (row -1) or in a layout other than 3,
// 5 and 20 leaves nothing to restore. TRUE only says that a row was given, not that it was
// remembered.
BOOL CRookManListView::RememberSelection(int row) {
  m_rememberedRow = 0;
  m_rememberedData = 0;
  m_rememberedText.clear();
  if (row == -1)
    return FALSE;
  if (m_nLayout == 3 || m_nLayout == 5 || m_nLayout == 20) {
    CListCtrl& list = GetListCtrl();
    m_rememberedRow = row;
    m_rememberedData = static_cast<std::uint32_t>(list.GetItemData(row));
    m_rememberedText = CutToGbkLength(list.GetItemText(row, 0), 263);
  }
  return TRUE;
}

// Looks the row up by item data instead of its old index, because a refill or a sort may have
// moved it. Zero stands for nothing remembered, so a row whose item data is 0 cannot be restored.
BOOL CRookManListView::RestoreSelection(BOOL bPartialOK) {
  if (m_rememberedData == 0)
    return FALSE;
  const int row = FindRowByItemData(m_rememberedData);
  if (row < 0)
    return FALSE;
  CListCtrl& list = GetListCtrl();
  list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  list.EnsureVisible(row, bPartialOK);
  SetFocus();
  return TRUE;
}

int CRookManListView::SelectAll() {
  CListCtrl& list = GetListCtrl();
  // Item -1 applies the state to all rows in one call.
  list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  SetFocus();
  return list.GetItemCount();
}

void CRookManListView::DeleteSelected() {
  TREENODEREC* node = GetCurrentNode();
  CRookManagerDoc* doc = GetDocument();
  if (!node || !doc)
    return;
  // The document's route: the command's row asks its right, as from a menu.
  if (const UINT command = DeleteCommandOf(node->NodeKind, node->Origin))
    doc->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

// ---- update ----

void CRookManListView::OnUpdate(CView*, LPARAM, CObject*) {
  TREENODEREC* node = GetCurrentNode();
  if (!node)
    return;
  // Without a login the shared node itself is set back to kind 0. The pane then gets the folder
  // columns, and FillFolderList(0) returns before adding a row.
  if (!GetFrameHost()->IsLoggedIn())
    node->NodeKind = 0;
  CallManager(MgrOp::UserSetListView, this);
  const int kind = node->NodeKind;
  switch (kind) {
    case 0:
      SetLayout(0, 2);
      FillFolderList(0);
      return;
    case 4:
    case 41:
    case 60:
      SetLayout(6, 2);
      FillFolderList(kind);
      return;
    case 301:
      SetLayout(64, 2);
      FillFolderList(kind);
      return;
    default:
      break;
  }
  // The remaining kinds come from a table. A negative layout leaves the present columns alone, and
  // an entry without a call gets its columns but no rows.
  ListFill f;
  if (!ListFillOfKind(kind, &f))
    return;
  if (f.layout >= 0)
    SetLayout(f.layout, f.count);
  if (!f.call)
    return;
  CallManager(f.op, this, f.arg);
  if (kind == 453)
    CallManager(MgrOp::QuerySetListView, this);
}

// Entries depend on the administrator's rights and the server's facts. For kinds 0 and 41 the name
// in column 0 is more than a caption: a double-click copies it into the node, and the tree looks
// for a child with that name.
void CRookManListView::FillFolderList(int kind) {
  if (kind == 0 && !GetFrameHost()->IsLoggedIn())
    return;
  const ServerFacts f = ReadServerFacts();
  const bool kind1 = f.kindPresent && f.kind == 1;
  std::vector<FolderRow> rows;
  auto add = [&rows](const char* name, int image, const char* description) {
    rows.push_back(FolderRow{name, image, description});
  };
  switch (kind) {
    case 0:
      if (!f.branch)
        add("支服务器管理", 85, "对省中心下的各支服务器进行管理");
      // On a branch server this needs a known level above 2 and kind 1: level 3 shows the entry,
      // level 2 does not. Without the branch flag it is shown regardless.
      if (!f.branch || (f.levelPresent && f.level > 2 && kind1))
        add("电子阅览室管理", 107, "对服务器下的电子阅览室进行管理");
      if (!f.branch || kind1)
        add("站点联机查看", 105, "联机查看支服务器信息");
      if (f.branch) {
        if (HasRight(1027, 0))
          add("上机管理", 1, "管理用户自由上机，实时监控机器状态");
        add("上网监控", 79, "管理用户上网，实时监控上网状态");
        add("软件监控", 93, "管理用户使用软件，实时监控软件使用状态");
      }
      add("安全机制", 18, "设置管理员权限");
      if (HasRight(1028, 0))
        add("查询统计", 13, "查询历史记录");
      break;
    case 4:
      if (HasRight(1027, 0))
        add("机器管理", 1, "以机房为单位对机器进行管理");
      if (HasRight(262, 2))
        add("刷卡用户", 22, "查看,管理刷卡用户");
      if (HasRight(262, 1))
        add("管理端组", 32, "设置管理端");
      // The inbox stands beside the machines in the tree as well.
      add("用户消息", 23, "查看用户发来的消息");
      break;
    case 41:
      if (HasRight(1028, 1))
        add("上机记录查询", 14, "查询用户、机器的使用情况");
      if (HasRight(1028, 8))
        add("系统日志", 35, "查询管理员操作情况和系统日志");
      if (HasRight(1028, 6))
        add("机器统计", 47, "查询机器状态、使用情况");
      add("上网日志", 108, "查询上网日志情况");
      if (HasRight(1028, 6) && f.modeWord >= 2)
        add("一卡通对帐", 71, "查询与一卡通系统的消费提交情况");
      break;
    case 60:
      if (HasRight(261, 1))
        add("预约管理", 20, "班级预约管理,设置上机时间,机器");
      if (HasRight(259, 17))
        add("课程班管理", 39, "管理用户选课的课程班，可根据选修课进行上机安排");
      if (HasRight(261, 3))
        add("课程设置", 11, "设置上机课程");
      // Needs the option bit as well as the right. PrepareListMenu tests the same bit before it
      // keeps command 32994 in popup 6.
      if ((f.optionWord & 8) && HasRight(261, 4))
        add("作业管理", 44, "以教师和课程班为单位对作业目录进行管理");
      if (HasRight(261, 6))
        add("作息时间", 37, "设置每节课的开始时间、结束时间");
      if (HasRight(261, 7))
        add("上课考勤", 42, "对于教学安排的学生上机，查看学生的出勤情况");
      break;
    case 301:
      add("文件组管理", 64, "下发文件组的管理");
      add("下发计划管理", 67, "下发计划的管理");
      break;
    default:
      break;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = SetCellText(static_cast<int>(i), 0, rows[i].name, rows[i].image);
    SetCellString(row, 1, rows[i].description);
  }
}

// ---- mouse and keys ----

void CRookManListView::OnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
  RememberSelection(nm->iItem);
  *pResult = 0;
}

void CRookManListView::OnRclick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
}

void CRookManListView::OnLButtonDown(UINT nFlags, CPoint point) {
  UINT flags = 0;
  const int row = GetListCtrl().HitTest(point, &flags);
  // Only a hit on the label marks the node as chosen from the list; the icon and the empty area
  // leave Origin as it was. This happens before the base class handles the click.
  if (row >= 0 && (flags & LVHT_ONITEMLABEL)) {
    if (TREENODEREC* node = GetCurrentNode())
      node->Origin = NODE_ORIGIN_LIST;
  }
  CListView::OnLButtonDown(nFlags, point);
}

void CRookManListView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The base class goes first, so that the selection read below already includes the clicked row.
  CListView::OnLButtonDblClk(nFlags, point);
  TREENODEREC* node = GetCurrentNode();
  CRookManagerDoc* doc = GetDocument();
  if (!node || !doc)
    return;
  CListCtrl& list = GetListCtrl();
  // For these kinds a double-click goes one level down: the row's image, name and item data are
  // copied into the node, and the document update lets the tree follow. Other kinds open something
  // through a manager.
  switch (node->NodeKind) {
    case 0:
    case 1:
    case 11:
    case 12:
    case 41:
    case 121:
    case 122:
    case 141: {
      const int row = list.GetNextItem(-1, LVNI_SELECTED);
      if (row < 0)
        return;
      LVITEM it{};
      it.mask = LVIF_IMAGE;
      it.iItem = row;
      list.GetItem(&it);
      node->Image = it.iImage;
      CopyToGbkField(node->Name, list.GetItemText(row, 0));
      node->ItemData = static_cast<std::uint32_t>(list.GetItemData(row));
      node->Origin = NODE_ORIGIN_LIST;
      // The tree opens its child node of that name.
      doc->UpdateAllViews(this);
      return;
    }
    default:
      break;
  }
  UINT flags = 0;
  // A double-click on empty space must not open a row that merely happens to be selected.
  if (list.HitTest(point, &flags) < 0)
    return;
  MgrOp op;
  if (!ListDoubleClickOfKind(node->NodeKind, &op))
    return;
  if (op == MgrOp::PrecontractModifySelectedReservation)
    m_popupPoint.x = -1;
  CallManager(op, this);
}

void CRookManListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CListView::OnKeyDown(nChar, nRepCnt, nFlags);
  CFrameWnd* frame = GetParentFrame();
  switch (nChar) {
    case VK_DELETE:
      DeleteSelected();
      break;
    case 'A':
      // GetKeyState is negative while the key is held down, so a plain A selects nothing here.
      if (GetKeyState(VK_CONTROL) < 0)
        SelectAll();
      break;
    case VK_RETURN:
      // Posted rather than sent, so the command runs after this key message has been dealt with.
      if (frame)
        frame->PostMessage(WM_COMMAND, ID_PROPERTIES, 0);
      break;
    case VK_F5:
      if (frame)
        frame->PostMessage(WM_COMMAND, ID_VIEW_REFRESH, 0);
      break;
    default:
      break;
  }
}

void CRookManListView::OnContextMenu(CWnd*, CPoint point) {
  CListCtrl& list = GetListCtrl();
  // The walk ends on the lowest selected row, which supplies the popup position and the node name.
  // With nothing selected no popup appears.
  int last = -1;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    last = row;
  if (last < 0)
    return;
  CRect window;
  GetWindowRect(&window);
  // The context menu key and Shift+F10 deliver the point (-1, -1) instead of a mouse position,
  // which normally lies outside the window.
  if (!window.PtInRect(point)) {
    // From the keyboard: the popup opens at the row.
    CRect r;
    list.GetItemRect(last, &r, LVIR_LABEL);
    POINT p{r.left, r.bottom};
    // The row's rectangle is in client coordinates, while the popup is placed in screen
    // coordinates.
    ClientToScreen(&p);
    point = CPoint(p);
  }
  TREENODEREC* node = GetCurrentNode();
  if (node && (node->Image == 0 || node->Image == 1)) {
    CopyToGbkField(node->Name, list.GetItemText(last, 0));
    node->Origin = NODE_ORIGIN_LIST;
  }
  ShowListMenu(GetListMenu(), point);
}

int CRookManListView::GetListMenu() {
  TREENODEREC* node = GetCurrentNode();
  if (!node)
    return -1;
  // Stays -1 for kinds other than 48 and when the query manager does not answer.
  int resultKind = -1;
  if (node->NodeKind == 48) {
    MgrCall call;
    call.op = MgrOp::QueryGetCurrentResultKind;
    call.view = this;
    if (GetFrameHost()->CallManager(call))
      resultKind = static_cast<int>(call.answer);
  }
  return ListMenuOfKind(node->NodeKind, resultKind);
}

void CRookManListView::ShowListMenu(int popup, CPoint point) {
  m_popupPoint = point;
  CMenu shown;
  if (!BuildListMenu(popup, &shown) || shown.GetMenuItemCount() == 0)
    return;
  // The document needs no test here: BuildListMenu returns FALSE without one.
  GetDocument()->TrackPopup(shown, popup, TRUE, point.x, point.y, this);
}

BOOL CRookManListView::BuildListMenu(int popup, CMenu* pShown) {
  if (popup < 0 || !pShown)
    return FALSE;
  CRookManagerDoc* doc = GetDocument();
  BCMenu* menu = doc ? doc->GetContextMenu() : nullptr;
  CMenu* source = menu ? menu->GetSubMenu(popup) : nullptr;
  if (!source)
    return FALSE;
  // Works on a copy because entries are greyed and deleted below, and the document's menu must
  // stay complete for the next popup.
  pShown->CreateCopyOf(*source);
  CommandContext ctx;
  ctx.node = doc->GetCurrentNode();
  ctx.popup = popup;
  ctx.fromList = true;
  ctx.selectedRows = static_cast<int>(GetListCtrl().GetSelectedCount());
  GreyByRows(pShown, doc->GetPopupRows(popup), ctx);
  PrepareListMenu(pShown, popup);
  // Comes last, since deleting entries in PrepareListMenu can leave separators with nothing
  // between them.
  TidySeparators(pShown);
  return TRUE;
}

// Applies rules that depend on rights and on the server's mode and option words. It runs after
// GreyByRows, so its greying and enabling override the result of the row rules.
void CRookManListView::PrepareListMenu(CMenu* pPopup, int popup) {
  if (!pPopup)
    return;
  const ServerFacts f = ReadServerFacts();
  const DWORD m = f.modeWord;
  const DWORD o = f.optionWord;
  auto grey = [pPopup](UINT id) { pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED); };
  auto remove = [pPopup](UINT id) { pPopup->DeleteMenu(id, MF_BYCOMMAND); };
  switch (popup) {
    case 1:
      grey(32819);
      grey(32837);
      grey(32839);
      if (!HasRight(1027, 10))
        remove(32828);
      break;
    case 2:
      if (!HasRight(1027, 3))
        remove(32880);
      if (!HasRight(1027, 10))
        remove(32876);
      break;
    case 6:
      // The mode tests add up. A mode word of 0x60 greys these four commands, then 32921 through
      // bit 0x20, and also 32907 because the value is above 1.
      if (m & 0x40) {
        for (UINT id : {32901u, 32903u, 32909u, 32918u})
          grey(id);
      }
      if (m & 0x20)
        grey(32921);
      if (m > 1)
        grey(32907);
      if (m & 0x200)
        grey(32912);
      if (o & 0x40)
        remove(32910);
      if (!(o & 8))
        remove(32994);
      // Exactly one of the two commands is taken out: with option bit 0x10000 set 32912 goes,
      // otherwise 33007.
      remove((o & 0x10000) ? 32912 : 33007);
      break;
    case 66: {
      CListCtrl& list = GetListCtrl();
      // The room test needs one definite row. With none or several selected, the state set by the
      // row rules stands.
      if (list.GetSelectedCount() != 1)
        break;
      WRENPCROOM room{};
      const int row = list.GetNextItem(-1, LVNI_SELECTED);
      const BOOL found =
          CallManager(MgrOp::MachineFindRoomById, this, static_cast<int>(list.GetItemData(row)), 0, &room);
      const auto* bytes = reinterpret_cast<const unsigned char*>(&room);
      // Enabled only for a room that was found, with one of the two low bits of byte 68 set and
      // the lowest bit of byte 40 clear. Values of 2 and 0 enable the command; 2 and 1 grey it.
      const bool open = found && (bytes[68] & 0x3) && !(bytes[40] & 0x1);
      pPopup->EnableMenuItem(32889, MF_BYCOMMAND | (open ? MF_ENABLED : (MF_GRAYED | MF_DISABLED)));
      break;
    }
    default:
      break;
  }
}

// ---- drawing and sorting ----

void CRookManListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = CDRF_DODEFAULT;
  TREENODEREC* node = GetCurrentNode();
  if (!node)
    return;
  MgrOp op;
  // Kinds without an entry return with CDRF_DODEFAULT, so the control draws them itself. For the
  // others the manager gets both the notification and the result pointer and can ask for further
  // drawing stages.
  switch (node->NodeKind) {
    case 1:
      op = MgrOp::MachineCustomDrawRooms;
      break;
    case 2:
      op = MgrOp::MachineCustomDrawMachines;
      break;
    case 508:
    case 610:
      op = MgrOp::MachineCustomDrawMonitorMachines;
      break;
    case 61:
    case 62:
      op = MgrOp::PrecontractListCustomDraw;
      break;
    case 172:
      op = MgrOp::ComputerInfoCustomDraw;
      break;
    case 450:
    case 451:
    case 452:
    case 453:
    case 454:
      op = MgrOp::SiteCustomDraw;
      break;
    case 605:
      op = MgrOp::CtrlLibCustomDraw;
      break;
    case 702:
    case 703:
      op = MgrOp::NewsCustomDraw;
      break;
    default:
      return;
  }
  MgrCall call;
  call.op = op;
  call.view = this;
  call.SetData(pNMHDR);
  call.result = pResult;
  GetFrameHost()->CallManager(call);
}

// As text, "10" sorts before "9", so columns listed here are sorted by value. A layout whose
// columns change needs its indexes adjusted here too.
BOOL CRookManListView::IsNumericColumn(int layout, int column) {
  switch (layout) {
    case 3:
      return column == 4 || column == 5;
    case 4:
      return column == 1;
    case 5:
      return column == 1 || column == 8;
    case 20:
      return column >= 3 && column <= 6;
    case 22:
      return column >= 1 && column <= 3;
    default:
      return FALSE;
  }
}

void CRookManListView::OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
  const BOOL numeric = IsNumericColumn(m_nLayout, column);
  LVCOLUMN c{};
  c.mask = LVCF_FMT;
  c.fmt = LVCFMT_LEFT;
  GetListCtrl().SetColumn(0, &c);
  // The direction is taken before it is flipped at the end. Starting from TRUE, the first click
  // sorts ascending and the next descending, even if it falls on another column.
  const BOOL ascending = ListSortAscending();
  SortBy(column, numeric, ascending);
  m_sortLayout = m_nLayout;
  m_sortColumn = column;
  m_sortNumeric = numeric;
  m_sortAscending = ascending;
  ListSortAscending() = !ascending;
}

// ---- saving and printing ----

namespace {
// The header captions and every row from `first` on, as CSV lines.
void AppendCsvTable(CListCtrl& list, int first, std::string& text) {
  CHeaderCtrl* h = list.GetHeaderCtrl();
  const int columns = h ? h->GetItemCount() : 0;
  for (int c = first; c < columns; ++c) {
    // The zeroed buffer yields an empty caption if GetColumn fails, and the limit of 255 leaves
    // room for the terminator.
    char caption[256] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    col.pszText = caption;
    col.cchTextMax = 255;
    list.GetColumn(c, &col);
    if (c > first)
      text += ",";
    text += CsvCell(caption);
  }
  text += "\n";
  for (int r = 0; r < list.GetItemCount(); ++r) {
    // With four columns and `first` at 1, a line holds columns 1 to 3 and two commas. CsvCell
    // handles each cell, while the separators are added here.
    for (int c = first; c < columns; ++c) {
      if (c > first)
        text += ",";
      text += CsvCell(list.GetItemText(r, c));
    }
    text += "\n";
  }
}
}  // namespace

std::string CRookManListView::BuildAttendanceText() {
  CListCtrl& list = GetListCtrl();
  std::string text;
  std::string header;
  // The header text goes above the table only if the manager answers; without it the table is
  // exported alone.
  if (CallManager(MgrOp::MachineGetAttendanceHeader, this, 0, 0, &header))
    text += header;
  AppendCsvTable(list, 0, text);
  return text;
}

std::string CRookManListView::BuildResultsText() {
  CListCtrl& list = GetListCtrl();
  // The condition's title is stored in code page 936 and converted here, because the whole text is
  // built in UTF-8 and converted back only when the file is written.
  std::string text = GbkFieldToUtf8(m_queryCond.title) + "\n";
  auto date = [](std::int32_t seconds, const char* format) {
    const std::tm t = RookLocalTime(static_cast<std::time_t>(seconds));
    char buf[64];
    std::strftime(buf, sizeof(buf), format, &t);
    return std::string(buf);
  };
  // A time of 0 means no limit was given, and its line is left out. Each format string ends the
  // line itself.
  if (m_queryCond.begin != 0)
    text += "开始时间：" + date(m_queryCond.begin, " %Y/%m/%d\n");
  if (m_queryCond.end != 0)
    text += "结束时间：" + date(m_queryCond.end, "%Y/%m/%d\n");
  std::string header;
  if (CallManager(MgrOp::QueryGetExportHeaderText, this, m_queryCond.kind, 0, &header) && !header.empty())
    text += header;
  // Column 0 is the hidden key column of the query results: left out.
  AppendCsvTable(list, 1, text);
  return text;
}

// FALSE covers both a cancelled dialog and a failed write; only the failed write shows a message.
BOOL CRookManListView::WriteTextFile(const std::string& defaultName, const std::string& text) {
  CFileDialog dlg(FALSE, "csv", defaultName.c_str(), OFN_OVERWRITEPROMPT, "CSV文件 (*.csv))|*.csv||", this);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  if (!WriteGbkTextFile(ToNativePath(dlg.GetPathName()), text)) {
    AfxMessageBox("保存文件出错!", MB_OK | MB_ICONERROR);
    return FALSE;
  }
  return TRUE;
}

void CRookManListView::OnSaveAttendance() {
  // The text is built before the dialog opens, so the file holds the list as it stood when the
  // command was chosen.
  WriteTextFile("上课考勤", BuildAttendanceText());
}

void CRookManListView::OnSaveResults() {
  WriteTextFile(GbkFieldToUtf8(m_queryCond.title), BuildResultsText());
}

BOOL DrawCellTextColours(NMHDR* pNMHDR, LRESULT* pResult, const std::function<DWORD(int row, int column)>& colour) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  if (!cd || !pResult)
    return FALSE;
  // The control asks in stages: the whole list, then each row, then each cell. The first two
  // answers only request the next stage; CDRF_NOTIFYITEMDRAW also serves for the row stage, as it
  // has the same value as CDRF_NOTIFYSUBITEMDRAW.
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      *pResult = CDRF_NOTIFYITEMDRAW;
      return TRUE;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      // The item number is the row index. CDRF_NEWFONT tells the control to draw the cell with the
      // changed settings.
      cd->clrText = colour(static_cast<int>(cd->nmcd.dwItemSpec), cd->iSubItem);
      *pResult = CDRF_NEWFONT;
      return TRUE;
    default:
      // The result is left untouched here, so a value the caller set beforehand remains in force.
      return FALSE;
  }
}
