#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <vector>

class CFeeManager;
class CKindManager;

// 收费系数设置: the coefficient in hundredths for the machines listed.
class CFeeCoefDlg : public CDialog {
 public:
  explicit CFeeCoefDlg(std::vector<std::string> names, CWnd* pParent = nullptr);
  int m_coefficient = 100;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_names;
};
