#pragma once
// CPrinter: the drawing primitives under the page. Every printed text goes
// through PrintTextBox; lines and boxes through DrawLine and DrawBox. The
// state's rectangle is in the page's logical units; the page converts.

#include "console/print/PrintState.h"

class CPage;

class CPrinter {
 public:
  explicit CPrinter(CPage* page) : m_page(page) {}
  virtual ~CPrinter() = default;

  // Measures the state's text in its rectangle and stores the rectangle it
  // occupies as the last text; draws nothing.
  virtual int MeasureText(PRINTSTATE* state, double spacing);
  // Draws the state's text; an empty text draws nothing and returns twice the
  // font size, otherwise the font size x spacing.
  virtual int PrintTextBox(PRINTSTATE* state, double spacing);
  virtual void DrawLine(PRINTSTATE* state, int penWidth);
  virtual void DrawBox(PRINTSTATE* state, int penWidth);

 private:
  PrintFont FontOf(const PRINTSTATE& state) const;
  static UINT FormatOf(UINT textFlags);
  void StoreLast(PRINTSTATE* state, const PrintRect& deviceRect);
  CPage* m_page;
};
