#pragma once

#include "console/users/ConsumeTypeModel.h"
#include "console/users/UserUi.h"
#include "console/users/UsersRecords.h"
#include "platform/afx/Afx.h"

#include <string>
#include <utility>
#include <vector>

class CRookUser;

// 存退款: deposit, refund or fine for the targets listed.
class CBalanceDlg : public CDialog {
 public:
  CBalanceDlg(std::vector<std::string> targets, int maxFen, int minFen, bool canDeposit, bool canRefund,
              CWnd* pParent = nullptr);
  BalanceResult m_result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<std::string> m_targets;
  int m_maxFen, m_minFen;
  bool m_canDeposit, m_canRefund;
};
