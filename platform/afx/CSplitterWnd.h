#pragma once
// CSplitterWnd: a static splitter of a frame's client area (or of a pane of
// another splitter) into rows and columns, each pane a view. The first column
// keeps its width when the frame is resized, as the panes of a static splitter
// do; the user may drag the bars.

#include "platform/afx/CWnd.h"

#include <vector>

class QSplitter;

class CSplitterWnd : public CWnd {
 public:
  CSplitterWnd();
  ~CSplitterWnd() override;

  BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                    UINT nID = AFX_IDW_PANE_FIRST);
  // sizeInit gives the pane's first width (columns) and height (rows).
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  void SetColumnInfo(int col, int cxIdeal, int cxMin);
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  virtual void RecalcLayout();

  // Puts a window (a nested splitter) into a pane.
  BOOL SetPaneWindow(int row, int col, CWnd* pWnd);

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  QSplitter* RowSplitter(int row) const;
  int m_nRows = 0;
  int m_nCols = 0;
  std::vector<int> m_colIdeal, m_colMin, m_rowIdeal, m_rowMin;
  std::vector<HWND> m_panes;  // row-major
  bool m_bLaidOut = false;
};
