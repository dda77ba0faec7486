#include "console/admin/WRNumDlg.h"

#include "console/admin/LessonPeriodEdit.h"
#include "console/admin/res/AdminResource.h"

CWRNumDlg::CWRNumDlg(CWnd* pParent) : CDialog(IDD_PERIOD_COUNT, pParent) {}

void CWRNumDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_nCount);
  DDV_MinMaxInt(pDX, m_nCount, kMinPeriodsPerDay, kMaxPeriodsPerDay);
}
