#pragma once
// The list in the right pane. On every document update it switches to the
// column layout of the current node's kind and asks the manager that owns the
// kind to fill the rows; it is also the managers' toolbox for lists (cells,
// selected rows, sorting, the remembered selection, status text, printing and
// the CSV export) and passes double-clicks, context menus, the Delete key and
// custom drawing on to the manager of the current kind.

#include "COMMON/records/QueryCond.h"
#include "COMMON/records/TreeNodeRec.h"
#include "console/framework/IconList.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CListCtrl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRookManagerDoc;
class CMenu;

// One selected row as GetSelectedItems hands it out: the row's item data and
// a text (code page 936, at most 255 bytes).
struct SELECTEDITEM {
  std::uint32_t ItemData;
  char Text[256];
};
static_assert(sizeof(SELECTEDITEM) == 260);

// The program-wide direction of the next column-click sort (TRUE: ascending).
BOOL& ListSortAscending();

class CRookManListView : public CListView {
 public:
  CRookManListView();
  ~CRookManListView() override;

  CRookManagerDoc* GetDocument() const;

  // ---- for the managers ----
  void SetLayout(int layout, int count);
  int GetLayout() const { return m_nLayout; }
  // Column 0 inserts a row at `row` (and returns its index); other columns set a cell.
  int SetCellText(int row, int column, const std::string& text, int image = -1);
  // Sets, never inserts.
  int SetCellString(int row, int column, const std::string& text, int image = -1);
  void AddExtendedStyle(DWORD style);
  TREENODEREC* GetCurrentNode();
  // Mode 0: column 0; 1: columns 0 and 1 joined by ":"; 2 and up: that column.
  std::vector<SELECTEDITEM>& GetSelectedItems(int mode);
  void ClearSelectedItems() { m_selected.clear(); }
  void Resort();
  void PrintList();
  // The message pane of the main window's status bar; the managers write it.
  void SetStatusText(const std::string& text);
  int FindRowByText(const std::string& text);
  int FindRowByName(const std::string& text);
  int FindRowByItemData(DWORD_PTR data);
  BOOL IsValidRow(int row);
  void SelectRow(int row);
  BOOL RememberSelection(int row);
  BOOL RestoreSelection(BOOL bPartialOK);
  int SelectAll();
  void DeleteSelected();
  int GetListMenu();
  void ShowListMenu(int popup, CPoint point);
  void PrepareListMenu(CMenu* pPopup, int popup);
  // A copy of a popup of menu 207 as the selected rows show it (greyed by the
  // rows' rules, prepared by the mode and option words); FALSE for no popup.
  BOOL BuildListMenu(int popup, CMenu* pShown);
  CIconList& GetIconList() { return m_images; }

  // The query result on screen (written by the query code before it shows or prints).
  QUERYCOND m_queryCond{};
  // Where the last list popup was shown; x -1 after a double-click opened a reservation.
  CPoint m_popupPoint;

  // The two exports' texts (UTF-8), as the save commands write them in code page 936.
  std::string BuildAttendanceText();
  std::string BuildResultsText();

  BOOL IsSelected(const CObject* pDocItem) const { return FALSE; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint point) override;
  void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnColumnclick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRclick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSaveAttendance();
  void OnSaveResults();
  DECLARE_MESSAGE_MAP()

 private:
  void FillFolderList(int kind);
  void SortBy(int column, BOOL numeric, BOOL ascending);
  static BOOL IsNumericColumn(int layout, int column);
  BOOL WriteTextFile(const std::string& defaultName, const std::string& text);

  int m_nLayout = 0;
  CIconList m_images;
  std::vector<SELECTEDITEM> m_selected;
  // The last column-click sort.
  int m_sortLayout = 0;
  int m_sortColumn = 0;
  BOOL m_sortNumeric = FALSE;
  BOOL m_sortAscending = TRUE;
  // The remembered selection.
  int m_rememberedRow = 0;
  std::uint32_t m_rememberedData = 0;
  std::string m_rememberedText;
};

// One step of a list's custom drawing that only colours the text of its
// cells: asks for the item and sub-item stages, then sets each cell's text
// colour from `colour` (row, column). FALSE for a stage it does not handle.
BOOL DrawCellTextColours(NMHDR* pNMHDR, LRESULT* pResult, const std::function<DWORD(int row, int column)>& colour);
