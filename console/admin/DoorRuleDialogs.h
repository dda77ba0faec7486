#pragma once
// CDoorRuleChg (dialog 1055): a new door rule, or a change of one.

#include "console/admin/DoorRuleManager.h"
#include "platform/afx/Afx.h"

class CDoorRuleChg : public CDialog {
 public:
  // pOld null: create mode (the dialog sends the create); else modify mode on
  // a copy of *pOld (the caller sends the change with Rule()).
  // The combos offer the targets' identities, departments and course classes.
  CDoorRuleChg(CDoorRuleManager* pRules, const DOORRULE* pOld, DoorRuleTargets targets, CWnd* pParent = nullptr);
  const DOORRULE& Rule() const { return m_rule; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnGroupOnly();
  void OnCourseGroup();
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyGroupRule();
  DoorRuleInput ReadInput();
  void FillCourseClasses(int keep);
  CDoorRuleManager* m_pRules;
  bool m_bModify;
  DOORRULE m_old{};
  DOORRULE m_rule{};
  DoorRuleTargets m_targets;
};
