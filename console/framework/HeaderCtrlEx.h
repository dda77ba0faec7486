#pragma once
// CHeaderCtrlEx: a list header that shows a raised triangle on the sorted
// column, pointing up for ascending and down for descending.

#include "platform/afx/CHeaderCtrl.h"

// The two lines of the arrow, in header co-ordinates, for an item whose right
// edge is r and bottom edge b, with w the width of one blank: the highlight
// line runs through highlight[0..highlightCount), the shadow line through
// shadow[0..shadowCount).
struct HeaderArrow {
  POINT highlight[3];
  int highlightCount;
  POINT shadow[3];
  int shadowCount;
};
HeaderArrow HeaderArrowLines(int r, int b, int w, BOOL ascending);

class CHeaderCtrlEx : public CHeaderCtrl {
 public:
  CHeaderCtrlEx();
  ~CHeaderCtrlEx() override;

  // Marks the sorted column (the previous one keeps its owner-draw format and
  // loses the arrow); -1 without a window, else the previous sorted column.
  int SetSortImage(int nColumn, BOOL bAscending);
  int GetSortColumn() const { return m_nSortCol; }
  BOOL IsSortAscending() const { return m_bSortAsc; }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  int m_nSortCol = -1;
  BOOL m_bSortAsc = TRUE;
};
