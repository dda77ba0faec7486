/*
 * Declares the dialog for one user's violation records, with the model held by value so that it
 * lives exactly as long as the dialog.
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
  // Rebuilds the rows from the model; needs the list control that OnInitDialog creates.
  void Fill();
  CViolationModel m_model;
};
