/*
 * Connects the list control's messages to m_state, which holds the picked cell and draws the rows.
 * A button press is hit-tested, passed to the state and followed by a repaint; DrawItem then
 * gathers column widths, texts and owner values and lets the state draw through a CDCRowPainter.
 * Row height travels the same way, from the state through MeasureItem.
 */
#include "platform/kits/CSpListCtrl.h"

#include "platform/afx/CPainterDC.h"

#include <vector>

namespace {

// The row drawing on the device context of an owner-drawn item.
class CDCRowPainter : public ISpRowPainter {
 public:
  // Text goes over the cell's fill, not on a box of its own.
  explicit CDCRowPainter(CDC* dc) : m_dc(dc) { m_dc->SetBkMode(TRANSPARENT); }
  COLORREF GetTextColor() override { return m_dc->GetTextColor(); }
  void SetTextColor(COLORREF color) override { m_dc->SetTextColor(color); }
  void FillRect(const RECT& rect, COLORREF color) override { m_dc->FillSolidRect(&rect, color); }
  void DrawFocusRect(const RECT& rect) override { m_dc->DrawFocusRect(&rect); }
  void DrawCentredText(const RECT& rect, const std::string& text) override {
    // DrawText takes a rectangle it may change, so it gets a copy. DT_NOPREFIX prints an ampersand
    // as it is instead of underlining the next letter.
    RECT r = rect;
    m_dc->DrawText(text, &r, DT_CENTER | DT_NOPREFIX);
  }

 private:
  // Borrowed for the length of one DrawItem call.
  CDC* m_dc;
};

}  // namespace

CSpListCtrl::CSpListCtrl() = default;
CSpListCtrl::~CSpListCtrl() = default;

void CSpListCtrl::PreSubclassWindow() {}

void CSpListCtrl::ApplyFont() {
  // The control keeps no font of its own: the list's font stays, and only the
  // rows are measured again.
  RemeasureItems();
}

void CSpListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // A height of 0 or less leaves the proposed item height alone.
  if (lpMeasureItemStruct && m_state.rowHeight > 0)
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_state.rowHeight);
}

void CSpListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || !lpDrawItemStruct->hDC)
    return;
  CDC* dc = CPainterDC::FromHandle(lpDrawItemStruct->hDC);
  // Null when the parent is not an ISpListOwner; every cell's value then reads as 0.
  auto* owner = dynamic_cast<ISpListOwner*>(GetParent());
  std::vector<int> widths;
  LVCOLUMN column{};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  // The loop ends at the first index GetColumn refuses, so widths holds one entry per column.
  for (int i = 0; GetColumn(i, &column); ++i)
    widths.push_back(column.cx);
  const int row = static_cast<int>(lpDrawItemStruct->itemID);
  CDCRowPainter painter(dc);
  m_state.DrawRow(
      row, lpDrawItemStruct->rcItem, widths, [&](int col) { return GetItemText(row, col); },
      [owner](int r, int c) { return owner ? owner->GetSpCellValue(r, c) : 0; }, GetSysColor(COLOR_HIGHLIGHT),
      GetSysColor(COLOR_HIGHLIGHTTEXT), painter);
}

void CSpListCtrl::Press(bool right, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = POINT{point.x, point.y};
  SubItemHitTest(&hit);
  // Called even when the press misses the cells; the hit flags go along so that the state can
  // judge it.
  m_state.ButtonDown(right, hit.iItem, hit.iSubItem, hit.flags);
  Invalidate();
}

void CSpListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The pick is stored before the base class handles the press, so anything that call sets off
  // already finds the new cell.
  Press(false, point);
  CListCtrl::OnLButtonDown(nFlags, point);
}

void CSpListCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  Press(true, point);
  CListCtrl::OnRButtonDown(nFlags, point);
}

void CSpListCtrl::OnKillFocus(CWnd* pNewWnd) {
  CListCtrl::OnKillFocus(pNewWnd);
  POINT cursor{};
  RECT window{};
  GetCursorPos(&cursor);
  GetWindowRect(&window);
  // Both cursor and rectangle are in screen coordinates. Right and bottom edges are excluded: with
  // left 100 and right 300, x = 299 is inside and 300 is not.
  const bool inside =
      cursor.x >= window.left && cursor.x < window.right && cursor.y >= window.top && cursor.y < window.bottom;
  // GetFocus gives null when no window of this thread has the focus. The list is repainted only if
  // the state asks for it.
  if (m_state.FocusLost(inside, GetFocus() != nullptr))
    Invalidate();
}

void CSpListCtrl::OnSetFocus(CWnd*) {
  // Taken without further processing.
}
