#pragma once
// The set-password dialog (354).

#include "platform/afx/Afx.h"

#include <string>

class CChangePWDDlg : public CDialog {
 public:
  explicit CChangePWDDlg(CWnd* pParent = nullptr);
  std::string m_strNew, m_strConfirm, m_strOld;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
