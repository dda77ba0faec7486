#pragma once
// The violation records of one user, the card-number dialog (typed, or from a
// serial card reader), the reconciliation date and the list of the accounts
// just closed with its CSV file.

#include "console/users/AccountChecks.h"
#include "console/users/ViolationModel.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CSerialPort.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CRookUser;

// 369 "用户违纪记录".
class CUserViolateSetDlg : public CDialog {
 public:
  CUserViolateSetDlg(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent = nullptr);
  static void SetClock(std::function<std::time_t()> clock);

 protected:
  BOOL OnInitDialog() override;
  void OnAdd();
  void OnDelete();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  CViolationModel m_model;
};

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
  UINT m_portNumber = 0;
  CCardNoInput m_input;
};

// 409 "与一卡通系统对帐": the day up to which the accounts are reconciled.
class CUserAccCheck : public CDialog {
 public:
  explicit CUserAccCheck(CWnd* pParent = nullptr);
  static void SetClock(std::function<std::time_t()> clock);
  int m_date = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// 425 "销户信息".
class CDestroyInfoDlg : public CDialog {
 public:
  CDestroyInfoDlg(std::vector<CLOSINGNOTE> notes, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;  // 保存: the dialog stays open

 private:
  std::vector<CLOSINGNOTE> m_notes;
};
