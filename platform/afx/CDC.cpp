/*
 * Draws by translating GDI-style calls into operations on the QPainter in m_painter. The selected
 * pen and brush, the colours, the background mode and the current position are plain members, read
 * when a drawing call runs rather than pushed into the painter when they are set. CPaintDC
 * supplies the painter for its own lifetime. Without one the drawing calls do nothing, and those
 * with a result return 0 or FALSE, while the setters still record their state.
 */
#include "platform/afx/CDC.h"

#include "platform/afx/AfxQt.h"
#include "platform/afx/CWnd.h"

#include <QPainter>
#include <QWidget>

namespace {
// RECT's right and bottom are exclusive, so the plain differences are the width and height: left
// 10 and right 30 give a width of 20.
QRect QtRect(LPCRECT r) {
  return QRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
}
}  // namespace

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF color) {
  if (m_painter && lpRect)
    m_painter->fillRect(QtRect(lpRect), AfxColor(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

int CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (!m_painter || !lpRect || !pBrush || !pBrush->IsValid())
    return 0;
  m_painter->fillRect(QtRect(lpRect), AfxColor(pBrush->GetColor()));
  return 1;
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
  if (!m_painter || !lpRect)
    return FALSE;
  // The fill covers the whole rectangle before the outline is drawn over its edge; without a valid
  // brush the interior is left as the painter's own brush has it.
  QRect r = QtRect(lpRect);
  if (m_pBrush && m_pBrush->IsValid())
    m_painter->fillRect(r, AfxColor(m_pBrush->GetColor()));
  m_painter->setPen(m_pPen && m_pPen->m_bValid ? QPen(AfxColor(m_pPen->m_color), m_pPen->m_width) : QPen(Qt::black));
  // With a one-pixel pen, drawRect covers one pixel more than the given width and height. For
  // 0,0,10,10 the size shrinks to 9 by 9, so the outline lands on pixels 0 to 9 and stays inside
  // the rectangle.
  m_painter->drawRect(r.adjusted(0, 0, -1, -1));
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pos;
  m_pos = CPoint(x, y);
  return old;
}

BOOL CDC::LineTo(int x, int y) {
  if (!m_painter)
    return FALSE;
  QPen pen = m_pPen && m_pPen->m_bValid ? QPen(AfxColor(m_pPen->m_color), m_pPen->m_width) : QPen(Qt::black);
  if (m_pPen && m_pPen->m_style == PS_DASH)
    pen.setStyle(Qt::DashLine);
  else if (m_pPen && m_pPen->m_style == PS_DOT)
    pen.setStyle(Qt::DotLine);
  m_painter->setPen(pen);
  m_painter->drawLine(m_pos.x, m_pos.y, x, y);
  // The end point becomes the next start, so successive LineTo calls draw a connected path.
  m_pos = CPoint(x, y);
  return TRUE;
}

// Only the pointer is kept: the pen must outlive its selection. Callers keep the returned pen to
// select it again afterwards; null brings back the default black pen.
CPen* CDC::SelectObject(CPen* pPen) {
  CPen* old = m_pPen;
  m_pPen = pPen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  CBrush* old = m_pBrush;
  m_pBrush = pBrush;
  return old;
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  // The frame is drawn one pixel smaller each way, so a side under 2 would leave it no width or
  // height.
  if (!m_painter || !lpRect || lpRect->right - lpRect->left < 2 || lpRect->bottom - lpRect->top < 2)
    return;
  // Save and restore keep the dotted pen and the empty brush from leaking into later drawing on
  // the same painter.
  m_painter->save();
  QPen pen(AfxColor(m_textColor));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(1);
  m_painter->setPen(pen);
  m_painter->setBrush(Qt::NoBrush);
  m_painter->drawRect(
      QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left - 1, lpRect->bottom - lpRect->top - 1));
  m_painter->restore();
}

COLORREF CDC::SetTextColor(COLORREF color) {
  COLORREF old = m_textColor;
  m_textColor = color;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  COLORREF old = m_bkColor;
  m_bkColor = color;
  return old;
}

int CDC::SetBkMode(int mode) {
  int old = m_bkMode;
  m_bkMode = mode;
  return old;
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
  if (!m_painter)
    return FALSE;
  QString t = AfxQ(text);
  QFontMetrics fm(m_painter->font());
  // The text's own measured cell serves as both the opaque background and the drawing area.
  QRect r(x, y, fm.horizontalAdvance(t), fm.height());
  if (m_bkMode == OPAQUE)
    m_painter->fillRect(r, AfxColor(m_bkColor));
  m_painter->setPen(AfxColor(m_textColor));
  m_painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, t);
  return TRUE;
}

int CDC::DrawText(const std::string& text, LPRECT lpRect, UINT nFormat) {
  if (!m_painter || !lpRect)
    return 0;
  int flags = 0;
  // When flags are combined, centring wins over right or bottom alignment; with none set, the text
  // goes to the top left.
  flags |= (nFormat & DT_CENTER) ? Qt::AlignHCenter : (nFormat & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (nFormat & DT_VCENTER) ? Qt::AlignVCenter : (nFormat & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  if (nFormat & DT_WORDBREAK)
    flags |= Qt::TextWordWrap;
  if (!(nFormat & DT_NOPREFIX))
    flags |= Qt::TextShowMnemonic;
  QRect r = QtRect(lpRect);
  QString t = AfxQ(text);
  // Shortening comes before drawing and measures with the painter's current font, so the height
  // returned below is that of the shortened text.
  if (nFormat & DT_END_ELLIPSIS)
    t = QFontMetrics(m_painter->font()).elidedText(t, Qt::ElideRight, r.width());
  if (m_bkMode == OPAQUE)
    m_painter->fillRect(r, AfxColor(m_bkColor));
  m_painter->setPen(AfxColor(m_textColor));
  QRect used;
  m_painter->drawText(r, flags, t, &used);
  return used.height();
}

int CDC::GetDeviceCaps(int nIndex) const {
  QPaintDevice* dev = m_painter ? m_painter->device() : nullptr;
  switch (nIndex) {
    case BITSPIXEL:
      // At least 24 is reported, so a 16-bit device answers 24 and a 32-bit one 32.
      return dev ? std::max(dev->depth(), 24) : 32;
    case PLANES:
      return 1;
    case RASTERCAPS:
      return 0;  // true colour: no palette
    case LOGPIXELSX:
      return dev ? dev->logicalDpiX() : 96;
    case LOGPIXELSY:
      return dev ? dev->logicalDpiY() : 96;
    case HORZRES:
      return dev ? dev->width() : 0;
    case VERTRES:
      return dev ? dev->height() : 0;
    default:
      return 0;
  }
}

CPaintDC::CPaintDC(CWnd* pWnd) {
  QWidget* w = pWnd ? pWnd->GetWidget() : nullptr;
  if (!w)
    return;
  m_painter = new QPainter;
  // When painting can't start, m_painter goes back to null, the state the drawing methods and the
  // destructor test for.
  if (!m_painter->begin(w)) {
    delete m_painter;
    m_painter = nullptr;
    return;
  }
  m_painter->setFont(w->font());
}

CPaintDC::~CPaintDC() {
  // The painter is freed here because CDC's destructor leaves m_painter alone.
  if (m_painter) {
    m_painter->end();
    delete m_painter;
  }
}
