#pragma once
// What the query manager needs of the screen: the main list (layout, cells,
// caption, the condition copy), messages, the wait window and the condition
// dialogs. The GUI library implements it over the list view; tests record.
// The default has no list and cancels every dialog.

#include "COMMON/records/QueryCond.h"
#include "COMMON/records/TreeNodeRec.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CQueryDialogModel;
class CStatRoomUseModel;

// A column a fill brings along when no numbered layout of the list fits it.
struct QueryColumn {
  std::string caption;
  int width = 0;
  bool right = false;
};

class IQueryUi {
 public:
  virtual ~IQueryUi() = default;

  virtual BOOL HasList() { return FALSE; }
  // Numbered layout with its column count; columns, when given, replace the
  // layout's captions.
  virtual void SetLayout(int layout, int count, const std::vector<QueryColumn>& columns) {}
  virtual void BeginFill() {}
  virtual void SetCell(int row, int column, const std::string& text) {}
  virtual void EndFill() {}
  virtual void SetCaption(const std::string& text) {}
  virtual void CopyCondition(const QUERYCOND& cond) {}
  // A message box with the information icon.
  virtual void Message(const std::string& text) {}
  virtual void ShowWait(const std::string& text) {}
  virtual void HideWait() {}
  // Runs the condition dialog modally over its model; TRUE on OK.
  virtual BOOL RunDialog(CQueryDialogModel& model) { return FALSE; }
  virtual BOOL GetCurrentNode(TREENODEREC* node) { return FALSE; }
  // The item data of a row, and of the first selected row.
  virtual void SetItemData(int row, DWORD data) {}
  virtual BOOL GetSelectedItemData(DWORD* data) { return FALSE; }
  // Prints the main list as it stands, under its condition copy.
  virtual BOOL PrintList() { return FALSE; }
  // Shows the utilisation chart over its model until it is closed.
  virtual void RunRoomUseChart(CStatRoomUseModel& model) {}
};
