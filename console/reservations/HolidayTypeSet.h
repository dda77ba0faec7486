#pragma once
// The holiday types: listed, created, changed and deleted.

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

class CHolidayTypeSet : public CDialog {
 public:
  CHolidayTypeSet(IHolidayStore* store, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void Fill();
  CListCtrl& List() { return *m_list; }
  // The description of the selected row under the list.
  void ShowDescription();

 protected:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnSelect(NMHDR* pNMHDR, LRESULT* pResult);
  int SelectedId();
  DECLARE_MESSAGE_MAP()

  IHolidayStore* m_store;
  std::vector<HOLIDAYTYPE> m_cache;
  CListCtrl* m_list = nullptr;  // made in place of the template's control
};
