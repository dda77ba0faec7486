/*
 * Declares the modal dialog that asks for a reconciliation day and keeps the accepted one for its
 * caller.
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

// 409 "与一卡通系统对帐": the day up to which the accounts are reconciled.
class CUserAccCheck : public CDialog {
 public:
  explicit CUserAccCheck(CWnd* pParent = nullptr);
  static void SetClock(std::function<std::time_t()> clock);
  // Filled by CheckReconcileDate in OnOK; read it only after DoModal has returned IDOK.
  int m_date = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
