/*
 * Declares the change-of-card dialog for one account.
 */
#pragma once

#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>

class CRookUser;

// 277 "用户%s换卡".
class CUserProp : public CDialog {
 public:
  CUserProp(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRookUser* m_pUser;
  // A copy, so the caller's record need not outlive the constructor call.
  USERACCOUNT m_user;
};
