/*
 * Asks for a new end time, starting from a proposal, and keeps the result for the caller.
 * CPreTemporaryModel supplies the proposal, the wording of the question and the final time; the
 * dialog itself only splits times into hour and minute, checks their ranges and asks for
 * confirmation.
 */
#include "console/reservations/PCRoomPreChg.h"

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

CPCRoomPreChg::CPCRoomPreChg(std::int64_t currentEnd, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_END_TIME), pParent),
      m_currentEnd(currentEnd),
      m_newEnd(CPreTemporaryModel::ProposedEnd(currentEnd)) {}

BOOL CPCRoomPreChg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Minute counts are split over two fields: 1065 is shown as 17 and 45.
  const int now = PreDates::MinuteOf(static_cast<std::time_t>(m_currentEnd));
  const int proposed = PreDates::MinuteOf(static_cast<std::time_t>(m_newEnd));
  SetDlgItemText(1314, Two(now / 60));
  SetDlgItemText(1315, Two(now % 60));
  SetDlgItemText(1201, Two(proposed / 60));
  SetDlgItemText(1316, Two(proposed % 60));
  return TRUE;
}

void CPCRoomPreChg::OnOK() {
  const int hour = IntOf(GetDlgItemText(1201));
  const int minute = IntOf(GetDlgItemText(1316));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    AfxMessageBox("输入数据不正确", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Any answer but yes leaves the dialog open and m_newEnd unchanged, so the user can correct the
  // fields.
  if (MessageBox(CPreTemporaryModel::ChangeQuestion(m_currentEnd, hour, minute), "确定", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_newEnd = CPreTemporaryModel::NewEndTime(m_currentEnd, hour, minute);
  EndDialog(IDOK);
}
