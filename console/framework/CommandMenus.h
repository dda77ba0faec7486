#pragma once
// The frame's side of the command table: the items of context menu 207 and of
// the main menu built from the areas' rows, the greying of a shown popup by the
// rows' rights and selection rules, the dispatch of a chosen id through its row,
// and the rows of the frame's own commands.

#include "console/core/CommandTable.h"
#include "console/res/FrameResources.h"
#include "platform/afx/CMenu.h"

#include <string>
#include <vector>

class CMainFrame;

// The rows of each popup of menu 207 (index = popup), in table order.
using PopupRowLists = std::vector<std::vector<const CommandRow*>>;
PopupRowLists ContextPopupRows(const CCommandTable* table);
std::vector<std::vector<GroupedMenuItem>> ContextPopupItems(const PopupRowLists& rows);
// The main menu's area items with their places.
std::vector<KeyedMenuItem> MainMenuItems(const CCommandTable* table);

// The logged-on administrator's rights, as the rows ask them.
CCommandTable::RightQuery HostRightQuery();

// Greys each item of a shown popup whose row the right or the selection does
// not allow now.
void GreyByRows(CMenu* pPopup, const std::vector<const CommandRow*>& rows, const CommandContext& ctx);
// Removes the separators a removal left at the ends or side by side.
void TidySeparators(CMenu* pPopup);

// Runs a chosen command through its row: its right is asked first (refused:
// "当前管理员不能进行本操作！" and nothing runs), then its selection rule, then
// its handler; a handler that does not take it, and an area id without a row,
// report that the function is not available. FALSE for an id that is neither
// a row nor an area's.
BOOL DispatchCommand(const CCommandTable* table, UINT id, const CommandContext& ctx);

// The frame's own commands as rows: the card desk (32915), the user and class
// searches of the find drop-down, and the list's save and print items of the
// attendance and query popups. Added before the areas bind, so that an area's
// row with the same id replaces them.
void AddFrameCommandRows(CCommandTable& table);

// The popups of menu 207 that some node kind shows, each with the first kind
// (and image) that shows it, from the tree's node or from a list row.
struct ShownPopup {
  int popup = -1;
  int kind = -1;
  int image = -1;
  bool fromList = false;
};
std::vector<ShownPopup> ShownPopups();

// One item a user can see: the menu's path (the main menu's popup, "popup N
// <name> (...)" for menu 207, "查找" for the find drop-down, "工具栏" for the
// main toolbar), the command id, the text as shown and whether it is enabled.
struct VisibleMenuItem {
  std::string path;
  UINT id = 0;
  std::string text;
  bool enabled = false;
};
// Every item the logged-on administrator sees: the menu bar (as its update
// handlers leave it), each shown popup as prepared for its node kind, the find
// drop-down and the main toolbar.
std::vector<VisibleMenuItem> VisibleMenuItems(CMainFrame* frame);
// The items as lines "path<TAB>id<TAB>text<TAB>1|0".
std::string VisibleMenuText(const std::vector<VisibleMenuItem>& items);
