/*
 * Takes a reservation's current end and, once the dialog has closed with IDOK, hands back the
 * confirmed one through NewEnd().
 */
#pragma once
// The change of a temporary reservation's end time.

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

class CPCRoomPreChg : public CDialog {
 public:
  CPCRoomPreChg(std::int64_t currentEnd, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  std::int64_t NewEnd() const { return m_newEnd; }

 private:
  std::int64_t m_currentEnd;
  // Holds the proposal from construction on, so its value alone does not show that the user
  // confirmed anything.
  std::int64_t m_newEnd;
};
