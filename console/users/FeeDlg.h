#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

// 修改上机规则: the two limits and the identity of a copy of the record.
class CFeeDlg : public CDialog {
 public:
  CFeeDlg(const FEECLASS& rec, std::string siteName, CWnd* pParent = nullptr);
  FEECLASS m_rec;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_siteName;
};
