/*
 * Declares the identity dialog; the caller reads m_identity after IDOK.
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

// 用户身份设置.
class CUserIdentDlg : public CDialog {
 public:
  CUserIdentDlg(std::string description, int preset, CWnd* pParent = nullptr);
  // Stays 0 until OnOK accepts a selection, so it means nothing after a cancel.
  int m_identity = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_description;
  int m_preset;
};
