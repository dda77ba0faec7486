#pragma once
// The card options dialog (295).

#include "console/admin/SysParamManager.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CHyperLink.h"

class CCardCfgDlg : public CDialog {
 public:
  CCardCfgDlg(SYSCONFIG* pConfig, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHelpLink();
  DECLARE_MESSAGE_MAP()

 private:
  SYSCONFIG* m_pConfig;
  int m_oneWay = 0, m_noSwipe = 0, m_allocation = -1;
  // Checked, not stored: the record has no field for it.
  int m_freeMinutes = 0;  // 1214
  CHyperLink m_help;      // 1239
};
