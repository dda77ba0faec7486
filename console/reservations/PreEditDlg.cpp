/*
 * Runs one reservation form that either creates a possibly repeated series or changes a stored
 * reservation, depending on m_change. OnInitDialog fills the combos from the manager's context,
 * applies the defaults or a stored record through Prefill, and then brings the dependent controls
 * into step. Class choice is a cascade: FillGroups calls FillClasses, which ends in OnClass, so a
 * change at one level refreshes those below it. On OK, ReadEdit turns the controls into a PREEDIT
 * and a CPreEditModel does the booking or the change. Item data carries ids, while periods, weeks
 * and weekdays are read as list positions, so the order of filling matters.
 */
#include "console/reservations/PreEditDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreAutoDlg.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

using namespace pre_dialogs;

namespace {

// The controls below the separator 1297 ("扩展信息").
const int kLowerPart[] = {1066, 1067, 1056, 1065, 1192, 1026, 1027, 1028, 1190, 1191, 1048};

}  // namespace

// The check box 1068 and the radio buttons 1324 and 1325 share FillGroups as handler, because each
// of them changes which groups and classes are on offer.
BEGIN_MESSAGE_MAP(CPreEditDlg, CDialog)
ON_CBN_SELCHANGE(999, &CPreEditDlg::OnBeginPeriod)
ON_CBN_SELCHANGE(998, &CPreEditDlg::OnEndPeriod)
ON_BN_CLICKED(997, &CPreEditDlg::OnAbsolute)
ON_CBN_SELCHANGE(1053, &CPreEditDlg::OnRepeat)
ON_CBN_SELCHANGE(996, &CPreEditDlg::OnStartWeek)
ON_CBN_SELCHANGE(995, &CPreEditDlg::OnStartWeekday)
ON_CBN_SELCHANGE(1186, &CPreEditDlg::OnGroup)
ON_CBN_SELCHANGE(1187, &CPreEditDlg::OnClass)
ON_BN_CLICKED(1068, &CPreEditDlg::FillGroups)
ON_BN_CLICKED(1324, &CPreEditDlg::FillGroups)
ON_BN_CLICKED(1325, &CPreEditDlg::FillGroups)
ON_BN_CLICKED(1066, &CPreEditDlg::OnKind)
ON_BN_CLICKED(1067, &CPreEditDlg::OnKind)
ON_BN_CLICKED(1296, &CPreEditDlg::OnExpand)
ON_BN_CLICKED(1218, &CPreEditDlg::OnAutoAssign)
ON_STN_CLICKED(1236, &CPreEditDlg::OnFormatHelp)
END_MESSAGE_MAP()

CPreEditDlg::CPreEditDlg(CPrecontractManager* mgr, bool change, int date, int beginMinute, const PRECONTRACTREC* record,
                         int classId, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_EDIT), pParent),
      m_mgr(mgr),
      m_change(change),
      m_date(date),
      m_beginMinute(beginMinute),
      m_classId(classId) {
  // The record is copied, so the caller's pointer need not outlive the constructor. m_hasRecord is
  // kept apart from m_change because a new reservation can also start from a record's values.
  if (record) {
    m_record = *record;
    m_hasRecord = true;
  }
}

// Selects the entry carrying the given data and leaves the selection as it was when none matches.
// The full DWORD_PTR is compared, so a -1 has to be passed through uint32 just as it was stored;
// sign-extended to 64 bits it would not match.
void CPreEditDlg::SelectData(int id, DWORD_PTR data) {
  CComboBox* c = Combo(id);
  if (!c)
    return;
  for (int i = 0; i < c->GetCount(); ++i)
    if (c->GetItemData(i) == data) {
      c->SetCurSel(i);
      return;
    }
}

// The cast through int32 turns a stored 0xFFFFFFFF back into -1. The fallback is returned when the
// control is missing or nothing is selected.
int CPreEditDlg::DataOf(int id, int fallback) {
  CComboBox* c = Combo(id);
  const int sel = c ? c->GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(static_cast<std::int32_t>(c->GetItemData(sel))) : fallback;
}

BOOL CPreEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  IPrecontractContext* ctx = m_mgr->GetContext();
  SetWindowText(m_change ? "修改预约" : "新建预约");
  const std::vector<PREWEEK> weeks = ctx->TermWeeks();
  for (int id : {996, 994}) {
    for (std::size_t i = 0; i < weeks.size(); ++i) {
      char text[64];
      // Days are numbers of the form yyyymmdd: 20240902 gives 20240902 / 100 % 100 = 9 and
      // 20240902 % 100 = 2, shown as 09/02. Weeks are counted from 1 in the text but from 0 in the
      // item data.
      std::snprintf(text, sizeof text, "%d 周(%02d/%02d-%02d/%02d)", static_cast<int>(i) + 1,
                    weeks[i].firstDay / 100 % 100, weeks[i].firstDay % 100, weeks[i].lastDay / 100 % 100,
                    weeks[i].lastDay % 100);
      Combo(id)->SetItemData(Combo(id)->AddString(text), i);
    }
  }
  static const char* const kDays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  for (int id : {995, 1000})
    for (int d = 0; d < 7; ++d)
      Combo(id)->SetItemData(Combo(id)->AddString(kDays[d]), static_cast<DWORD_PTR>(d));
  for (const char* r : CPreEditModel::kRepeatTexts)
    Combo(1053)->AddString(r);
  Combo(1053)->SetCurSel(0);
  const std::vector<PREPERIOD> periods = ctx->LessonPeriods();
  // Without lesson periods the form cannot work, so initialization stops here and leaves the
  // remaining controls unfilled.
  if (periods.empty()) {
    m_mgr->GetUi()->Message("没有作息时间表，不能新建预约!");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int id : {999, 998})
    for (std::size_t i = 0; i < periods.size(); ++i)
      Combo(id)->SetItemData(Combo(id)->AddString(periods[i].name), i);
  // A record's date wins over the preset date, and a preset of 0 means today.
  const int date = m_hasRecord ? m_record.date : m_date ? m_date : m_mgr->Today();
  int week = PreDates::WeekOf(weeks, date);
  if (week < 0)
    week = 0;
  Combo(996)->SetCurSel(week);
  Combo(994)->SetCurSel(week);
  Combo(995)->SetCurSel(PreDates::Weekday(date));
  Combo(1000)->SetCurSel(PreDates::Weekday(date));
  // The teaching classes first; a class preset or stored is a class of the
  // others, and without cached teaching classes those are offered.
  const bool classGiven = m_change || m_classId > 0 || (m_hasRecord && m_record.classId > 0);
  // Must be set before FillGroups, since FillClasses uses it to find the group holding this class.
  m_presetClass = m_hasRecord ? m_record.classId : m_classId;
  const bool teach = !classGiven && !ctx->TeachClasses().empty();
  // The radio button has to be checked before FillGroups runs, because TeachList reads the list
  // mode from it.
  static_cast<CButton*>(GetDlgItem(teach ? 1324 : 1325))->SetCheck(BST_CHECKED);
  FillGroups();
  CComboBox* course = Combo(1026);
  course->SetItemData(course->AddString("   "), 0);
  if (CCourseManager* courses = m_mgr->GetCourseManager())
    for (const COURSEREC& c : courses->GetCourseList())
      course->SetItemData(course->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  course->SetCurSel(0);
  Combo(1190)->AddString("   ");
  Combo(1190)->SetCurSel(0);
  Combo(1190)->EnableWindow(FALSE);
  CComboBox* teacher = Combo(1191);
  // The blank teacher carries -1 and the blank course 0, the same values ReadEdit falls back to
  // when nothing is selected.
  teacher->SetItemData(teacher->AddString("   "), static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-1)));
  for (const auto& t : ctx->Teachers())
    teacher->SetItemData(teacher->AddString(t.name), static_cast<DWORD_PTR>(t.id));
  teacher->SetCurSel(0);
  FillEndHandling(Combo(1192));
  FillOptionCombos(this, m_mgr);
  static_cast<CButton*>(GetDlgItem(1066))->SetCheck(BST_CHECKED);
  static_cast<CButton*>(GetDlgItem(1065))->SetCheck(BST_CHECKED);
  SetDlgItemText(1056, "0.00");
  // The begin period of the preset minute (now without one), the next as end.
  const int minute = m_beginMinute ? m_beginMinute : PreDates::MinuteOf(m_mgr->Now());
  // The period before the first later one that starts at or after the minute
  // (period 0 when none does), as the system parameters find it.
  int begin = 0;
  // With starts 480, 540 and 600 and minute 550, the loop stops at i = 2 and begin becomes 1, the
  // period that started at 540.
  for (std::size_t i = 1; i < periods.size(); ++i)
    if (periods[i].start >= minute) {
      begin = static_cast<int>(i) - 1;
      break;
    }
  Combo(999)->SetCurSel(begin);
  // Setting a selection from code sends no CBN_SELCHANGE, so the handlers are called by hand to
  // derive the end period, the times and the enabled state.
  OnBeginPeriod();
  OnAbsolute();
  OnRepeat();
  if (m_classId) {
    SelectData(1187, static_cast<DWORD_PTR>(m_classId));
  }
  if (m_hasRecord)
    Prefill(m_record);
  // Cleared once the form is filled; otherwise a later group change by the user would jump back to
  // the preset class's group.
  m_presetClass = 0;
  // The OnClass reached through FillGroups ran before teachers and courses were loaded and could
  // not select them, so it is repeated now.
  OnClass();
  // A change applies to one stored reservation, so repetition, end of series and class are locked,
  // while start week and start weekday stay open for moving it.
  if (m_change) {
    for (int id : {1068, 1324, 1325, 1186, 1187, 994, 1000, 1053})
      if (CWnd* w = GetDlgItem(id))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(1218))
      w->ShowWindow(SW_HIDE);
    SetDlgItemText(IDOK, "确定");
    SetDlgItemText(IDCANCEL, "取消");
  }
  return TRUE;
}

// Loads a stored record into controls that are already filled. The period combos are set directly
// because OnBeginPeriod would replace the stored end period, and SetTimes comes afterwards so that
// the record's own times are shown, not those of the period table.
void CPreEditDlg::Prefill(const PRECONTRACTREC& r) {
  const bool absolute = r.beginPeriod == PRECONTRACT_ABSOLUTE_PERIOD;
  static_cast<CButton*>(GetDlgItem(997))->SetCheck(absolute ? BST_CHECKED : BST_UNCHECKED);
  if (!absolute) {
    Combo(999)->SetCurSel(r.beginPeriod);
    Combo(998)->SetCurSel(r.endPeriod);
  }
  SetTimes(r.begin, r.end);
  OnAbsolute();
  SetDlgItemText(1055, GbkFieldToUtf8(r.machines));
  SetDlgItemText(1048, GbkFieldToUtf8(r.note));
  if (r.classId == -1) {
    Combo(1186)->SetCurSel(0);
    FillClasses();
  } else {
    // The class is normally in the list already, since m_presetClass made FillClasses switch to
    // its group.
    SelectData(1187, static_cast<DWORD_PTR>(r.classId));
  }
  SelectData(1191, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(r.teacherId)));
  SelectData(1026, static_cast<DWORD_PTR>(r.courseId));
  SetDlgItemText(1056, FormatMoney(r.fee, 2));
  const bool personal = (r.kind & PRECONTRACT_KIND_MASK) == PRECONTRACT_KIND_PERSONAL;
  static_cast<CButton*>(GetDlgItem(1066))->SetCheck(personal ? BST_UNCHECKED : BST_CHECKED);
  static_cast<CButton*>(GetDlgItem(1067))->SetCheck(personal ? BST_CHECKED : BST_UNCHECKED);
  static_cast<CButton*>(GetDlgItem(1065))->SetCheck(r.flags & PRECONTRACT_NO_LOGON ? BST_CHECKED : BST_UNCHECKED);
  Combo(1192)->SetCurSel(CPreEditModel::EndHandlingIndex(r.flags));
  // kind packs three values: the masked low bits tell personal from class use, bits 2 to 15 hold
  // the program option and the bits from 16 up the internet option. For 0x00030014 the internet
  // option is 3 and the program option (0x30014 >> 2) & 0x3FFF = 5.
  SelectData(1027, r.kind >> 16);
  SelectData(1028, (r.kind >> 2) & 0x3FFF);
  OnKind();
}

// Times are minutes since midnight, so 605 is split into hour 10 and minute 5.
void CPreEditDlg::SetTimes(int begin, int end) {
  SetDlgItemText(1043, Two(begin / 60));
  SetDlgItemText(1044, Two(begin % 60));
  SetDlgItemText(1045, Two(end / 60));
  SetDlgItemText(1046, Two(end % 60));
}

// Proposes the following period as the end; the last period has no successor and becomes its own
// end.
void CPreEditDlg::OnBeginPeriod() {
  const int b = Combo(999)->GetCurSel();
  const int n = Combo(999)->GetCount();
  Combo(998)->SetCurSel(b + 1 < n ? b + 1 : b);
  OnEndPeriod();
}

// The span runs from the start of the begin period to the end of the end period. Both positions
// are checked against a freshly fetched period list, and the times stay unchanged if either lies
// outside it.
void CPreEditDlg::OnEndPeriod() {
  const std::vector<PREPERIOD> p = m_mgr->GetContext()->LessonPeriods();
  const int b = Combo(999)->GetCurSel();
  const int e = Combo(998)->GetCurSel();
  if (b >= 0 && e >= 0 && b < static_cast<int>(p.size()) && e < static_cast<int>(p.size()))
    SetTimes(p[static_cast<std::size_t>(b)].start, p[static_cast<std::size_t>(e)].end);
}

// Typed times and period combos exclude each other. The time fields keep their text, so switching
// to absolute times starts from those last shown.
void CPreEditDlg::OnAbsolute() {
  const bool absolute = static_cast<CButton*>(GetDlgItem(997))->GetCheck() == BST_CHECKED;
  for (int id : {1043, 1044, 1045, 1046})
    GetDlgItem(id)->EnableWindow(absolute);
  for (int id : {999, 998})
    GetDlgItem(id)->EnableWindow(!absolute);
}

// Repeat entry 2 is the one with an end weekday of its own; for the others the end weekday follows
// the start.
void CPreEditDlg::OnRepeat() {
  if (!m_change)
    GetDlgItem(1000)->EnableWindow(Combo(1053)->GetCurSel() == 2);
  if (Combo(1053)->GetCurSel() != 2)
    Combo(1000)->SetCurSel(Combo(995)->GetCurSel());
}

// Moving the start pulls the end week along, so an end week chosen earlier has to be chosen again.
void CPreEditDlg::OnStartWeek() {
  if (!m_change)
    Combo(994)->SetCurSel(Combo(996)->GetCurSel());
}

void CPreEditDlg::OnStartWeekday() {
  if (!m_change)
    Combo(1000)->SetCurSel(Combo(995)->GetCurSel());
}

bool CPreEditDlg::TeachList() {
  return static_cast<CButton*>(GetDlgItem(1324))->GetCheck() == BST_CHECKED;
}

// The teaching list stores teaching-class ids, which differ from class ids. An entry with id 12
// and classId 340 yields 340; a teaching class no longer in the context yields 0.
int CPreEditDlg::ChosenClassId() {
  const int chosen = DataOf(1187, 0);
  if (!TeachList())
    return chosen;
  for (const auto& t : m_mgr->GetContext()->TeachClasses())
    if (t.id == chosen)
      return t.classId;
  return 0;
}

void CPreEditDlg::FillGroups() {
  // The teaching-class list shows the course-class groups, fixed.
  const bool teach = TeachList();
  const int mask = teach || static_cast<CButton*>(GetDlgItem(1068))->GetCheck() == BST_CHECKED ? 2 : 1;
  CComboBox* g = Combo(1186);
  g->ResetContent();
  g->SetItemData(g->AddString("全体用户"), static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-1)));
  for (const auto& item : m_mgr->GetContext()->ClassGroups(mask))
    g->SetItemData(g->AddString(item.name), static_cast<DWORD_PTR>(item.id));
  // Entry 0 stands for all users, so the first real group is preferred and a reservation for
  // everybody takes a deliberate choice.
  g->SetCurSel(g->GetCount() > 1 ? 1 : 0);
  g->EnableWindow(teach && !m_change ? FALSE : TRUE);
  FillClasses();
}

void CPreEditDlg::OnGroup() {
  FillClasses();
}

void CPreEditDlg::FillClasses() {
  const int group = DataOf(1186, -1);
  CComboBox* c = Combo(1187);
  c->ResetContent();
  // Teaching classes are listed without regard to the group, whose combo is locked in this mode
  // for new reservations.
  if (TeachList()) {
    for (const auto& t : m_mgr->GetContext()->TeachClasses())
      c->SetItemData(c->AddString(t.name), static_cast<DWORD_PTR>(t.id));
    c->SetCurSel(0);
    OnClass();
    return;
  }
  if (group == -1) {
    c->SetItemData(c->AddString("全体用户"), static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-1)));
  } else {
    for (const auto& item : m_mgr->GetContext()->ClassesOfGroup(group, 3))
      c->SetItemData(c->AddString(item.name), static_cast<DWORD_PTR>(item.id));
  }
  c->SetCurSel(0);
  // A class preset or stored lies in some group: look for it there.
  const int wanted = m_presetClass;
  // The search starts at 1 to skip the all-users entry and covers just the groups currently
  // listed. If no group holds the class, the first class of the original group stays selected.
  if (wanted > 0 && DataOf(1187, 0) != wanted) {
    for (int i = 1; i < Combo(1186)->GetCount(); ++i) {
      const int other = static_cast<int>(Combo(1186)->GetItemData(i));
      for (const auto& item : m_mgr->GetContext()->ClassesOfGroup(other, 3)) {
        if (item.id != wanted)
          continue;
        Combo(1186)->SetCurSel(i);
        c->ResetContent();
        for (const auto& k : m_mgr->GetContext()->ClassesOfGroup(other, 3))
          c->SetItemData(c->AddString(k.name), static_cast<DWORD_PTR>(k.id));
        SelectData(1187, static_cast<DWORD_PTR>(wanted));
        OnClass();
        return;
      }
    }
  }
  OnClass();
}

void CPreEditDlg::OnClass() {
  // A teaching class fixes its teacher and course; other classes leave them free.
  const bool teach = TeachList() && !m_change;
  if (teach) {
    const int chosen = DataOf(1187, 0);
    for (const auto& t : m_mgr->GetContext()->TeachClasses())
      if (t.id == chosen) {
        if (t.teacherId)
          SelectData(1191, static_cast<DWORD_PTR>(t.teacherId));
        else
          Combo(1191)->SetCurSel(0);  // "   ": no known teacher
        // A courseId of 0 selects the blank course, which carries 0 as its data.
        SelectData(1026, static_cast<DWORD_PTR>(t.courseId));
      }
  }
  for (int id : {1191, 1026})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(teach ? FALSE : TRUE);
}

// Personal reservations carry no fee, and ReadEdit takes 0 for them whatever the disabled field
// shows.
void CPreEditDlg::OnKind() {
  const bool personal = static_cast<CButton*>(GetDlgItem(1067))->GetCheck() == BST_CHECKED;
  GetDlgItem(1056)->EnableWindow(!personal);
  GetDlgItem(1065)->EnableWindow(!personal);
}

// Hiding leaves the values in place, so ReadEdit still reads the collapsed controls.
void CPreEditDlg::OnExpand() {
  m_collapsed = !m_collapsed;
  for (int id : kLowerPart)
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(m_collapsed ? SW_HIDE : SW_SHOW);
}

void CPreEditDlg::OnFormatHelp() {
  GetFrameHost()->ShowHelpPage(HelpPage::MachineSeries, this);
}

// Takes a snapshot of the controls without rejecting anything; unselected position combos come
// through as -1.
PREEDIT CPreEditDlg::ReadEdit() {
  PREEDIT e;
  e.startWeek = Combo(996)->GetCurSel();
  e.endWeek = Combo(994)->GetCurSel();
  e.startWeekday = Combo(995)->GetCurSel();
  e.endWeekday = Combo(1000)->GetCurSel();
  e.repeat = Combo(1053)->GetCurSel();
  e.absolute = static_cast<CButton*>(GetDlgItem(997))->GetCheck() == BST_CHECKED;
  e.beginPeriod = Combo(999)->GetCurSel();
  e.endPeriod = Combo(998)->GetCurSel();
  e.beginHour = IntOf(GetDlgItemText(1043));
  e.beginMinute = IntOf(GetDlgItemText(1044));
  e.endHour = IntOf(GetDlgItemText(1045));
  e.endMinute = IntOf(GetDlgItemText(1046));
  e.classId = ChosenClassId();
  e.courseId = DataOf(1026, 0);
  e.teacherId = DataOf(1191, -1);
  e.series = GetDlgItemText(1055);
  e.note = GetDlgItemText(1048);
  e.personal = static_cast<CButton*>(GetDlgItem(1067))->GetCheck() == BST_CHECKED;
  const std::string fee = GetDlgItemText(1056);
  // A malformed fee is passed on as 0 with feeValid false, so the model can tell it from a real
  // zero. The text is converted only after IsMoneyText has accepted it.
  e.feeValid = e.personal || IsMoneyText(fee, 2);
  e.fee = e.personal || !e.feeValid ? 0 : MoneyTextToCents(fee);
  e.noLogon = static_cast<CButton*>(GetDlgItem(1065))->GetCheck() == BST_CHECKED;
  e.endHandling = Combo(1192)->GetCurSel();
  // A disabled option combo counts as 0 even if an entry is selected in it.
  e.internetOption = GetDlgItem(1027)->IsWindowEnabled() ? DataOf(1027, 0) : 0;
  e.programOption = GetDlgItem(1028)->IsWindowEnabled() ? DataOf(1028, 0) : 0;
  return e;
}

// A change closes the dialog once RunChange succeeds. Creating leaves it open so that further
// reservations can follow, with m_created adding up what was made; when nothing was made, the
// input stays for correction.
void CPreEditDlg::OnOK() {
  IPrecontractUi* ui = m_mgr->GetUi();
  CPreEditModel model(*m_mgr, *ui);
  const PREEDIT e = ReadEdit();
  if (m_change) {
    if (m_hasRecord && model.RunChange(e, m_record, m_ownerSchedule ? TRUE : FALSE))
      EndDialog(IDOK);
    return;
  }
  const int made = model.RunNew(e, GetFrameHost()->ReadIniInt("OPTION", "LESSJS", 0));
  if (made > 0) {
    m_created += made;
    if (ui->IsListShown())
      ui->Redraw();
    // The machine series is emptied after success so that another OK does not submit the same
    // machines again.
    SetDlgItemText(1055, "");
  }
}

// The form is read before its repeat choice is reset, so the copy keeps the week range entered.
// Both form and copy then go to repeat entry 0, and the copy's end weekday becomes 6, Sunday. The
// resulting dates and minutes form the window for which CPreAutoDlg looks for machines.
void CPreEditDlg::OnAutoAssign() {
  PREEDIT e = ReadEdit();
  Combo(1053)->SetCurSel(0);
  OnRepeat();
  e.repeat = 0;
  e.endWeekday = 6;
  CPreEditModel model(*m_mgr, *m_mgr->GetUi());
  ASSIGNWINDOW window;
  window.dates = CPreEditModel::SeriesDates(m_mgr->GetContext()->TermWeeks(), e);
  window.begin = model.BeginMinutes(e);
  window.end = model.EndMinutes(e);
  // Without a specific class, as with 0 or the all-users value -1, the class size is passed as 0.
  const int classSize = e.classId > 0 ? m_mgr->GetContext()->CountClassUsers(e.classId) : 0;
  CPreAutoDlg dlg(m_mgr, window, e.series, classSize, this);
  // The result goes into the series field, from which the next OnOK reads it; cancelling leaves
  // the earlier series there.
  if (dlg.DoModal() == IDOK)
    SetDlgItemText(1055, dlg.Series());
}
