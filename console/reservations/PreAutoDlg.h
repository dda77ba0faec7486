#pragma once
// Dialog 301: the automatic assignment of machines to a reservation.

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

class CPreAutoDlg : public CDialog {
 public:
  CPreAutoDlg(CPrecontractManager* mgr, ASSIGNWINDOW window, std::string ownerSeries, int classSize,
              CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::string& Series() const { return m_series; }
  std::vector<ASSIGNROOM>& Rooms() { return m_rooms; }
  void OnAdd();

 protected:
  void WriteRows();
  void WriteStatus();
  void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  int Remaining() const;
  // The room entry of a list row, by its item data (the rows may be sorted).
  ASSIGNROOM* RoomOfRow(int row);
  DECLARE_MESSAGE_MAP()

  CPrecontractManager* m_mgr;
  ASSIGNWINDOW m_window;
  std::string m_ownerSeries;
  std::string m_series;
  int m_classSize;
  std::vector<std::string> m_names;
  std::vector<ASSIGNROOM> m_rooms;
  std::unique_ptr<CKelListCtrl> m_kel;  // made in place of the template's control
  CListCtrl* m_list = nullptr;
};
