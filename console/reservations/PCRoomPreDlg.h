/*
 * Declares the dialog that starts from a given machine series and makes the reservation itself
 * before it closes with IDOK.
 */
#pragma once
// A temporary reservation of the machines of a series.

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

class CPCRoomPreDlg : public CDialog {
 public:
  CPCRoomPreDlg(CPrecontractManager* mgr, std::string series, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Reads live controls, so it needs the dialog's window to exist.
  PRETEMPORARY ReadInput();

 protected:
  void OnGroup();
  void OnFormatHelp();
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  // Only the initial text of the series field; edits stay in the control and are not written back
  // here.
  std::string m_series;
};
