/*
 * Collects a temporary reservation from the dialog's controls and has CPreTemporaryModel carry it
 * out. The combos for group, class and course keep ids as item data, and choosing a group refills
 * the classes. OnInitDialog() fills the lists and the proposed times, ReadInput() gathers the
 * controls into a PRETEMPORARY, and OnOK() passes that to the model.
 */
#include "console/reservations/PCRoomPreDlg.h"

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

BEGIN_MESSAGE_MAP(CPCRoomPreDlg, CDialog)
ON_CBN_SELCHANGE(1186, &CPCRoomPreDlg::OnGroup)
ON_STN_CLICKED(1234, &CPCRoomPreDlg::OnFormatHelp)
END_MESSAGE_MAP()

CPCRoomPreDlg::CPCRoomPreDlg(CPrecontractManager* mgr, std::string series, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_TEMPORARY), pParent), m_mgr(mgr), m_series(std::move(series)) {}

BOOL CPCRoomPreDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  IPrecontractContext* ctx = m_mgr->GetContext();
  auto* groups = static_cast<CComboBox*>(GetDlgItem(1186));
  for (const auto& g : ctx->ClassGroups(3))
    groups->SetItemData(groups->AddString(g.name), static_cast<DWORD_PTR>(g.id));
  groups->SetCurSel(0);
  // Setting the selection from code sends no CBN_SELCHANGE, so the classes of the first group have
  // to be filled by a direct call.
  OnGroup();
  auto* course = static_cast<CComboBox*>(GetDlgItem(1026));
  // The blank first row carries id 0, the same value ReadInput() falls back to, so leaving it
  // selected means no course.
  course->SetItemData(course->AddString("   "), 0);
  if (CCourseManager* courses = m_mgr->GetCourseManager())
    for (const COURSEREC& c : courses->GetCourseList())
      course->SetItemData(course->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  course->SetCurSel(0);
  int begin = 0, end = 0;
  CPreTemporaryModel::Propose(m_mgr->Now(), &begin, &end);
  SetDlgItemText(1043, Two(begin / 60));
  SetDlgItemText(1044, Two(begin % 60));
  SetDlgItemText(1045, Two(end / 60));
  SetDlgItemText(1046, Two(end % 60));
  SetDlgItemText(1055, m_series);
  FillOptionCombos(this, m_mgr);
  FillEndHandling(static_cast<CComboBox*>(GetDlgItem(1192)));
  return TRUE;
}

void CPCRoomPreDlg::OnGroup() {
  auto* groups = static_cast<CComboBox*>(GetDlgItem(1186));
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
  // Emptied before the selection is checked, so classes of an earlier group do not remain when no
  // group is selected; ReadInput() then yields class id 0.
  classes->ResetContent();
  const int sel = groups->GetCurSel();
  if (sel < 0)
    return;
  for (const auto& c : m_mgr->GetContext()->ClassesOfGroup(static_cast<int>(groups->GetItemData(sel)), 3))
    classes->SetItemData(classes->AddString(c.name), static_cast<DWORD_PTR>(c.id));
  classes->SetCurSel(0);
}

void CPCRoomPreDlg::OnFormatHelp() {
  GetFrameHost()->ShowHelpPage(HelpPage::MachineSeries, this);
}

PRETEMPORARY CPCRoomPreDlg::ReadInput() {
  PRETEMPORARY t;
  // Reads the selected row's item data, or the fallback when the control is missing or has no
  // selection. The cast through int32 restores negative values, which were widened when they were
  // stored as DWORD_PTR.
  auto data = [this](int id, int fallback) {
    auto* c = static_cast<CComboBox*>(GetDlgItem(id));
    const int sel = c ? c->GetCurSel() : -1;
    return sel >= 0 ? static_cast<int>(static_cast<std::int32_t>(c->GetItemData(sel))) : fallback;
  };
  t.classId = data(1187, 0);
  t.courseId = data(1026, 0);
  t.beginHour = IntOf(GetDlgItemText(1043));
  t.beginMinute = IntOf(GetDlgItemText(1044));
  t.endHour = IntOf(GetDlgItemText(1045));
  t.endMinute = IntOf(GetDlgItemText(1046));
  t.series = GetDlgItemText(1055);
  // A disabled option combo counts as 0, whatever row it still shows.
  t.internetOption = GetDlgItem(1027)->IsWindowEnabled() ? data(1027, 0) : 0;
  t.programOption = GetDlgItem(1028)->IsWindowEnabled() ? data(1028, 0) : 0;
  // This is the row index and not item data, so the order in which FillEndHandling() adds the rows
  // matters. It is -1 without a selection.
  t.endHandling = static_cast<CComboBox*>(GetDlgItem(1192))->GetCurSel();
  return t;
}

void CPCRoomPreDlg::OnOK() {
  CPreTemporaryModel model(*m_mgr, *m_mgr->GetUi());
  // Any status but 0 keeps the dialog open with the input as typed, so the user can change it and
  // try again.
  if (model.Run(ReadInput()) == 0)
    EndDialog(IDOK);
}
