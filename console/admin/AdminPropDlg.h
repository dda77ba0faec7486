/*
 * Declares the creation dialog, which hands its result back through m_nNewId.
 */
#pragma once
// The new administrator dialog (210).

#include "console/admin/AdminDialogModels.h"
#include "console/core/Admin.h"
#include "platform/afx/Afx.h"

class CAdminPropDlg : public CDialog {
 public:
  CAdminPropDlg(CAdmin* pAdmin, CWnd* pParent = nullptr);
  // Stays 0 when the dialog is cancelled or creation fails.
  int m_nNewId = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CAdmin* m_pAdmin;
};
