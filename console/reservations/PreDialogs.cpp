/*
 * Runs the dialogs for reservations, automatic machine assignment, courses, temporary
 * reservations, end-time changes and holiday types. OnInitDialog fills the controls, the message
 * handlers keep dependent controls in step, and OnOK gathers the input and passes it to a model, a
 * store or the caller's record. Handlers are also called directly, because setting a selection or
 * a check mark from code sends no notification. Ids travel as item data of combo and list rows,
 * while weeks, weekdays and periods are plain row indexes. Stored text is GBK and dialog text
 * UTF-8, so text is converted on the way in and out.
 */
#include "console/reservations/PreDialogs.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

// The controls below the separator 1297 ("扩展信息").
const int kLowerPart[] = {1066, 1067, 1056, 1065, 1192, 1026, 1027, 1028, 1190, 1191, 1048};

// Empty text and text that does not start with a number both give 0, so a blank field cannot be
// told from a typed 0.
int IntOf(const std::string& text) {
  return std::atoi(text.c_str());
}

// The report list made in place of the template's placeholder control.
CListCtrl* MakeList(CDialog* dlg, int id, DWORD style) {
  // The temporary object only starts the replacement. The pointer returned is fetched by id
  // afterwards and is null when the control found there is no CListCtrl.
  CListCtrl maker;
  maker.CreateInPlace(dlg, id, style);
  return dynamic_cast<CListCtrl*>(dlg->GetDlgItem(id));
}

// Writes the number without padding, so 5 becomes "5" and not "05". The buffer has room for seven
// characters, and snprintf cuts anything longer.
std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// The end handling "预约结束处理方式" (item data 1, 4, 2), PREENDMODE chosen.
void FillEndHandling(CComboBox* end) {
  end->SetItemData(end->AddString(""), 1);
  end->SetItemData(end->AddString("强制关机"), 4);
  end->SetItemData(end->AddString("强制重启"), 2);
  // The setting names a row, not the item data: 0 is the blank row, 1 shutdown and 2 restart. Any
  // other value falls back to row 1, which is also the default.
  const int mode = GetFrameHost()->ReadIniInt("OPTION", "PREENDMODE", 1);
  end->SetCurSel(mode >= 0 && mode < 3 ? mode : 1);
}

// The internet-management (1027) and program-control (1028) options, ids 4
// and 0 chosen, each enabled by its feature bit of the system-mode word.
void FillOptionCombos(CDialog* dlg, CPrecontractManager* mgr) {
  const DWORD mode = GetFrameHost()->GetSystemModeWord();
  // Each tuple holds the combo's control id, the option type it lists, whether it is enabled, and
  // the option id to preselect.
  for (const auto& [id, type, enabled, preset] :
       {std::tuple<int, int, bool, int>{1027, PRE_OPTION_INTERNET, CPreEditModel::InternetOptionsEnabled(mode), 4},
        std::tuple<int, int, bool, int>{1028, PRE_OPTION_PROGRAM, CPreEditModel::ProgramOptionsEnabled(mode), 0}}) {
    auto* c = static_cast<CComboBox*>(dlg->GetDlgItem(id));
    // The blank row stands for no option and stays selected when no option of the type has the
    // preset id.
    c->SetItemData(c->AddString(""), 0);
    int sel = 0;
    for (const PRECTRLOPTION& o : mgr->GetControlOptions())
      if (o.type == type) {
        const int i = c->AddString(GbkFieldToUtf8(o.name));
        c->SetItemData(i, static_cast<DWORD_PTR>(o.id));
        if (o.id == preset)
          sel = i;
      }
    c->SetCurSel(sel);
    // A disabled combo keeps its preselected row, so code that reads it must also ask whether it
    // is enabled, as ReadEdit does.
    c->EnableWindow(enabled);
  }
}

}  // namespace

// Several buttons share a handler: 1068, 1324 and 1325 lead to FillGroups, 1066 and 1067 to
// OnKind. These handlers read the check states themselves and need not know which button was
// clicked.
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
  // The record is copied, so the caller's pointer is not needed after construction. It may come
  // without m_change; it then only supplies the starting values of a new reservation.
  if (record) {
    m_record = *record;
    m_hasRecord = true;
  }
}

// Leaves the selection as it was when no row carries the data. The value must be widened to
// DWORD_PTR in the same way as when the row was added, or the comparison fails.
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

// Going through int32_t turns an id of -1, stored as an unsigned 32-bit value, back into -1. The
// fallback covers both a missing control and an empty selection.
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
  // Fills the start-week and end-week combos alike. The text counts weeks from 1 and the row from
  // 0, and a firstDay of 20240902 is shown as 09/02.
  for (int id : {996, 994}) {
    for (std::size_t i = 0; i < weeks.size(); ++i) {
      char text[64];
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
  // The code below needs at least one period to select, so the dialog ends here, before the
  // remaining controls are filled.
  if (periods.empty()) {
    m_mgr->GetUi()->Message("没有作息时间表，不能新建预约!");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int id : {999, 998})
    for (std::size_t i = 0; i < periods.size(); ++i)
      Combo(id)->SetItemData(Combo(id)->AddString(periods[i].name), i);
  // The stored date goes before the preset one, and today is used when neither is given; a preset
  // of 0 means none.
  const int date = m_hasRecord ? m_record.date : m_date ? m_date : m_mgr->Today();
  int week = PreDates::WeekOf(weeks, date);
  // The combos list term weeks only, so a date outside the term selects the first week while
  // keeping its own weekday.
  if (week < 0)
    week = 0;
  Combo(996)->SetCurSel(week);
  Combo(994)->SetCurSel(week);
  Combo(995)->SetCurSel(PreDates::Weekday(date));
  Combo(1000)->SetCurSel(PreDates::Weekday(date));
  // The teaching classes first; a class preset or stored is a class of the
  // others, and without cached teaching classes those are offered.
  const bool classGiven = m_change || m_classId > 0 || (m_hasRecord && m_record.classId > 0);
  // Must be set before FillGroups, because FillClasses uses it to find the group that holds the
  // wanted class.
  m_presetClass = m_hasRecord ? m_record.classId : m_classId;
  const bool teach = !classGiven && !ctx->TeachClasses().empty();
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
  // No teacher is -1 here, unlike the course combo, whose blank row carries 0. The cast to 32 bits
  // lets DataOf read it back as -1.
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
  // With periods starting at 480, 540 and 600, minute 550 stops at i = 2 and gives period 1, while
  // minute 540 stops at i = 1 and gives period 0.
  for (std::size_t i = 1; i < periods.size(); ++i)
    if (periods[i].start >= minute) {
      begin = static_cast<int>(i) - 1;
      break;
    }
  Combo(999)->SetCurSel(begin);
  // These three calls bring the dependent controls in line with the defaults: end period and
  // times, which of them can be edited, and the end weekday.
  OnBeginPeriod();
  OnAbsolute();
  OnRepeat();
  if (m_classId) {
    SelectData(1187, static_cast<DWORD_PTR>(m_classId));
  }
  // Comes after the combos are filled and the defaults set: the stored values must overwrite the
  // defaults, and SelectData finds only rows that already exist.
  if (m_hasRecord)
    Prefill(m_record);
  // From here on the user's choice of group counts; with the preset still set, FillClasses would
  // keep jumping back to that class's group.
  m_presetClass = 0;
  // OnClass already ran inside FillGroups, but before the teacher and course combos had rows. Only
  // this run can select the teacher and course of a teaching class.
  OnClass();
  // A change keeps the class and has no repetition, so these controls are locked. This must follow
  // the calls above, since FillGroups enables the group combo again.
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

// Puts a stored record into the controls. It relies on OnInitDialog having filled the combos and
// calls the handlers itself, as setting controls from code does not trigger them.
void CPreEditDlg::Prefill(const PRECONTRACTREC& r) {
  // A reservation by clock time holds this marker in beginPeriod instead of a row index, so the
  // period combos must not be set from it.
  const bool absolute = r.beginPeriod == PRECONTRACT_ABSOLUTE_PERIOD;
  static_cast<CButton*>(GetDlgItem(997))->SetCheck(absolute ? BST_CHECKED : BST_UNCHECKED);
  if (!absolute) {
    Combo(999)->SetCurSel(r.beginPeriod);
    Combo(998)->SetCurSel(r.endPeriod);
  }
  // The times come from the record and not from the period table. Selecting the periods above does
  // not run OnEndPeriod, so the stored times are not overwritten.
  SetTimes(r.begin, r.end);
  OnAbsolute();
  SetDlgItemText(1055, GbkFieldToUtf8(r.machines));
  SetDlgItemText(1048, GbkFieldToUtf8(r.note));
  // -1 means all users. That entry belongs to row 0 of the group combo and is in no group's class
  // list.
  if (r.classId == -1) {
    Combo(1186)->SetCurSel(0);
    FillClasses();
  } else {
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
  // kind packs three values: the reservation kind in its lowest bits, the program option in bits 2
  // to 15 and the internet option from bit 16 up. For options 3 and 4 that is 4 * 65536 + 3 * 4 =
  // 262156; shifting by 16 gives 4, and shifting by 2 and masking gives 3.
  SelectData(1027, r.kind >> 16);
  SelectData(1028, (r.kind >> 2) & 0x3FFF);
  OnKind();
}

// Takes minutes after midnight and splits them over the four fields: 485 is written as hour 8 and
// minute 5.
void CPreEditDlg::SetTimes(int begin, int end) {
  SetDlgItemText(1043, Two(begin / 60));
  SetDlgItemText(1044, Two(begin % 60));
  SetDlgItemText(1045, Two(end / 60));
  SetDlgItemText(1046, Two(end % 60));
}

// Proposes the period after the begin as the end, or the begin itself when it is the last one: of
// 8 periods, row 6 gives 7 and row 7 stays 7. OnEndPeriod then writes the times.
void CPreEditDlg::OnBeginPeriod() {
  const int b = Combo(999)->GetCurSel();
  const int n = Combo(999)->GetCount();
  Combo(998)->SetCurSel(b + 1 < n ? b + 1 : b);
  OnEndPeriod();
}

void CPreEditDlg::OnEndPeriod() {
  const std::vector<PREPERIOD> p = m_mgr->GetContext()->LessonPeriods();
  const int b = Combo(999)->GetCurSel();
  const int e = Combo(998)->GetCurSel();
  // The periods are read afresh from the context, so the rows are checked against the current
  // table as well as for an empty selection. The span runs from the start of the first period to
  // the end of the last.
  if (b >= 0 && e >= 0 && b < static_cast<int>(p.size()) && e < static_cast<int>(p.size()))
    SetTimes(p[static_cast<std::size_t>(b)].start, p[static_cast<std::size_t>(e)].end);
}

// Either the four time fields or the two period combos can be edited, never both. The disabled
// ones keep their contents.
void CPreEditDlg::OnAbsolute() {
  const bool absolute = static_cast<CButton*>(GetDlgItem(997))->GetCheck() == BST_CHECKED;
  for (int id : {1043, 1044, 1045, 1046})
    GetDlgItem(id)->EnableWindow(absolute);
  for (int id : {999, 998})
    GetDlgItem(id)->EnableWindow(!absolute);
}

// Only repeat row 2 has an end weekday of its own; for the other rows it follows the start
// weekday. In a change the end weekday stays locked whatever the row.
void CPreEditDlg::OnRepeat() {
  if (!m_change)
    GetDlgItem(1000)->EnableWindow(Combo(1053)->GetCurSel() == 2);
  if (Combo(1053)->GetCurSel() != 2)
    Combo(1000)->SetCurSel(Combo(995)->GetCurSel());
}

// The end week moves with the start week, which drops an end week chosen earlier. A span of
// several weeks is therefore set by choosing the start first.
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

// The rows of the teaching list carry the id of the teaching class, which has to be translated
// into the id of its class. The result is 0 when the context no longer knows the teaching class.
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
  // The conditional covers the whole || expression: the teaching list or a ticked 1068 gives mask
  // 2, anything else mask 1.
  const int mask = teach || static_cast<CButton*>(GetDlgItem(1068))->GetCheck() == BST_CHECKED ? 2 : 1;
  CComboBox* g = Combo(1186);
  g->ResetContent();
  g->SetItemData(g->AddString("全体用户"), static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-1)));
  for (const auto& item : m_mgr->GetContext()->ClassGroups(mask))
    g->SetItemData(g->AddString(item.name), static_cast<DWORD_PTR>(item.id));
  // Prefers the first real group, so that all users, at row 0, is the default only when there are
  // no groups.
  g->SetCurSel(g->GetCount() > 1 ? 1 : 0);
  g->EnableWindow(teach && !m_change ? FALSE : TRUE);
  FillClasses();
}

void CPreEditDlg::OnGroup() {
  FillClasses();
}

// Refills the class combo for the current list and group. Each way out goes through OnClass, so
// teacher and course stay in step with the new selection.
void CPreEditDlg::FillClasses() {
  const int group = DataOf(1186, -1);
  CComboBox* c = Combo(1187);
  c->ResetContent();
  // The teaching list does not depend on the group, and its rows carry the teaching class's own
  // id, which is why ChosenClassId exists.
  if (TeachList()) {
    for (const auto& t : m_mgr->GetContext()->TeachClasses())
      c->SetItemData(c->AddString(t.name), static_cast<DWORD_PTR>(t.id));
    c->SetCurSel(0);
    OnClass();
    return;
  }
  // The all-users group has no classes and offers a single row with -1.
  if (group == -1) {
    c->SetItemData(c->AddString("全体用户"), static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-1)));
  } else {
    for (const auto& item : m_mgr->GetContext()->ClassesOfGroup(group, 3))
      c->SetItemData(c->AddString(item.name), static_cast<DWORD_PTR>(item.id));
  }
  c->SetCurSel(0);
  // A class preset or stored lies in some group: look for it there.
  const int wanted = m_presetClass;
  // wanted is positive only while the dialog is being filled. The search starts at row 1, past the
  // all-users row; if no group has the class, the first class of the current group stays selected.
  if (wanted > 0 && DataOf(1187, 0) != wanted) {
    for (int i = 1; i < Combo(1186)->GetCount(); ++i) {
      const int other = static_cast<int>(Combo(1186)->GetItemData(i));
      for (const auto& item : m_mgr->GetContext()->ClassesOfGroup(other, 3)) {
        if (item.id != wanted)
          continue;
        // Selecting the group here does not run OnGroup, so the class combo must be refilled by
        // hand before the wanted class can be selected.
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
    // The selection is compared with the teaching class's own id, matching the item data
    // FillClasses stored.
    const int chosen = DataOf(1187, 0);
    for (const auto& t : m_mgr->GetContext()->TeachClasses())
      if (t.id == chosen) {
        if (t.teacherId)
          SelectData(1191, static_cast<DWORD_PTR>(t.teacherId));
        else
          Combo(1191)->SetCurSel(0);  // "   ": no known teacher
        SelectData(1026, static_cast<DWORD_PTR>(t.courseId));
      }
  }
  for (int id : {1191, 1026})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(teach ? FALSE : TRUE);
}

// A personal reservation has no fee: the field is only disabled here, and ReadEdit takes the fee
// as 0 whatever text is left in it.
void CPreEditDlg::OnKind() {
  const bool personal = static_cast<CButton*>(GetDlgItem(1067))->GetCheck() == BST_CHECKED;
  GetDlgItem(1056)->EnableWindow(!personal);
  GetDlgItem(1065)->EnableWindow(!personal);
}

// Hiding changes neither the contents nor the enabled state of the controls, so ReadEdit still
// picks up their values while the part is collapsed.
void CPreEditDlg::OnExpand() {
  m_collapsed = !m_collapsed;
  for (int id : kLowerPart)
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(m_collapsed ? SW_HIDE : SW_SHOW);
}

void CPreEditDlg::OnFormatHelp() {
  GetFrameHost()->ShowHelpPage(HelpPage::MachineSeries, this);
}

// Collects the input as it stands and reports no errors; the checks are up to the model that
// receives it. Weeks, weekdays, periods, repetition and end handling are row indexes, -1 when
// nothing is selected.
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
  // A wrong fee text gives a fee of 0 with feeValid false, so the model can tell it from a typed
  // zero. The text is converted only after IsMoneyText has accepted it.
  e.feeValid = e.personal || IsMoneyText(fee, 2);
  e.fee = e.personal || !e.feeValid ? 0 : MoneyTextToCents(fee);
  e.noLogon = static_cast<CButton*>(GetDlgItem(1065))->GetCheck() == BST_CHECKED;
  e.endHandling = Combo(1192)->GetCurSel();
  // A disabled option combo may still show its preselected row, so it counts as 0, no option.
  e.internetOption = GetDlgItem(1027)->IsWindowEnabled() ? DataOf(1027, 0) : 0;
  e.programOption = GetDlgItem(1028)->IsWindowEnabled() ? DataOf(1028, 0) : 0;
  return e;
}

// A successful change closes the dialog. A new reservation leaves it open for the next one, and
// m_created adds up what was made meanwhile.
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
  // Only the machine series is cleared after success; the remaining input serves the next
  // reservation. When nothing was made, the series stays too and can be corrected.
  if (made > 0) {
    m_created += made;
    if (ui->IsListShown())
      ui->Redraw();
    SetDlgItemText(1055, "");
  }
}

// Opens the assignment dialog for the dates and times entered here. Only its OK replaces the
// machine series; leaving it otherwise keeps the text.
void CPreEditDlg::OnAutoAssign() {
  PREEDIT e = ReadEdit();
  // e was read before the repeat combo is reset, so the reset must be made in e as well. Row 6 is
  // Sunday, the last day of the week.
  Combo(1053)->SetCurSel(0);
  OnRepeat();
  e.repeat = 0;
  e.endWeekday = 6;
  CPreEditModel model(*m_mgr, *m_mgr->GetUi());
  ASSIGNWINDOW window;
  window.dates = CPreEditModel::SeriesDates(m_mgr->GetContext()->TermWeeks(), e);
  window.begin = model.BeginMinutes(e);
  window.end = model.EndMinutes(e);
  // Without a single class, as for all users with id -1, the size is 0 and the assignment dialog
  // then has no remaining people to place.
  const int classSize = e.classId > 0 ? m_mgr->GetContext()->CountClassUsers(e.classId) : 0;
  CPreAutoDlg dlg(m_mgr, window, e.series, classSize, this);
  if (dlg.DoModal() == IDOK)
    SetDlgItemText(1055, dlg.Series());
}

// ---- automatic assignment ----

BEGIN_MESSAGE_MAP(CPreAutoDlg, CDialog)
ON_BN_CLICKED(1286, &CPreAutoDlg::OnAdd)
ON_BN_CLICKED(993, &CPreAutoDlg::WriteStatus)
ON_NOTIFY(LVN_ITEMCHANGED, 1079, &CPreAutoDlg::OnItemChanged)
ON_NOTIFY(NM_CLICK, 1079, &CPreAutoDlg::OnItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, 1079, &CPreAutoDlg::OnColumnClick)
END_MESSAGE_MAP()

CPreAutoDlg::CPreAutoDlg(CPrecontractManager* mgr, ASSIGNWINDOW window, std::string ownerSeries, int classSize,
                         CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_AUTO), pParent),
      m_mgr(mgr),
      m_window(std::move(window)),
      m_ownerSeries(std::move(ownerSeries)),
      m_classSize(classSize) {}

BOOL CPreAutoDlg::OnInitDialog() {
  // The report list must stand under id 1079 before SubclassDlgItem can attach the CKelListCtrl to
  // it.
  CListCtrl::CreateInPlace(this, 1079, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  m_kel = std::make_unique<CKelListCtrl>();
  m_kel->SubclassDlgItem(1079, this);
  // m_kel owns the control object; m_list only points to it and must not be deleted or used after
  // m_kel is gone.
  m_list = m_kel.get();
  m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  const std::pair<const char*, int> columns[] = {{"  机  房", 160}, {"编号", 50},     {"总机器数", 70},
                                                 {"可用机器", 70},  {"分配机器", 70}, {"分配范围", 70}};
  for (int i = 0; i < 6; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // Columns 1 to 4 hold numbers and are aligned right; the room name and the range are text.
    c.fmt = i >= 1 && i <= 4 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    c.cx = columns[i].second;
    c.pszText = const_cast<char*>(columns[i].first);
    m_list->InsertColumn(i, &c);
  }
  IPrecontractContext* ctx = m_mgr->GetContext();
  for (const PREROOM& r : ctx->Rooms()) {
    ASSIGNROOM a;
    a.roomId = r.id;
    a.number = r.number;
    // One byte for each machine number from 0 to 1023, nonzero where the room has that machine. It
    // is cleared for each room, so no marks carry over from the one before.
    BYTE table[1024] = {};
    a.total = ctx->MarkRoomMachines(r.id, table);
    for (int m = 0; m < 1024; ++m)
      if (table[m])
        a.present.set(static_cast<std::size_t>(m));
    // m_rooms and m_names grow together and WriteRows pairs them by index, so neither may be
    // reordered or shortened alone.
    m_rooms.push_back(a);
    m_names.push_back(r.name);
  }
  // The reservations of every date that touch the window.
  std::vector<PRECONTRACTREC> existing;
  for (int date : m_window.dates)
    m_mgr->LoadRecords(CPrecontractManager::WindowCondition(date, m_window.begin, m_window.end), &existing);
  MarkReservedMachines(m_rooms, existing, m_window);
  TakeOwnerSeries(m_rooms, m_ownerSeries.c_str());
  // Runs only after reservations and the owner's series have been applied, because the rows show
  // Free() and assigned, and Remaining below adds up assigned.
  WriteRows();
  SetDlgItemInt(1157, static_cast<UINT>(Remaining()));
  WriteStatus();
  return TRUE;
}

// People of the class still without a machine, never below 0: 40 people with 25 machines leave 15,
// with 45 machines 0.
int CPreAutoDlg::Remaining() const {
  int sum = 0;
  for (const ASSIGNROOM& r : m_rooms)
    sum += r.assigned;
  return m_classSize > sum ? m_classSize - sum : 0;
}

// Rebuilds the list in the order of m_rooms, which loses any sorting. The room id goes along as
// item data, so RoomOfRow still finds the room after a sort.
void CPreAutoDlg::WriteRows() {
  m_list->DeleteAllItems();
  for (std::size_t i = 0; i < m_rooms.size(); ++i) {
    const ASSIGNROOM& r = m_rooms[i];
    const int row = m_list->InsertItem(static_cast<int>(i), m_names[i].c_str());
    m_list->SetItemText(row, 1, Two(r.number));
    m_list->SetItemText(row, 2, Two(r.total));
    m_list->SetItemText(row, 3, Two(r.Free()));
    m_list->SetItemText(row, 4, Two(r.assigned));
    m_list->SetItemText(row, 5, RangeText(r));
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.roomId));
  }
}

void CPreAutoDlg::WriteStatus() {
  int sum = 0;
  for (const ASSIGNROOM& r : m_rooms)
    sum += r.assigned;
  char text[96];
  std::snprintf(text, sizeof text, "本班人数:%d 已分配机器:%d", m_classSize, sum);
  SetDlgItemText(1234, text);
  // This also handles clicks on 993. With the whole room ticked the number of machines is not
  // asked for, so its field is disabled.
  GetDlgItem(1157)->EnableWindow(static_cast<CButton*>(GetDlgItem(993))->GetCheck() != BST_CHECKED);
}

// Returns null for row -1 as well, so callers can pass on an empty selection. The pointer leads
// into m_rooms and holds only while that vector is not resized.
ASSIGNROOM* CPreAutoDlg::RoomOfRow(int row) {
  if (row < 0 || row >= m_list->GetItemCount())
    return nullptr;
  const int id = static_cast<int>(m_list->GetItemData(row));
  for (ASSIGNROOM& r : m_rooms)
    if (r.roomId == id)
      return &r;
  return nullptr;
}

void CPreAutoDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  // One direction for every column and every opening, turned at each click.
  static BOOL s_ascending = TRUE;
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  const int column = nm ? nm->iSubItem : 0;
  {
    CListSort sort(m_list, column, column != 0);
    sort.Sort(s_ascending);
  }
  // The header arrow is set before the direction is turned, so it shows the order just applied.
  m_kel->m_HeaderCtrl.SetSortImage(column, s_ascending);
  s_ascending = !s_ascending;
  if (pResult)
    *pResult = 0;
}

// Serves both item changes and clicks, so it asks the list for the selection instead of reading
// the notification; a click beside the rows can leave none.
void CPreAutoDlg::OnItemChanged(NMHDR*, LRESULT* pResult) {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  SetDlgItemText(1233, sel >= 0 ? m_list->GetItemText(sel, 0) : std::string());
  const ASSIGNROOM* room = RoomOfRow(sel);
  const int assigned = room ? room->assigned : 0;
  // A room that already has machines shows its own number, ready to be revised; any other room is
  // offered the people still unplaced.
  SetDlgItemInt(1157, static_cast<UINT>(assigned ? assigned : Remaining()));
  if (pResult)
    *pResult = 0;
}

void CPreAutoDlg::OnAdd() {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  if (sel < 0) {
    AfxMessageBox("未选择机房", MB_OK | MB_ICONINFORMATION);
    return;
  }
  ASSIGNROOM* room = RoomOfRow(sel);
  if (!room) {
    AfxMessageBox("没有该机房的信息", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const bool whole = static_cast<CButton*>(GetDlgItem(993))->GetCheck() == BST_CHECKED;
  const int n = IntOf(GetDlgItemText(1157));
  // Both refusals return before the row, the proposed number and the status line are rewritten, so
  // the display stays as it was.
  switch (AssignRoom(*room, n, whole)) {
    case AssignResult::RoomPartlyReserved:
      AfxMessageBox("该机房部分机器已被预约，不能再预约整个机房", MB_OK | MB_ICONINFORMATION);
      return;
    case AssignResult::NotEnough:
      AfxMessageBox("该机房没有足够的机器", MB_OK | MB_ICONINFORMATION);
      return;
    default:
      break;
  }
  const ASSIGNROOM& r = *room;
  // Only two cells are rewritten instead of calling WriteRows, which keeps the sorting and the
  // selection.
  m_list->SetItemText(sel, 4, Two(r.assigned));
  m_list->SetItemText(sel, 5, RangeText(r));
  SetDlgItemInt(1157, static_cast<UINT>(Remaining()));
  WriteStatus();
}

void CPreAutoDlg::OnOK() {
  // In the order the rows are shown (the administrator may have sorted them).
  std::vector<ASSIGNROOM> shown;
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (const ASSIGNROOM* r = RoomOfRow(row))
      shown.push_back(*r);
  const std::string series = AssignedSeries(shown);
  // The series field holds 31 bytes; a longer text would be cut on the wire.
  if (GbkLength(series) > 31) {
    AfxMessageBox("分配的机器系列超过31个字符，请减少机房或机器段", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Set only once the length has been accepted, so Series() stays empty if the dialog is left in
  // any other way.
  m_series = series;
  EndDialog(IDOK);
}

// ---- courses ----

CCourseEditDlg::CCourseEditDlg(UINT id, COURSEREC* rec, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), id), pParent), m_rec(rec) {}

// The new and change dialogs differ only in their template; filling, checking and saving are
// shared in CCourseEditDlg.
CCourseNew::CCourseNew(COURSEREC* rec, CWnd* pParent) : CCourseEditDlg(IDD_COURSE_NEW, rec, pParent) {}

CCourseChg::CCourseChg(COURSEREC* rec, CWnd* pParent) : CCourseEditDlg(IDD_COURSE_CHANGE, rec, pParent) {}

// Shows the caller's record in both dialogs, so for a new course the fields start with whatever
// the caller put into it.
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
  // The whole input is checked before the first field is copied. A refused or cancelled dialog
  // therefore leaves the caller's record untouched.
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

// ---- temporary reservation ----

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
  // Mask 3 is 1 | 2 and so combines the two masks that CPreEditDlg::FillGroups chooses between.
  for (const auto& g : ctx->ClassGroups(3))
    groups->SetItemData(groups->AddString(g.name), static_cast<DWORD_PTR>(g.id));
  groups->SetCurSel(0);
  OnGroup();
  auto* course = static_cast<CComboBox*>(GetDlgItem(1026));
  course->SetItemData(course->AddString("   "), 0);
  if (CCourseManager* courses = m_mgr->GetCourseManager())
    for (const COURSEREC& c : courses->GetCourseList())
      course->SetItemData(course->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  course->SetCurSel(0);
  int begin = 0, end = 0;
  // Begin and end are proposed from the current time as minutes after midnight and split into
  // hours and minutes below: 605 becomes 10 and 5.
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

// Item data holds the group id, and the class rows get their class id in the same way for
// ReadInput. Without a selected group the class combo stays empty and ReadInput reports class 0.
void CPCRoomPreDlg::OnGroup() {
  auto* groups = static_cast<CComboBox*>(GetDlgItem(1186));
  auto* classes = static_cast<CComboBox*>(GetDlgItem(1187));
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
  // Does the work of CPreEditDlg::DataOf for this dialog: the item data of the selected row, or
  // the fallback when there is none.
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
  t.internetOption = GetDlgItem(1027)->IsWindowEnabled() ? data(1027, 0) : 0;
  t.programOption = GetDlgItem(1028)->IsWindowEnabled() ? data(1028, 0) : 0;
  t.endHandling = static_cast<CComboBox*>(GetDlgItem(1192))->GetCurSel();
  return t;
}

void CPCRoomPreDlg::OnOK() {
  CPreTemporaryModel model(*m_mgr, *m_mgr->GetUi());
  // The model returns 0 on success. Any other result leaves the dialog open with the input kept.
  if (model.Run(ReadInput()) == 0)
    EndDialog(IDOK);
}

// ---- end-time change ----

CPCRoomPreChg::CPCRoomPreChg(std::int64_t currentEnd, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_END_TIME), pParent),
      m_currentEnd(currentEnd),
      m_newEnd(CPreTemporaryModel::ProposedEnd(currentEnd)) {}

// m_newEnd holds the proposed end from construction on, and only a confirmed OK replaces it. A
// caller must therefore look at the dialog's result before using it.
BOOL CPCRoomPreChg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Despite its name, now is the minute of the day at which the reservation currently ends, not
  // the present time.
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
  // Hours run from 0 to 23, so 24:00 is refused here. The question that follows is asked only for
  // a valid time.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    AfxMessageBox("输入数据不正确", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox(CPreTemporaryModel::ChangeQuestion(m_currentEnd, hour, minute), "确定", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_newEnd = CPreTemporaryModel::NewEndTime(m_currentEnd, hour, minute);
  EndDialog(IDOK);
}

// ---- reservation information ----

CPreInfoDlg::CPreInfoDlg(const std::vector<RESERVATIONROW>* rows, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_INFO), pParent), m_rows(rows) {}

// The rows belong to the caller, and the vector must live at least until the dialog has been
// filled.
BOOL CPreInfoDlg::OnInitDialog() {
  m_list = MakeList(this, 1014, LVS_REPORT);
  CDialog::OnInitDialog();
  const std::pair<const char*, int> columns[] = {
      {"预约机器", 100}, {"预约班级", 100}, {"开始时间", 80}, {"结束时间", 80}, {"登录用户", 100}};
  for (int i = 0; i < 5; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.cx = columns[i].second;
    c.pszText = const_cast<char*>(columns[i].first);
    m_list->InsertColumn(i, &c);
  }
  int row = 0;
  for (const RESERVATIONROW& r : *m_rows) {
    // The index InsertItem returns is used for the other cells, as it need not equal the row asked
    // for when a list sorts itself.
    const int i = m_list->InsertItem(row++, r.machine.c_str());
    m_list->SetItemText(i, 1, r.className);
    m_list->SetItemText(i, 2, r.begin);
    m_list->SetItemText(i, 3, r.end);
    m_list->SetItemText(i, 4, r.user);
    m_list->SetItemData(i, static_cast<DWORD_PTR>(r.machineId));
  }
  return TRUE;
}

// ---- holiday types ----

BEGIN_MESSAGE_MAP(CAddHolidayType, CDialog)
ON_BN_CLICKED(1259, &CAddHolidayType::OnKind)
ON_BN_CLICKED(1260, &CAddHolidayType::OnKind)
END_MESSAGE_MAP()

CAddHolidayType::CAddHolidayType(IHolidayStore* store, const HOLIDAYTYPE* record, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_HOLIDAY_ADD), pParent), m_store(store), m_record(record) {}

BOOL CAddHolidayType::OnInitDialog() {
  CDialog::OnInitDialog();
  // Row 0 is "01", so a selected row is the month or day less one, and HOLIDAYINPUT keeps these
  // rows: March is 2. The leading zero keeps this order even if the combo sorts its text.
  for (int id : {1191, 1041})
    for (int m = 1; m <= 12; ++m) {
      char t[8];
      std::snprintf(t, sizeof t, "%02d", m);
      static_cast<CComboBox*>(GetDlgItem(id))->AddString(t);
    }
  for (int id : {1192, 1194})
    for (int d = 1; d <= 31; ++d) {
      char t[8];
      std::snprintf(t, sizeof t, "%02d", d);
      static_cast<CComboBox*>(GetDlgItem(id))->AddString(t);
    }
  // A new type starts from the defaults of HOLIDAYINPUT, a change from the stored record.
  const HOLIDAYINPUT in = m_record ? HolidayInputOf(*m_record) : HOLIDAYINPUT{};
  if (m_record)
    SetWindowText("修改假日类型");
  static_cast<CButton*>(GetDlgItem(in.weekly ? 1259 : 1260))->SetCheck(BST_CHECKED);
  // The seven weekday buttons have the ids 1181 to 1187. The weekday is held within 0 to 6, so a
  // stored 9 would check 1187 and not reach a control beyond them.
  static_cast<CButton*>(GetDlgItem(1181 + std::max(0, std::min(in.weekday, 6))))->SetCheck(BST_CHECKED);
  SetDlgItemText(1158, in.weekNote);
  SetDlgItemText(1157, in.name);
  SetDlgItemText(1159, in.note);
  static_cast<CComboBox*>(GetDlgItem(1191))->SetCurSel(in.startMonth);
  static_cast<CComboBox*>(GetDlgItem(1192))->SetCurSel(in.startDay);
  static_cast<CComboBox*>(GetDlgItem(1041))->SetCurSel(in.endMonth);
  static_cast<CComboBox*>(GetDlgItem(1194))->SetCurSel(in.endDay);
  OnKind();
  return TRUE;
}

// A holiday is either a weekday or a span of dates, so just one of the two sets of controls is
// enabled.
void CAddHolidayType::OnKind() {
  const bool weekly = static_cast<CButton*>(GetDlgItem(1259))->GetCheck() == BST_CHECKED;
  for (int id = 1181; id <= 1187; ++id)
    GetDlgItem(id)->EnableWindow(weekly);
  GetDlgItem(1158)->EnableWindow(weekly);
  for (int id : {1157, 1191, 1192, 1041, 1194, 1159})
    GetDlgItem(id)->EnableWindow(!weekly);
}

HOLIDAYINPUT CAddHolidayType::ReadInput() {
  HOLIDAYINPUT in;
  in.weekly = static_cast<CButton*>(GetDlgItem(1259))->GetCheck() == BST_CHECKED;
  // The weekday is the button's distance from 1181: 1184 gives 3. With no button checked the
  // default of HOLIDAYINPUT remains.
  for (int id = 1181; id <= 1187; ++id)
    if (static_cast<CButton*>(GetDlgItem(id))->GetCheck() == BST_CHECKED)
      in.weekday = id - 1181;
  in.weekNote = GetDlgItemText(1158);
  in.name = GetDlgItemText(1157);
  in.note = GetDlgItemText(1159);
  in.startMonth = static_cast<CComboBox*>(GetDlgItem(1191))->GetCurSel();
  in.startDay = static_cast<CComboBox*>(GetDlgItem(1192))->GetCurSel();
  in.endMonth = static_cast<CComboBox*>(GetDlgItem(1041))->GetCurSel();
  in.endDay = static_cast<CComboBox*>(GetDlgItem(1194))->GetCurSel();
  return in;
}

void CAddHolidayType::OnOK() {
  HOLIDAYTYPE rec;
  // An empty text means that rec has been filled; otherwise the text says what is wrong and the
  // dialog stays open.
  const std::string problem = BuildHolidayType(ReadInput(), &rec);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return;
  }
  int status = 0;
  // m_record decides between changing and adding. rec was built from the input alone, so the
  // stored id must be brought over before Modify.
  if (m_record) {
    rec.id = m_record->id;
    status = m_store->Modify(rec);
  } else {
    status = m_store->Add(&rec);
  }
  // A refusal (shown by the system parameters) keeps the input.
  if (status == 0)
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CHolidayTypeSet, CDialog)
ON_BN_CLICKED(1232, &CHolidayTypeSet::OnAdd)
ON_BN_CLICKED(1234, &CHolidayTypeSet::OnModify)
ON_BN_CLICKED(1233, &CHolidayTypeSet::OnDelete)
ON_NOTIFY(LVN_ITEMCHANGED, 1257, &CHolidayTypeSet::OnSelect)
ON_NOTIFY(NM_CLICK, 1257, &CHolidayTypeSet::OnSelect)
END_MESSAGE_MAP()

CHolidayTypeSet::CHolidayTypeSet(IHolidayStore* store, CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_HOLIDAY_SET), pParent), m_store(store) {}

// The report list has to be made before columns can be added; Fill then loads the types, and later
// calls of Fill keep the columns.
BOOL CHolidayTypeSet::OnInitDialog() {
  m_list = MakeList(this, 1257, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.cx = 100;
  c.pszText = const_cast<char*>("假日名称");
  m_list->InsertColumn(0, &c);
  Fill();
  return TRUE;
}

// List and m_cache are renewed together, so each row's id can be found in m_cache. The selection
// is lost, and pointers into the old m_cache must not be used afterwards.
void CHolidayTypeSet::Fill() {
  m_cache = m_store->List();
  m_list->DeleteAllItems();
  int row = 0;
  for (const HOLIDAYTYPE& h : m_cache) {
    const int i = m_list->InsertItem(row++, GbkFieldToUtf8(h.name).c_str());
    m_list->SetItemData(i, static_cast<DWORD_PTR>(h.id));
  }
}

// 0 stands for no selection, and OnModify and OnDelete both treat it so.
int CHolidayTypeSet::SelectedId() {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  return sel >= 0 ? static_cast<int>(m_list->GetItemData(sel)) : 0;
}

void CHolidayTypeSet::OnSelect(NMHDR*, LRESULT* pResult) {
  ShowDescription();
  if (pResult)
    *pResult = 0;
}

// With nothing selected the id is 0 and normally matches no type, so the text stays empty and the
// description is cleared.
void CHolidayTypeSet::ShowDescription() {
  const int id = SelectedId();
  std::string text;
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id)
      text = HolidayDescription(h);
  SetDlgItemText(1258, text);
}

// Refills whatever the dialog's outcome, so the list shows what the store holds.
void CHolidayTypeSet::OnAdd() {
  CAddHolidayType dlg(m_store, nullptr, this);
  dlg.DoModal();
  Fill();
}

void CHolidayTypeSet::OnModify() {
  const int id = SelectedId();
  const HOLIDAYTYPE* rec = nullptr;
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id && id != 0)
      rec = &h;
  if (!rec) {
    AfxMessageBox("请选择需要修改的假日设置！", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The dialog keeps a pointer to the record, so it gets a copy that does not depend on m_cache,
  // which Fill replaces.
  const HOLIDAYTYPE copy = *rec;
  CAddHolidayType dlg(m_store, &copy, this);
  dlg.DoModal();
  Fill();
  // Fill has dropped the selection. The type is looked up by id, as its row may have changed.
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (static_cast<int>(m_list->GetItemData(row)) == id)
      m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  for (const HOLIDAYTYPE& h : m_cache)
    if (h.id == id)
      SetDlgItemText(1258, HolidayDescription(h));
}

void CHolidayTypeSet::OnDelete() {
  const int id = SelectedId();
  if (id == 0) {
    AfxMessageBox("请选择需要删除的假日设置！", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (MessageBox("确实要删除所选假日设置吗?", "确定", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The row goes only when the server removed the type.
    if (m_store->Delete(id) == 0)
      Fill();
  }
  SetDlgItemText(1258, "");
}
