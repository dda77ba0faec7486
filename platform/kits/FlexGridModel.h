#pragma once
// The state of a FlexGrid-like grid without any widget: the text matrix, the
// fixed header row, column widths (twips) and alignments, and the current cell
// with the selection's end row (Row, Col, RowSel) as the mouse sets them. A
// press selects its cell; a press with Shift, or a drag, moves only RowSel; the
// release of a press on a non-fixed cell is the grid's Click. CFlexGrid shows
// one over a Qt item view.

#include <functional>
#include <string>
#include <vector>

class CFlexGridModel {
 public:
  enum Align { AlignLeft = 1, AlignCenter = 4, AlignRight = 7 };

  void SetRows(int rows);
  void SetCols(int cols);
  int GetRows() const { return m_rows; }
  int GetCols() const { return m_cols; }
  int GetFixedRows() const { return 1; }

  // TextMatrix(row, col); outside the grid the text is "" and a set does nothing.
  std::string GetTextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  void SetColWidth(int col, int twips);
  int GetColWidth(int col) const;
  void SetColAlignment(int col, Align align);
  Align GetColAlignment(int col) const;
  // A number kept per row (the class or room id shown in it).
  void SetRowData(int row, int data);
  int GetRowData(int row) const;

  int GetRow() const { return m_row; }
  int GetCol() const { return m_col; }
  int GetRowSel() const { return m_rowSel; }

  // The mouse: press on a cell (shift: extend the selection), drag over a row,
  // release. Presses on the header row or outside the grid are ignored.
  void MouseDown(int row, int col, bool shift = false);
  void MouseMove(int row);
  void MouseUp();
  // The grid's Click, after the release of a press.
  std::function<void()> onClick;
  // Told after any cell text changed (the view repaints it).
  std::function<void(int row, int col)> onCellChanged;
  std::function<void()> onReset;

 private:
  std::size_t At(int row, int col) const;
  int m_rows = 0;
  int m_cols = 0;
  std::vector<std::string> m_cells;
  std::vector<int> m_widths;
  std::vector<Align> m_aligns;
  std::vector<int> m_rowData;
  int m_row = 1;
  int m_col = 0;
  int m_rowSel = 1;
  bool m_pressed = false;
};

// Twips to pixels at 96 dots per inch (1440 twips an inch).
int TwipsToPixels(int twips);
