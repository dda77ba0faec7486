/*
 * Connects the reservation, course and homework managers to the console's binding table, command
 * table, node kinds and server pushes. BindReservationsArea is the entry: it registers the tables,
 * then binds lambdas that lead to one file-wide screen object for the reservations and to
 * CourseCommand for the courses. The screen object is also the interface through which the
 * reservation manager asks questions, opens dialogs and requests redraws. It shows the same data
 * as rows or as a day chart drawn into a bitmap behind the list, and its chartShown flag decides
 * how redraws and selections work. The list pointers are shared state, set when an operation
 * brings a view and cleared on each new binding.
 */
#include "console/reservations/ReservationsBindings.h"

#include "COMMON/KelError.h"
#include "console/core/CourseList.h"
#include "console/core/FrameServices.h"
#include "console/core/MgrBindings.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/FtpGroup.h"
#include "console/reservations/FtpGroupDialogs.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreDialogs.h"
#include "console/reservations/PreFromFileDlg.h"
#include "console/reservations/PrecontractChartView.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/ReservationsCommands.h"
#include "console/reservations/WeekPreDlg.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/win/CodePage.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

const char kArea[] = "预约与教学";

constexpr int kLayoutReservations = 24;

// Gives null when the operation came without a view or from another kind of view, so callers have
// to test the result or pass it to code that does.
CRookManListView* ListOf(const MgrCall& call) {
  return dynamic_cast<CRookManListView*>(call.view);
}

CWnd* MainWindow() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

// The reservation list, the day chart and the dialogs, over the main list view.
class CReservationsScreen : public IPrecontractUi {
 public:
  // Set before the manager gets this object as its interface. The drawing methods use it without a
  // null test.
  CPrecontractManager* mgr = nullptr;
  CRookManListView* list = nullptr;
  CPrecontractChart chart;
  // Tells which of the two views fills the list. WriteRows clears it and ShowChart sets it, and
  // Redraw, Selection, Click and the custom draw branch on it.
  bool chartShown = false;

  void Message(const std::string& text) override { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }
  BOOL Ask(const std::string& text) override {
    CWnd* w = MainWindow();
    // Without a main window the question still appears through AfxMessageBox, just without the
    // title. Any answer but Yes counts as a refusal.
    const int r = w ? w->MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) : AfxMessageBox(text, MB_YESNO);
    return r == IDYES;
  }
  BOOL ConfirmRows(const std::string& text, const std::vector<std::string>& names) override {
    struct Entry {
      std::uint32_t id;
      char name[64];
    };
    // Sized once before any address is taken: growing the vector in the loop would move the
    // entries and leave the collected pointers dangling. Both vectors live until DoModal returns.
    std::vector<Entry> entries(names.size());
    std::vector<const void*> pointers;
    for (std::size_t i = 0; i < names.size(); ++i) {
      CopyToGbkField(entries[i].name, sizeof entries[i].name, names[i]);
      pointers.push_back(&entries[i]);
    }
    CConfirmDlg dlg(&pointers, list, 64);
    dlg.m_strPrompt = text;
    return dlg.DoModal() == IDOK;
  }
  void ShowWait(const std::string& text) override { GetFrameHost()->ShowWaitWindow(text); }
  void HideWait() override { GetFrameHost()->HideWaitWindow(); }
  void NotAvailable(const std::string& what) override { AfxMessageBox(NotBuiltText(what), MB_OK | MB_ICONINFORMATION); }
  BOOL IsListShown() override {
    // The layout number alone does not tell whose rows are shown, so the tree node is checked too.
    // The day chart keeps layout 24, so this also holds while the chart is up.
    if (!list || !list->GetSafeHwnd() || list->GetLayout() != kLayoutReservations)
      return FALSE;
    TREENODEREC* node = list->GetCurrentNode();
    return node && (node->NodeKind == 61 || node->NodeKind == 62);
  }
  void Redraw() override {
    // Passing false lets the chart draw from the records already loaded, as long as it stays on
    // the same date.
    if (chartShown)
      ShowChart(false);
    else
      WriteRows();
  }
  // At most one redraw per frame: the first push of a frame draws at once (the
  // frame work left under this screen marks the frame), later ones replace
  // that mark with one redraw at the next frame.
  void RedrawAfterPush() override {
    // Five pushes within one frame cost two redraws: the first draws now and leaves empty work as
    // a mark, the second swaps that mark for a redraw, and the other three replace it with the
    // same redraw.
    if (!AfxHasFrameWork(this)) {
      Redraw();
      AfxRunAtNextFrame(this, [] {});
      return;
    }
    AfxRunAtNextFrame(this, [this, hwnd = list ? list->GetSafeHwnd() : nullptr] {
      // The list may be gone by then (the main window closed).
      if (IsWindow(hwnd) && CWnd::FromHandle(hwnd) == list && IsListShown())
        Redraw();
    });
  }
  std::vector<PRESELECTION> Selection() override {
    std::vector<PRESELECTION> out;
    if (!list)
      return out;
    // The chart's rows only carry the hour grid, so a list selection means nothing here. The
    // result holds one box or nothing.
    if (chartShown) {
      // The box under the pointer, where the administrator last clicked.
      POINT pt{};
      // If the pointer position cannot be read, the box of the last hit test stands.
      if (GetCursorPos(&pt)) {
        list->GetListCtrl().ScreenToClient(&pt);
        Click(CPoint(pt.x, pt.y));
      }
      if (m_clicked)
        out.push_back({m_clicked->id, m_clicked->className});
      return out;
    }
    // Item data holds the reservation id that WriteRows stored, and column 4 supplies the class
    // name that the chart branch takes from its box.
    CListCtrl& ctrl = list->GetListCtrl();
    for (int row = ctrl.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = ctrl.GetNextItem(row, LVNI_SELECTED))
      out.push_back({static_cast<int>(ctrl.GetItemData(row)), ctrl.GetItemText(row, 4)});
    return out;
  }
  BOOL RunNewDialog(int date, int beginMinute, const PRECONTRACTREC* prefill, int classId) override {
    CPreNew dlg(mgr, date, beginMinute, prefill, classId, list);
    dlg.DoModal();
    // The count of created reservations decides, not the button that closed the dialog, so closing
    // it after a successful create still reports a change.
    return dlg.Created() > 0;
  }
  BOOL RunChangeDialog(PRECONTRACTREC* rec, BOOL hasOwner) override {
    CPreChg dlg(mgr, *rec, list);
    dlg.SetOwnerSchedule(hasOwner);
    return dlg.DoModal() == IDOK;
  }
  void RunWeekSchedule() override {
    CWeekPreDlg dlg(mgr, list);
    dlg.DoModal();
  }
  void RunImportDialog() override {
    // The services are looked up at each call, so the import becomes available as soon as they are
    // set, without a new binding.
    IPreImportServices* services = GetPreImportServices();
    if (!services) {
      NotAvailable("从文件导入预约");
      return;
    }
    CPreFromFile dlg(mgr, services, list);
    dlg.DoModal();
  }
  BOOL RunTemporaryDialog(const std::string& series) override {
    CPCRoomPreDlg dlg(mgr, series, MainWindow());
    const BOOL ok = dlg.DoModal() == IDOK;
    // The dialog can be opened while another node is on screen, and drawing then would overwrite
    // that node's list.
    if (ok && IsListShown())
      Redraw();
    return ok;
  }
  int RunEndTimeDialog(std::int64_t currentEnd, std::int64_t* newEnd) override {
    CPCRoomPreChg dlg(currentEnd, MainWindow());
    // On cancel the function returns 0 and leaves *newEnd untouched, so the caller may read it
    // only after a 1.
    if (dlg.DoModal() != IDOK)
      return 0;
    *newEnd = dlg.NewEnd();
    return 1;
  }
  int RunReservationInfo(const std::vector<RESERVATIONROW>& rows) override {
    CPreInfoDlg dlg(&rows, MainWindow());
    return dlg.DoModal() == IDOK ? 1 : 0;
  }

  // A node of kind 62 carries its weekday in ItemData. Every other node, or no list at all, gives
  // -1, which stands for no single weekday.
  int WeekdayFilter() {
    TREENODEREC* node = list ? list->GetCurrentNode() : nullptr;
    return node && node->NodeKind == 62 ? static_cast<int>(node->ItemData) : -1;
  }

  void WriteRows() {
    chartShown = false;
    if (!list)
      return;
    // The chart keeps the same layout number while replacing the columns, so this test cannot
    // detect a switch back from the chart. That switch has to go through FillListView, which sets
    // the layout unconditionally.
    if (list->GetLayout() != kLayoutReservations)
      list->SetLayout(kLayoutReservations, 9);
    CListCtrl& ctrl = list->GetListCtrl();
    ctrl.DeleteAllItems();
    int row = 0;
    for (const PRELISTROW& r : mgr->ListRows(WeekdayFilter())) {
      // The row is created by its first cell, and the returned index is used for the other cells
      // and the item data so that they stay together.
      const int index = list->SetCellText(row++, 0, r.cells[0], r.image);
      for (std::size_t c = 1; c < r.cells.size(); ++c)
        list->SetCellText(index, static_cast<int>(c), r.cells[c]);
      // The step through uint32 prevents sign extension: id -1 is stored as 0xFFFFFFFF, and
      // Selection's cast to int turns it back into -1. Id 0 is what CustomDraw paints red.
      ctrl.SetItemData(index, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(r.id)));
    }
    ctrl.Invalidate();
  }

  void FillListView() {
    if (!list)
      return;
    // Set even when the layout number is already 24, because the chart may have left its time and
    // room columns behind. The range is loaded before the rows are written from it.
    list->SetLayout(kLayoutReservations, 9);
    mgr->LoadShownRange();
    WriteRows();
  }

  // Mode 1: the day of the selected node as a chart behind the list.
  void ShowChart(bool reload) {
    if (!list)
      return;
    chartShown = true;
    // Dropped before SetDay replaces the boxes it could point into. Selection would otherwise read
    // a box of the previous day.
    m_clicked = nullptr;
    IPrecontractContext* ctx = mgr->GetContext();
    const int date = mgr->GetShownDate(WeekdayFilter());
    const std::vector<PREPERIOD> periods = ctx->LessonPeriods();
    chart.SetTimeRange(periods);
    chart.SetRooms(ctx->Rooms(), *ctx);
    // The shown weeks' cache holds the day (with the pushes since), and the
    // change and delete of a box find it there.
    if (reload || chart.Date() != date)
      mgr->LoadShownRange();
    chart.SetDay(date, mgr->GetRecords(), *ctx, periods);
    // Keeps number 24, so IsListShown stays true and pushes still redraw the chart, while the
    // columns are built here from the chart's rooms.
    list->SetLayout(kLayoutReservations, 0);
    CListCtrl& ctrl = list->GetListCtrl();
    ctrl.SetExtendedStyle(ctrl.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    auto column = [&ctrl](int i, const std::string& text, int width) {
      LVCOLUMN c{};
      c.mask = LVCF_TEXT | LVCF_WIDTH;
      c.cx = width;
      // LVCOLUMN takes a writable char pointer, so the text is copied into a string that lives
      // through the InsertColumn call.
      std::string t = text;
      c.pszText = t.data();
      ctrl.InsertColumn(i, &c);
    };
    column(0, "时 间", CPrecontractChart::kTimeWidth);
    int i = 1;
    for (const CHARTCOLUMN& c : chart.Columns())
      column(i++, c.name, CPrecontractChart::kRoomWidth);
    // Rows of 34 pixels and one per hour, for the hit test.
    static CImageList rowHeight;
    if (!rowHeight.IsCreated())
      rowHeight.Create(1, 34, ILC_COLOR32, 0, 1);
    // A report list makes its rows at least as tall as its small image list, so an empty image
    // list 34 pixels high sets the row height. It is static because the control keeps using it
    // after this method returns.
    ctrl.SetImageList(&rowHeight, LVSIL_SMALL);
    for (int h = 0; h < chart.Hours(); ++h)
      list->SetCellText(h, 0, " ");
    // The picture is written to disk first because the list loads its background from a URL. Each
    // redraw reuses the same path, and a failed save leaves the method before the background is
    // set.
    const std::string path = ChartBitmapPath();
    if (!SaveChartBitmap(RenderChart(chart), path)) {
      AfxMessageBox("保存文件出错!", MB_OK | MB_ICONERROR);
      return;
    }
    std::string url = "file://" + path;
    LVBKIMAGE bk{};
    bk.ulFlags = LVBKIF_SOURCE_URL;
    bk.pszImage = url.data();
    ctrl.SetBkImage(&bk);
  }

  // Reads the frame's week selector and picks the view from its mode: 1 draws the chart and stops,
  // 2 opens the weekly schedule and fills the list once that is closed, anything else just fills
  // the list. Without the frame's services all three values stay 0, which means the first week as
  // a list.
  void ShowSelectedWeek() {
    int from = 0, to = 0, mode = 0;
    if (auto* frame = dynamic_cast<IMainFrameServices*>(MainWindow())) {
      FillWeekSelector();
      frame->ReadWeekSelector(from, to, mode);
    }
    // A combo box without a selection reports -1, so negative weeks become week 0.
    mgr->SetShownWeeks(from < 0 ? 0 : from, to < 0 ? 0 : to, mode);
    if (mode == 1) {
      ShowChart(true);
      return;
    }
    if (mode == 2)
      mgr->ShowWeekSchedule();
    FillListView();
  }

  // The frame's week selector gets the term's weeks (this week chosen) and the
  // three view modes the first time the reservations are shown.
  void FillWeekSelector() {
    CWnd* frame = MainWindow();
    auto* from = frame ? dynamic_cast<CComboBox*>(frame->GetDlgItem(996)) : nullptr;
    auto* to = frame ? dynamic_cast<CComboBox*>(frame->GetDlgItem(994)) : nullptr;
    auto* mode = frame ? dynamic_cast<CComboBox*>(frame->GetDlgItem(1317)) : nullptr;
    // Entries in the first combo box mean the selector was filled before, and the administrator's
    // choice must then survive. A missing control skips the filling altogether.
    if (!from || !to || !mode || from->GetCount() > 0)
      return;
    const std::vector<PREWEEK> weeks = mgr->GetContext()->TermWeeks();
    for (std::size_t i = 0; i < weeks.size(); ++i) {
      char text[64];
      // Days are numbers of the form yyyymmdd: for 20240902, dividing by 100 gives 202409 and %
      // 100 leaves month 9, while 20240902 % 100 leaves day 2, printed as 09/02. The printed week
      // number is the index plus one.
      std::snprintf(text, sizeof text, "第%d周(%02d/%02d-%02d/%02d)", static_cast<int>(i) + 1,
                    weeks[i].firstDay / 100 % 100, weeks[i].firstDay % 100, weeks[i].lastDay / 100 % 100,
                    weeks[i].lastDay % 100);
      from->AddString(text);
      to->AddString(text);
    }
    // Today may lie outside the term, in which case a negative index is raised to the first week.
    const int week = std::max(PreDates::WeekOf(weeks, mgr->Today()), 0);
    from->SetCurSel(week);
    to->SetCurSel(week);
    for (const char* m : {"列表", "日图表", "周安排表"})
      mode->AddString(m);
    mode->SetCurSel(0);
  }

  // The chart's box under a list point (the delete and change of mode 1).
  void Click(CPoint point) {
    if (!chartShown || !list)
      return;
    CListCtrl& ctrl = list->GetListCtrl();
    // The hit test reports -1 for item and subitem when the point is on no cell, hence the
    // clamping to 0 below. The header height goes along because list coordinates start above the
    // header, whereas the bitmap has its own origin.
    LVHITTESTINFO hit{};
    hit.pt = point;
    ctrl.SubItemHitTest(&hit);
    CRect header(0, 0, 0, 0);
    if (CHeaderCtrl* h = ctrl.GetHeaderCtrl())
      h->GetItemRect(0, &header);
    int x = 0, y = 0;
    CPrecontractChart::ListToBitmap(point.x, point.y, std::max(hit.iItem, 0), std::max(hit.iSubItem, 0),
                                    header.Height(), &x, &y);
    m_clicked = chart.HitBox(x, y);
  }

 private:
  // Points into the chart, which owns the boxes. It is valid only until the chart's day is set
  // again.
  const CHARTBOX* m_clicked = nullptr;
};

// One object for the whole program: the bound lambdas reach it directly, without capturing it.
CReservationsScreen s_screen;

BOOL CustomDraw(MgrCall& call) {
  // FALSE leaves the drawing to the list's default. In chart mode the rows hold no reservation
  // ids, so the colour rule below must not run on them.
  if (!s_screen.list || s_screen.chartShown)
    return FALSE;
  CListCtrl& list = s_screen.list->GetListCtrl();
  // Usage history (id 0) is drawn red.
  return DrawCellTextColours(call.Data<NMHDR>(), call.result, [&list](int row, int) -> DWORD {
    return list.GetItemData(row) == 0 ? RGB(255, 0, 0) : RGB(0, 0, 0);
  });
}

// ---- courses ----

void FillCourses(CRookManListView* list, CCourseManager* courses) {
  // Course pushes arrive whatever is on screen. Without the layout test they would clear and
  // refill a list that shows something else.
  if (!list || list->GetLayout() != 25)
    return;
  CListCtrl& ctrl = list->GetListCtrl();
  ctrl.DeleteAllItems();
  int row = 0;
  for (const COURSEREC& c : courses->GetCourseList()) {
    const int index = list->SetCellText(row++, 0, GbkFieldToUtf8(c.name), 12);
    list->SetCellText(index, 1, GbkFieldToUtf8(c.note));
    ctrl.SetItemData(index, static_cast<DWORD_PTR>(c.id));
  }
  list->SetStatusText(CCourseManager::CaptionText(static_cast<int>(courses->GetCourseList().size())));
}

// Collects the ids before any command acts, since a refresh of the list would lose the selection.
std::vector<int> SelectedIds(CRookManListView* list) {
  std::vector<int> ids;
  if (!list)
    return ids;
  CListCtrl& ctrl = list->GetListCtrl();
  for (int row = ctrl.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = ctrl.GetNextItem(row, LVNI_SELECTED))
    ids.push_back(static_cast<int>(ctrl.GetItemData(row)));
  return ids;
}

// Kept apart from the reservation screen's list and null until the course node is shown.
// FillCourses and SelectedIds both accept null.
CRookManListView* s_courseList = nullptr;

// The course commands name no right (the rights dialog's "允许课程设置" is not stored).
BOOL CourseCommand(CCourseManager* courses, UINT id) {
  // A case that ends with break refreshes the list, while a return skips that because nothing was
  // changed. Only an unknown id gives FALSE.
  switch (id) {
    case 35701: {
      // Declared outside the loop so that the typed values survive a refusal. The loop ends on
      // cancel or on status 0.
      COURSEREC rec{};
      // A refused create opens the dialog again on what was typed.
      while (true) {
        CCourseNew dlg(&rec, s_courseList);
        if (dlg.DoModal() != IDOK)
          break;
        GetFrameHost()->ShowWaitWindow("正在创建课程...");
        const int status = courses->CreateCourse(&rec);
        GetFrameHost()->HideWaitWindow();
        if (status == 0)
          break;
      }
      break;
    }
    case 35702: {
      const std::vector<int> ids = SelectedIds(s_courseList);
      const COURSEREC* cached = ids.size() == 1 ? courses->FindCourse(ids[0]) : nullptr;
      if (!cached)
        return TRUE;
      // The dialog edits a copy because a push may refill the course cache while the dialog runs
      // its message loop. A cancelled or refused change also leaves the cached record as it was.
      COURSEREC copy = *cached;
      CCourseChg dlg(&copy, s_courseList);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      const int status = courses->ModifyCourse(copy);
      if (status != 0)
        AfxMessageBox(GetErrorText(status), MB_OK | MB_ICONINFORMATION);
      break;
    }
    case 35703: {
      // Ids and names are fixed before the question is asked, so the courses deleted are the ones
      // listed in it, even if the list is refreshed meanwhile.
      std::vector<int> ids = SelectedIds(s_courseList);
      if (ids.empty())
        return TRUE;
      std::vector<std::string> names;
      for (int cid : ids)
        names.push_back(courses->GetCourseName(cid));
      if (!s_screen.ConfirmRows("您将删除下列课程，按【确认】后将不能恢复，若不想删除请按【取消】", names))
        return TRUE;
      for (int cid : ids)
        courses->DeleteCourse(cid);
      break;
    }
    default:
      return FALSE;
  }
  FillCourses(s_courseList, courses);
  return TRUE;
}

// Not owned. It is read when the holiday dialog is opened, so the store may be set after the
// binding but must exist as long as the dialog can be opened.
IHolidayStore* s_holidays = nullptr;

}  // namespace

void SetHolidayStore(IHolidayStore* store) {
  s_holidays = store;
}

CRookManListView* ReservationsListView() {
  return s_screen.list;
}

namespace {

// A folder of this run that only this user may enter (mkdtemp makes it 0700
// under a fresh name, so nobody can have placed it or a link in it before);
// it goes when the console exits.
class CChartFolder {
 public:
  CChartFolder() {
    // The error_code forms of the filesystem calls report failure without throwing, here and in
    // the destructor.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
      base = "/tmp";
    std::string pattern = (base / "rook-chart-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
    // buffer. On failure m_dir stays empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data()))
      m_dir = pattern;
  }
  ~CChartFolder() {
    std::error_code ec;
    if (!m_dir.empty())
      std::filesystem::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }

 private:
  std::string m_dir;
};

}  // namespace

// The folder is made at the first call and kept for the whole run. An empty result means it could
// not be created.
std::string ChartBitmapPath() {
  static CChartFolder folder;
  return folder.Dir().empty() ? std::string() : folder.Dir() + "/Preinfo.bmp";
}

namespace {

// The refresh and properties of the reservations' nodes, and their managers' pushes.
void RegisterReservationsTables(CMgrBindings& bindings, CPrecontractManager* pPrecontract, CCourseManager* pCourse,
                                CFtpGroup* pFtpGroup) {
  CNodeKindTable& kinds = bindings.NodeKinds();
  kinds.SetReload(61, MgrOp::PrecontractReload);
  kinds.SetReload(81, MgrOp::CourseReload);
  kinds.SetReload(141, MgrOp::FtpGroupReloadTeachers);
  kinds.SetReload(142, MgrOp::FtpGroupReloadDirs);
  kinds.SetProperties(61, NodeProperties::General(), NodeProperties::Call(MgrOp::PrecontractModifySelectedReservation));
  kinds.SetProperties(81, NodeProperties::General(), NodeProperties::Call(MgrOp::CourseModifySelectedCourse));
  CPushTable& pushes = bindings.Pushes();
  // The push handlers keep raw manager pointers, so the managers must outlive the binding table. A
  // manager that is null gets no push entry.
  if (pPrecontract)
    pushes.Bind(0x270000, [pPrecontract](const NETNOTIFY* n) { return pPrecontract->OnServerNotify(n); });
  if (pCourse)
    pushes.Bind(0x280000, [pCourse](const NETNOTIFY* n) { return pCourse->OnServerNotify(n); });
  if (pFtpGroup)
    pushes.Bind(0x2F1000, [pFtpGroup](const NETNOTIFY* n) { return pFtpGroup->OnServerNotify(n); });
}

}  // namespace

void BindReservationsArea(CMgrBindings& bindings, CPrecontractManager* pPrecontract, CCourseManager* pCourse,
                          CFtpGroup* pFtpGroup) {
  RegisterReservationsResources();
  RegisterReservationsTables(bindings, pPrecontract, pCourse, pFtpGroup);
  // Views of an earlier binding are not this one's (the lists attach again).
  s_screen.list = nullptr;
  s_courseList = nullptr;
  if (pFtpGroup)
    BindFtpGroup(bindings, pFtpGroup);
  // A handler left empty makes AddReservationsCommands omit that manager's rows, so no menu entry
  // can call a null manager.
  ReservationsCommandHandlers commands;
  if (pPrecontract) {
    commands.reservations = [pPrecontract](UINT id) {
      // The date is worked out when the command runs, from the node selected at that moment.
      pPrecontract->OnCommand(id, pPrecontract->GetShownDate(s_screen.WeekdayFilter()));
      return TRUE;
    };
  }
  if (pCourse)
    commands.courses = [pCourse](UINT id) { return CourseCommand(pCourse, id); };
  if (pFtpGroup)
    commands.homework = [pFtpGroup](UINT id) { return RunFtpGroupCommand(*pFtpGroup, id); };
  AddReservationsCommands(bindings.Commands(), commands);
  // Bound even without a reservation manager, since it needs only the holiday store. FALSE reports
  // that no store was set.
  bindings.Bind(MgrOp::PrecontractShowHolidayTypes, [](MgrCall& call) {
    if (!s_holidays)
      return FALSE;
    CHolidayTypeSet dlg(s_holidays, call.view);
    dlg.DoModal();
    return TRUE;
  });
  if (pPrecontract) {
    s_screen.mgr = pPrecontract;
    pPrecontract->SetUi(&s_screen);
    bindings.Bind(MgrOp::PrecontractSetTreeView, [](MgrCall&) { return TRUE; });
    bindings.Bind(MgrOp::PrecontractShowInListView, [](MgrCall& call) {
      s_screen.list = ListOf(call);
      s_screen.ShowSelectedWeek();
      return TRUE;
    });
    // Unlike the binding above, this one keeps the earlier list when the call brings no view, and
    // it does nothing while another node is on screen.
    bindings.Bind(MgrOp::PrecontractShowSelectedWeek, [](MgrCall& call) {
      if (CRookManListView* list = ListOf(call))
        s_screen.list = list;
      if (!s_screen.IsListShown())
        return TRUE;
      s_screen.ShowSelectedWeek();
      return TRUE;
    });
    bindings.Bind(MgrOp::PrecontractReload, [](MgrCall& call) {
      if (CRookManListView* list = ListOf(call))
        s_screen.list = list;
      s_screen.ShowSelectedWeek();
      return TRUE;
    });
    bindings.Bind(MgrOp::PrecontractListCustomDraw, [](MgrCall& call) { return CustomDraw(call); });
    bindings.Bind(MgrOp::PrecontractModifySelectedReservation, [pPrecontract](MgrCall& call) {
      pPrecontract->ModifySelectedReservation();
      return TRUE;
    });
    bindings.Bind(MgrOp::PrecontractNewClassReservation, [pPrecontract](MgrCall& call) {
      pPrecontract->NewClassReservation(call.arg);
      return TRUE;
    });
    bindings.BindCommands(RookManagerId::Precontract, [pPrecontract](MgrCall& call) {
      pPrecontract->OnCommand(call.command, pPrecontract->GetShownDate(s_screen.WeekdayFilter()));
      return TRUE;
    });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::Precontract, kArea);
  }
  if (pCourse) {
    pCourse->SetNotice([](const std::string& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); });
    // The manager can report a change before the course list was ever shown or when it has no
    // window, so both are tested here.
    pCourse->SetChanged([pCourse] {
      if (s_courseList && s_courseList->GetSafeHwnd())
        FillCourses(s_courseList, pCourse);
    });
    bindings.Bind(MgrOp::CourseShowInListView, [pCourse](MgrCall& call) {
      s_courseList = ListOf(call);
      FillCourses(s_courseList, pCourse);
      return TRUE;
    });
    bindings.Bind(MgrOp::CourseReload, [pCourse](MgrCall& call) {
      pCourse->LoadCourses();
      s_courseList = ListOf(call);
      FillCourses(s_courseList, pCourse);
      return TRUE;
    });
    // Appends to the caller's list without clearing it. The GBK record fields are converted to
    // UTF-8 on the way, and FALSE means the call carried no list.
    bindings.Bind(MgrOp::CourseGetCourseList, [pCourse](MgrCall& call) {
      auto* out = call.Data<CourseNameList>();
      if (!out)
        return FALSE;
      for (const COURSEREC& c : pCourse->GetCourseList())
        out->entries.push_back({c.id, GbkFieldToUtf8(c.code), GbkFieldToUtf8(c.name), c.lessons});
      return TRUE;
    });
    bindings.Bind(MgrOp::CourseModifySelectedCourse, [pCourse](MgrCall&) { return CourseCommand(pCourse, 35702); });
    bindings.BindCommands(RookManagerId::Course,
                          [pCourse](MgrCall& call) { return CourseCommand(pCourse, call.command); });
  } else {
    bindings.MarkCommandsWaiting(RookManagerId::Course, kArea);
  }
}
