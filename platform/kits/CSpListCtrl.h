#pragma once
// CSpListCtrl: an owner-drawn report list in which the user picks one cell,
// not a row, with the left or the right button. Every cell is drawn centred;
// the owner (the parent window, an ISpListOwner) gives each cell's value, and
// cells whose value is 0 are red. The owner creates the list with
// LVS_OWNERDRAWFIXED, sets the row height, and calls ApplyFont after filling.

#include "platform/afx/CListCtrl.h"
#include "platform/kits/SpListModel.h"

// The cell look-up the owner window offers: 0 when the cell has no value.
class ISpListOwner {
 public:
  virtual ~ISpListOwner() = default;
  virtual int GetSpCellValue(int row, int col) = 0;
};

class CSpListCtrl : public CListCtrl {
 public:
  CSpListCtrl();
  ~CSpListCtrl() override;

  // The height every row is given (the weekly schedule uses 50).
  void SetRowHeight(int height) { m_state.rowHeight = height; }
  int GetRowHeight() const { return m_state.rowHeight; }
  // Makes the list measure its rows again with the stored height.
  void ApplyFont();

  // The picked cell (-1, -1 when none), whether one was picked, and the cell of
  // the last right click (0, 0 at first), for the owner after a click.
  const SpCell& GetSelectedCell() const { return m_state.Selected(); }
  bool IsCellSelected() const { return m_state.IsSelected(); }
  const SpCell& GetContextCell() const { return m_state.Context(); }
  bool IsActive() const { return m_state.IsActive(); }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnSetFocus(CWnd* pOldWnd) override;

 private:
  void Press(bool right, CPoint point);
  CSpListState m_state;
};
