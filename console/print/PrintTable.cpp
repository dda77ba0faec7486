/*
 * Computes where a table's header, rules and cells go and has the page draw them. Draw first
 * settles the column count and widths in the definition itself, then draws header, box and rules.
 * The cell methods compute their rectangles from those same stored values, so print cells after
 * Draw.
 */
#include "console/print/PrintTable.h"

#include "console/print/Page.h"

#include <algorithm>

PRINTTABLEDEF::PRINTTABLEDEF() = default;
PRINTTABLEDEF::~PRINTTABLEDEF() = default;

CPrintTable::CPrintTable(PRINTTABLEDEF* def, CPage* page) : m_def(def), m_page(page) {}

// One and a half font heights, truncated. Size 10 gives 15 thousandths in map mode 8, and 62
// pixels in map mode 1 at 300 per inch (62.5 cut).
int CPrintTable::GetRowHeight() const {
  if (m_page->MapMode() == kMapAnisotropic)
    return static_cast<int>(m_def->fontSize * 1.5);
  return static_cast<int>(m_def->fontSize / 72.0 * m_page->LogPixelsY() * 1.5);
}

int CPrintTable::FirstDataRow() const {
  const int top = static_cast<int>(m_def->top);
  return m_def->noHeader ? top : top + m_def->headerRows * GetRowHeight();
}

// Adds the widths as doubles and truncates once, so fractions do not pile up: from left 0, three
// widths of 33.4 put column 3 at 100, not 99.
int CPrintTable::ColumnX(int column) const {
  double x = m_def->left;
  for (int c = 0; c < column; ++c)
    x += m_def->column[c].width;
  return static_cast<int>(x);
}

void CPrintTable::Draw() {
  m_page->SaveState();
  // Keeps the division below off zero and the loops inside the column array. The clamped count is
  // written back because the later steps and the cell checks read it.
  const int n = std::min(std::max(m_def->columns, 1), kPrintTableMaxColumns);
  m_def->columns = n;
  if (m_def->equalWidths) {
    // Whole units only: a width of 100 over 3 columns gives 33 each, and DrawHeader then widens
    // the last one to 34.
    const int w = (static_cast<int>(m_def->right) - static_cast<int>(m_def->left)) / n;
    for (int c = 0; c < n; ++c)
      m_def->column[c].width = w;
  }
  DrawHeader();
  DrawBox();
  DrawRowRules();
  DrawColumnRules();
  m_page->RestoreState();
}

void CPrintTable::DrawHeader() {
  if (m_def->noHeader)
    return;
  const int n = m_def->columns;
  const int top = static_cast<int>(m_def->top);
  const int left = static_cast<int>(m_def->left);
  const int right = static_cast<int>(m_def->right);
  const int bottom = top + m_def->headerRows * GetRowHeight();
  m_page->SetFontSize(m_def->fontSize);
  m_page->DrawBox(top, left, bottom, right, m_def->penWidth, 0, 0);
  double sum = 0;
  for (int c = 0; c < n - 1; ++c)
    sum += m_def->column[c].width;
  // The last column takes whatever the others leave, so the header ends at the right edge. This
  // has to happen before column rules and cells read the widths.
  m_def->column[n - 1].width = (right - left) - sum;
  // PrintInBox has no fill argument, so the titles' fill goes through the state; the RestoreState
  // in Draw undoes it.
  m_page->State().fillFlags = static_cast<UINT>(m_def->headerFill);
  const bool white = m_def->headerFill > 1;
  const PrintColour old = white ? m_page->SetTextColor(0xFFFFFF) : 0;
  for (int c = 0; c < n; ++c) {
    const int x = ColumnX(c);
    const std::string& t = m_def->column[c].title;
    const std::string title = t.empty() ? "Col " + std::to_string(c + 1) : t;
    m_page->PrintInBox(top, x, bottom, x + static_cast<int>(m_def->column[c].width),
                       kTextBold | kTextBoxed | kTextCenter | kTextVCenter, m_def->fontSize, title);
  }
  if (white)
    m_page->SetTextColor(old);
}

void CPrintTable::DrawBox() {
  if (!m_def->drawBox || m_def->noRules == 1)
    return;
  const int top = static_cast<int>(m_def->top);
  const int rows = m_def->noHeader ? m_def->rows : m_def->headerRows + m_def->rows;
  const int bottom = top + GetRowHeight() * rows;
  // Hands the table's end back to the caller: top 100, one header row and two rows of 15 give 145.
  m_def->bottom = bottom;
  m_page->DrawBox(top, static_cast<int>(m_def->left), bottom, static_cast<int>(m_def->right), m_def->penWidth, 0, 0);
}

void CPrintTable::DrawRowRules() {
  if (!m_def->rowRules || m_def->noRules == 1)
    return;
  const int h = GetRowHeight();
  for (int r = 0; r < m_def->rows; ++r) {
    const int y = FirstDataRow() + r * h;
    m_page->DrawLine(y, static_cast<int>(m_def->left), y, static_cast<int>(m_def->right), m_def->penWidth, 0);
  }
}

void CPrintTable::DrawColumnRules() {
  if (!m_def->columnRules || m_def->noRules == 1)
    return;
  const int y0 = FirstDataRow();
  const int y1 = y0 + m_def->rows * GetRowHeight();
  // Starts at 1 because the outer edges belong to the box; only boundaries between columns are
  // drawn here.
  for (int c = 1; c < m_def->columns; ++c) {
    const int x = ColumnX(c);
    m_page->DrawLine(y0, x, y1, x, m_def->penWidth, 0);
  }
}

void CPrintTable::PrintCell(const std::string& text, int row, int column, int size, UINT flags) {
  if (row < 0 || row >= m_def->rows || column < 0 || column >= m_def->columns)
    return;
  if (size < 1)
    size = m_def->fontSize;
  // Ruled rows have a height fixed by the table's font size, so a larger text would run over the
  // rules; smaller sizes pass.
  if (m_def->rowRules && !m_def->noRules && size > m_def->fontSize)
    size = m_def->fontSize;
  const int h = GetRowHeight();
  const int x = ColumnX(column);
  const int w = static_cast<int>(m_def->column[column].width);
  const int y = FirstDataRow() + row * h;
  // Inset by one unit on each side to keep the text off the rules.
  m_page->PrintInBox(y + 1, x + 1, y + h - 1, x + w - 1, flags | kTextSingleLine | kTextVCenter, size, text);
}

// Works only for a definition with noRules set. Unlike PrintCell it passes the flags on unchanged,
// so a text can wrap unless the caller asks for a single line.
void CPrintTable::PrintUnruledCell(const std::string& text, int line, int column, int size, UINT flags) {
  if (!m_def->noRules || column < 0 || column >= m_def->columns)
    return;
  if (size < 1)
    size = m_def->fontSize;
  const int h = GetRowHeight();
  const int x = ColumnX(column);
  const int w = static_cast<int>(m_def->column[column].width);
  const int y = static_cast<int>(m_def->top) + m_def->headerRows * h + line * h;
  m_page->PrintInBox(y + 1, x + 1, y + h - 1, x + w - 1, flags, size, text);
}
