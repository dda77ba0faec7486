#pragma once
// CFlexGrid: a FlexGrid-like grid shown over a Qt table inside a dialog's
// custom control (DlgCustom). Its state is a CFlexGridModel; the view copies
// texts, widths and alignments from it and feeds mouse presses, drags and
// releases back, so the model's Click follows the mouse as the control's does.

#include "platform/kits/FlexGridModel.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QTableWidget>

#include <memory>

class CWnd;

class CFlexGrid {
 public:
  CFlexGrid();
  ~CFlexGrid();
  CFlexGrid(const CFlexGrid&) = delete;
  CFlexGrid& operator=(const CFlexGrid&) = delete;

  // Takes over the dialog's custom control nID; FALSE when there is none.
  BOOL SubclassDlgItem(int nID, CWnd* pDialog);
  CFlexGridModel& Model() { return m_model; }
  // Copies the whole model into the view (after setting rows and columns up).
  void Refresh();
  QTableWidget* GetTable() const { return m_table.data(); }

 private:
  class Filter;
  CFlexGridModel m_model;
  // The table goes with the dialog's window, which may end before this object.
  QPointer<QTableWidget> m_table;
  std::unique_ptr<Filter> m_filter;
};
