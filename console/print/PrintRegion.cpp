/*
 * Fixes a rectangle on a page and prints its title and frame through that page; until Create has
 * succeeded there is no page and both drawing methods do nothing.
 */
#include "console/print/PrintRegion.h"

#include "console/print/Page.h"

#include <algorithm>

BOOL CPrintRegion::Create(CPage* page, int top, int left, int right, int bottom) {
  if (!page || top < 0 || left < 0 || right > page->State().pageWidth || bottom > page->State().pageHeight)
    return FALSE;
  m_page = page;
  m_top = top;
  m_left = left;
  // The limits are copied now, so changing the page's limits later does not resize the region.
  m_bottom = std::min(bottom, page->State().bottom);
  m_right = std::min(right, page->State().right);
  m_firstRow = top + 1;
  m_firstColumn = left + 1;
  return TRUE;
}

void CPrintRegion::PrintTitle(const std::string& text, int size, UINT flags, UINT fillFlags) {
  if (!m_page)
    return;
  // Two lines of size/72 inch: size 12 gives 24/72, a third of an inch.
  const int lineBottom = m_top + m_page->ToDevice(2.0 * size / 72.0, kAxisVertical);
  m_page->SaveState();
  if (fillFlags != kKeepFlags)
    m_page->State().fillFlags = fillFlags;
  m_page->PrintInBox(m_top, m_left, lineBottom, m_right, flags, size, text);
  // A boxed title ends where its text does; a plain one takes two lines.
  const UINT used = flags == kKeepFlags ? m_page->State().textFlags : flags;
  const int bottom = (used & kTextBoxed) && !text.empty() ? m_page->LastDrawnRect().bottom : lineBottom;
  m_page->RestoreState();
  m_firstRow = bottom + 1;
}

void CPrintRegion::DrawFrame() {
  if (m_page)
    m_page->DrawBox(m_top, m_left, m_bottom, m_right, 1, 0, kKeepFlags);
}
