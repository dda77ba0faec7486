/*
 * Records a print job as lists of operations instead of drawing it, so the pages can be inspected
 * afterwards. StartDoc must succeed before StartPage opens a page; the drawing calls then append
 * to that page through Current(), and text operations take along the font and colour selected at
 * that moment. EndPage, EndDoc and AbortDoc close the page, and the destructor can hand the pages
 * on.
 */
#include "console/print/RecordingPrintDevice.h"

#include <algorithm>
#include <utility>

std::vector<std::string> CRecordingPrintDevice::Page::Texts() const {
  std::vector<std::string> out;
  for (const Op& op : ops)
    if (op.kind == Op::Text)
      out.push_back(op.text);
  return out;
}

// Compares the whole text and returns the first hit. The pointer leads into ops, so it goes stale
// once another operation is added to the page.
const CRecordingPrintDevice::Op* CRecordingPrintDevice::Page::FindText(const std::string& text) const {
  for (const Op& op : ops)
    if (op.kind == Op::Text && op.text == text)
      return &op;
  return nullptr;
}

CRecordingPrintDevice::CRecordingPrintDevice(int pageWidth, int pageHeight, int dpi)
    : m_width(pageWidth), m_height(pageHeight), m_dpi(dpi) {}

CRecordingPrintDevice::~CRecordingPrintDevice() {
  // The copy is made whether the job ended, failed or was aborted; the vector pointed to must
  // outlive the device.
  if (keepPagesIn)
    *keepPagesIn = pages;
}

BOOL CRecordingPrintDevice::StartDoc(const std::string& name) {
  if (failStartDoc)
    return FALSE;
  docName = name;
  started = true;
  return TRUE;
}

BOOL CRecordingPrintDevice::StartPage() {
  // failStartPage counts from 1, and 0 turns it off. With 2 the first page starts; then one page
  // is stored, 1 + 1 == 2, and the next start fails.
  if (!started || (failStartPage && static_cast<int>(pages.size()) + 1 == failStartPage))
    return FALSE;
  pages.emplace_back();
  m_inPage = true;
  return TRUE;
}

BOOL CRecordingPrintDevice::EndPage() {
  m_inPage = false;
  return TRUE;
}

BOOL CRecordingPrintDevice::EndDoc() {
  m_inPage = false;
  if (failEndDoc)
    return FALSE;
  ended = true;
  return TRUE;
}

void CRecordingPrintDevice::AbortDoc() {
  m_inPage = false;
  aborted = true;
}

PrintTextMetrics CRecordingPrintDevice::GetTextMetrics() {
  return {m_font.heightPx, m_font.heightPx, m_font.heightPx / 2};
}

PrintColour CRecordingPrintDevice::SetTextColor(PrintColour colour) {
  // After the swap the parameter holds the former colour, which the caller can use to restore it.
  std::swap(colour, m_colour);
  return colour;
}

int CRecordingPrintDevice::TextWidth(const std::string& text) const {
  int w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // In UTF-8 a lead byte (11xxxxxx) counts for its whole character and continuation bytes add
    // nothing. At height 20, "A存" is 10 + 20 = 30 wide.
    if (c < 0x80)
      w += m_font.heightPx / 2;
    else if ((c & 0xC0) == 0xC0)
      w += m_font.heightPx;
  }
  return w;
}

int CRecordingPrintDevice::DrawText(const std::string& text, PrintRect* rc, UINT format) {
  const int width = TextWidth(text);
  int lines = 1;
  // The line count comes from the total width, not from word positions: a text 250 wide in a
  // rectangle of 100 gives (250 + 99) / 100 = 3 lines.
  if (!(format & kPrintSingleLine) && (format & kPrintWordBreak) && rc->Width() > 0 && width > rc->Width())
    lines = (width + rc->Width() - 1) / rc->Width();
  const int height = lines * m_font.heightPx;
  // Measuring changes only the rectangle and records nothing; wrapped text keeps the given width.
  if (format & kPrintCalcRect) {
    rc->right = rc->left + (lines > 1 ? rc->Width() : width);
    rc->bottom = rc->top + height;
    return height;
  }
  Op op;
  op.kind = Op::Text;
  op.text = text;
  op.rect = *rc;
  op.format = format;
  op.font = m_font;
  op.colour = m_colour;
  Current()->ops.push_back(op);
  return height;
}

namespace {

PrintRect Bounds(const PrintPoint* points, int count) {
  // Needs at least one point, which the count checks in Polyline and Polygon ensure.
  PrintRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

}  // namespace

void CRecordingPrintDevice::Polyline(const PrintPoint* points, int count, int penWidth, PrintPen pen) {
  if (count < 2)
    return;
  Op op;
  op.kind = Op::Line;
  op.rect = Bounds(points, count);
  op.pen = pen;
  op.penWidth = penWidth;
  Current()->ops.push_back(op);
}

void CRecordingPrintDevice::Polygon(const PrintPoint* points, int count, int penWidth, PrintPen pen, PrintBrush brush) {
  if (count < 3)
    return;
  Op op;
  op.kind = Op::Polygon;
  op.rect = Bounds(points, count);
  op.pen = pen;
  op.brush = brush;
  op.penWidth = penWidth;
  Current()->ops.push_back(op);
}

void CRecordingPrintDevice::StretchImage(const PrintRect& dest, const PrintImage& image) {
  Op op;
  op.kind = Op::Image;
  op.rect = dest;
  op.image = image;
  Current()->ops.push_back(std::move(op));
}

CRecordingPrintDevice::Page* CRecordingPrintDevice::Current() {
  // Drawing outside a page is kept apart, so a test sees it is not on any page.
  return m_inPage && !pages.empty() ? &pages.back() : &m_outside;
}
