#pragma once
// The demo tour's menu work, done as a user does it: a right-click on a tree
// item or on a list row opens its context menu, a picture of the screen is taken
// while the popup is open, and an item is chosen from it (or the popup closed).
// Commands are reached through the menus that offer them, never sent directly.

#include "platform/afx/CTreeCtrl.h"
#include "platform/win/WinTypes.h"

#include <string>

class CMainFrame;

// The next node in tree order, opening the node's children. Children that a
// node's selection inserts (the class groups and classes of the user branch)
// are found because a walk reads the tree as it is after each selection.
HTREEITEM NextTreeNode(CTreeCtrl& tree, HTREEITEM item);
// Right-clicks a tree item; with a picture path, the screen is saved while the
// popup is open; with an id, that item is chosen. FALSE when no popup opened
// or the id was not on it (or greyed).
bool RightClickTreeItem(CMainFrame* frame, HTREEITEM item, UINT choose, const std::string& picture);
// The same on a row of the list (the row is clicked first, so it is selected).
bool RightClickListRow(CMainFrame* frame, int row, UINT choose, const std::string& picture);
// Chooses a command through a menu that offers it: the main menu for a row with
// a main-menu place, else the popup of a node (or, for a list popup, of a row
// under a node) of a kind that shows it, found in the tree or added to it for
// the choice. The current tree selection is taken when it shows the popup.
// FALSE (with a line on the tour's log) when no menu offers the id.
bool ChooseThroughMenu(CMainFrame* frame, UINT id, const std::string& picture = std::string());
// Opens the context menu of every tree node, and of the first row of its list,
// by right-clicks, with one picture each while the popup is open.
void TourPopups(CMainFrame* frame, const std::string& folder, int* visited, int* saved);
// The main roads through the menus: a machine powered on and a message sent to
// it from its row's popup, a deposit from a user's row (dialogs pictured).
void TourMainRoads(CMainFrame* frame, const std::string& folder, int* visited, int* saved);
