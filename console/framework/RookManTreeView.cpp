#include "console/framework/RookManTreeView.h"

#include "console/framework/CommandMenus.h"

#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/NodeKinds.h"
#include "console/core/ServerFacts.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "platform/afx/CMenu.h"
#include "platform/win/CodePage.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CRookManTreeView, CTreeView)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CRookManTreeView::OnSelchanged)
ON_NOTIFY_REFLECT(NM_RCLICK, &CRookManTreeView::OnRclick)
ON_COMMAND(ID_FIND_CLASS, &CRookManTreeView::OnFindClass)
ON_COMMAND(ID_FILE_PRINT, &CRookManTreeView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CRookManTreeView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CRookManTreeView::OnFilePrint)
END_MESSAGE_MAP()

CRookManTreeView::CRookManTreeView() = default;
CRookManTreeView::~CRookManTreeView() = default;

CRookManagerDoc* CRookManTreeView::GetDocument() const {
  return dynamic_cast<CRookManagerDoc*>(m_pDocument);
}

BOOL CRookManTreeView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_NOHSCROLL;
  return CTreeView::PreCreateWindow(cs);
}

void CRookManTreeView::OnInitialUpdate() {
  RegisterFrameResources();
  if (!m_images.IsCreated()) {
    m_images.Create(24, 24, ILC_COLORDDB | ILC_MASK, kNodeImageCount, kNodeImageCount);
    for (int i = 0; i < kNodeImageCount; ++i)
      m_images.Add(AfxLoadIcon(NodeIconId(i)));
    GetTreeCtrl().SetImageList(&m_images, TVSIL_NORMAL);
  }
  CTreeView::OnInitialUpdate();
}

void CRookManTreeView::OnDraw(CDC*) {}

void CRookManTreeView::OnFilePrint() {}

int CRookManTreeView::GetNodeKind(int image) {
  return NodeKindOfImage(image);
}

int CRookManTreeView::GetNodeMenu(int image) {
  return NodeMenuOfImage(image);
}

int CRookManTreeView::GetItemImage(HTREEITEM hItem) const {
  if (!hItem)
    return -1;
  int image = -1, selected = -1;
  if (!GetTreeCtrl().GetItemImage(hItem, image, selected))
    return -1;
  return image;
}

HTREEITEM CRookManTreeView::InsertNode(const std::string& text, int image, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  if (hParent == TVI_ROOT || hParent == nullptr)
    hInsertAfter = TVI_SORT;
  return GetTreeCtrl().InsertItem(text.c_str(), image, image, hParent ? hParent : TVI_ROOT, hInsertAfter);
}

BOOL CRookManTreeView::SetNodeData(HTREEITEM hItem, DWORD_PTR data) {
  return GetTreeCtrl().SetItemData(hItem, data);
}

void CRookManTreeView::DeleteChildren(HTREEITEM hParent) {
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM child = tree.GetChildItem(hParent);
  while (child) {
    HTREEITEM next = tree.GetNextSiblingItem(child);
    tree.DeleteItem(child);
    child = next;
  }
}

BOOL CRookManTreeView::LoadTree() {
  BuildTree();
  return 1;
}

void CRookManTreeView::BuildTree() {
  CTreeCtrl& tree = GetTreeCtrl();
  tree.DeleteAllItems();
  const ServerFacts f = ReadServerFacts();
  const std::string rootName = f.namePresent ? f.siteName : GetFrameHost()->GetSystemTitle();
  HTREEITEM root = InsertNode(rootName, 0);
  auto add = [&](const char* text, int image, HTREEITEM parent) { return InsertNode(text, image, parent); };
  const bool kind1 = f.kindPresent && f.kind == 1;
  const bool kind2 = f.kindPresent && f.kind == 2;
  if (!f.branch) {
    add("支服务器管理", 85, root);
    add("电子阅览室管理", 107, root);
  } else if (f.levelPresent && f.level > 2 && kind1) {
    add("电子阅览室管理", 107, root);
  }
  if (!f.branch || kind1)
    add("站点联机查看", 105, root);
  if (f.branch && kind2 && HasRight(1027, 0)) {
    HTREEITEM machines = add("上机管理", 34, root);
    add("机器管理", 1, machines);
    if (f.configByte & 2) {
      if (HasRight(262, 2))
        add("刷卡用户", 22, machines);
      if (HasRight(262, 1))
        add("管理端组", 32, machines);
    }
    // The users at the room's machines write to its administrators: the inbox
    // stands beside the machines (its rows show popup 18).
    add("用户消息", 23, machines);
  }
  // The user branch: its class groups, classes and course classes are added
  // by the user manager when the node is selected (kinds 11 and 121).
  if (HasRight(259, 0))
    add("用户管理", 5, root);
  if (HasRight(259, 17))
    add("课程班管理", 39, root);
  if (f.secondWord == 0x100) {
    HTREEITEM rules = add("规则管理", 75, root);
    add("上机规则", 9, rules);
  }
  HTREEITEM net = add("上网监控", 79, root);
  if (kind2)
    add("机器管理", 90, net);
  add("允许库", 80, net);
  add("禁止库", 81, net);
  HTREEITEM soft = add("软件监控", 84, root);
  if (kind2)
    add("机器管理", 101, soft);
  add("允许库", 95, soft);
  add("禁止库", 96, soft);
  add("软件基本库", 94, soft);
  if (!f.branch)
    add("资讯信息管理", 87, root);
  add("安全机制", 18, root);
  if (HasRight(1028, 0)) {
    HTREEITEM queries = add("查询统计", 13, root);
    if (HasRight(1028, 1))
      add("上机记录查询", 14, queries);
    if (HasRight(1028, 8))
      add("系统日志", 35, queries);
    if (HasRight(1028, 6))
      add("机器统计", 47, queries);
    add("上网日志", 55, queries);
  }
  tree.SelectItem(root);
  tree.Expand(root, TVE_EXPAND);
}

TREENODEREC CRookManTreeView::RecordOf(HTREEITEM hItem, int image) const {
  TREENODEREC rec{};
  rec.NodeKind = GetNodeKind(image);
  rec.Image = image;
  rec.Origin = NODE_ORIGIN_TREE;
  rec.ItemData = static_cast<std::uint32_t>(GetTreeCtrl().GetItemData(hItem));
  CopyToGbkField(rec.Name, GetTreeCtrl().GetItemText(hItem));
  return rec;
}

void CRookManTreeView::OnSelchanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  CWaitCursor wait;
  HTREEITEM caret = GetTreeCtrl().GetSelectedItem();
  if (!caret)
    return;
  const int image = GetItemImage(caret);
  if (image < 0)
    return;
  CRookManagerDoc* doc = GetDocument();
  if (!doc)
    return;
  const TREENODEREC rec = RecordOf(caret, image);
  doc->SetCurrentNode(&rec);
  auto* frame = dynamic_cast<IMainFrameServices*>(GetParentFrame());
  if (frame)
    frame->NoteTreeSelection(caret);
  OnNodeSelected(image);
  if (frame)
    frame->SetCaptionText(GbkFieldToUtf8(rec.Name));
  doc->UpdateAllViews(this);
}

void CRookManTreeView::OnNodeSelected(int image) {
  const int kind = GetNodeKind(image);
  switch (kind) {
    case 1:
      CallManager(MgrOp::MachineAddTreeNodes, this, 2);
      break;
    case 507:
      CallManager(MgrOp::MachineAddTreeNodes, this, 508);
      break;
    case 609:
      CallManager(MgrOp::MachineAddTreeNodes, this, 610);
      break;
    case 11:
    case 12:
    case 121:
    case 122:
      CallManager(MgrOp::UserExpandTreeNode, this, kind);
      break;
    case 61:
    case 62:
      CallManager(MgrOp::PrecontractSetTreeView, this);
      break;
    case 131:
      CallManager(MgrOp::MachineAddClassTreeNodes, this);
      break;
    case 141:
      CallManager(MgrOp::FtpGroupShowInTree, this);
      break;
    case 171:
      CallManager(MgrOp::ComputerInfoAddTreeNodes, this);
      break;
    case 452:
    case 453:
      CallManager(MgrOp::SiteAddTreeNodes, this, 0);
      CallManager(MgrOp::QuerySetTreeView, this);
      break;
    case 502:
      CallManager(MgrOp::CtrlLibAddTreeNodes, this, 1, 2);
      break;
    case 503:
      CallManager(MgrOp::CtrlLibAddTreeNodes, this, 1, 1);
      break;
    case 602:
      CallManager(MgrOp::CtrlLibAddTreeNodes, this, 2, 602);
      break;
    case 603:
      CallManager(MgrOp::CtrlLibAddTreeNodes, this, 2, 2);
      break;
    case 604:
      CallManager(MgrOp::CtrlLibAddTreeNodes, this, 2, 1);
      break;
    case 702:
      CallManager(MgrOp::NewsAddTreeNodes, this, 702);
      break;
    default:
      break;
  }
}

void CRookManTreeView::OnRclick(NMHDR*, LRESULT* pResult) {
  POINT screen{};
  GetCursorPos(&screen);
  POINT client = screen;
  ScreenToClient(&client);
  CTreeCtrl& tree = GetTreeCtrl();
  UINT flags = 0;
  HTREEITEM hit = tree.HitTest(CPoint(client), &flags);
  if (hit) {
    tree.SelectItem(hit);
    const int image = GetItemImage(hit);
    if (image >= 0 && GetDocument()) {
      const TREENODEREC rec = RecordOf(hit, image);
      GetDocument()->SetCurrentNode(&rec);
    }
  }
  if (CRookManagerDoc* doc = GetDocument())
    ShowNodeMenu(GetNodeMenu(doc->GetCurrentNode()->Image), screen.x, screen.y);
  // The popup is shown: no second one from the context-menu message.
  *pResult = 1;
}

void CRookManTreeView::OnContextMenu(CWnd*, CPoint) {
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return;
  tree.SelectItem(caret);
  CRect r;
  if (!tree.GetItemRect(caret, &r, TRUE))
    return;
  POINT centre = r.CenterPoint();
  ClientToScreen(&centre);
  ShowNodeMenu(GetNodeMenu(GetItemImage(caret)), centre.x, centre.y);
}

void CRookManTreeView::ShowNodeMenu(int popup, int x, int y) {
  CMenu shown;
  if (!BuildNodeMenu(popup, &shown) || shown.GetMenuItemCount() == 0)
    return;
  GetDocument()->TrackPopup(shown, popup, FALSE, x, y, this);
}

BOOL CRookManTreeView::BuildNodeMenu(int popup, CMenu* pShown) {
  if (popup < 0 || !pShown)
    return FALSE;
  CRookManagerDoc* doc = GetDocument();
  BCMenu* menu = doc ? doc->GetContextMenu() : nullptr;
  CMenu* source = menu ? menu->GetSubMenu(popup) : nullptr;
  if (!source)
    return FALSE;
  // Each showing is prepared afresh from the menu, so that what one
  // administrator may not do is not kept for the next one: the rows' rights
  // and selection rules grey, the mode and option words grey or remove.
  pShown->CreateCopyOf(*source);
  CommandContext ctx;
  ctx.node = doc->GetCurrentNode();
  ctx.popup = popup;
  GreyByRows(pShown, doc->GetPopupRows(popup), ctx);
  PrepareNodeMenu(pShown, popup);
  TidySeparators(pShown);
  return TRUE;
}

void CRookManTreeView::PrepareNodeMenu(CMenu* pPopup, int popup) {
  if (!pPopup)
    return;
  const ServerFacts f = ReadServerFacts();
  const DWORD m = f.modeWord;
  const DWORD o = f.optionWord;
  auto grey = [pPopup](UINT id) { pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED); };
  auto remove = [pPopup](UINT id) { pPopup->DeleteMenu(id, MF_BYCOMMAND); };
  switch (popup) {
    case 1:
      if (!(f.configByte & 2)) {
        grey(32823);
        grey(32824);
      }
      grey(32819);
      grey(32837);
      grey(32839);
      if (!HasRight(1027, 10))
        remove(32828);
      break;
    case 3:
      if (m & 0x40) {
        grey(32971);
        grey(32975);
      }
      if (m & 0x200) {
        grey(32989);
        grey(32984);
        grey(32928);
      }
      if (!(o & 8))
        remove(32929);
      if (o & 0x10000) {
        remove(32984);
        remove(32989);
        remove(32928);
      } else {
        remove(33004);
        remove(33011);
      }
      break;
    case 4:
      if (m & 0x40) {
        grey(32937);
        grey(32973);
        grey(32972);
      }
      if (m & 0x200) {
        grey(32985);
        grey(32927);
      }
      if (!(o & 8))
        remove(32930);
      if (o & 0x10000) {
        remove(32985);
        remove(32927);
      } else {
        remove(33005);
      }
      break;
    case 5:
      if (m & 0x40) {
        for (UINT id : {32901u, 32925u, 32939u, 32931u, 32938u})
          grey(id);
      }
      if (m > 1)
        grey(32932);
      if (m & 0x200) {
        grey(32934);
        grey(32980);
      }
      if (!(o & 8))
        remove(32993);
      if (o & 0x40)
        remove(32933);
      if (o & 0x10000) {
        remove(32934);
        remove(32980);
      } else {
        remove(33006);
      }
      break;
    case 23:
      if (!(m & 2))
        remove(35038);
      break;
    case 32:
      remove((o & 0x10000) ? 32985 : 33005);
      break;
    case 33:
      if (!(o & 8))
        remove(32998);
      remove((o & 0x10000) ? 32992 : 33008);
      break;
    default:
      break;
  }
}

void CRookManTreeView::SelectParentNode() {
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  HTREEITEM parent = caret ? tree.GetParentItem(caret) : nullptr;
  if (parent)
    tree.SelectItem(parent);
}

void CRookManTreeView::OnFindClass() {
  std::string entered;
  if (!CallManager(MgrOp::UserShowClassFind, this, 0, 0, &entered))
    return;
  const std::string wanted = GbkToUpperAscii(Utf8ToGbk(entered));
  CTreeCtrl& tree = GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret || !tree.ItemHasChildren(caret)) {
    AfxMessageBox("没有找到这个班级", MB_OK | MB_ICONINFORMATION);
    return;
  }
  for (HTREEITEM group = tree.GetChildItem(caret); group; group = tree.GetNextSiblingItem(group)) {
    // Selecting the group rebuilds its class nodes from the user manager's cache.
    tree.SelectItem(group);
    for (HTREEITEM cls = tree.GetChildItem(group); cls; cls = tree.GetNextSiblingItem(cls)) {
      const std::string name = GbkToUpperAscii(Utf8ToGbk(tree.GetItemText(cls)));
      if (name.find(wanted) != std::string::npos) {
        tree.SelectItem(cls);
        return;
      }
    }
  }
  AfxMessageBox("没有找到这个班级", MB_OK | MB_ICONINFORMATION);
}

void CRookManTreeView::OnUpdate(CView*, LPARAM, CObject*) {
  CTreeCtrl& tree = GetTreeCtrl();
  if (!GetFrameHost()->IsLoggedIn()) {
    tree.DeleteAllItems();
    return;
  }
  CRookManagerDoc* doc = GetDocument();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!doc || !caret || !tree.ItemHasChildren(caret))
    return;
  const std::string wanted = GbkFieldToUtf8(doc->GetCurrentNode()->Name);
  for (HTREEITEM child = tree.GetChildItem(caret); child; child = tree.GetNextSiblingItem(child)) {
    if (GbkCompareNoCase(Utf8ToGbk(tree.GetItemText(child)), Utf8ToGbk(wanted)) == 0) {
      tree.SelectItem(child);
      tree.EnsureVisible(child);
      return;
    }
  }
}
