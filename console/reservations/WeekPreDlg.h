#pragma once
// CWeekPreDlg (dialog 391): the weekly room schedule over its model. The grid
// is a cell-selection list whose cells without a reservation (history lessons
// and empty cells) are drawn red; its context menu 446 acts on the cell of the
// last right click.

#include "console/reservations/WeekSchedule.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CSpListCtrl.h"

inline constexpr UINT IDD_WEEK_PRE = 391;

class CWeekPreDlg : public CDialog, public ISpListOwner {
 public:
  CWeekPreDlg(CPrecontractManager* mgr, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  int GetSpCellValue(int row, int col) override { return GetCellReservation(row, col); }
  int GetCellReservation(int row, int col) const { return m_model.GetCellReservation(row, col); }
  // Loads the shown week again and writes the grid.
  void Reload();
  CWeekSchedule& Model() { return m_model; }
  CSpListCtrl& Grid() { return m_grid; }
  // The context menu at a screen point (menu 446 with its greyed items).
  void ShowCellMenu(CPoint screen);
  void OnMenuCommand(UINT id);
  // Writes the grid from the model as it is.
  void WriteGrid();

 protected:
  void OnWeekChange();
  void OnCopyToNextWeek();
  void OnExport();
  void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  CWeekSchedule m_model;
  CSpListCtrl m_grid;
};
