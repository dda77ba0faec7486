#pragma once
// The card reader's port dialog (361).

#include "platform/afx/Afx.h"

class CSCCardConfig : public CDialog {
 public:
  explicit CSCCardConfig(CWnd* pParent = nullptr);
  int m_nPort = 0;
  int m_nBaud = 9600;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
