/*
 * Puts the query manager's output onto one remembered list view. The view arrives through
 * RememberView, and until then HasList is FALSE and there is nothing to fill. The interface's
 * do-nothing defaults are all replaced here.
 */
#pragma once
// The query manager on screen: the console's list view, its caption, the
// wait window, message boxes and the condition dialogs.

#include "console/queries/QueryUi.h"

class CRookManListView;
class CWnd;

class CQueryViewUi : public IQueryUi {
 public:
  void RememberView(CWnd* view);
  CRookManListView* List() const { return m_pList; }

  BOOL HasList() override { return m_pList != nullptr; }
  void SetLayout(int layout, int count, const std::vector<QueryColumn>& columns) override;
  void BeginFill() override;
  void SetCell(int row, int column, const std::string& text) override;
  void EndFill() override;
  void SetCaption(const std::string& text) override;
  void CopyCondition(const QUERYCOND& cond) override;
  void Message(const std::string& text) override;
  void ShowWait(const std::string& text) override;
  void HideWait() override;
  BOOL RunDialog(CQueryDialogModel& model) override;
  BOOL GetCurrentNode(TREENODEREC* node) override;
  BOOL PrintList() override;
  void SetItemData(int row, DWORD data) override;
  BOOL GetSelectedItemData(DWORD* data) override;
  void RunRoomUseChart(CStatRoomUseModel& model) override;

 private:
  // Borrowed, not owned: this class neither creates nor deletes the view. It stays null until
  // RememberView receives a view of the matching type.
  CRookManListView* m_pList = nullptr;
};
