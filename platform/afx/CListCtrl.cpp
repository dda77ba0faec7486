/*
 * Puts the report list of the MFC API on top of a Qt tree view. CListCtrl methods find their
 * widget through List() and work on its model, which keeps texts, images, item data and check
 * states column by column. Appended rows and changed cells sit in the store at once but reach the
 * view later in batches, so code that needs view indexes calls Flush() first. Selection and focus
 * live in Qt's selection model, with a sorted row list cached beside it. Clicks, key moves, check
 * boxes and custom drawing go back to the owner as notices through the window handle.
 */
#include "platform/afx/CListCtrl.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxItemViews.h"
#include "platform/afx/AfxListWidget.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CImageList.h"

#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

namespace {

// The mask matters because fmt can carry other bits too, such as HDF_OWNERDRAW. Without it a
// right-aligned, owner-drawn column would match no case and fall to the left.
Qt::Alignment AlignOf(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// size counts the closing zero, so "abcdef" into a buffer of 4 gives "abc". With no buffer or no
// room nothing is written, not even the zero.
void CopyText(const std::string& s, char* buf, int size) {
  if (!buf || size <= 0)
    return;
  // When the limit lands inside a character the loop steps back to its first byte. For "aé", three
  // bytes, and a size of 3, n starts at 2, s[2] is a continuation byte, and n drops to 1: the
  // result is "a".
  size_t n = std::min<size_t>(s.size(), static_cast<size_t>(size - 1));
  // A cut never splits a UTF-8 character.
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
    --n;
  std::copy_n(s.data(), n, buf);
  buf[n] = '\0';
}

}  // namespace

// The weak token does not keep the image list alive, it only expires with it. Pointer and token
// are set together so that the token always speaks for the pointer beside it.
void AfxImageRef::Set(CImageList* l) {
  list = l;
  token = l ? l->Token() : std::weak_ptr<void>();
}

// ---- store ----

AfxTextColumn::Cell AfxTextColumn::Append(std::string_view text) {
  // The offset is read before the append, because the new text begins where the buffer ends now.
  // Offsets and lengths are 32 bits wide, which limits the text of one column to 4 GiB.
  const Cell c{static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(text.size())};
  m_bytes.append(text.data(), text.size());
  return c;
}

// Copies the live texts in row order into a fresh buffer and points each cell at its new place.
// Views taken from the old buffer are no longer valid afterwards.
void AfxTextColumn::Compact() {
  std::string bytes;
  // m_dead has to equal the bytes that no cell refers to. If it were counted too high, this
  // unsigned subtraction could wrap round and ask for a huge buffer.
  bytes.reserve(m_bytes.size() - m_dead);
  for (Cell& c : m_cells) {
    const std::uint32_t at = static_cast<std::uint32_t>(bytes.size());
    bytes.append(m_bytes.data() + c.offset, c.length);
    c.offset = at;
  }
  m_bytes.swap(bytes);
  m_dead = 0;
}

// A text no longer than the old one overwrites it, a longer one goes to the end of the buffer.
// Bytes left behind are counted in m_dead until they are worth a Compact().
void AfxTextColumn::set(size_t row, std::string_view text) {
  if (row == m_cells.size()) {
    // The next row of a fill.
    m_cells.push_back(Append(text));
    return;
  }
  // A write past the end grows the column first, so that m_cells[row] exists below.
  if (row > m_cells.size())
    resize(row + 1);
  Cell& c = m_cells[row];
  if (text.size() <= c.length) {
    // Fits where the old text was.
    std::copy(text.begin(), text.end(), m_bytes.begin() + c.offset);
    // A 4-byte text over a 10-byte one leaves 6 dead bytes. The cell then owns only 4, so a later
    // text of 8 bytes moves to the end although it would have fitted before.
    m_dead += c.length - text.size();
    c.length = static_cast<std::uint32_t>(text.size());
  } else {
    // The old bytes become dead as a whole. The reference c stays valid across Append(), which
    // grows m_bytes and not m_cells.
    m_dead += c.length;
    c = Append(text);
  }
  // Compacting copies the whole column, so it waits until over 4096 bytes and more than half of
  // the buffer are dead. With 10000 bytes in the buffer, 5000 dead ones are left alone and 5001
  // start it. insert() and erase() do not make this test.
  if (m_dead > 4096 && m_dead * 2 > m_bytes.size())
    Compact();
}

// The text goes to the end of the buffer whatever the row is, and only the small cells shift. Byte
// order and row order may therefore differ.
void AfxTextColumn::insert(size_t row, std::string_view text) {
  const Cell c = Append(text);
  m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row), c);
}

// The bytes stay in the buffer as dead ones until a later set() compacts or clear() empties it.
void AfxTextColumn::erase(size_t row) {
  m_dead += m_cells[row].length;
  m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(row));
}

// order[i] is the old row that moves to row i: {2, 0, 1} turns a, b, c into c, a, b. Only cells
// move, the text bytes stay where they are.
void AfxTextColumn::permute(const std::vector<int>& order) {
  std::vector<Cell> cells(order.size(), Cell{0, 0});
  for (size_t i = 0; i < order.size(); ++i) {
    // A column may be shorter than the list. Old rows past its end keep the empty cell given
    // above, and the column comes out at full length.
    const size_t from = static_cast<size_t>(order[i]);
    if (from < m_cells.size())
      cells[i] = m_cells[from];
  }
  m_cells.swap(cells);
}

void AfxTextColumn::clear() {
  // A list is emptied to be filled again: the room stays for the next fill.
  m_bytes.clear();
  m_cells.clear();
  m_dead = 0;
}

// A column or row that was never filled reads as empty text, and a negative row becomes a huge
// unsigned number that fails the same size test. The view points into the column's buffer: use it
// before the column is changed.
std::string_view AfxListStore::Text(int row, int sub) const {
  if (sub < 0 || static_cast<size_t>(sub) >= m_text.size())
    return std::string_view();
  const AfxTextColumn& col = m_text[static_cast<size_t>(sub)];
  return static_cast<size_t>(row) < col.size() ? col.at(static_cast<size_t>(row)) : std::string_view();
}

// Columns are made on first use. sub must not be negative, since the cast would turn it into an
// enormous column count; SetItemText() and SetItem() check that before they come here.
void AfxListStore::SetText(int row, int sub, std::string_view text) {
  if (m_text.size() <= static_cast<size_t>(sub))
    m_text.resize(static_cast<size_t>(sub) + 1);
  m_text[static_cast<size_t>(sub)].set(static_cast<size_t>(row), text);
}

// m_image has an entry for each row and is read without a size test, so row must be valid. The
// other columns are filled only as far as needed, and a gap reads as -1, no image.
int AfxListStore::Image(int row, int sub) const {
  if (sub == 0)
    return m_image[static_cast<size_t>(row)];
  if (sub < 0 || static_cast<size_t>(sub) >= m_subImages.size())
    return -1;
  const std::vector<int>& col = m_subImages[static_cast<size_t>(sub)];
  return static_cast<size_t>(row) < col.size() ? col[static_cast<size_t>(row)] : -1;
}

// Column 0 has its own vector, so slot 0 of m_subImages stays empty and sub can be used as the
// index without shifting. Rows skipped while a column grows are set to -1.
void AfxListStore::SetImage(int row, int sub, int image) {
  if (sub == 0) {
    m_image[static_cast<size_t>(row)] = image;
    return;
  }
  if (m_subImages.size() <= static_cast<size_t>(sub))
    m_subImages.resize(static_cast<size_t>(sub) + 1);
  std::vector<int>& col = m_subImages[static_cast<size_t>(sub)];
  if (col.size() <= static_cast<size_t>(row))
    col.resize(static_cast<size_t>(row) + 1, -1);
  col[static_cast<size_t>(row)] = image;
}

// at runs from 0 to the row count, which means append. The per-row vectors have to shift together
// here, otherwise a row would pick up its neighbour's data or state.
void AfxListStore::Insert(int at, const char* text, int image, DWORD_PTR data, UINT state) {
  const size_t i = static_cast<size_t>(at);
  if (m_text.empty())
    m_text.resize(1);
  // Column 0 has every row; the others only up to their last text.
  m_text[0].insert(i, text ? std::string_view(text) : std::string_view());
  // A column of 3 cells is left alone by an insert at row 5, as its missing cells read as empty
  // anyway. An insert at row 1 must shift it, so that the texts of rows 1 and 2 follow to 2 and 3.
  for (size_t sub = 1; sub < m_text.size(); ++sub) {
    if (m_text[sub].size() > i)
      m_text[sub].insert(i, std::string_view());
  }
  for (std::vector<int>& col : m_subImages) {
    if (col.size() > i)
      col.insert(col.begin() + static_cast<std::ptrdiff_t>(i), -1);
  }
  m_image.insert(m_image.begin() + static_cast<std::ptrdiff_t>(i), image);
  m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(i), data);
  m_state.insert(m_state.begin() + static_cast<std::ptrdiff_t>(i), state);
}

// The counterpart of Insert(): columns that end before the row have nothing to remove, while the
// image, data and state vectors have an entry for it and are cut without a test.
void AfxListStore::Erase(int at) {
  const size_t i = static_cast<size_t>(at);
  for (AfxTextColumn& col : m_text) {
    if (col.size() > i)
      col.erase(i);
  }
  for (std::vector<int>& col : m_subImages) {
    if (col.size() > i)
      col.erase(col.begin() + static_cast<std::ptrdiff_t>(i));
  }
  m_image.erase(m_image.begin() + static_cast<std::ptrdiff_t>(i));
  m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(i));
  m_state.erase(m_state.begin() + static_cast<std::ptrdiff_t>(i));
}

void AfxListStore::Clear() {
  // The columns keep their room for the next fill (lists are refilled often).
  for (AfxTextColumn& col : m_text)
    col.clear();
  m_subImages.clear();
  m_image.clear();
  m_data.clear();
  m_state.clear();
}

namespace {
// Reorders one per-row vector, where order[i] names the old row for row i. An empty vector stays
// empty, so a sub-item column without images gets no storage; a short one is filled up with the
// given empty value.
template <class T>
void PermuteColumn(std::vector<T>& col, const std::vector<int>& order, const T& empty) {
  if (col.empty())
    return;
  std::vector<T> out(order.size(), empty);
  for (size_t i = 0; i < order.size(); ++i) {
    const size_t from = static_cast<size_t>(order[i]);
    if (from < col.size())
      out[i] = col[from];
  }
  col.swap(out);
}
}  // namespace

// order must hold every old row exactly once. It is applied to texts, images, data and states
// alike, which is what keeps a row together after a sort.
void AfxListStore::Permute(const std::vector<int>& order) {
  for (AfxTextColumn& col : m_text) {
    if (!col.empty())
      col.permute(order);
  }
  for (std::vector<int>& col : m_subImages)
    PermuteColumn(col, order, -1);
  PermuteColumn(m_image, order, -1);
  PermuteColumn(m_data, order, DWORD_PTR{0});
  PermuteColumn(m_state, order, 0u);
}

// ---- model ----

AfxListModel::AfxListModel(AfxListWidget* owner) : QAbstractTableModel(owner), m_owner(owner) {}

// The frame callback captures this and would otherwise run on a destroyed model. The queued call
// of ScheduleFlush() needs no such step, because Qt drops queued calls whose context object is
// gone.
AfxListModel::~AfxListModel() {
  AfxCancelFrameWork(this);
}

// Reports the published rows and not those in the store. Qt requires this number to change only
// between the begin and end calls, and appended rows wait outside it until PublishRows().
int AfxListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_published;
}

int AfxListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

// The model column is only a position in the header. The cell to read comes from that column's
// subItem, so a column at position 0 may well show sub-item 2.
QVariant AfxListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows.Count() || index.column() >= static_cast<int>(columns.size()))
    return QVariant();
  const int row = index.row();
  const int sub = columns[static_cast<size_t>(index.column())].subItem;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const std::string_view text = rows.Text(row, sub);
      if (text.empty())
        return QVariant();
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    // Column 0 shows its image whenever a small image list is set. Images of other sub-items are
    // stored regardless, but shown only with LVS_EX_SUBITEMIMAGES.
    case Qt::DecorationRole: {
      int image = -1;
      if (sub == 0)
        image = rows.Image(row, 0);
      else if ((m_owner->exStyle & LVS_EX_SUBITEMIMAGES) && sub > 0)
        image = rows.Image(row, sub);
      CImageList* images = m_owner->smallImages.Get();
      if (image < 0 || !images)
        return QVariant();
      return images->GetQIcon(image);
    }
    // The check state is the state image index in bits 12 to 15: 2 gives 0x2000 and is checked, 1
    // gives 0x1000 and is not. A row with index 0 also shows as unchecked.
    case Qt::CheckStateRole:
      if (sub == 0 && (m_owner->exStyle & LVS_EX_CHECKBOXES))
        return ((rows.State(row) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)) ? Qt::Checked : Qt::Unchecked;
      return QVariant();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignOf(columns[static_cast<size_t>(index.column())].fmt));
    default:
      return QVariant();
  }
}

// The view calls this when the user toggles a check box; other roles are refused. The old state is
// read before the change, as the notice carries both.
bool AfxListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= Count())
    return false;
  const int row = index.row();
  const UINT old = rows.State(row);
  const bool on = value.toInt() == Qt::Checked;
  rows.SetState(row, (old & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(on ? 2 : 1));
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  NMLISTVIEW nm{};
  nm.hdr.code = LVN_ITEMCHANGED;
  nm.iItem = index.row();
  nm.uChanged = LVIF_STATE;
  nm.uOldState = old & LVIS_STATEIMAGEMASK;
  nm.uNewState = rows.State(row) & LVIS_STATEIMAGEMASK;
  nm.lParam = static_cast<LPARAM>(rows.Data(row));
  // The notice goes last, when store and view already agree. The owner's handler may read or
  // change the list, so nothing after this call uses the row.
  if (m_owner->hwnd)
    AfxSendNotify(m_owner->hwnd, &nm.hdr);
  return true;
}

QVariant AfxListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
    return QVariant();
  const AfxListColumn& c = columns[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole)
    return QString::fromStdString(c.caption);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(AlignOf(c.fmt));
  return QVariant();
}

// The test for a check box is the same as in data(). Were the two to differ, a box could be drawn
// that takes no click.
Qt::ItemFlags AfxListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.isValid() && index.column() < static_cast<int>(columns.size()) &&
      columns[static_cast<size_t>(index.column())].subItem == 0 && (m_owner->exStyle & LVS_EX_CHECKBOXES))
    f |= Qt::ItemIsUserCheckable;
  return f;
}

// Gathers the rows appended in one go: 1000 inserts in a loop queue a single call, and the view
// hears once of rows 0 to 999. A Flush() in between clears the flag, and the queued call then
// finds nothing to do.
void AfxListModel::ScheduleFlush() {
  if (m_flushPending)
    return;
  m_flushPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (m_flushPending)
          PublishRows();
      },
      Qt::QueuedConnection);
}

// The rows are in the store already; this only moves the border up to which the view knows them.
// m_published must change between the begin and end calls, because rowCount() returns it.
void AfxListModel::PublishRows() {
  if (m_published < Count()) {
    beginInsertRows(QModelIndex(), m_published, Count() - 1);
    m_published = Count();
    endInsertRows();
    m_owner->SelectionChangedOutside();
  }
  m_flushPending = false;
}

// Needed before rows are inserted in the middle, removed or sorted, and before an index is handed
// to the view. Those steps rely on m_published being equal to Count() and on no marked row number
// being left to go stale.
void AfxListModel::Flush() {
  PublishRows();
  FlushChangedRows();
}

void AfxListModel::FlushChangedRows() {
  if (m_changedRows.empty())
    return;
  std::vector<int> changed;
  // The list is taken out and the marks are dropped before anything is emitted. A slot that runs
  // on dataChanged may change cells again, and those must start a new list instead of growing the
  // one being walked.
  changed.swap(m_changedRows);
  ForgetChangedRows();
  if (columns.empty())
    return;
  std::sort(changed.begin(), changed.end());
  const int lastColumn = static_cast<int>(columns.size()) - 1;
  // Neighbouring rows go out as one range: 2, 3, 4 and 9 become 2 to 4 and 9 to 9. The marks keep
  // rows from appearing twice, so a step of exactly 1 is enough to find a run. The end is cut to
  // the last published row.
  for (size_t i = 0; i < changed.size();) {
    size_t j = i;
    while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1)
      ++j;
    const int last = std::min(changed[j], m_published - 1);
    if (changed[i] <= last)
      Q_EMIT dataChanged(index(changed[i], 0), index(last, lastColumn));
    i = j + 1;
  }
}

// The marks are set to false without shrinking the vector, so the next changes need no new room.
// The waiting frame is cancelled, since it would find nothing to tell.
void AfxListModel::ForgetChangedRows() {
  m_changedRows.clear();
  m_rowMarked.assign(m_rowMarked.size(), false);
  AfxCancelFrameWork(this);
}

// Returns the row really used, which may differ from the wish: at 50 in a list of 3 rows appends
// and returns 3. Only appends are gathered; an insert in the middle is shown at once.
int AfxListModel::Insert(int at, const char* text, int image, DWORD_PTR data, UINT state) {
  if (at < 0)
    return -1;
  if (at >= Count()) {
    // Appended rows reach the view together at the next flush.
    rows.Insert(Count(), text, image, data, state);
    ScheduleFlush();
    return Count() - 1;
  }
  // Waiting rows must be published first. Otherwise the view would count fewer rows than the
  // store, and raising m_published by one would reveal the wrong row.
  Flush();
  beginInsertRows(QModelIndex(), at, at);
  rows.Insert(at, text, image, data, state);
  ++m_published;
  endInsertRows();
  m_owner->SelectionChangedOutside();
  return at;
}

bool AfxListModel::Remove(int at) {
  if (at < 0 || at >= Count())
    return false;
  // After this every row is published, so the row to go is one the view knows and m_published can
  // drop by one.
  Flush();
  beginRemoveRows(QModelIndex(), at, at);
  rows.Erase(at);
  --m_published;
  endRemoveRows();
  m_owner->SelectionChangedOutside();
  return true;
}

// One reset replaces a notice per row. The marked rows are forgotten because their numbers belong
// to the old content. A flush that is still queued does no harm: it publishes whatever was
// appended since.
void AfxListModel::Clear() {
  beginResetModel();
  rows.Clear();
  m_published = 0;
  ForgetChangedRows();
  endResetModel();
  m_owner->SelectionChangedOutside();
}

// Marks a row for repainting, once, however often its cells change before the next frame. A row
// that is filled and then updated many times costs the view one notice.
void AfxListModel::CellChanged(int row) {
  if (row < 0 || row >= m_published)
    return;  // the view learns of it with its row
  const size_t r = static_cast<size_t>(row);
  if (r >= m_rowMarked.size())
    m_rowMarked.resize(static_cast<size_t>(m_published), false);
  if (m_rowMarked[r])
    return;
  m_rowMarked[r] = true;
  // The first mark of a batch starts the clock that OnFrame() uses to limit the waiting. It is
  // tested before the push, while the list is still empty.
  if (m_changedRows.empty())
    m_firstMark = std::chrono::steady_clock::now();
  m_changedRows.push_back(row);
  ScheduleFrame();
}

// The work is registered under this, the key by which ForgetChangedRows() and the destructor
// cancel it.
void AfxListModel::ScheduleFrame() {
  // Pure drawing: it may run in the middle of a pumped wait.
  AfxRunAtNextFrame(
      this, [this] { OnFrame(); }, true);
}

// Holds repaints back while the list is costly to draw. After a paint the list rests for
// kPaintRest times the cost of that paint, so a slow list leaves time for other work. The rest is
// cut short when a flush is forced or when the oldest mark has waited kMaxRepaintDelayMs.
void AfxListModel::OnFrame() {
  const auto now = std::chrono::steady_clock::now();
  const bool resting = now < m_owner->lastPaintEnd + kPaintRest * m_owner->lastPaintCost;
  if (resting && !AfxFrameFlushForced() && now - m_firstMark < std::chrono::milliseconds(kMaxRepaintDelayMs)) {
    ScheduleFrame();
    return;
  }
  FlushChangedRows();
}

// A position past the end appends. The stored texts do not shift, because a column finds its cells
// by subItem and not by its place.
void AfxListModel::InsertColumn(int at, AfxListColumn col) {
  Flush();
  at = std::clamp(at, 0, static_cast<int>(columns.size()));
  beginInsertColumns(QModelIndex(), at, at);
  columns.insert(columns.begin() + at, std::move(col));
  endInsertColumns();
}

// Only the column's description goes. The texts of its sub-item stay in the store and show again
// if a column with the same subItem is added.
bool AfxListModel::RemoveColumn(int at) {
  if (at < 0 || at >= static_cast<int>(columns.size()))
    return false;
  Flush();
  beginRemoveColumns(QModelIndex(), at, at);
  columns.erase(columns.begin() + at);
  endRemoveColumns();
  return true;
}

// Caption, format or subItem may have changed, so the header section and the cells under it are
// both told. With no published row there is no valid index to send.
void AfxListModel::ColumnChanged(int at) {
  Q_EMIT headerDataChanged(Qt::Horizontal, at, at);
  if (m_published > 0)
    Q_EMIT dataChanged(index(0, at), index(m_published - 1, at));
}

// Sorts by the owner's compare function, which gets the item data of two rows, not their numbers.
// Equal rows keep their order, so sorting by one column and then by another keeps the first order
// within equal groups.
void AfxListModel::SortBy(PFNLVCOMPARE fn, LPARAM lParamSort) {
  Flush();
  const int n = Count();
  if (n < 2 || !fn)
    return;
  // Must come before the rows move: views use this signal to save what they hold as persistent
  // indexes.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The comparisons read a compact copy of the item data, not the rows.
  struct Key {
    LPARAM data;
    int row;
  };
  std::vector<Key> keys(static_cast<size_t>(n));
  const std::vector<DWORD_PTR>& data = rows.AllData();
  for (int i = 0; i < n; ++i)
    keys[static_cast<size_t>(i)] = Key{static_cast<LPARAM>(data[static_cast<size_t>(i)]), i};
  std::stable_sort(keys.begin(), keys.end(),
                   [&](const Key& a, const Key& b) { return fn(a.data, b.data, lParamSort) < 0; });
  // The two vectors are each other's inverse. Item data 30, 10, 20 sorted upwards gives order {1,
  // 2, 0}, the old row for each new place, and newRowOf {2, 0, 1}, the new place of each old row.
  // Permute() needs the first, the kept indexes the second.
  std::vector<int> order(static_cast<size_t>(n));
  std::vector<int> newRowOf(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    order[static_cast<size_t>(i)] = keys[static_cast<size_t>(i)].row;
    newRowOf[static_cast<size_t>(keys[static_cast<size_t>(i)].row)] = i;
  }
  rows.Permute(order);
  // The selection, the focus and every other kept index move with their rows.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& i : before)
    after.push_back(i.isValid() ? index(newRowOf[static_cast<size_t>(i.row())], i.column()) : QModelIndex());
  // Has to happen before layoutChanged, when the views read their kept indexes again. Without it
  // the selection would stay on the row numbers and so jump to other items.
  changePersistentIndexList(before, after);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  m_owner->SelectionChangedOutside();
}

// ---- header ----

AfxHeaderView::AfxHeaderView(AfxListWidget* list) : QHeaderView(Qt::Horizontal, list), m_list(list) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setStretchLastSection(false);
  // A column inserted without a width is closed to 0, which a larger minimum would not allow.
  setMinimumSectionSize(0);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setSectionResizeMode(QHeaderView::Interactive);
}

void AfxHeaderView::mousePressEvent(QMouseEvent* e) {
  // Stored before the base class handles the press, so that a repaint it causes already shows an
  // owner-drawn section as pressed. It is -1 when the mouse is not over a section.
  m_pressed = logicalIndexAt(e->position().toPoint());
  QHeaderView::mousePressEvent(e);
}

void AfxHeaderView::mouseReleaseEvent(QMouseEvent* e) {
  // Cleared before the base call, which may send the click and run the owner's code. The update
  // afterwards draws the section released again.
  m_pressed = -1;
  QHeaderView::mouseReleaseEvent(e);
  viewport()->update();
}

// A section is owner-drawn only if its column has HDF_OWNERDRAW and a CHeaderCtrl is attached to
// the header's handle. In other cases Qt draws it.
void AfxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const auto& cols = m_list->model()->columns;
  const bool ownerDraw = logicalIndex >= 0 && logicalIndex < static_cast<int>(cols.size()) &&
                         (cols[static_cast<size_t>(logicalIndex)].fmt & HDF_OWNERDRAW);
  auto* header = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandle(hwnd));
  if (!ownerDraw || !header) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  painter->save();
  CPainterDC dc(painter);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_HEADER;
  dis.CtlID = 0;
  dis.itemID = static_cast<UINT>(logicalIndex);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = m_pressed == logicalIndex ? ODS_SELECTED : 0;
  dis.hwndItem = hwnd;
  dis.hDC = dc.GetSafeHdc();
  // RECT ends one past the last pixel, while QRect::right() is the last pixel itself. Hence left
  // plus width, not right().
  dis.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  header->DrawItem(&dis);
  painter->restore();
}

// ---- delegate ----

AfxListDelegate::AfxListDelegate(AfxListWidget* list) : QStyledItemDelegate(list), m_list(list) {}

// Owner drawing is tried first and replaces the rest when it succeeds. Otherwise the custom draw
// answers are put in m_text, m_bk and m_unselect, and the base paint() picks them up through
// initStyleOption().
void AfxListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if ((m_list->style & LVS_OWNERDRAWFIXED) &&
      m_list->OwnerDrawCell(index, painter, option.rect, (option.state & QStyle::State_Selected) != 0))
    return;
  // Reset for each cell, as CustomDrawCell() leaves them untouched when the owner takes no part.
  // Colours of the cell before would otherwise carry over.
  m_text = m_bk = CLR_DEFAULT;
  m_unselect = false;
  m_list->CustomDrawCell(index, painter, option.rect, (option.state & QStyle::State_Selected) != 0,
                         (option.state & QStyle::State_HasFocus) != 0, &m_text, &m_bk, &m_unselect);
  QStyledItemDelegate::paint(painter, option, index);
}

QSize AfxListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (m_list->style & LVS_OWNERDRAWFIXED) {
    // A height of 0 means that nobody measured the row, and Qt's own height stays.
    if (const int h = m_list->OwnerRowHeight(); h > 0)
      size.setHeight(h);
  }
  return size;
}

void AfxListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The owner took the selected state away for drawing only. The row remains selected in the
  // selection model.
  if (m_unselect)
    option->state &= ~QStyle::State_Selected;
  if (m_text != CLR_DEFAULT && m_text != CLR_NONE) {
    option->palette.setColor(QPalette::Text, AfxColor(m_text));
    option->palette.setColor(QPalette::WindowText, AfxColor(m_text));
  }
  if (m_bk != CLR_DEFAULT && m_bk != CLR_NONE)
    option->backgroundBrush = QBrush(AfxColor(m_bk));
  // Keeps the style from drawing a focus frame round single cells. The custom draw handler has
  // been told about the focus by then.
  option->state &= ~QStyle::State_HasFocus;
}

// ---- widget ----

AfxListWidget::AfxListWidget(QWidget* parent, DWORD st) : QTreeView(parent) {
  // Model, header and delegate are children of the widget and go with it. The order counts:
  // setModel() creates the selection model connected to below, and ApplyStyle() needs the header.
  m_model = new AfxListModel(this);
  m_header = new AfxHeaderView(this);
  setHeader(m_header);
  setModel(m_model);
  setItemDelegate(new AfxListDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // The view measures one row and uses that height for all, which keeps long lists fast. Rows of
  // different heights are therefore not possible.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Qt must not sort by itself. A click on the header becomes LVN_COLUMNCLICK, and the owner
  // decides whether to call SortItems().
  setSortingEnabled(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideRight);
  ApplyStyle(st);
  // The filter sees a paint event before the cells are drawn, which is how CustomDrawCell() learns
  // that a new pass begins.
  viewport()->installEventFilter(this);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { m_selDirty = true; });
  connect(m_header, &QHeaderView::sectionClicked, this, [this](int section) {
    if (!hwnd)
      return;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iItem = -1;
    nm.iSubItem = section;
    AfxSendNotify(hwnd, &nm.hdr);
  });
}

AfxListWidget::~AfxListWidget() = default;

// Called once the widget has its window record. Until then hwnd is null and no notices are sent.
void AfxListWidget::SetHandle(HWND h) {
  hwnd = h;
  // The header is a window of its own, control id 0, so that a list class can
  // subclass it (CKelListCtrl does).
  auto* rec = new AfxWindow(m_header, AfxKind::Window, 0, h, WS_CHILD | WS_VISIBLE);
  auto* wrapper = new CHeaderCtrl;
  rec->defaultWnd = wrapper;
  rec->Attach(wrapper);
  m_header->hwnd = rec->hwnd;
  new AfxViewportInput(this, h, true);
}

// Making the header not clickable also silences LVN_COLUMNCLICK, because that notice hangs on the
// sectionClicked signal. The style is kept as well, since the delegate looks up LVS_OWNERDRAWFIXED
// in it.
void AfxListWidget::ApplyStyle(DWORD st) {
  style = st;
  setSelectionMode((st & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
  m_header->setVisible(!(st & LVS_NOCOLUMNHEADER));
  m_header->setSectionsClickable(!(st & LVS_NOSORTHEADER));
}

void AfxListWidget::ApplyExStyle(DWORD ex) {
  exStyle = ex;
  viewport()->update();
}

// Rebuilds the sorted row list only after a change; callers rely on the order for their binary
// searches. The reference is to the cache itself, so take a copy if the selection may change while
// it is in use.
const std::vector<int>& AfxListWidget::SelectedRows() const {
  if (m_selDirty) {
    // Comes before the dirty flag is cleared, because publishing rows reports a selection change
    // of its own.
    m_model->Flush();
    m_selected.clear();
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
      for (int row = r.top(); row <= r.bottom(); ++row)
        m_selected.push_back(row);
    }
    // Qt keeps the selection as ranges in no special order, and two ranges can cover the same row
    // in different columns. Ranges 5 to 6 and 2 to 3 end up as 2, 3, 5, 6.
    std::sort(m_selected.begin(), m_selected.end());
    m_selected.erase(std::unique(m_selected.begin(), m_selected.end()), m_selected.end());
    m_selDirty = false;
  }
  return m_selected;
}

bool AfxListWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::Paint)
    m_newPass = true;
  return QTreeView::eventFilter(watched, event);
}

// Plays the platform's custom draw dialogue in three stages: once per paint pass, once per row and
// once per cell. Each stage is reached only if the answer to the one before asked for it. If the
// pass is declined, the output values stay as the caller set them.
void AfxListWidget::CustomDrawCell(const QModelIndex& index, QPainter* painter, const QRect& rect, bool selected,
                                   bool focused, COLORREF* text, COLORREF* bk, bool* unselect) {
  if (!hwnd || !index.isValid())
    return;
  const int row = index.row();
  const int col = index.column();
  CPainterDC dc(painter);
  // m_lastRow goes back to -1 so that the first row of the pass is asked about again, even if it
  // was also the last one drawn before.
  if (m_newPass) {
    m_newPass = false;
    m_lastRow = -1;
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc.GetSafeHdc();
    const QRect v = viewport()->rect();
    cd.nmcd.rc = RECT{v.left(), v.top(), v.right() + 1, v.bottom() + 1};
    cd.clrText = textColor;
    cd.clrTextBk = textBkColor;
    m_passResult = AfxSendNotify(hwnd, &cd.nmcd.hdr);
  }
  if (!(m_passResult & CDRF_NOTIFYITEMDRAW))
    return;
  const LPARAM rowData = static_cast<LPARAM>(m_model->rows.Data(row));
  // Asked at the first cell of a row; the answer is kept for the cells that follow. This relies on
  // the view painting a row's cells one after another.
  if (row != m_lastRow) {
    m_lastRow = row;
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.hdc = dc.GetSafeHdc();
    cd.nmcd.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (focused ? CDIS_FOCUS : 0);
    cd.nmcd.lItemlParam = rowData;
    cd.clrText = textColor;
    cd.clrTextBk = textBkColor;
    m_rowResult = AfxSendNotify(hwnd, &cd.nmcd.hdr);
    // The handler answers by writing into the structure, so colours and state are read back after
    // the call. A CDIS_SELECTED bit that was sent but is missing now means the row is to look
    // unselected.
    m_rowText = cd.clrText;
    m_rowBk = cd.clrTextBk;
    m_rowState = cd.nmcd.uItemState;
  }
  *text = m_rowText;
  *bk = m_rowBk;
  *unselect = selected && !(m_rowState & CDIS_SELECTED);
  // The cell stage starts from the row's answer, so a handler that changes nothing here leaves the
  // row's colours in force. What it writes holds for this cell only.
  if (m_rowResult & CDRF_NOTIFYSUBITEMDRAW) {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    cd.nmcd.hdc = dc.GetSafeHdc();
    cd.nmcd.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    cd.nmcd.uItemState = m_rowState;
    cd.nmcd.lItemlParam = rowData;
    cd.clrText = m_rowText;
    cd.clrTextBk = m_rowBk;
    cd.iSubItem =
        col < static_cast<int>(m_model->columns.size()) ? m_model->columns[static_cast<size_t>(col)].subItem : col;
    AfxSendNotify(hwnd, &cd.nmcd.hdr);
    *text = cd.clrText;
    *bk = cd.clrTextBk;
    *unselect = selected && !(cd.nmcd.uItemState & CDIS_SELECTED);
  }
}

// DrawItem() draws a whole row, while the view asks cell by cell. Each call gets the full row
// rectangle but is clipped to one cell: with three visible columns the row is drawn three times,
// and a different part shows each time.
bool AfxListWidget::OwnerDrawCell(const QModelIndex& index, QPainter* painter, const QRect& rect, bool selected) const {
  auto* control = hwnd ? dynamic_cast<CListCtrl*>(CWnd::FromHandle(hwnd)) : nullptr;
  if (!control || !index.isValid())
    return false;
  const int row = index.row();
  // The row begins left of the viewport when the list is scrolled sideways, so that the owner's
  // drawing scrolls along.
  const int left = -horizontalOffset();
  painter->save();
  painter->setClipRect(rect);
  CPainterDC dc(painter);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTVIEW;
  dis.CtlID = 0;
  dis.itemID = static_cast<UINT>(row);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = selected ? ODS_SELECTED : 0;
  dis.hwndItem = hwnd;
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = RECT{left, rect.top(), left + m_header->length(), rect.top() + rect.height()};
  dis.itemData = static_cast<ULONG_PTR>(m_model->rows.Data(row));
  control->DrawItem(&dis);
  painter->restore();
  return true;
}

// Asks MeasureItem() with a height of 0. If the class does not override it, the 0 comes back and
// sizeHint() ignores it.
int AfxListWidget::OwnerRowHeight() const {
  auto* control = hwnd ? dynamic_cast<CListCtrl*>(CWnd::FromHandle(hwnd)) : nullptr;
  if (!control)
    return 0;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTVIEW;
  control->MeasureItem(&mis);
  return static_cast<int>(mis.itemHeight);
}

// A click below the last row is sent too, with iItem -1 and no item data. The position is given
// relative to the whole widget, header included, although the event came in viewport coordinates.
void AfxListWidget::SendItemActivate(UINT code, const QPoint& viewportPos) {
  if (!hwnd)
    return;
  const QModelIndex idx = indexAt(viewportPos);
  const QPoint client = viewport()->mapTo(this, viewportPos);
  NMITEMACTIVATE nm{};
  nm.hdr.code = code;
  nm.iItem = idx.isValid() ? idx.row() : -1;
  nm.iSubItem = idx.isValid() ? idx.column() : 0;
  nm.ptAction = POINT{client.x(), client.y()};
  if (idx.isValid())
    nm.lParam = static_cast<LPARAM>(m_model->rows.Data(idx.row()));
  AfxSendNotify(hwnd, &nm.hdr);
}

void AfxListWidget::paintEvent(QPaintEvent* e) {
  const auto start = std::chrono::steady_clock::now();
  // Drawn first, so that the rows lie on top, and moved by both scroll offsets, so that the
  // picture travels with them. The painter has its own block because it must be finished before
  // the base class opens another on the same viewport.
  if (!background.isNull()) {
    QPainter p(viewport());
    p.drawImage(-horizontalScrollBar()->value(), -verticalOffset(), background);
  }
  QTreeView::paintEvent(e);
  // OnFrame() uses the end and the cost of this paint to decide how long the next repaint has to
  // wait.
  lastPaintEnd = std::chrono::steady_clock::now();
  lastPaintCost = lastPaintEnd - start;
}

void AfxListWidget::mouseReleaseEvent(QMouseEvent* e) {
  // The base handler can run the owner's code, and that code may destroy this list. The handle is
  // copied so that the check afterwards does not touch a member of a dead object.
  const HWND self = hwnd;
  const QPoint p = e->position().toPoint();
  const bool left = e->button() == Qt::LeftButton;
  QTreeView::mouseReleaseEvent(e);
  if (left && AfxWindow::FromHandle(self)) {
    // The mark moves only onto a real row. A click on empty space keeps the old mark but is still
    // sent as NM_CLICK.
    if (const QModelIndex idx = indexAt(p); idx.isValid())
      selectionMark = idx.row();
    SendItemActivate(NM_CLICK, p);
  }
}

void AfxListWidget::keyPressEvent(QKeyEvent* e) {
  // A selection moved by key is told like one set by the program, so that
  // the owner's labels follow the row the next command acts on.
  const HWND self = hwnd;
  // Copied, because SelectedRows() returns the cache that the key is about to change.
  const std::vector<int> before = SelectedRows();
  const int focus = currentIndex().isValid() ? currentIndex().row() : -1;
  QTreeView::keyPressEvent(e);
  if (self && AfxWindow::FromHandle(self))
    SendStateChanges(before, focus);
}

// Compares selection and focus before and after, and sends one LVN_ITEMCHANGED per row that
// differs. Moving up from row 4 to row 3 finds rows 3 and 4, but row 4 is told first because it
// only loses state. An owner that shows details of the current row thus ends on the new one.
void AfxListWidget::SendStateChanges(const std::vector<int>& selectedBefore, int focusBefore) {
  const std::vector<int> after = SelectedRows();
  const int focusAfter = currentIndex().isValid() ? currentIndex().row() : -1;
  auto state = [](const std::vector<int>& selected, int focus, int row) {
    UINT s = std::binary_search(selected.begin(), selected.end(), row) ? LVIS_SELECTED : 0;
    return focus == row ? s | LVIS_FOCUSED : s;
  };
  std::vector<int> rows;
  // Rows in just one of the two lists are those whose selection changed. Both lists must be sorted
  // for this, as SelectedRows() guarantees.
  std::set_symmetric_difference(selectedBefore.begin(), selectedBefore.end(), after.begin(), after.end(),
                                std::back_inserter(rows));
  // Focus can move without any selection change, so both focus rows are added unless they are
  // there already. Each goes to its sorted place to keep the binary search right; one that kept
  // its focus is dropped further down.
  for (int f : {focusBefore, focusAfter})
    if (f >= 0 && !std::binary_search(rows.begin(), rows.end(), f))
      rows.insert(std::upper_bound(rows.begin(), rows.end(), f), f);
  std::vector<NMLISTVIEW> notices;
  for (int row : rows) {
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = row;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = state(selectedBefore, focusBefore, row);
    nm.uNewState = state(after, focusAfter, row);
    // The owner may have removed rows while the key was handled, so numbers past the end are
    // skipped before their data is read.
    if (nm.uOldState == nm.uNewState || row >= m_model->Count())
      continue;
    nm.lParam = static_cast<LPARAM>(m_model->rows.Data(row));
    notices.push_back(nm);
  }
  // Many rows at once (select all) are one notice for every item, as the
  // platform list tells it.
  constexpr std::size_t kManyRows = 64;
  // 64 notices still go out one by one, 65 are replaced by a single one with iItem -1. It carries
  // no old or new state, so the owner has to look at the list itself.
  if (notices.size() > kManyRows) {
    NMLISTVIEW all{};
    all.hdr.code = LVN_ITEMCHANGED;
    all.iItem = -1;
    all.uChanged = LVIF_STATE;
    notices.assign(1, all);
  }
  // The rows that lose their state are told first.
  std::stable_partition(notices.begin(), notices.end(),
                        [](const NMLISTVIEW& n) { return (n.uNewState & ~n.uOldState) == 0; });
  const HWND self = hwnd;
  // A handler may destroy the list in the middle of the loop. From here on only local copies are
  // used, and the handle is checked before each notice.
  for (NMLISTVIEW& nm : notices) {
    if (!AfxWindow::FromHandle(self))
      return;
    AfxSendNotify(self, &nm.hdr);
  }
}

void AfxListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const HWND self = hwnd;
  const QPoint p = e->position().toPoint();
  const bool left = e->button() == Qt::LeftButton;
  QTreeView::mouseDoubleClickEvent(e);
  if (left && AfxWindow::FromHandle(self))
    SendItemActivate(NM_DBLCLK, p);
}

// ---- CListCtrl ----

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

// Every method starts here, so the cast result is kept and repeated only when the handle changes.
// The result is null without a window or when the widget is of another class, and callers then
// return their neutral value.
AfxListWidget* CListCtrl::List() const {
  if (m_hWnd != m_lastHwnd || !m_hWnd) {
    m_lastHwnd = m_hWnd;
    m_lastList = m_hWnd ? dynamic_cast<AfxListWidget*>(GetWidget()) : nullptr;
  }
  return m_lastList;
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Refuses a second window on the same object, a parent without a widget, and calls from outside
  // the GUI thread, where Qt widgets must not be made.
  if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget() || !AfxIsGuiThread())
    return FALSE;
  auto* w = new AfxListWidget(pParentWnd->GetWidget(), dwStyle);
  AttachNewWidget(w, static_cast<int>(AfxKind::Window), static_cast<int>(nID), pParentWnd, dwStyle);
  // Must follow AttachNewWidget(), which gives the handle that the header and the notices are tied
  // to.
  w->SetHandle(GetSafeHwnd());
  w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  w->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

// Swaps a dialog's placeholder for a real list with the same control id. If the list is already
// there the call returns FALSE and changes nothing, so a repeated call does not stack lists.
BOOL CListCtrl::CreateInPlace(CWnd* pDialog, int nID, DWORD dwStyle) {
  CWnd* placeholder = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
  QWidget* old = placeholder ? placeholder->GetWidget() : nullptr;
  if (!old || !old->parentWidget() || dynamic_cast<AfxListWidget*>(old))
    return FALSE;
  QWidget* parent = old->parentWidget();
  auto* w = new AfxListWidget(parent, dwStyle);
  // Each side takes the larger value: a placeholder minimum of 0 by 100 becomes 80 by 100.
  w->setMinimumSize(old->minimumSize().expandedTo(QSize(80, 60)));
  auto* rec = new AfxWindow(w, AfxKind::Window, nID, pDialog->GetSafeHwnd(), dwStyle | WS_CHILD | WS_VISIBLE);
  auto* wrapper = new CListCtrl;
  rec->defaultWnd = wrapper;
  rec->Attach(wrapper);
  w->SetHandle(rec->hwnd);
  if (QLayout* layout = parent->layout()) {
    // replaceWidget() hands back the layout item of the old widget, and the caller has to delete
    // it. That does not delete the widget, which goes below.
    if (QLayoutItem* item = layout->replaceWidget(old, w, Qt::FindChildrenRecursively))
      delete item;
  } else {
    w->setGeometry(old->geometry());
  }
  // isHidden() tells what was asked for, while isVisible() would be false for each child of a
  // dialog that is not shown yet. The placeholder is destroyed only after this last look at it.
  w->setVisible(!old->isHidden());
  placeholder->DestroyWindow();
  return TRUE;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  AfxListWidget* l = List();
  if (!l || !pColumn || nCol < 0)
    return -1;
  AfxListColumn c;
  if (pColumn->mask & LVCF_TEXT)
    c.caption = pColumn->pszText ? pColumn->pszText : "";
  if (pColumn->mask & LVCF_FMT)
    c.fmt = pColumn->fmt;
  // Without LVCF_SUBITEM the requested number is taken, not the place the column really gets.
  // Asking for column 7 in a list of two puts it at 2, and it shows sub-item 7.
  c.subItem = (pColumn->mask & LVCF_SUBITEM) ? pColumn->iSubItem : nCol;
  if (pColumn->mask & LVCF_IMAGE)
    c.image = pColumn->iImage;
  // The same limit as in the model, worked out here too because the width must be set on the real
  // position.
  const int at = std::min(nCol, static_cast<int>(l->model()->columns.size()));
  l->model()->InsertColumn(at, c);
  // Without a width the column starts closed, as the control makes it.
  const int width = (pColumn->mask & LVCF_WIDTH) ? pColumn->cx : 0;
  l->headerView()->resizeSection(at, std::max(0, width));
  return at;
}

// A width or sub-item of -1 means not given. The mask bit then stays off and the structure version
// picks its default.
int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = const_cast<char*>(lpszColumnHeading);
  c.fmt = nFormat;
  if (nWidth != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = nWidth;
  }
  if (nSubItem != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &c);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  AfxListWidget* l = List();
  return l && l->model()->RemoveColumn(nCol) ? TRUE : FALSE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  AfxListWidget* l = List();
  if (!l || !pColumn || nCol < 0 || nCol >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  const AfxListColumn& c = l->model()->columns[static_cast<size_t>(nCol)];
  if (pColumn->mask & LVCF_TEXT)
    CopyText(c.caption, pColumn->pszText, pColumn->cchTextMax);
  // The owner draw bit is kept back from the caller. SetColumn() in turn preserves it, so reading
  // a format and writing it back does not switch owner drawing off.
  if (pColumn->mask & LVCF_FMT)
    pColumn->fmt = c.fmt & ~HDF_OWNERDRAW & 0xFFFF;
  if (pColumn->mask & LVCF_WIDTH)
    pColumn->cx = l->headerView()->sectionSize(nCol);
  if (pColumn->mask & LVCF_SUBITEM)
    pColumn->iSubItem = c.subItem;
  if (pColumn->mask & LVCF_IMAGE)
    pColumn->iImage = c.image;
  // The place on screen, which differs from nCol once header sections have been moved.
  if (pColumn->mask & LVCF_ORDER)
    pColumn->iOrder = l->headerView()->visualIndex(nCol);
  return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
  AfxListWidget* l = List();
  if (!l || !pColumn || nCol < 0 || nCol >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  AfxListColumn& c = l->model()->columns[static_cast<size_t>(nCol)];
  if (pColumn->mask & LVCF_TEXT)
    c.caption = pColumn->pszText ? pColumn->pszText : "";
  if (pColumn->mask & LVCF_FMT)
    c.fmt = (c.fmt & HDF_OWNERDRAW) | (pColumn->fmt & ~HDF_OWNERDRAW);
  if (pColumn->mask & LVCF_SUBITEM)
    c.subItem = pColumn->iSubItem;
  if (pColumn->mask & LVCF_IMAGE)
    c.image = pColumn->iImage;
  if (pColumn->mask & LVCF_WIDTH)
    l->headerView()->resizeSection(nCol, std::max(0, pColumn->cx));
  l->model()->ColumnChanged(nCol);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  AfxListWidget* l = List();
  if (!l || nCol < 0 || nCol >= static_cast<int>(l->model()->columns.size()))
    return 0;
  return l->headerView()->sectionSize(nCol);
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  AfxListWidget* l = List();
  if (!l || nCol < 0 || nCol >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  l->headerView()->resizeSection(nCol, std::max(0, cx));
  return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  AfxListWidget* l = List();
  return l ? dynamic_cast<CHeaderCtrl*>(CWnd::FromHandle(l->headerView()->hwnd)) : nullptr;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem) {
  LVITEM it{};
  it.mask = LVIF_TEXT;
  it.iItem = nItem;
  it.pszText = const_cast<char*>(lpszItem);
  return InsertItem(&it);
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage) {
  LVITEM it{};
  it.mask = LVIF_TEXT | LVIF_IMAGE;
  it.iItem = nItem;
  it.pszText = const_cast<char*>(lpszItem);
  it.iImage = nImage;
  return InsertItem(&it);
}

// Makes whole rows only, so a sub-item other than 0 is refused; SetItem() fills the others. Fields
// without their mask bit get defaults: empty text, no image, data 0.
int CListCtrl::InsertItem(const LVITEM* pItem) {
  AfxListWidget* l = List();
  if (!l || !pItem || pItem->iItem < 0 || pItem->iSubItem != 0)
    return -1;
  const char* text = (pItem->mask & LVIF_TEXT) && pItem->pszText ? pItem->pszText : "";
  const int image = (pItem->mask & LVIF_IMAGE) ? pItem->iImage : -1;
  const DWORD_PTR data = (pItem->mask & LVIF_PARAM) ? static_cast<DWORD_PTR>(pItem->lParam) : 0;
  // With check boxes a row starts at state image 1, unchecked. The caller's state overrides just
  // the bits named in its mask: state 0x2000 with mask 0xF000 makes a row that is checked from the
  // start.
  UINT state = (l->exStyle & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(1) : 0;
  if (pItem->mask & LVIF_STATE)
    state =
        (state & ~(pItem->stateMask & LVIS_STATEIMAGEMASK)) | (pItem->state & pItem->stateMask & LVIS_STATEIMAGEMASK);
  const int at = l->model()->Insert(pItem->iItem, text, image, data, state);
  // Selection and focus are not kept in the store, so they are set through the selection model
  // once the row exists. That publishes the row at once, and rows inserted this way are not
  // gathered into a batch.
  if (at >= 0 && (pItem->mask & LVIF_STATE) && (pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
    SetItemState(at, pItem->state, pItem->stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  AfxListWidget* l = List();
  return l && l->model()->Remove(nItem) ? TRUE : FALSE;
}

BOOL CListCtrl::DeleteAllItems() {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  l->model()->Clear();
  l->selectionMark = -1;
  return TRUE;
}

// Counts the rows in the store, including those the view has not been told of, so an appended row
// counts at once.
int CListCtrl::GetItemCount() const {
  AfxListWidget* l = List();
  return l ? l->model()->Count() : 0;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText) {
  return SetItemText(nItem, nSubItem, lpszText ? std::string_view(lpszText) : std::string_view());
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, std::string_view text) {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count() || nSubItem < 0)
    return FALSE;
  // The same text again changes nothing on screen.
  if (l->model()->rows.Text(nItem, nSubItem) == text)
    return TRUE;
  // The store changes now and later reads see the new text. The repaint follows with the next
  // frame, through the mark set by CellChanged().
  l->model()->rows.SetText(nItem, nSubItem, text);
  l->model()->CellChanged(nItem);
  return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count() || nSubItem < 0)
    return std::string();
  return std::string(l->model()->rows.Text(nItem, nSubItem));
}

// Returns the number of bytes written without the closing zero, after any cut: "abcdef" with nLen
// 4 returns 3.
int CListCtrl::GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const {
  const std::string s = GetItemText(nItem, nSubItem);
  CopyText(s, lpszText, nLen);
  return lpszText && nLen > 0 ? static_cast<int>(std::strlen(lpszText)) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* pItem) {
  AfxListWidget* l = List();
  if (!l || !pItem || pItem->iItem < 0 || pItem->iItem >= l->model()->Count() || pItem->iSubItem < 0)
    return FALSE;
  AfxListStore& rows = l->model()->rows;
  const int row = pItem->iItem;
  const int sub = pItem->iSubItem;
  if (pItem->mask & LVIF_TEXT)
    rows.SetText(row, sub, pItem->pszText ? std::string_view(pItem->pszText) : std::string_view());
  if (pItem->mask & LVIF_IMAGE)
    rows.SetImage(row, sub, pItem->iImage);
  // Item data and state belong to the row, not to a cell, so they are taken only with sub-item 0.
  if (sub == 0 && (pItem->mask & LVIF_PARAM))
    rows.SetData(row, static_cast<DWORD_PTR>(pItem->lParam));
  l->model()->CellChanged(pItem->iItem);
  if (sub == 0 && (pItem->mask & LVIF_STATE))
    SetItemState(pItem->iItem, pItem->state, pItem->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, const char* lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEM it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.iSubItem = nSubItem;
  it.pszText = const_cast<char*>(lpszItem);
  it.iImage = nImage;
  it.state = nState;
  it.stateMask = nStateMask;
  it.lParam = lParam;
  return SetItem(&it);
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
  AfxListWidget* l = List();
  if (!l || !pItem || pItem->iItem < 0 || pItem->iItem >= l->model()->Count() || pItem->iSubItem < 0)
    return FALSE;
  const AfxListStore& rows = l->model()->rows;
  const int row = pItem->iItem;
  const int sub = pItem->iSubItem;
  if (pItem->mask & LVIF_TEXT)
    CopyText(std::string(rows.Text(row, sub)), pItem->pszText, pItem->cchTextMax);
  if (pItem->mask & LVIF_IMAGE)
    pItem->iImage = rows.Image(row, sub);
  // The data is the row's and is returned for whatever sub-item was asked. The state below comes
  // from GetItemState(), which adds selection and focus to the stored bits.
  if (pItem->mask & LVIF_PARAM)
    pItem->lParam = static_cast<LPARAM>(rows.Data(row));
  if (pItem->mask & LVIF_STATE)
    pItem->state = GetItemState(pItem->iItem, pItem->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count())
    return FALSE;
  l->model()->rows.SetData(nItem, dwData);
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count())
    return 0;
  return l->model()->rows.Data(nItem);
}

// Row -1 means every row. Check bits are written to the store, while selected and focused go to
// the selection model. Bits outside nMask keep their value.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  AfxListWidget* l = List();
  if (!l || nItem < -1 || nItem >= l->model()->Count())
    return FALSE;
  AfxListModel* m = l->model();
  // The selection model can hold only rows that the view knows, so freshly appended ones are
  // published first.
  m->Flush();
  const int first = nItem < 0 ? 0 : nItem;
  const int last = nItem < 0 ? m->Count() - 1 : nItem;
  // Happens for row -1 in an empty list, where the range is 0 to -1. Having nothing to change
  // counts as success.
  if (last < first)
    return TRUE;
  if (nMask & LVIS_STATEIMAGEMASK) {
    for (int i = first; i <= last; ++i)
      m->rows.SetState(i, (m->rows.State(i) & ~(nMask & LVIS_STATEIMAGEMASK)) | (nState & nMask & LVIS_STATEIMAGEMASK));
    Q_EMIT m->dataChanged(m->index(first, 0), m->index(last, 0), {Qt::CheckStateRole});
  }
  QItemSelectionModel* sel = l->selectionModel();
  if (nMask & LVIS_SELECTED) {
    const QItemSelection range(m->index(first, 0), m->index(last, std::max(0, m->columnCount() - 1)));
    sel->select(range, ((nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
    l->SelectionChangedOutside();
    // Later calls to GetSelectionMark() see this row. For a whole-list selection it is the last
    // one.
    if (nState & LVIS_SELECTED)
      l->selectionMark = last;
  }
  if (nMask & LVIS_FOCUSED) {
    // One row can have the focus, so for row -1 it goes to the last. NoUpdate moves it without
    // touching the selection. Taking the focus away has an effect only if the focused row lies in
    // the range.
    if (nState & LVIS_FOCUSED)
      sel->setCurrentIndex(m->index(last, 0), QItemSelectionModel::NoUpdate);
    else if (sel->currentIndex().isValid() && sel->currentIndex().row() >= first && sel->currentIndex().row() <= last)
      sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count())
    return 0;
  UINT s = l->model()->rows.State(nItem) & LVIS_STATEIMAGEMASK;
  if (nMask & LVIS_SELECTED) {
    // The list is sorted, which allows the binary search. Asking for selection also brings the
    // cache up to date, so it is done only when the mask wants it.
    const std::vector<int>& sel = l->SelectedRows();
    if (std::binary_search(sel.begin(), sel.end(), nItem))
      s |= LVIS_SELECTED;
  }
  if ((nMask & LVIS_FOCUSED) && l->selectionModel()->currentIndex().row() == nItem &&
      l->selectionModel()->currentIndex().isValid())
    s |= LVIS_FOCUSED;
  return s & nMask;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const {
  // Checked is state image 2: 0x2000 >> 12 is 2, less 1 is 1. Unchecked gives 0, and a row without
  // a state image wraps to a huge unsigned number, so both return FALSE.
  return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1 ? TRUE : FALSE;
}

UINT CListCtrl::GetSelectedCount() const {
  AfxListWidget* l = List();
  return l ? static_cast<UINT>(l->SelectedRows().size()) : 0;
}

// A position is the row number plus 1, because row 0 would otherwise look like null, the sign for
// the end. It owns no memory and needs no release.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}

// Returns the row in pos and moves pos to the next selected row below it. Since it searches by
// number, the loop goes on properly even if the current row is deselected meanwhile.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const int next = GetNextItem(item, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
  return item;
}

// Looks strictly after nItem, so -1 starts at the top. With rows 2, 5 and 9 selected, 5 leads to 9
// and 9 to -1. If both flags are given the row must be selected and focused; with neither it is
// simply the next row.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  AfxListWidget* l = List();
  if (!l)
    return -1;
  const int count = l->model()->Count();
  if (nFlags & LVNI_SELECTED) {
    const std::vector<int>& sel = l->SelectedRows();
    auto it = std::upper_bound(sel.begin(), sel.end(), nItem);
    for (; it != sel.end(); ++it) {
      if (!(nFlags & LVNI_FOCUSED) || l->selectionModel()->currentIndex().row() == *it)
        return *it;
    }
    return -1;
  }
  if (nFlags & LVNI_FOCUSED) {
    const QModelIndex cur = l->selectionModel()->currentIndex();
    return cur.isValid() && cur.row() > nItem ? cur.row() : -1;
  }
  return nItem + 1 < count ? nItem + 1 : -1;
}

int CListCtrl::GetSelectionMark() const {
  AfxListWidget* l = List();
  return l ? l->selectionMark : -1;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  AfxListWidget* l = List();
  if (!l || nItem < 0 || nItem >= l->model()->Count())
    return FALSE;
  l->model()->Flush();
  const QModelIndex idx = l->IndexOf(nItem);
  // With partial sight allowed, a row of which any part shows stays where it is and the list does
  // not scroll.
  if (bPartialOK && l->viewport()->rect().intersects(l->visualRect(idx)))
    return TRUE;
  l->scrollTo(idx, QAbstractItemView::EnsureVisible);
  return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  const int r = HitTest(&info);
  if (pFlags)
    *pFlags = info.flags;
  return r;
}

int CListCtrl::HitTest(LVHITTESTINFO* pInfo) const {
  AfxListWidget* l = List();
  if (!pInfo)
    return -1;
  // The results are set before any early return, so the caller finds a clear miss in the structure
  // and never old values.
  pInfo->flags = LVHT_NOWHERE;
  pInfo->iItem = -1;
  pInfo->iSubItem = 0;
  if (!l)
    return -1;
  l->model()->Flush();
  // The point comes relative to the whole widget, header included. If the viewport starts at y 24,
  // a point at y 30 is 6 pixels into the rows, while one at y 10 lies on the header and hits
  // nothing.
  const QPoint vp = QPoint(pInfo->pt.x, pInfo->pt.y) - l->viewport()->pos();
  if (!l->viewport()->rect().contains(vp))
    return -1;
  const QModelIndex idx = l->indexAt(vp);
  if (!idx.isValid())
    return -1;
  pInfo->iItem = idx.row();
  pInfo->iSubItem = idx.column();
  pInfo->flags = LVHT_ONITEMLABEL;
  return idx.row();
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const {
  return HitTest(pInfo);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  AfxListWidget* l = List();
  if (!l || !lpRect || nItem < 0 || nItem >= l->model()->Count())
    return FALSE;
  l->model()->Flush();
  QRect r = l->visualRect(l->IndexOf(nItem, 0));
  if (!r.isValid())
    return FALSE;
  // The bounds cover all columns, so the rectangle of column 0 is widened to the header's full
  // length and begins at minus the scroll offset. Other codes get the cell of column 0 alone.
  if (nCode == static_cast<UINT>(LVIR_BOUNDS) || nCode == static_cast<UINT>(LVIR_SELECTBOUNDS)) {
    const int total = l->headerView()->length();
    r = QRect(-l->horizontalScrollBar()->value(), r.top(), total, r.height());
  }
  // From viewport to widget coordinates, the reverse of the step in HitTest(), so that a point in
  // this rectangle leads back to the same row.
  r.translate(l->viewport()->pos());
  *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int, CRect& ref) const {
  AfxListWidget* l = List();
  if (!l || iItem < 0 || iItem >= l->model()->Count() || iSubItem < 0 ||
      iSubItem >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  l->model()->Flush();
  QRect r = l->visualRect(l->IndexOf(iItem, iSubItem));
  r.translate(l->viewport()->pos());
  ref = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  AfxListWidget* l = List();
  if (!l)
    return 0;
  l->model()->Flush();
  // The row under a point just inside the top left corner is the first one in sight. An empty list
  // gives no index and so 0.
  const QModelIndex idx = l->indexAt(QPoint(1, 1));
  return idx.isValid() ? idx.row() : 0;
}

int CListCtrl::GetCountPerPage() const {
  AfxListWidget* l = List();
  if (!l)
    return 0;
  // An empty list has no row to measure, so the height is estimated from the font. A viewport of
  // 310 with rows of 20 gives 15, as the half row does not count, and the result never drops below
  // 1, however small the list.
  const int h = l->sizeHintForRow(0) > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height() + 4;
  return std::max(1, l->viewport()->height() / h);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  AfxListWidget* l = List();
  if (!l)
    return nullptr;
  AfxImageRef* ref = nullptr;
  switch (nImageListType) {
    case LVSIL_SMALL:
      ref = &l->smallImages;
      // Only the small images are drawn by this view, so only they set the icon size. A null list
      // is accepted and takes the images away.
      if (pImageList && pImageList->IsCreated())
        l->setIconSize(QSize(pImageList->GetIconSize().cx, pImageList->GetIconSize().cy));
      break;
    case LVSIL_NORMAL:
      ref = &l->normalImages;
      break;
    case LVSIL_STATE:
      ref = &l->stateImages;
      break;
    default:
      return nullptr;
  }
  // Read before Set() overwrites it, since the caller gets the former list back.
  CImageList* old = ref->Get();
  ref->Set(pImageList);
  l->viewport()->update();
  return old;
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
  AfxListWidget* l = List();
  if (!l)
    return nullptr;
  switch (nImageList) {
    case LVSIL_SMALL:
      return l->smallImages.Get();
    case LVSIL_NORMAL:
      return l->normalImages.Get();
    case LVSIL_STATE:
      return l->stateImages.Get();
    default:
      return nullptr;
  }
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  AfxListWidget* l = List();
  if (!l)
    return 0;
  const DWORD old = l->exStyle;
  // Rows made before the check boxes came get an unchecked box, as the control gives them.
  if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
    AfxListStore& rows = l->model()->rows;
    // Only rows without a state image are touched. Checks made earlier survive when the boxes are
    // switched off and on again.
    for (int i = 0; i < rows.Count(); ++i) {
      if (!(rows.State(i) & LVIS_STATEIMAGEMASK))
        rows.SetState(i, rows.State(i) | INDEXTOSTATEIMAGEMASK(1));
    }
  }
  l->ApplyExStyle(dwNewStyle);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
  AfxListWidget* l = List();
  return l ? l->exStyle : 0;
}

BOOL CListCtrl::SetBkImage(LVBKIMAGE* plvbkImage) {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  // A call without a picture source removes the background and counts as success.
  if (!plvbkImage || !(plvbkImage->ulFlags & LVBKIF_SOURCE_URL) || !plvbkImage->pszImage) {
    l->background = QImage();
    l->viewport()->update();
    return TRUE;
  }
  std::string url = plvbkImage->pszImage;
  // The prefix is 7 characters long; what remains is passed to QImage as a file path.
  if (url.rfind("file://", 0) == 0)
    url.erase(0, 7);
  QImage picture(QString::fromStdString(url));
  // A picture that cannot be read leaves the present background in place.
  if (picture.isNull())
    return FALSE;
  l->background = picture;
  l->viewport()->update();
  return TRUE;
}

BOOL CListCtrl::SetTextColor(COLORREF cr) {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  // CustomDrawCell() hands this colour to the owner as the starting value for the pass and for
  // each row.
  l->textColor = cr;
  l->viewport()->update();
  return TRUE;
}

COLORREF CListCtrl::GetTextColor() const {
  AfxListWidget* l = List();
  return l ? l->textColor : CLR_DEFAULT;
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr) {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  l->textBkColor = cr;
  l->viewport()->update();
  return TRUE;
}

COLORREF CListCtrl::GetTextBkColor() const {
  AfxListWidget* l = List();
  return l ? l->textBkColor : CLR_DEFAULT;
}

BOOL CListCtrl::SetBkColor(COLORREF cr) {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  QPalette p = l->palette();
  // These two values name no colour, so the palette keeps the base colour it has.
  if (cr != CLR_NONE && cr != CLR_DEFAULT)
    p.setColor(QPalette::Base, AfxColor(cr));
  l->setPalette(p);
  return TRUE;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Meant to be overridden by owner-drawn lists. Left empty, the height stays 0 and OwnerRowHeight()
// passes that on as not measured.
void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CListCtrl::RemeasureItems() {
  if (AfxListWidget* l = List()) {
    // The new layout asks sizeHint() again, which reaches MeasureItem(). A repaint alone would
    // keep the old row height.
    l->doItemsLayout();
    l->viewport()->update();
  }
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
  AfxListWidget* l = List();
  if (!l)
    return FALSE;
  // Cell changes still waiting for a frame are told now. The whole viewport is then repainted,
  // whichever rows were named.
  l->model()->Flush();
  l->viewport()->update();
  (void)nFirst;
  (void)nLast;
  return TRUE;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  AfxListWidget* l = List();
  if (!l || !pfnCompare)
    return FALSE;
  l->model()->SortBy(pfnCompare, static_cast<LPARAM>(dwData));
  return TRUE;
}

// ---- CListView ----

CListView::CListView() = default;

// m_list shares the view's handle without being its main object, so the link must be cut before
// the member is destroyed.
CListView::~CListView() {
  AfxDetachAlias(&m_list);
}

BOOL CListView::PreCreateWindow(CREATESTRUCT&) {
  return TRUE;
}

// A derived view may change the style in PreCreateWindow(), so it is read only afterwards. If that
// call declines, no widget is made.
QWidget* CListView::CreateViewWidget(QWidget* parent) {
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | LVS_REPORT);
  if (!PreCreateWindow(cs))
    return nullptr;
  return new AfxListWidget(parent, static_cast<DWORD>(cs.style));
}

// The handle exists only from here on, so the widget made in CreateViewWidget() gets it now.
// m_list is then tied to the same handle, and its methods reach the view's own list.
int CListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  if (auto* l = dynamic_cast<AfxListWidget*>(GetWidget()))
    l->SetHandle(GetSafeHwnd());
  AfxAttachAlias(&m_list, GetSafeHwnd());
  return 0;
}
