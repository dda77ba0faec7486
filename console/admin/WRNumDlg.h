#pragma once
// The timetable's periods-per-day dialog (416).

#include "platform/afx/Afx.h"

// The number of lesson periods a day (1 to 20).
class CWRNumDlg : public CDialog {
 public:
  explicit CWRNumDlg(CWnd* pParent = nullptr);
  int m_nCount = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
