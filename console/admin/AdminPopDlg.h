/*
 * Declares the dialog that ties two grids to one rights model for a single administrator.
 */
#pragma once
// The administrator's rights dialog (289).

#include "console/admin/AdminDialogModels.h"
#include "console/core/Admin.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CFlexGrid.h"

#include <memory>
#include <string>

class CAdminPopDlg : public CDialog {
 public:
  CAdminPopDlg(CAdmin* pAdmin, int adminId, const std::string& name, ObjectList classes, ObjectList rooms,
               CWnd* pParent = nullptr);
  CFlexGrid& ClassGrid() { return m_classes; }
  CFlexGrid& RoomGrid() { return m_rooms; }
  // Null until OnInitDialog has run.
  CAdminRightsModel* Model() { return m_model.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  // Not owned; it must outlive the dialog, because OnOK sends through it.
  CAdmin* m_pAdmin;
  int m_adminId;
  std::string m_name;
  ObjectList m_classList, m_roomList;
  CFlexGrid m_classes, m_rooms;
  std::unique_ptr<CAdminRightsModel> m_model;
};
