/*
 * Declares a dialog that reads rows owned by its caller and builds its list when the window is
 * initialised.
 */
#pragma once
// The reservation information: the rows given, listed.

#include "console/framework/KelListCtrl.h"
#include "console/reservations/HolidayTypes.h"
#include "console/reservations/MachineAssign.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PreTemporary.h"
#include "console/reservations/PrecontractRecords.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CPrecontractManager;

class CPreInfoDlg : public CDialog {
 public:
  CPreInfoDlg(const std::vector<RESERVATIONROW>* rows, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;

 private:
  // Borrowed, not owned: it must be non-null and the vector must stay alive until OnInitDialog has
  // read it.
  const std::vector<RESERVATIONROW>* m_rows;
  CListCtrl* m_list = nullptr;  // made in place of the template's control
};
