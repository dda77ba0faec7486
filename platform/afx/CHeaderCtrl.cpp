/*
 * Gives MFC's header interface over the columns of the list widget that is the header's parent.
 * Captions, formats and lParam live in the list's model, while widths and order come from its
 * QHeaderView, so the header object keeps no column data. Each call finds the list again through
 * ListOf and fails when there is none.
 */
#include "platform/afx/CHeaderCtrl.h"

#include "platform/afx/AfxListWidget.h"
#include "platform/afx/AfxWindow.h"

#include <algorithm>

namespace {
AfxListWidget* ListOf(const CHeaderCtrl* h) {
  QWidget* w = h->GetWidget();
  return w ? dynamic_cast<AfxListWidget*>(w->parentWidget()) : nullptr;
}
}  // namespace

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

int CHeaderCtrl::GetItemCount() const {
  AfxListWidget* l = ListOf(this);
  // -1 means no list is attached, unlike 0 for a list without columns.
  return l ? static_cast<int>(l->model()->columns.size()) : -1;
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
  AfxListWidget* l = ListOf(this);
  if (!l || !pHeaderItem || nPos < 0 || nPos >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  const AfxListColumn& c = l->model()->columns[static_cast<size_t>(nPos)];
  if (pHeaderItem->mask & HDI_WIDTH)
    pHeaderItem->cxy = l->headerView()->sectionSize(nPos);
  if ((pHeaderItem->mask & HDI_TEXT) && pHeaderItem->pszText && pHeaderItem->cchTextMax > 0) {
    size_t n = std::min<size_t>(c.caption.size(), static_cast<size_t>(pHeaderItem->cchTextMax - 1));
    // Steps back to the start of a UTF-8 character so that none is cut in half. Two three-byte
    // characters with cchTextMax 6 start at n = 5; bytes 5 and 4 are continuation bytes, so n ends
    // at 3 and one whole character is copied.
    while (n > 0 && n < c.caption.size() && (static_cast<unsigned char>(c.caption[n]) & 0xC0) == 0x80)
      --n;
    std::copy_n(c.caption.data(), n, pHeaderItem->pszText);
    pHeaderItem->pszText[n] = '\0';
  }
  if (pHeaderItem->mask & HDI_FORMAT)
    pHeaderItem->fmt = c.fmt | HDF_STRING;
  if (pHeaderItem->mask & HDI_LPARAM)
    pHeaderItem->lParam = c.lParam;
  if (pHeaderItem->mask & HDI_ORDER)
    pHeaderItem->iOrder = l->headerView()->visualIndex(nPos);
  return TRUE;
}

BOOL CHeaderCtrl::SetItem(int nPos, const HDITEM* pHeaderItem) {
  AfxListWidget* l = ListOf(this);
  if (!l || !pHeaderItem || nPos < 0 || nPos >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  AfxListColumn& c = l->model()->columns[static_cast<size_t>(nPos)];
  if (pHeaderItem->mask & HDI_WIDTH)
    l->headerView()->resizeSection(nPos, std::max(0, pHeaderItem->cxy));
  if (pHeaderItem->mask & HDI_TEXT)
    c.caption = pHeaderItem->pszText ? pHeaderItem->pszText : "";
  // HDF_STRING is kept out of the stored format and added again by GetItem.
  if (pHeaderItem->mask & HDI_FORMAT)
    c.fmt = pHeaderItem->fmt & ~HDF_STRING;
  if (pHeaderItem->mask & HDI_LPARAM)
    c.lParam = pHeaderItem->lParam;
  l->model()->ColumnChanged(nPos);
  l->headerView()->viewport()->update();
  return TRUE;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  AfxListWidget* l = ListOf(this);
  if (!l || !lpRect || nIndex < 0 || nIndex >= static_cast<int>(l->model()->columns.size()))
    return FALSE;
  QHeaderView* h = l->headerView();
  // Viewport coordinates follow horizontal scrolling, so x can be negative. A section at 120 that
  // is 80 wide gives left 120 and right 200.
  const int x = h->sectionViewportPosition(nIndex);
  *lpRect = RECT{x, 0, x + h->sectionSize(nIndex), h->height()};
  return TRUE;
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
