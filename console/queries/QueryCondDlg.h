#pragma once
// The window of a query condition dialog: shows a dialog model's combos and
// date pickers from the model's template and hands OK to the model.

#include "platform/afx/Afx.h"

class CQueryDialogModel;
struct QueryCombo;

// Shows a combo model in the dialog's combo `id` (items, selection, typed text, enabled).
void ShowQueryCombo(CWnd* dialog, int id, const QueryCombo& combo);

class CQueryCondDlg : public CDialog {
 public:
  CQueryCondDlg(CQueryDialogModel& model, CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnGroupChange();
  void OnCourseGroupChange();
  void OnCollegeChange();
  void OnServerChange();
  void OnBranchChange();
  DECLARE_MESSAGE_MAP()

 private:
  // A combo whose change refills others: the model decides, the window shows it again.
  void Changed(int id);
  void Load();
  void Save();
  CQueryDialogModel& m_model;
};
