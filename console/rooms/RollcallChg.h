#pragma once
// CRollcallChg (dialog 147 "考勤修改"): the attendance kind for the roll-call
// entries chosen in a lesson's attendance list. After OK, m_kind holds the
// kind's bits (1 出席, 2 旷课, 4 迟到, 8 早退, 16 请假).

#include "platform/afx/Afx.h"

#include <string>
#include <vector>

inline constexpr UINT IDD_ROLLCALL_CHANGE = 147;

class CRollcallChg : public CDialog {
 public:
  CRollcallChg(std::vector<std::string> students, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  DWORD m_kind = 0;

 private:
  std::vector<std::string> m_students;
};
