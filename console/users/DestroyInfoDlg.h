/*
 * Presents a set of closing notes and exports it; the dialog keeps its own vector, so the caller's
 * need not outlive the constructor call.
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
