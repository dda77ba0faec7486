#pragma once
// The client super password dialog (377).

#include "console/admin/SysParamManager.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

class CSetSuppPsd : public CDialog {
 public:
  CSetSuppPsd(CSysParamManager* pParams, CWnd* pParent = nullptr);
  CListCtrl& History() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnRenew();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  CSysParamManager* m_pParams;
  CListCtrl m_list;
};
