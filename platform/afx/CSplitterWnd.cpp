/*
 * Divides a window's area into a fixed grid of panes using nested QSplitters. CreateStatic builds
 * the splitters and fills each cell with an empty placeholder widget, which SetPaneWindow later
 * exchanges for a real window, either a view made by CreateView or a nested splitter. Ideal sizes
 * gathered from CreateView or the SetColumnInfo and SetRowInfo calls are applied by RecalcLayout,
 * which OnSize runs once, at the first non-empty size. Pane windows are remembered by handle in a
 * row-major table.
 */
#include "platform/afx/CSplitterWnd.h"

#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"

#include <QSplitter>

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// Fails if the splitter already exists, the parent has no widget, or the grid is 1 x 1 or exceeds
// 16 in either direction. The limit of 16 keeps the pane ids unique, since IdFromRowCol computes
// row * 16 + col.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget() || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16 ||
      (nRows == 1 && nCols == 1))
    return FALSE;
  m_nRows = nRows;
  m_nCols = nCols;
  // An ideal of -1 means not set yet: CreateView may then fill it in, and RecalcLayout gives such
  // a pane an equal share.
  m_colIdeal.assign(static_cast<size_t>(nCols), -1);
  m_colMin.assign(static_cast<size_t>(nCols), 0);
  m_rowIdeal.assign(static_cast<size_t>(nRows), -1);
  m_rowMin.assign(static_cast<size_t>(nRows), 0);
  m_panes.assign(static_cast<size_t>(nRows * nCols), nullptr);
  // One row: a horizontal splitter of the panes; several: a vertical one of rows.
  auto* outer = new QSplitter(nRows == 1 ? Qt::Horizontal : Qt::Vertical, pParentWnd->GetWidget());
  outer->setChildrenCollapsible(false);
  AttachNewWidget(outer, static_cast<int>(AfxKind::Splitter), static_cast<int>(nID), pParentWnd, dwStyle);
  for (int r = 0; r < nRows; ++r) {
    // With a single row or a single column the panes sit directly in the outer splitter. Only a
    // grid with several of both gets an inner horizontal splitter per row, and RowSplitter relies
    // on this same shape.
    QSplitter* row = outer;
    if (nRows > 1) {
      if (nCols > 1) {
        row = new QSplitter(Qt::Horizontal, outer);
        row->setChildrenCollapsible(false);
        outer->addWidget(row);
      }
    }
    for (int c = 0; c < nCols; ++c) {
      auto* placeholder = new QWidget;
      if (nRows > 1 && nCols == 1)
        outer->addWidget(placeholder);
      else
        row->addWidget(placeholder);
    }
  }
  // Panes after the first take what the window gains.
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nCols && nCols > 1; ++c)
      RowSplitter(r)->setStretchFactor(c, c == 0 ? 0 : 1);
  }
  if (nRows > 1) {
    for (int r = 0; r < nRows; ++r)
      outer->setStretchFactor(r, r == 0 ? 0 : 1);
  }
  if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd))
    frame->SetClientWindow(this);
  else if (auto* parentSplitter = dynamic_cast<CSplitterWnd*>(pParentWnd)) {
    // Undoes IdFromRowCol for a nested splitter: an id 18 above AFX_IDW_PANE_FIRST is row 1,
    // column 2. An id outside the parent's grid is turned down by SetPaneWindow, and the splitter
    // is then created without being put in a pane.
    int id = static_cast<int>(nID) - static_cast<int>(AFX_IDW_PANE_FIRST);
    parentSplitter->SetPaneWindow(id / 16, id % 16, this);
  }
  outer->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

// Returns the splitter that directly holds the panes of a row, or null before creation. For a
// single column that is the outer splitter, where the row number is the index of the pane.
QSplitter* CSplitterWnd::RowSplitter(int row) const {
  auto* outer = static_cast<QSplitter*>(GetWidget());
  if (!outer)
    return nullptr;
  if (m_nRows == 1)
    return outer;
  return m_nCols > 1 ? static_cast<QSplitter*>(outer->widget(row)) : outer;
}

BOOL CSplitterWnd::SetPaneWindow(int row, int col, CWnd* pWnd) {
  if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pWnd || !pWnd->GetWidget())
    return FALSE;
  QSplitter* s = RowSplitter(row);
  const int index = m_nCols > 1 ? col : row;
  QWidget* old = s->widget(index);
  QWidget* w = pWnd->GetWidget();
  if (old == w)
    return TRUE;
  // A child made on the splitter joined it at the end already: move it into its
  // pane and drop the placeholder there.
  if (s->indexOf(w) >= 0)
    s->insertWidget(index, w);
  else
    s->replaceWidget(index, w);
  // Inserting pushed the old widget one place along, so deleting it restores the pane indexes. A
  // widget that belongs to an AfxWindow is not deleted here.
  if (old && !AfxWindow::FromWidget(old) && s->indexOf(old) >= 0)
    delete old;
  // Panes after the first take what the window gains.
  s->setStretchFactor(index, index == 0 ? 0 : 1);
  m_panes[static_cast<size_t>(row * m_nCols + col)] = pWnd->GetSafeHwnd();
  return TRUE;
}

// Makes the view through its runtime class with this splitter as parent, then moves it into its
// cell. An occupied pane is refused, as is a class whose object is not a CWnd.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  if (!GetSafeHwnd() || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass)
    return FALSE;
  if (GetPane(row, col))
    return FALSE;
  CObject* o = pViewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(o);
  if (!wnd) {
    delete o;
    return FALSE;
  }
  if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, sizeInit.cx, sizeInit.cy}, this,
                   static_cast<UINT>(IdFromRowCol(row, col)), pContext)) {
    // Without a handle the object is still ours to delete; once it has one, it is left alone here.
    if (!wnd->GetSafeHwnd())
      delete wnd;
    return FALSE;
  }
  // The first positive size wins. If the view in row 0 asks for a width of 200 and the one below
  // it for 300, the column keeps 200. A value of zero or more from SetColumnInfo also stays.
  if (m_colIdeal[static_cast<size_t>(col)] < 0 && sizeInit.cx > 0)
    m_colIdeal[static_cast<size_t>(col)] = sizeInit.cx;
  if (m_rowIdeal[static_cast<size_t>(row)] < 0 && sizeInit.cy > 0)
    m_rowIdeal[static_cast<size_t>(row)] = sizeInit.cy;
  SetPaneWindow(row, col, wnd);
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
    return nullptr;
  return CWnd::FromHandle(m_panes[static_cast<size_t>(row * m_nCols + col)]);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col < 0 || col >= m_nCols)
    return;
  m_colIdeal[static_cast<size_t>(col)] = cxIdeal;
  m_colMin[static_cast<size_t>(col)] = cxMin;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  if (row < 0 || row >= m_nRows)
    return;
  m_rowIdeal[static_cast<size_t>(row)] = cyIdeal;
  m_rowMin[static_cast<size_t>(row)] = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  cxCur = 0;
  cxMin = 0;
  if (col < 0 || col >= m_nCols)
    return;
  // With several columns the widths are read from row 0; a single column is as wide as the whole
  // splitter.
  if (QSplitter* s = RowSplitter(0); s && m_nCols > 1)
    cxCur = s->sizes().value(col);
  else if (QWidget* w = GetWidget())
    cxCur = w->width();
  cxMin = m_colMin[static_cast<size_t>(col)];
}

void CSplitterWnd::RecalcLayout() {
  QWidget* outer = GetWidget();
  if (!outer)
    return;
  auto fit = [](const std::vector<int>& ideal, QSplitter* s, int extent) {
    // The room for the panes, without the bars between them.
    const int total = extent - s->handleWidth() * (static_cast<int>(ideal.size()) - 1);
    QList<int> sizes;
    int used = 0;
    // The last pane takes the remainder and its own ideal is not read. With an extent of 1000,
    // bars of 5 and ideals 200, -1, -1, the total is 990 and the sizes are 200, 330 and 460. If
    // the earlier panes use up everything, the last gets 0.
    for (size_t i = 0; i + 1 < ideal.size(); ++i) {
      int s = ideal[i] > 0 ? ideal[i] : total / static_cast<int>(ideal.size());
      sizes << s;
      used += s;
    }
    sizes << std::max(0, total - used);
    return sizes;
  };
  if (m_nCols > 1) {
    for (int r = 0; r < m_nRows; ++r) {
      QSplitter* s = RowSplitter(r);
      // A row splitter may not have been laid out yet and still report a small width, so the outer
      // width serves as the lower bound.
      s->setSizes(fit(m_colIdeal, s, std::max(s->width(), outer->width())));
    }
  }
  if (m_nRows > 1)
    static_cast<QSplitter*>(outer)->setSizes(fit(m_rowIdeal, static_cast<QSplitter*>(outer), outer->height()));
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  // The ideal sizes apply once the splitter first has its size.
  if (!m_bLaidOut && cx > 0 && cy > 0) {
    // Later resizes skip this, so bars the user has dragged are not reset to the ideal sizes.
    m_bLaidOut = true;
    RecalcLayout();
  }
  CWnd::OnSize(nType, cx, cy);
}
