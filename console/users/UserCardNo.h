/*
 * Declares the card number dialog, which works on its own copy of the user and owns the serial
 * port for as long as it exists.
 */
#pragma once

#include "console/users/AccountChecks.h"
#include "console/users/ViolationModel.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CSerialPort.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CRookUser;

// 299 "卡号设置": the card number of one user; OK sends it.
class CUserCardNo : public CDialog {
 public:
  CUserCardNo(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  LRESULT OnSerialChar(WPARAM ch, LPARAM port);
  DECLARE_MESSAGE_MAP()

 private:
  CRookUser* m_pUser;
  USERACCOUNT m_user;
  CSerialPort m_port;
  // 0 means that no port is configured; otherwise OnSerialChar ignores characters from other
  // ports.
  UINT m_portNumber = 0;
  CCardNoInput m_input;
};
