#pragma once
// The commands of the console's areas, as data. Each area adds one row per
// command it handles, from its own binding file: the id, the text shown, the
// popups of context menu 207 and the main-menu places that offer it, the right
// it asks, when the selection allows it, and the handler. The frame builds its
// popups and the main menu from these rows, greys what the right or the
// selection does not allow, and dispatches a chosen id through its row: a
// command cannot be handled and unreachable, nor reachable and unhandled.

#include "COMMON/records/TreeNodeRec.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

// What a row's rules see when its menu is shown or its command is chosen.
struct CommandContext {
  const TREENODEREC* node = nullptr;  // the document's current node (null before logon)
  int popup = -1;                     // the popup shown; -1 for the main menu or the toolbar
  int selectedRows = 0;               // rows selected in the list view (0 from the tree)
  bool fromList = false;              // the popup opened on a row of the list
};

// The right a command asks: CheckRight(object, group, bit), or bit2 where it is
// given (either grants). group < 0: the command asks no right of its own.
struct CommandRight {
  int group = -1;
  int bit = 0;
  int bit2 = -1;
  // The object the right is asked for (a class id, a room id); empty: 0.
  std::function<int(const CommandContext&)> object;
};

// Where a row stands in the main menu: the top-level popup's text as shown
// ("账户(&A)") and the row's order key inside it (lower first; rows of equal key
// keep the order in which they were added). A separator stands in the main
// menu wherever order / 100 changes.
struct MainMenuPlace {
  std::string popup;
  int order = 0;
};

struct CommandRow {
  UINT id = 0;
  std::string text;         // the menu text as shown
  std::vector<int> popups;  // popups of resource 207 that offer it
  std::vector<MainMenuPlace> mainMenu;
  CommandRight right;
  // Rows of one popup with different group numbers are parted by a separator.
  int group = 0;
  // When the selection allows the command; empty: always. Must be cheap: it runs
  // for every row each time a popup opens.
  std::function<bool(const CommandContext&)> enabled;
  // Runs the command; FALSE when it was not handled (the frame then reports
  // that the function is not available).
  std::function<BOOL(UINT id, const CommandContext&)> handler;
  // The area that added the row (its name as the users see it).
  std::string area;
};

class CCommandTable {
 public:
  // Adds a row; a later row with the same id replaces the earlier one in place
  // (an area that arrives replaces its stub). A row without handler is refused.
  bool Add(CommandRow row);
  void Clear() {
    m_rows.clear();
    ++m_revision;
  }
  // Changes with every Add and Clear: menus built from the rows are rebuilt
  // when it moves on.
  unsigned Revision() const { return m_revision; }

  const CommandRow* Find(UINT id) const;
  const std::vector<CommandRow>& Rows() const { return m_rows; }
  // The rows a popup offers, in table order.
  std::vector<const CommandRow*> PopupRows(int popup) const;
  // The rows of one top-level popup of the main menu, by their order key.
  std::vector<const CommandRow*> MainMenuRows(const std::string& popup) const;

  // Whether a row may run now: its right, then its selection rule.
  using RightQuery = std::function<bool(int object, int group, int bit)>;
  static bool RightGranted(const CommandRow& row, const CommandContext& ctx, const RightQuery& right);
  static bool Enabled(const CommandRow& row, const CommandContext& ctx, const RightQuery& right);

 private:
  std::vector<CommandRow> m_rows;
  unsigned m_revision = 0;
};
