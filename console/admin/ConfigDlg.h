#pragma once
// The system options dialog (201).

#include "console/admin/SysParamManager.h"
#include "platform/afx/Afx.h"
#include "platform/kits/CHyperLink.h"

#include <string>

class CConfigDlg : public CDialog {
 public:
  CConfigDlg(SYSCONFIG* pConfig, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNoLogon();
  void OnHelpLink();
  DECLARE_MESSAGE_MAP()

 private:
  SYSCONFIG* m_pConfig;
  int m_checks[6] = {};
  int m_cancel = 0, m_remind = 1, m_early = 0, m_lowBalance = 0, m_recover = 0, m_hour = 0, m_minute = 0;
  // Shown (or hidden) and checked, but no field of the record holds them: the
  // log days (1051), the overdraft (1052), the rooms' closing time
  // (1157/1158) and the monitoring choices (1161, 1363-1365, 1181).
  int m_logDays = 30, m_closeHour = 0, m_closeMinute = 0;
  std::string m_overdraft = "0";
  int m_monitorMode = 0, m_noWeekend = 0;
  CHyperLink m_help;  // 1238
};
