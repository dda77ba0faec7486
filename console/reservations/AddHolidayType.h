#pragma once
// One holiday type, created or changed.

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

class CAddHolidayType : public CDialog {
 public:
  // record null: add; else change that record.
  CAddHolidayType(IHolidayStore* store, const HOLIDAYTYPE* record, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  HOLIDAYINPUT ReadInput();

 protected:
  void OnKind();
  DECLARE_MESSAGE_MAP()

  IHolidayStore* m_store;
  const HOLIDAYTYPE* m_record;
};
