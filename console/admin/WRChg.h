#pragma once
// The timetable's period editor (144).

#include "console/admin/LessonPeriodEdit.h"
#include "console/admin/SysParamManager.h"
#include "platform/afx/Afx.h"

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
