/*
 * Turns a PRINTSTATE into device calls. The page converts the logical rectangle to pixels, the
 * flag helpers choose font, layout, pen and brush, and the device draws. For texts the measured
 * extent is converted back to logical units and stored in the state, where the page finds the end
 * of the last text.
 */
#include "console/print/Printer.h"

#include "console/print/Page.h"

// With several bits set the first match wins: 9 (grey and black) gives Grey. No matching bit
// leaves the shape unfilled.
PrintBrush BrushOfFill(UINT fill) {
  if (fill & kFillGrey)
    return PrintBrush::Grey;
  if (fill & kFillLightGrey)
    return PrintBrush::LightGrey;
  if (fill & kFillDarkGrey)
    return PrintBrush::DarkGrey;
  if (fill & kFillBlack)
    return PrintBrush::Black;
  return PrintBrush::Hollow;
}

// Dash wins over dot. Boxes know only these two patterns; the dash-dot flags give them a solid
// border.
PrintPen PenOfLine(UINT line, bool forBox) {
  if (line & kLineDash)
    return PrintPen::Dash;
  if (line & kLineDot)
    return PrintPen::Dot;
  if (!forBox && (line & kLineDashDot))
    return PrintPen::DashDot;
  if (!forBox && (line & kLineDashDotDot))
    return PrintPen::DashDotDot;
  return PrintPen::Solid;
}

PrintFont CPrinter::FontOf(const PRINTSTATE& s) const {
  PrintFont f;
  f.face = s.fontFace;
  // Points to pixels, rounded to nearest by adding half of 72: size 10 at 300 per inch is 41.67
  // and becomes 42. The wide type keeps the product from overflowing.
  f.heightPx = static_cast<int>((static_cast<long long>(s.fontSize) * m_page->LogPixelsY() + 36) / 72);
  f.bold = s.textFlags & kTextBold;
  f.italic = s.textFlags & kTextItalic;
  f.underline = s.textFlags & kTextUnderline;
  f.strikeOut = s.textFlags & kTextStrikeOut;
  return f;
}

// Centre wins over right, and a text not marked single line wraps. The no-prefix bit is always set
// so that an ampersand prints as itself.
UINT CPrinter::FormatOf(UINT flags) {
  UINT f = kPrintNoPrefix;
  if (flags & kTextCenter)
    f |= kPrintCenter;
  else if (flags & kTextRight)
    f |= kPrintRight;
  if (flags & kTextVCenter)
    f |= kPrintVCenter;
  if (flags & kTextExpandTabs)
    f |= kPrintExpandTabs;
  if (flags & kTextNoClip)
    f |= kPrintNoClip;
  f |= (flags & kTextSingleLine) ? kPrintSingleLine : kPrintWordBreak;
  return f;
}

void CPrinter::StoreLast(PRINTSTATE* s, const PrintRect& deviceRect) {
  const PrintRect r = m_page->DeviceToLogical(deviceRect);
  s->lastRect = r;
  s->lastHeight = r.bottom - r.top;
  s->lastRight = r.right;
}

int CPrinter::MeasureText(PRINTSTATE* s, double spacing) {
  // Returns before StoreLast, so an empty text leaves the previous last rectangle in place.
  if (s->text.empty() || !s->device)
    return 2 * s->fontSize;
  PrintRect rc = m_page->LogicalToDevice({s->left, s->top, s->right, s->bottom});
  s->device->SelectFont(FontOf(*s));
  s->device->DrawText(s->text, &rc, FormatOf(s->textFlags) | kPrintCalcRect);
  StoreLast(s, rc);
  return static_cast<int>(s->fontSize * spacing);
}

int CPrinter::PrintTextBox(PRINTSTATE* s, double spacing) {
  if (s->text.empty() || !s->device)
    return 2 * s->fontSize;
  CPrintDevice* dev = s->device;
  PrintRect rc = m_page->LogicalToDevice({s->left, s->top, s->right, s->bottom});
  dev->SelectFont(FontOf(*s));
  const UINT format = FormatOf(s->textFlags);
  // Right and bottom both 0 mean that no box was given: the rectangle collapses to its corner and
  // grows to the text's size, which also becomes the border of a boxed text.
  if (s->right == 0 && s->bottom == 0) {
    rc.right = rc.left;
    rc.bottom = rc.top;
    dev->DrawText(s->text, &rc, format | kPrintCalcRect);
  }
  const PrintRect start = rc;
  const bool boxed = s->textFlags & kTextBoxed;
  // The box goes first, since its fill would otherwise cover the text.
  if (boxed) {
    const PrintPoint pts[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    dev->Polygon(pts, 4, 1, PrintPen::Solid, BrushOfFill(s->fillFlags));
  }
  // Only the two darkest fills switch to white text; the device's own colour is put back right
  // after drawing.
  const bool white = boxed && (s->fillFlags & (kFillDarkGrey | kFillBlack));
  const PrintColour old = white ? dev->SetTextColor(0xFFFFFF) : 0;
  PrintRect draw = rc;
  dev->DrawText(s->text, &draw, format);
  if (white)
    dev->SetTextColor(old);
  // Measures from the untouched rectangle, so what is stored is the extent of the text and not of
  // the box around it.
  PrintRect measured = start;
  dev->DrawText(s->text, &measured, format | kPrintCalcRect);
  // The metrics of the font the text was printed in, not of the device's own.
  if (s->metrics)
    *s->metrics = dev->GetTextMetrics();
  StoreLast(s, measured);
  return static_cast<int>(s->fontSize * spacing);
}

void CPrinter::DrawLine(PRINTSTATE* s, int penWidth) {
  if (!s->device)
    return;
  const PrintRect r = m_page->LogicalToDevice({s->left, s->top, s->right, s->bottom});
  const PrintPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
  s->device->Polyline(pts, 2, penWidth, PenOfLine(s->lineFlags, false));
}

void CPrinter::DrawBox(PRINTSTATE* s, int penWidth) {
  if (!s->device)
    return;
  const PrintRect r = m_page->LogicalToDevice({s->left, s->top, s->right, s->bottom});
  const PrintPoint pts[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  s->device->Polygon(pts, 4, penWidth, PenOfLine(s->lineFlags, true), BrushOfFill(s->fillFlags));
}
