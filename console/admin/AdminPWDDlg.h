/*
 * Holds one password, which the caller reads from m_strPassword after the dialog has closed with
 * OK.
 */
#pragma once
// The administrator's password prompt (353).

#include "platform/afx/Afx.h"

#include <string>

class CAdminPWDDlg : public CDialog {
 public:
  explicit CAdminPWDDlg(CWnd* pParent = nullptr);
  std::string m_strPassword;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
