#pragma once
// The course editors: CCourseNew (248) and CCourseChg (249) over their shared fields.

#include "console/framework/KelListCtrl.h"
#include "console/reservations/HolidayTypes.h"
#include "console/reservations/MachineAssign.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PreTemporary.h"
#include "console/reservations/PrecontractRecords.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CListCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CPrecontractManager;

// What the two course dialogs share: the four fields, checked on OK.
class CCourseEditDlg : public CDialog {
 public:
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  CCourseEditDlg(UINT id, COURSEREC* rec, CWnd* pParent);

 private:
  COURSEREC* m_rec;
};

// Dialog 248 "新建课程".
class CCourseNew final : public CCourseEditDlg {
 public:
  explicit CCourseNew(COURSEREC* rec, CWnd* pParent = nullptr);
};

// Dialog 249 "修改课程".
class CCourseChg final : public CCourseEditDlg {
 public:
  explicit CCourseChg(COURSEREC* rec, CWnd* pParent = nullptr);
};
