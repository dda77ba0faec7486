#pragma once
// Internal to the layer: the model, header and view behind a report list
// control. The rows live in the model; the model tells the view about rows
// appended at the end in one batch at the next turn of the event loop (or
// before anything that needs the view to know them), so that filling a long
// list costs no view work per row.

#include "platform/afx/CListCtrl.h"
#include "platform/afx/CPainterDC.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The texts of one column: their bytes back to back in one buffer and a
// (offset, length) cell per row, so that a long column costs two allocations
// and reordering it moves only the cells. A text replaced by a longer one is
// appended; the buffer is compacted when half of it is dead.
class AfxTextColumn {
 public:
  size_t size() const { return m_cells.size(); }
  bool empty() const { return m_cells.empty(); }
  std::string_view at(size_t row) const {
    const Cell& c = m_cells[row];
    return std::string_view(m_bytes.data() + c.offset, c.length);
  }
  void resize(size_t rows) { m_cells.resize(rows, Cell{0, 0}); }
  void set(size_t row, std::string_view text);
  void insert(size_t row, std::string_view text);
  void erase(size_t row);
  void permute(const std::vector<int>& order);
  void clear();

 private:
  struct Cell {
    std::uint32_t offset;
    std::uint32_t length;
  };
  Cell Append(std::string_view text);
  void Compact();
  std::string m_bytes;
  std::vector<Cell> m_cells;
  size_t m_dead = 0;
};

// The rows of a list, column by column, so that a long list costs no
// allocation per row: one text column per sub-item (one that is shorter than the
// row count leaves the later rows empty), and the rows' images, item data and
// state images.
class AfxListStore {
 public:
  int Count() const { return static_cast<int>(m_data.size()); }
  std::string_view Text(int row, int sub) const;
  void SetText(int row, int sub, std::string_view text);
  int Image(int row, int sub) const;
  void SetImage(int row, int sub, int image);
  DWORD_PTR Data(int row) const { return m_data[static_cast<size_t>(row)]; }
  void SetData(int row, DWORD_PTR data) { m_data[static_cast<size_t>(row)] = data; }
  UINT State(int row) const { return m_state[static_cast<size_t>(row)]; }
  void SetState(int row, UINT state) { m_state[static_cast<size_t>(row)] = state; }
  const std::vector<DWORD_PTR>& AllData() const { return m_data; }
  // A new row at `at` (0 to Count) with its item's text, image, data and state.
  void Insert(int at, const char* text, int image, DWORD_PTR data, UINT state);
  void Erase(int at);
  void Clear();
  // Row i becomes the old row order[i].
  void Permute(const std::vector<int>& order);

 private:
  std::vector<AfxTextColumn> m_text;          // by sub-item
  std::vector<std::vector<int>> m_subImages;  // by sub-item (0 unused)
  std::vector<int> m_image;
  std::vector<DWORD_PTR> m_data;
  std::vector<UINT> m_state;
};

struct AfxListColumn {
  std::string caption;
  int fmt = LVCFMT_LEFT;  // with the header's own bits (HDF_OWNERDRAW, ...)
  int subItem = 0;
  int image = -1;
  LPARAM lParam = 0;
};

class AfxListWidget;

// An image list a control shows, and whether it still exists.
struct AfxImageRef {
  CImageList* list = nullptr;
  std::weak_ptr<void> token;
  void Set(CImageList* l);
  CImageList* Get() const { return token.expired() ? nullptr : list; }
};

// Rows appended at the end reach the view at the next turn of the event loop.
// A changed cell marks its row; the marked rows are repainted together at the
// next frame (AfxRunAtNextFrame), each run of neighbouring rows as one range,
// so that many changes in one frame cost one repaint of exactly those rows.
// When painting is costly (many rows on screen) a repaint waits a few frames,
// until kPaintRest times the last paint's cost has passed since it ended, at
// most kMaxRepaintDelayMs after the first change: painting then takes about a
// quarter of the time however fast the rows change.
class AfxListModel : public QAbstractTableModel {
 public:
  explicit AfxListModel(AfxListWidget* owner);
  ~AfxListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rows the view does not know yet and the marked rows are told now.
  void Flush();
  // The marked rows are told now (the frame tick does this).
  void FlushChangedRows();
  static constexpr int kPaintRest = 3;
  static constexpr int kMaxRepaintDelayMs = 50;
  int Count() const { return rows.Count(); }
  int Insert(int at, const char* text, int image, DWORD_PTR data, UINT state);
  bool Remove(int at);
  void Clear();
  void CellChanged(int row);
  void InsertColumn(int at, AfxListColumn col);
  bool RemoveColumn(int at);
  void ColumnChanged(int at);
  void SortBy(PFNLVCOMPARE fn, LPARAM lParamSort);

  AfxListStore rows;
  std::vector<AfxListColumn> columns;

 private:
  void ScheduleFlush();
  void ScheduleFrame();
  void OnFrame();
  void PublishRows();
  void ForgetChangedRows();
  AfxListWidget* m_owner;
  int m_published = 0;
  bool m_flushPending = false;
  std::vector<int> m_changedRows;  // marked since the last repaint, each once
  std::vector<bool> m_rowMarked;   // by row, sized on demand
  std::chrono::steady_clock::time_point m_firstMark{};
};

class AfxHeaderView : public QHeaderView {
 public:
  AfxHeaderView(AfxListWidget* list);
  HWND hwnd = nullptr;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  AfxListWidget* m_list;
  int m_pressed = -1;
};

class AfxListDelegate : public QStyledItemDelegate {
 public:
  explicit AfxListDelegate(AfxListWidget* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  AfxListWidget* m_list;
  mutable COLORREF m_text = CLR_DEFAULT;
  mutable COLORREF m_bk = CLR_DEFAULT;
  mutable bool m_unselect = false;
};

class AfxListWidget : public QTreeView {
 public:
  AfxListWidget(QWidget* parent, DWORD style);
  ~AfxListWidget() override;

  AfxListModel* model() const { return m_model; }
  AfxHeaderView* headerView() const { return m_header; }
  // Makes the header a window (id 0, child of the list) once the list has its handle.
  void SetHandle(HWND h);
  void ApplyStyle(DWORD style);
  void ApplyExStyle(DWORD exStyle);

  // The selected rows in ascending order (cached until the selection changes).
  const std::vector<int>& SelectedRows() const;
  void SelectionChangedOutside() { m_selDirty = true; }
  QModelIndex IndexOf(int row, int col = 0) const { return m_model->index(row, col); }

  // Custom drawing of one cell: the colours the parent asked for.
  void CustomDrawCell(const QModelIndex& index, QPainter* painter, const QRect& rect, bool selected, bool focused,
                      COLORREF* text, COLORREF* bk, bool* unselect);
  void NewPaintPass() { m_newPass = true; }
  // Owner drawing (LVS_OWNERDRAWFIXED): the control object draws the whole row,
  // clipped to this cell; FALSE when there is no such object.
  bool OwnerDrawCell(const QModelIndex& index, QPainter* painter, const QRect& rect, bool selected) const;
  // The owner's row height, or 0.
  int OwnerRowHeight() const;

  HWND hwnd = nullptr;
  AfxImageRef smallImages;
  AfxImageRef normalImages;
  AfxImageRef stateImages;
  DWORD style = 0;
  DWORD exStyle = 0;
  COLORREF textColor = CLR_DEFAULT;
  COLORREF textBkColor = CLR_DEFAULT;
  int selectionMark = -1;
  // The background picture (LVBKIF_SOURCE_URL), drawn once behind the rows.
  QImage background;
  // How long the last paint took and when it ended.
  std::chrono::steady_clock::time_point lastPaintEnd{};
  std::chrono::steady_clock::duration lastPaintCost{};

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendItemActivate(UINT code, const QPoint& viewportPos);
  // LVN_ITEMCHANGED for the rows whose selected or focused state differs.
  void SendStateChanges(const std::vector<int>& selectedBefore, int focusBefore);
  AfxListModel* m_model;
  AfxHeaderView* m_header;
  mutable std::vector<int> m_selected;
  mutable bool m_selDirty = true;
  // Custom drawing of the paint pass in progress.
  bool m_newPass = true;
  LRESULT m_passResult = CDRF_DODEFAULT;
  int m_lastRow = -1;
  LRESULT m_rowResult = CDRF_DODEFAULT;
  COLORREF m_rowText = CLR_DEFAULT;
  COLORREF m_rowBk = CLR_DEFAULT;
  UINT m_rowState = 0;
};
