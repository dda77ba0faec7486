/*
 * Asks the operator for one logon name; the caller reads it from m_name after DoModal returns
 * IDOK.
 */
#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 查找当前登录用户: a logon name, not empty.
class CCurUserFind : public CDialog {
 public:
  explicit CCurUserFind(CWnd* pParent = nullptr);
  std::string m_name;

 protected:
  void OnOK() override;
};
