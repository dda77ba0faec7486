/*
 * Keeps the picked cell, the context cell and the active flag; mouse presses and focus loss change
 * them, and DrawRow only reads them while painting.
 */
#include "platform/kits/SpListModel.h"

namespace {
// LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON
constexpr UINT kOnItem = 0x000E;
}  // namespace

void CSpListState::ButtonDown(bool right, int row, int col, UINT hitFlags) {
  m_active = true;
  if (row < 0 || !(hitFlags & kOnItem))
    return;
  // A press that misses every item returned above, so the earlier pick survives it.
  m_selected = SpCell{col, row};
  m_isSelected = true;
  if (right)
    m_context = m_selected;
}

bool CSpListState::FocusLost(bool cursorInside, bool someWindowHasFocus) {
  if (cursorInside || !someWindowHasFocus)
    return false;
  m_selected = SpCell{};
  m_isSelected = false;
  m_active = false;
  return true;
}

void CSpListState::DrawRow(int row, const RECT& rowRect, const std::vector<int>& widths,
                           const std::function<std::string(int col)>& text,
                           const std::function<int(int row, int col)>& value, COLORREF highlight,
                           COLORREF highlightText, ISpRowPainter& painter) const {
  RECT cell = rowRect;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    // left moves by the previous width: from left 10, widths 50 and 30 give cells 10-60 and 60-90.
    if (i > 0)
      cell.left += widths[static_cast<std::size_t>(i) - 1];
    cell.right = cell.left + widths[static_cast<std::size_t>(i)];
    const COLORREF kept = painter.GetTextColor();
    const int v = value(row, i);
    if (m_active && m_selected == SpCell{i, row}) {
      if (m_isSelected) {
        painter.SetTextColor(highlightText);
        painter.FillRect(cell, highlight);
      }
      painter.DrawFocusRect(cell);
    }
    // Set after the highlight colour, so a picked cell with value 0 still has red text.
    if (v == 0)
      painter.SetTextColor(SPLIST_EMPTY_COLOR);
    painter.DrawCentredText(cell, text(i));
    painter.SetTextColor(kept);
  }
}
