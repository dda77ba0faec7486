#pragma once
// The state and drawing rules of the cell-selection list (CSpListCtrl) without
// any widget: one picked cell instead of a row, a context cell for the right
// button, and rows drawn cell by cell, centred, with cells whose owner value is
// 0 in red and the picked cell highlighted while the control is active.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <string>
#include <vector>

struct SpCell {
  int col = -1;
  int row = -1;
  bool operator==(const SpCell&) const = default;
};

// What the row drawing does, in order; a recording painter in the tests, the
// device context in the control.
class ISpRowPainter {
 public:
  virtual ~ISpRowPainter() = default;
  virtual COLORREF GetTextColor() = 0;
  virtual void SetTextColor(COLORREF color) = 0;
  virtual void FillRect(const RECT& rect, COLORREF color) = 0;
  virtual void DrawFocusRect(const RECT& rect) = 0;
  virtual void DrawCentredText(const RECT& rect, const std::string& text) = 0;
};

inline constexpr COLORREF SPLIST_EMPTY_COLOR = 0x0000FF;  // red, for cells whose value is 0

class CSpListState {
 public:
  // A button press whose sub-item hit test gave row, col and flags (LVHT_*):
  // the control becomes active; a hit on a row's icon, label or state icon
  // picks the cell, and the right button also makes it the context cell. The
  // control is redrawn in every case.
  void ButtonDown(bool right, int row, int col, UINT hitFlags);
  // The focus went: with the cursor inside the control nothing changes;
  // otherwise, when some window has the focus, the pick is dropped and the
  // control is no longer active. TRUE when the control must be redrawn.
  bool FocusLost(bool cursorInside, bool someWindowHasFocus);

  // Draws one row: columns side by side from rowRect's left edge with the given
  // widths, each cell's text centred; `value(row, col)` is the owner's value.
  void DrawRow(int row, const RECT& rowRect, const std::vector<int>& widths,
               const std::function<std::string(int col)>& text, const std::function<int(int row, int col)>& value,
               COLORREF highlight, COLORREF highlightText, ISpRowPainter& painter) const;

  const SpCell& Selected() const { return m_selected; }
  const SpCell& Context() const { return m_context; }
  bool IsSelected() const { return m_isSelected; }
  bool IsActive() const { return m_active; }

  int rowHeight = 0;

 private:
  SpCell m_context{0, 0};
  SpCell m_selected;
  bool m_isSelected = false;
  bool m_active = false;
};
