#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 查找用户: by logon name, card number, true name or ID number.
class CUserFindDlg : public CDialog {
 public:
  CUserFindDlg(CRookUser* pUser, int mode, CWnd* pParent = nullptr);
  USERACCOUNT m_found{};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRookUser* m_pUser;
  int m_mode;
};
