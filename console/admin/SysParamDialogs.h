#pragma once
// The system menu's dialogs: system options (201), card options (295), the
// card reader's port (361) and the client super password (377); the timetable's
// period editor (144) and periods-per-day dialog (416).

#include "console/admin/LessonPeriodEdit.h"
#include "console/admin/SysParamManager.h"
#include "console/admin/TermInit.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"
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

class CCardCfgDlg : public CDialog {
 public:
  CCardCfgDlg(SYSCONFIG* pConfig, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnHelpLink();
  DECLARE_MESSAGE_MAP()

 private:
  SYSCONFIG* m_pConfig;
  int m_oneWay = 0, m_noSwipe = 0, m_allocation = -1;
  // Checked, not stored: the record has no field for it.
  int m_freeMinutes = 0;  // 1214
  CHyperLink m_help;      // 1239
};

// The help links of the options dialogs: their colours, normal and visited
// 0x800000, hovered 0xFF0000.
void SetUpHelpLink(CHyperLink& link, int id, CWnd* dialog);

class CSCCardConfig : public CDialog {
 public:
  explicit CSCCardConfig(CWnd* pParent = nullptr);
  int m_nPort = 0;
  int m_nBaud = 9600;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

class CSetSuppPsd : public CDialog {
 public:
  CSetSuppPsd(CSysParamManager* pParams, CWnd* pParent = nullptr);
  CListCtrl& History() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnRenew();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  CSysParamManager* m_pParams;
  CListCtrl m_list;
};

// Changes one lesson period; on OK the caller's copy holds the stored values.
class CWRChg : public CDialog {
 public:
  CWRChg(int index, LESSONPERIOD* pPeriod, CSysParamManager* pParams, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  int m_index;
  LESSONPERIOD* m_pPeriod;
  CSysParamManager* m_pParams;
  LessonPeriodFields m_fields;
};

// The number of lesson periods a day (1 to 20).
class CWRNumDlg : public CDialog {
 public:
  explicit CWRNumDlg(CWnd* pParent = nullptr);
  int m_nCount = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CAdmin;

// Sets up a new term: the fields start from the current term; "学期初始化"
// asks for the administrator's password and a confirmation, then closes with
// OK, the new record in m_term.
class CTermInit : public CDialog {
 public:
  CTermInit(const TERMREC& current, CAdmin* pAdmin, CWnd* pParent = nullptr);
  TERMREC m_term{};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitTerm();
  DECLARE_MESSAGE_MAP()

 private:
  CAdmin* m_pAdmin;
  std::string m_name;
  SYSTEMTIME m_first{};
  SYSTEMTIME m_last{};
  int m_deleteOld = 0;
};
