#include "console/framework/CommandMenus.h"

#include "console/core/CommandRules.h"
#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/ListRules.h"
#include "console/core/MgrBindings.h"
#include "console/core/NodeKinds.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/CToolBar.h"

#include <cstdio>
#include <set>

PopupRowLists ContextPopupRows(const CCommandTable* table) {
  PopupRowLists out(static_cast<size_t>(kContextPopupCount));
  if (!table)
    return out;
  for (const CommandRow& r : table->Rows()) {
    for (int p : r.popups) {
      if (p < 0 || p >= kContextPopupCount)
        continue;
      auto& list = out[static_cast<size_t>(p)];
      // A row that names a popup twice stands there once.
      if (list.empty() || list.back() != &r)
        list.push_back(&r);
    }
  }
  return out;
}

std::vector<std::vector<GroupedMenuItem>> ContextPopupItems(const PopupRowLists& rows) {
  std::vector<std::vector<GroupedMenuItem>> out(rows.size());
  for (size_t p = 0; p < rows.size(); ++p) {
    for (const CommandRow* r : rows[p])
      out[p].push_back(GroupedMenuItem{r->id, r->text, r->group});
  }
  return out;
}

std::vector<KeyedMenuItem> MainMenuItems(const CCommandTable* table) {
  std::vector<KeyedMenuItem> out;
  if (!table)
    return out;
  for (const std::string& popup : MainMenuPopups()) {
    for (const CommandRow* r : table->MainMenuRows(popup)) {
      for (const MainMenuPlace& place : r->mainMenu) {
        if (place.popup == popup) {
          out.push_back(KeyedMenuItem{popup, r->id, r->text, place.order});
          break;
        }
      }
    }
  }
  return out;
}

CCommandTable::RightQuery HostRightQuery() {
  return [](int object, int group, int bit) { return GetFrameHost()->CheckRight(object, group, bit) != FALSE; };
}

void GreyByRows(CMenu* pPopup, const std::vector<const CommandRow*>& rows, const CommandContext& ctx) {
  if (!pPopup)
    return;
  const CCommandTable::RightQuery right = HostRightQuery();
  for (const CommandRow* r : rows) {
    if (!CCommandTable::Enabled(*r, ctx, right))
      pPopup->EnableMenuItem(r->id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
  }
}

void TidySeparators(CMenu* pPopup) {
  if (!pPopup)
    return;
  bool previousWasSeparator = true;  // a separator at the top goes
  for (UINT i = 0; i < pPopup->GetMenuItemCount();) {
    const bool separator = pPopup->GetMenuItemID(static_cast<int>(i)) == 0;
    if (separator && previousWasSeparator) {
      pPopup->DeleteMenu(i, MF_BYPOSITION);
      continue;
    }
    previousWasSeparator = separator;
    ++i;
  }
  const UINT n = pPopup->GetMenuItemCount();
  if (n > 0 && pPopup->GetMenuItemID(static_cast<int>(n - 1)) == 0)
    pPopup->DeleteMenu(n - 1, MF_BYPOSITION);
}

BOOL DispatchCommand(const CCommandTable* table, UINT id, const CommandContext& ctx) {
  const CommandRow* row = table ? table->Find(id) : nullptr;
  if (!row) {
    BOOL ignored = FALSE;
    if (!FindCommandOwner(id, nullptr, &ignored))
      return FALSE;
    if (!ignored)
      AfxMessageBox(NotBuiltText(CommandAreaName(id)), MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  if (!CCommandTable::RightGranted(*row, ctx, HostRightQuery())) {
    AfxMessageBox("当前管理员不能进行本操作！", MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  // What the selection does not allow (a key pressed on the wrong row) does nothing.
  if (row->enabled && !row->enabled(ctx))
    return TRUE;
  if (!row->handler(id, ctx)) {
    const std::string area = row->area.empty() ? CommandAreaName(id) : row->area;
    AfxMessageBox(NotBuiltText(area.empty() ? std::string("控制台") : area), MB_OK | MB_ICONINFORMATION);
  }
  return TRUE;
}

namespace {

CMainFrame* MainFrame() {
  return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// Hands a command to the list view, whose own handlers take it.
BOOL SendToList(UINT id) {
  CMainFrame* frame = MainFrame();
  CRookManListView* list = frame ? frame->GetListView() : nullptr;
  if (!list)
    return FALSE;
  list->SendMessage(WM_COMMAND, id, 0);
  return TRUE;
}

BOOL FindUser(int byCard) {
  MgrCall call;
  call.op = MgrOp::UserOperation;
  call.manager = RookManagerId::User;
  call.command = byCard ? 32979 : ID_FIND_USER;
  call.arg = static_cast<int>(RookUserOp::OnFindUser);
  call.arg2 = byCard;
  CMainFrame* frame = MainFrame();
  call.view = frame ? frame->GetListView() : nullptr;
  return GetFrameHost()->CallManager(call);
}

CommandRow FrameRow(UINT id, const char* text, std::vector<int> popups,
                    std::function<BOOL(UINT, const CommandContext&)> handler) {
  CommandRow r;
  r.id = id;
  r.text = text;
  r.popups = std::move(popups);
  r.handler = std::move(handler);
  r.area = "控制台";
  return r;
}

}  // namespace

void AddFrameCommandRows(CCommandTable& table) {
  // The card desk belongs to the main window.
  CommandRow desk = FrameRow(32915, "账户开通/刷卡上机(&C)...\tCtrl+C", {}, [](UINT, const CommandContext&) -> BOOL {
    auto* frame = dynamic_cast<IMainFrameServices*>(AfxGetMainWnd());
    if (!frame)
      return FALSE;
    frame->EnterSwipeMode();
    return TRUE;
  });
  desk.mainMenu = {{"账户(&A)", 100}};
  desk.right = CommandRight{258, 2, 1, nullptr};
  table.Add(std::move(desk));
  // The find drop-down (menu 350) of the main toolbar.
  table.Add(FrameRow(ID_FIND_USER, "查找用户(&F)...", {}, [](UINT, const CommandContext&) { return FindUser(0); }));
  table.Add(FrameRow(32979, "按卡号查找用户...", {}, [](UINT, const CommandContext&) { return FindUser(1); }));
  table.Add(FrameRow(ID_FIND_CLASS, "查找班级...", {}, [](UINT, const CommandContext&) -> BOOL {
    CMainFrame* frame = MainFrame();
    CRookManTreeView* tree = frame ? frame->GetTreeView() : nullptr;
    if (!tree)
      return FALSE;
    tree->SendMessage(WM_COMMAND, ID_FIND_CLASS, 0);
    return TRUE;
  }));
  // The list's own save and print commands, on the attendance and query popups.
  CommandRow attendance =
      FrameRow(ID_SAVE_ATTENDANCE, "保存到文件", {35}, [](UINT id, const CommandContext&) { return SendToList(id); });
  table.Add(std::move(attendance));
  CommandRow save =
      FrameRow(ID_SAVE_RESULTS, "保存到文件", {40}, [](UINT id, const CommandContext&) { return SendToList(id); });
  table.Add(std::move(save));
  CommandRow print = FrameRow(ID_FILE_PRINT, "打印", {40}, [](UINT, const CommandContext&) -> BOOL {
    CMainFrame* frame = MainFrame();
    CRookManListView* list = frame ? frame->GetListView() : nullptr;
    if (!list)
      return FALSE;
    list->PrintList();
    return TRUE;
  });
  print.group = 1;
  table.Add(std::move(print));
}

std::vector<ShownPopup> ShownPopups() {
  std::vector<ShownPopup> out;
  std::set<std::pair<int, bool>> seen;
  auto note = [&](int popup, int kind, int image, bool fromList) {
    if (popup < 0 || !seen.insert({popup, fromList}).second)
      return;
    out.push_back(ShownPopup{popup, kind, image, fromList});
  };
  for (int image = 0; image < kNodeImageCount; ++image)
    note(NodeMenuOfImage(image), NodeKindOfImage(image), image, false);
  for (int image = 0; image < kNodeImageCount; ++image) {
    const int kind = NodeKindOfImage(image);
    note(ListMenuOfKind(kind, -1), kind, image, true);
    if (kind == 48) {
      // The query results show the popup of their kind.
      note(ListMenuOfKind(kind, 13), kind, image, true);
      note(ListMenuOfKind(kind, 34), kind, image, true);
    }
  }
  return out;
}

namespace {

std::string ToolTipOf(UINT id) {
  // The string of a command is "status text\ntool tip".
  const std::string text = AfxLoadString(id);
  const size_t nl = text.find('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

void AddItems(std::vector<VisibleMenuItem>& out, const std::string& path, CMenu& menu) {
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    if (id == 0 || id == static_cast<UINT>(-1))
      continue;
    const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
    out.push_back(
        VisibleMenuItem{path, id, menu.GetMenuString(i, MF_BYPOSITION), !(state & (MF_GRAYED | MF_DISABLED))});
  }
}

}  // namespace

std::vector<VisibleMenuItem> VisibleMenuItems(CMainFrame* frame) {
  std::vector<VisibleMenuItem> out;
  if (!frame)
    return out;
  BCMenu& bar = frame->GetFrameMenu();
  for (UINT i = 0; i < bar.GetMenuItemCount(); ++i) {
    CMenu* popup = bar.GetSubMenu(static_cast<int>(i));
    if (!popup)
      continue;
    AfxUpdateMenuItems(popup, frame, TRUE);
    AddItems(out, bar.GetMenuString(i, MF_BYPOSITION), *popup);
  }
  CRookManTreeView* tree = frame->GetTreeView();
  CRookManListView* list = frame->GetListView();
  CRookManagerDoc* doc = list ? list->GetDocument() : nullptr;
  if (tree && list && doc) {
    const TREENODEREC kept = *doc->GetCurrentNode();
    for (const ShownPopup& p : ShownPopups()) {
      // The popup as a node of its kind shows it.
      TREENODEREC rec = kept;
      rec.NodeKind = p.kind;
      rec.Image = p.image;
      rec.Origin = p.fromList ? NODE_ORIGIN_LIST : NODE_ORIGIN_TREE;
      doc->SetCurrentNode(&rec);
      CMenu shown;
      const BOOL built = p.fromList ? list->BuildListMenu(p.popup, &shown) : tree->BuildNodeMenu(p.popup, &shown);
      if (!built)
        continue;
      char path[160];
      std::snprintf(path, sizeof(path), "popup %d %s (kind %d, %s)", p.popup, ContextPopupName(p.popup), p.kind,
                    p.fromList ? "list row" : "tree node");
      AddItems(out, path, shown);
    }
    doc->SetCurrentNode(&kept);
  }
  CMenu find;
  if (find.LoadMenu(IDR_FIND_MENU)) {
    if (CMenu* popup = find.GetSubMenu(0)) {
      AfxUpdateMenuItems(popup, frame, TRUE);
      AddItems(out, "查找", *popup);
    }
  }
  CToolBar& bar2 = frame->GetMainToolBar();
  for (int i = 0; i < bar2.GetToolBarCtrl().GetButtonCount(); ++i) {
    const UINT id = bar2.GetItemID(i);
    if (id == 0 || id == ID_SEPARATOR)
      continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame, TRUE);
    out.push_back(VisibleMenuItem{"工具栏", id, ToolTipOf(id), ui.m_bEnabled != FALSE});
  }
  return out;
}

std::string VisibleMenuText(const std::vector<VisibleMenuItem>& items) {
  std::string text;
  for (const VisibleMenuItem& it : items) {
    std::string shown = it.text;
    // A tab inside a text (the accelerator) would split the line's columns.
    for (char& c : shown) {
      if (c == '\t')
        c = ' ';
    }
    text += it.path + "\t" + std::to_string(it.id) + "\t" + shown + "\t" + (it.enabled ? "1" : "0") + "\n";
  }
  return text;
}
