#include "console/framework/HeaderCtrlEx.h"

#include "platform/afx/CPainterDC.h"

HeaderArrow HeaderArrowLines(int r, int b, int w, BOOL ascending) {
  HeaderArrow a{};
  if (ascending) {
    a.highlight[0] = POINT{r - 4 * w, 2 * w - 1};
    a.highlight[1] = POINT{r - 3 * w, b - 2 * w};
    a.highlight[2] = POINT{r - 5 * w - 2, b - 2 * w};
    a.highlightCount = 3;
    a.shadow[0] = POINT{r - 5 * w - 1, b - 2 * w - 1};
    a.shadow[1] = POINT{r - 4 * w, 2 * w - 2};
    a.shadowCount = 2;
  } else {
    a.highlight[0] = POINT{r - 3 * w, 2 * w - 1};
    a.highlight[1] = POINT{r - 4 * w - 1, b - 2 * w + 1};
    a.highlightCount = 2;
    a.shadow[0] = POINT{r - 4 * w - 1, b - 2 * w};
    a.shadow[1] = POINT{r - 5 * w - 1, 2 * w - 1};
    a.shadow[2] = POINT{r - 3 * w, 2 * w - 1};
    a.shadowCount = 3;
  }
  return a;
}

CHeaderCtrlEx::CHeaderCtrlEx() = default;
CHeaderCtrlEx::~CHeaderCtrlEx() = default;

int CHeaderCtrlEx::SetSortImage(int nColumn, BOOL bAscending) {
  if (!GetSafeHwnd())
    return -1;
  const int previous = m_nSortCol;
  m_nSortCol = nColumn;
  m_bSortAsc = bAscending;
  HDITEM item{};
  item.mask = HDI_FORMAT;
  if (GetItem(nColumn, &item)) {
    item.fmt |= HDF_OWNERDRAW;
    SetItem(nColumn, &item);
  }
  Invalidate();
  return previous;
}

void CHeaderCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CPainterDC* dc = lpDrawItemStruct ? CPainterDC::FromHandle(lpDrawItemStruct->hDC) : nullptr;
  if (!dc)
    return;
  const int saved = dc->SaveDC();
  CRect rc(lpDrawItemStruct->rcItem);
  dc->IntersectClipRect(&rc);
  dc->FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
  const int w = dc->GetTextExtent(" ").cx;

  char caption[256] = {};
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = caption;
  item.cchTextMax = 255;
  GetItem(static_cast<int>(lpDrawItemStruct->itemID), &item);
  UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS;
  if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
    format |= DT_CENTER;
  else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
    format |= DT_RIGHT;
  else
    format |= DT_LEFT;

  if (lpDrawItemStruct->itemState == ODS_SELECTED) {
    rc.left += 1;
    rc.top += 2;
    rc.right += 1;
  }
  const bool sorted = static_cast<int>(lpDrawItemStruct->itemID) == m_nSortCol;
  CRect text = rc;
  text.left += 2 * w;
  text.right -= sorted ? 8 * w : 2 * w;
  if (text.left < text.right) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc->DrawText(caption, &text, format);
  }
  if (sorted) {
    // Header co-ordinates: the arrow's box is measured from the item's right
    // edge and from the header's top.
    const HeaderArrow a = HeaderArrowLines(rc.right, rc.bottom, w, m_bSortAsc);
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    dc->SelectObject(&light);
    dc->MoveTo(a.highlight[0].x, a.highlight[0].y);
    for (int i = 1; i < a.highlightCount; ++i)
      dc->LineTo(a.highlight[i].x, a.highlight[i].y);
    dc->SelectObject(&shadow);
    dc->MoveTo(a.shadow[0].x, a.shadow[0].y);
    for (int i = 1; i < a.shadowCount; ++i)
      dc->LineTo(a.shadow[i].x, a.shadow[i].y);
    dc->SelectObject(static_cast<CPen*>(nullptr));
  }
  dc->RestoreDC(saved);
}
