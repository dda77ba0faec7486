/*
 * Holds the grid's texts and selection and reports changes through callbacks. Sizing comes first,
 * since SetRows and SetCols wipe texts, row data and selection.
 */
#include "platform/kits/FlexGridModel.h"

void CFlexGridModel::SetRows(int rows) {
  m_rows = rows < 1 ? 1 : rows;
  m_cells.assign(static_cast<std::size_t>(m_rows * m_cols), std::string());
  m_rowData.assign(static_cast<std::size_t>(m_rows), 0);
  // Selection starts on the first row below the header, or on row 0 if there is only the header.
  m_row = m_rowSel = m_rows > 1 ? 1 : 0;
  m_col = 0;
  m_pressed = false;
  if (onReset)
    onReset();
}

void CFlexGridModel::SetCols(int cols) {
  m_cols = cols < 1 ? 1 : cols;
  m_widths.assign(static_cast<std::size_t>(m_cols), 960);
  m_aligns.assign(static_cast<std::size_t>(m_cols), AlignLeft);
  // Reallocates the cells for the new column count and fires onReset.
  SetRows(m_rows);
}

std::size_t CFlexGridModel::At(int row, int col) const {
  // Cells lie row by row: with 4 columns, row 2, column 3 is index 11.
  return static_cast<std::size_t>(row * m_cols + col);
}

std::string CFlexGridModel::GetTextMatrix(int row, int col) const {
  if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
    return std::string();
  return m_cells[At(row, col)];
}

void CFlexGridModel::SetTextMatrix(int row, int col, const std::string& text) {
  if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
    return;
  // Unchanged text causes no callback.
  if (m_cells[At(row, col)] == text)
    return;
  m_cells[At(row, col)] = text;
  if (onCellChanged)
    onCellChanged(row, col);
}

void CFlexGridModel::SetColWidth(int col, int twips) {
  if (col >= 0 && col < m_cols)
    m_widths[static_cast<std::size_t>(col)] = twips;
}

int CFlexGridModel::GetColWidth(int col) const {
  return col >= 0 && col < m_cols ? m_widths[static_cast<std::size_t>(col)] : 0;
}

void CFlexGridModel::SetColAlignment(int col, Align align) {
  if (col >= 0 && col < m_cols)
    m_aligns[static_cast<std::size_t>(col)] = align;
}

CFlexGridModel::Align CFlexGridModel::GetColAlignment(int col) const {
  return col >= 0 && col < m_cols ? m_aligns[static_cast<std::size_t>(col)] : AlignLeft;
}

void CFlexGridModel::SetRowData(int row, int data) {
  if (row >= 0 && row < m_rows)
    m_rowData[static_cast<std::size_t>(row)] = data;
}

int CFlexGridModel::GetRowData(int row) const {
  return row >= 0 && row < m_rows ? m_rowData[static_cast<std::size_t>(row)] : 0;
}

void CFlexGridModel::MouseDown(int row, int col, bool shift) {
  if (row < GetFixedRows() || row >= m_rows || col < 0 || col >= m_cols)
    return;
  if (shift) {
    // The anchor stays: a press on row 5, then Shift on row 2, gives Row 5 and RowSel 2.
    m_rowSel = row;
  } else {
    m_row = m_rowSel = row;
    m_col = col;
  }
  m_pressed = true;
}

void CFlexGridModel::MouseMove(int row) {
  if (m_pressed && row >= GetFixedRows() && row < m_rows)
    m_rowSel = row;
}

void CFlexGridModel::MouseUp() {
  if (!m_pressed)
    return;
  // Cleared before onClick, so the handler finds the press finished.
  m_pressed = false;
  if (onClick)
    onClick();
}

int TwipsToPixels(int twips) {
  // Multiplying first keeps precision; the division drops the fraction, so 100 twips give 6
  // pixels.
  return twips * 96 / 1440;
}
