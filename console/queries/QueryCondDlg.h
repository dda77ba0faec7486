#pragma once
// The window of a query condition dialog: shows a dialog model's combos and
// date pickers from the model's template and hands OK to the model.

#include "platform/afx/Afx.h"

class CQueryDialogModel;

class CQueryCondDlg : public CDialog {
 public:
  CQueryCondDlg(CQueryDialogModel& model, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnGroupChange();
  void OnCourseGroupChange();
  void OnCollegeChange();
  DECLARE_MESSAGE_MAP()

 private:
  void Load();
  void Save();
  CQueryDialogModel& m_model;
};
