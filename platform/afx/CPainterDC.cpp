#include "platform/afx/CPainterDC.h"

#include "platform/afx/AfxQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

CPainterDC::CPainterDC(QPainter* painter) {
  m_painter = painter;
}

CPainterDC::~CPainterDC() {
  while (m_painter && m_saved > 0) {
    m_painter->restore();
    --m_saved;
  }
  m_painter = nullptr;
}

CSize CPainterDC::GetTextExtent(const std::string& text) const {
  if (!m_painter)
    return CSize(0, 0);
  QFontMetrics fm(m_painter->font());
  return CSize(fm.horizontalAdvance(AfxQ(text)), fm.height());
}

int CPainterDC::SaveDC() {
  if (!m_painter)
    return 0;
  m_painter->save();
  return ++m_saved;
}

BOOL CPainterDC::RestoreDC(int nSavedDC) {
  if (!m_painter || m_saved == 0)
    return FALSE;
  const int target = nSavedDC < 0 ? m_saved + nSavedDC : nSavedDC - 1;
  if (target < 0 || target >= m_saved)
    return FALSE;
  while (m_saved > target) {
    m_painter->restore();
    --m_saved;
  }
  return TRUE;
}

int CPainterDC::IntersectClipRect(LPCRECT lpRect) {
  if (!m_painter || !lpRect)
    return 0;
  m_painter->setClipRect(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top),
                         Qt::IntersectClip);
  return 2;  // SIMPLEREGION
}

COLORREF GetSysColor(int nIndex) {
  const QPalette p = QApplication::palette();
  switch (nIndex) {
    case COLOR_WINDOW:
      return AfxColorRef(p.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
      return AfxColorRef(p.color(QPalette::Text));
    case COLOR_HIGHLIGHT:
      return AfxColorRef(p.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
      return AfxColorRef(p.color(QPalette::HighlightedText));
    case COLOR_BTNFACE:
      return AfxColorRef(p.color(QPalette::Button));
    case COLOR_BTNSHADOW:
      return AfxColorRef(p.color(QPalette::Dark));
    case COLOR_GRAYTEXT:
      return AfxColorRef(p.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
      return AfxColorRef(p.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT:
      return AfxColorRef(p.color(QPalette::Light));
    default:
      return RGB(0, 0, 0);
  }
}
