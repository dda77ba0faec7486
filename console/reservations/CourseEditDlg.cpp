#include "console/reservations/CourseEditDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

using namespace pre_dialogs;

CCourseEditDlg::CCourseEditDlg(UINT id, COURSEREC* rec, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), id), pParent), m_rec(rec) {}

CCourseNew::CCourseNew(COURSEREC* rec, CWnd* pParent) : CCourseEditDlg(IDD_COURSE_NEW, rec, pParent) {}

CCourseChg::CCourseChg(COURSEREC* rec, CWnd* pParent) : CCourseEditDlg(IDD_COURSE_CHANGE, rec, pParent) {}

BOOL CCourseEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1159, GbkFieldToUtf8(m_rec->code));
  SetDlgItemText(1157, GbkFieldToUtf8(m_rec->name));
  SetDlgItemText(1158, Two(m_rec->lessons));
  SetDlgItemText(1003, GbkFieldToUtf8(m_rec->note));
  return TRUE;
}

void CCourseEditDlg::OnOK() {
  const std::string code = GetDlgItemText(1159);
  const std::string name = GetDlgItemText(1157);
  const int lessons = IntOf(GetDlgItemText(1158));
  const std::string note = GetDlgItemText(1003);
  const std::string problem = CCourseManager::CheckCourse(code, name, lessons, note);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CopyToGbkField(m_rec->code, code);
  CopyToGbkField(m_rec->name, name);
  m_rec->lessons = lessons;
  CopyToGbkField(m_rec->note, note);
  EndDialog(IDOK);
}
