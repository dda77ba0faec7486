/*
 * Creates fee classes through the given manager, which must outlive the dialog; m_created tells
 * the caller how many were stored.
 */
#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

// 新建收费标准.
class CFeeAddDlg : public CDialog {
 public:
  explicit CFeeAddDlg(CFeeManager* pFee, CWnd* pParent = nullptr);
  int m_created = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CFeeManager* m_pFee;
};
