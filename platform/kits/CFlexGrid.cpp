/*
 * Keeps a QTableWidget in step with a CFlexGridModel. Model row 0 is the table's header, so model
 * row r is table row r - 1 throughout. Changes flow from the model through its two callbacks, and
 * mouse input flows back through Filter. The table exists only between SubclassDlgItem and the end
 * of the dialog's window, so code that uses m_table checks it first; until then changes rest in
 * the model.
 */
#include "platform/kits/CFlexGrid.h"

#include "platform/afx/AfxQt.h"
#include "platform/afx/CWnd.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Qt::Alignment QtAlign(CFlexGridModel::Align a) {
  if (a == CFlexGridModel::AlignCenter)
    return Qt::AlignCenter;
  if (a == CFlexGridModel::AlignRight)
    return Qt::AlignRight | Qt::AlignVCenter;
  // Left is also the result for a value outside the enum.
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

class CFlexGrid::Filter : public QObject {
 public:
  // The grid owns this filter and outlives it, so a plain pointer is enough.
  explicit Filter(CFlexGrid* grid) : m_grid(grid) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        // Only here: while the table is being destroyed its viewport still
        // sends other events, and the table is no QTableWidget any more.
        QTableWidget* t = m_grid->m_table;
        if (!t)
          return false;
        auto* me = static_cast<QMouseEvent*>(e);
        // rowAt returns -1 below the last row, which the + 1 turns into 0, the header row, and the
        // checks for row > 0 reject it. Table row 2 becomes model row 3.
        const QPoint p = me->position().toPoint();
        // Row 0 of the model is the header of the view.
        const int row = t->rowAt(p.y()) + 1;
        const int col = t->columnAt(p.x());
        // Moves are passed on without a button check, since the model ignores them unless a press
        // is active. A release is passed on wherever it happens, because a drag may end outside
        // the cells.
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && row > 0 && col >= 0)
          m_grid->m_model.MouseDown(row, col, (me->modifiers() & Qt::ShiftModifier) != 0);
        else if (e->type() == QEvent::MouseMove && row > 0)
          m_grid->m_model.MouseMove(row);
        else if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
          m_grid->m_model.MouseUp();
        // The table still gets the event and draws its own selection.
        return false;
      }
      default:
        return false;
    }
  }

 private:
  CFlexGrid* m_grid;
};

CFlexGrid::CFlexGrid() : m_filter(std::make_unique<Filter>(this)) {
  // The callbacks capture this, which stays valid because the grid cannot be copied and owns the
  // model.
  m_model.onCellChanged = [this](int row, int col) {
    if (!m_table)
      return;
    if (row == 0) {
      m_table->setHorizontalHeaderItem(col, new QTableWidgetItem(AfxQ(m_model.GetTextMatrix(0, col))));
      return;
    }
    QTableWidgetItem* item = m_table->item(row - 1, col);
    // A table cell may have no item yet; a new one gets the same flags and alignment as in
    // Refresh.
    if (!item) {
      item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(QtAlign(m_model.GetColAlignment(col)));
      m_table->setItem(row - 1, col, item);
    }
    item->setText(AfxQ(m_model.GetTextMatrix(row, col)));
  };
  // The model calls this from SetRows and SetCols only. Changed column widths or alignments need a
  // call to Refresh to show.
  m_model.onReset = [this] { Refresh(); };
}

CFlexGrid::~CFlexGrid() {
  // The table belongs to the dialog's widget, so it is detached from the filter here but not
  // deleted.
  if (m_table)
    m_table->viewport()->removeEventFilter(m_filter.get());
}

BOOL CFlexGrid::SubclassDlgItem(int nID, CWnd* pDialog) {
  CWnd* holder = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
  QWidget* w = holder ? holder->GetWidget() : nullptr;
  if (!w)
    return FALSE;
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  m_table = new QTableWidget(w);
  m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  layout->addWidget(m_table);
  w->setMinimumHeight(160);
  // Mouse events of an item view arrive at its viewport, and rowAt and columnAt expect viewport
  // coordinates.
  m_table->viewport()->installEventFilter(m_filter.get());
  Refresh();
  return TRUE;
}

void CFlexGrid::Refresh() {
  if (!m_table)
    return;
  // A model of 5 rows gives 4 table rows. A model never sized has 0 rows, giving -1, which is
  // raised to 0 below.
  const int rows = m_model.GetRows() - 1;
  m_table->clear();
  m_table->setRowCount(rows < 0 ? 0 : rows);
  m_table->setColumnCount(m_model.GetCols());
  for (int c = 0; c < m_model.GetCols(); ++c) {
    m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(AfxQ(m_model.GetTextMatrix(0, c))));
    // The model's default of 960 twips becomes 64 pixels.
    m_table->setColumnWidth(c, TwipsToPixels(m_model.GetColWidth(c)));
    const Qt::Alignment align = QtAlign(m_model.GetColAlignment(c));
    for (int r = 1; r < m_model.GetRows(); ++r) {
      auto* item = new QTableWidgetItem(AfxQ(m_model.GetTextMatrix(r, c)));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setTextAlignment(align);
      m_table->setItem(r - 1, c, item);
    }
  }
}
