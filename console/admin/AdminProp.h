#pragma once
// The administrator's general page (259).

#include "console/admin/AdminDialogModels.h"
#include "console/core/Admin.h"
#include "platform/afx/Afx.h"

#include <functional>

// The general page, shown as the sheet "%s 的属性" with OK, Cancel and Apply.
class CAdminProp : public CDialog {
 public:
  CAdminProp(CAdmin* pAdmin, const ADMININFO& record, CWnd* pParent = nullptr);
  CAdminGeneralModel& Model() { return m_model; }
  // Apply: TRUE when nothing was refused (the page is then unchanged).
  BOOL Apply();
  std::function<void()> onApplied;  // the list is filled again

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnApply();
  void OnModeChange();
  DECLARE_MESSAGE_MAP()

 private:
  void ReadControls();
  CAdmin* m_pAdmin;
  ADMININFO m_record;
  CAdminGeneralModel m_model;
};
