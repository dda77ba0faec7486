/*
 * Puts the two query managers behind the manager binding table and the menu's command rows.
 * BindQueriesArea makes one CQueryViewUi that both managers draw through; each manager handler
 * first stores the view it is to use there and only then calls the manager, so that order must
 * stay. The managers get a raw pointer to that object, while the bound closures share its
 * ownership and keep it alive. What the condition dialogs offer comes from AreaLookups, a set of
 * closures that ask the other areas through CallManager when they are run. A manager that is null
 * has its operations marked as waiting instead.
 */
#include "console/queries/QueriesBindings.h"

#include "console/core/ConsumeTypeCall.h"
#include "console/core/CourseList.h"
#include "console/core/MgrBindings.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/print/ListPrinter.h"
#include "console/print/QtPrintDevice.h"
#include "console/queries/DepositQuery.h"
#include "console/queries/QueryClassMembers.h"
#include "console/queries/QueryCommands.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryViewUi.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CWinApp.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kArea[] = "查询统计与报表";

// The list as it stands on screen, for the list printer.
BOOL PrintListView(CRookManListView* view, const QUERYCOND* cond, int columns) {
  // A missing view or an empty list returns FALSE before the printer is created.
  if (!view)
    return FALSE;
  CListCtrl& list = view->GetListCtrl();
  if (list.GetItemCount() <= 0)
    return FALSE;
  std::vector<ListPrintColumn> cols;
  // `columns` is the index of the last column, not a count: 3 asks for columns 0 to 3. The loop
  // ends early at the first column the list doesn't have, so a number that is too large does no
  // harm.
  for (int c = 0; c <= columns; ++c) {
    LVCOLUMN col{};
    char title[64] = "";
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = title;
    // The title is read into 64 bytes, so a longer heading is cut.
    col.cchTextMax = sizeof title;
    if (!list.GetColumn(c, &col))
      break;
    // The flag handed to the printer only tells right alignment from the rest; a centred column
    // counts as not right-aligned.
    cols.push_back({title, col.cx, (col.fmt & LVCFMT_RIGHT) != 0});
  }
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < list.GetItemCount(); ++r) {
    std::vector<std::string> row;
    // Cells are read for the columns found above, so each row has as many cells as there are
    // headings.
    for (std::size_t c = 0; c < cols.size(); ++c)
      row.push_back(list.GetItemText(r, static_cast<int>(c)));
    rows.push_back(std::move(row));
  }
  CListPrinter printer;
  return printer.PrintRows(cond, cols, rows);
}

// Asks for a list of names and ids with argument 0. A failed call gives an empty list, which the
// caller can't tell from an area that has no entries.
std::vector<QueryComboItem> ListOf(MgrOp op) {
  ObjectNameList names;
  std::vector<QueryComboItem> out;
  if (CallManager(op, nullptr, 0, 0, &names))
    for (ObjectNameList::Entry& e : names.entries)
      out.push_back({std::move(e.name), static_cast<DWORD>(e.id)});
  return out;
}

// The rooms and classes of the other areas, as the condition dialogs offer them.
QueryLookups AreaLookups() {
  // Nothing is fetched here. Each lookup runs its call when it is used, so a dialog gets the lists
  // as they stand at that moment.
  QueryLookups l;
  l.rooms = [] { return ListOf(MgrOp::MachineGetRoomList); };
  l.timeKinds = [] { return ListOf(MgrOp::KindGetTimeKinds); };
  // The class groups and classes of the users area, as each dialog filters them.
  l.classRecords = [](int* current) {
    std::vector<USERCLASS> classes;
    MgrCall call;
    call.op = MgrOp::UserGetClassRecords;
    call.SetData(&classes);
    GetFrameHost()->CallManager(call);
    // The records come back through the data pointer and the current class through `answer`; a
    // caller that doesn't need the latter passes null.
    if (current)
      *current = static_cast<int>(call.answer);
    return classes;
  };
  DeriveClassLookups(&l);
  l.classUsers = [](int classId, bool reload, ClassUserList* out) {
    return CallManager(MgrOp::UserGetClassUsers, nullptr, classId, reload ? 1 : 0, out);
  };
  l.roomNumbers = [] { return ListOf(MgrOp::MachineGetRoomNumbers); };
  // One request brings both the event texts and the entry kinds, and `events` picks which list is
  // returned. The two lookups below capture this helper by copy, because the local is gone once
  // AreaLookups returns.
  auto doorEntries = [](bool events) {
    DoorSwipeTexts texts;
    std::vector<QueryComboItem> out;
    if (CallManager(MgrOp::DoorRuleDescribeSwipes, nullptr, 0, 0, &texts))
      for (const ObjectNameList::Entry& e : events ? texts.events : texts.entryKinds)
        out.push_back({e.name, static_cast<DWORD>(e.id)});
    return out;
  };
  l.doorEvents = [doorEntries] { return doorEntries(true); };
  l.entryKinds = [doorEntries] { return doorEntries(false); };
  l.describeSwipes = [](std::vector<DoorSwipeTexts::Swipe>* swipes) {
    DoorSwipeTexts texts;
    // The swipes are moved into the request and moved back afterwards whatever the call returned,
    // so the caller's list is not left empty by a failure.
    texts.swipes = std::move(*swipes);
    CallManager(MgrOp::DoorRuleDescribeSwipes, nullptr, 0, 0, &texts);
    *swipes = std::move(texts.swipes);
  };
  l.machines = [] {
    std::vector<ROOKMACHINE> machines;
    CallManager(MgrOp::MachineGetMachineList, nullptr, 0, 0, &machines);
    return machines;
  };
  l.classNames = [] {
    std::map<DWORD, std::string> names;
    // emplace keeps the first name when an id occurs twice.
    for (QueryComboItem& i : ListOf(MgrOp::UserGetClassList))
      names.emplace(i.data, std::move(i.text));
    return names;
  };
  l.siteServers = [](SiteServerList* q) { return CallManager(MgrOp::SiteGetServers, nullptr, 0, 0, q); };
  l.branchSites = [](SiteBranchCall* q) { return CallManager(MgrOp::SiteGetBranchSites, nullptr, 0, 0, q); };
  l.siteUsage = [](SiteUsageCall* q) { return CallManager(MgrOp::SiteQueryUsage, nullptr, 0, 0, q); };
  l.admins = [] { return ListOf(MgrOp::AdminGetQueryAdmins); };
  l.consumeTypes = [] {
    ConsumeTypeCall call;
    std::vector<QueryComboItem> out;
    // Two things must hold: the call was answered, and the answer carries status 0. Otherwise the
    // list stays empty.
    if (CallManager(MgrOp::SysParamConsumeTypes, nullptr, 0, 0, &call) && call.status == 0)
      for (auto& [id, name] : call.list)
        out.push_back({std::move(name), static_cast<DWORD>(id)});
    return out;
  };
  l.siteUsageStats = [](SiteUsageCall* q) { return CallManager(MgrOp::SiteQueryUsageStats, nullptr, 0, 0, q); };
  l.siteUtilisation = [](SiteUtilisationCall* q) { return CallManager(MgrOp::SiteQueryUtilisation, nullptr, 0, 0, q); };
  l.sitePcs = [](int siteId) {
    MgrCall call;
    call.op = MgrOp::SiteCountPcs;
    call.arg = siteId;
    // -1 stands for a failed call, so that it differs from a site with 0 PCs.
    return GetFrameHost()->CallManager(call) ? static_cast<int>(call.answer) : -1;
  };
  l.lessonPeriods = [] {
    LessonPeriodList periods;
    CallManager(MgrOp::SysParamGetLessonPeriods, nullptr, 0, 0, &periods);
    return periods;
  };
  l.courses = [] {
    CourseNameList courses;
    std::vector<QueryComboItem> out;
    if (CallManager(MgrOp::CourseGetCourseList, nullptr, 0, 0, &courses))
      for (CourseNameList::Entry& e : courses.entries)
        out.push_back({std::move(e.name), static_cast<DWORD>(e.id)});
    return out;
  };
  // The same operation serves colleges and teachers: with argument 0, as ListOf sends it, it lists
  // the colleges; with a college's id it lists that college's teachers.
  l.colleges = [] { return ListOf(MgrOp::UserGetCollegeTeachers); };
  l.collegeTeachers = [](DWORD college) {
    ObjectNameList names;
    std::vector<QueryComboItem> out;
    // College 0 must not reach the call, since argument 0 asks for the colleges and they would
    // appear as teachers.
    if (college != 0 && CallManager(MgrOp::UserGetCollegeTeachers, nullptr, static_cast<int>(college), 0, &names))
      for (ObjectNameList::Entry& e : names.entries)
        out.push_back({std::move(e.name), static_cast<DWORD>(e.id)});
    return out;
  };
  l.termDays = [](int* first, int* last) -> BOOL {
    std::vector<int> days;
    // Exactly two days are expected, first and last. On anything else the caller's values stay
    // untouched.
    if (!CallManager(MgrOp::SysParamGetTermDays, nullptr, 0, 0, &days) || days.size() != 2)
      return FALSE;
    *first = days[0], *last = days[1];
    return TRUE;
  };
  return l;
}

// The console's list view, where the query results are drawn.
CRookManListView* MainListView() {
  // Null as long as there is no application object, when the main window is not a CMainFrame, or
  // when the frame returns no list view.
  CWinApp* app = AfxGetApp();
  auto* frame = app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
  return frame ? frame->GetListView() : nullptr;
}

// The query commands of the menus, run by the managers on the console's list.
void AddCommandRows(CMgrBindings& bindings, CQueryManager* pQuery, CDepositQuery* pDeposit,
                    const std::shared_ptr<CQueryViewUi>& ui) {
  // A handler is set only for a manager that exists; the others stay empty in what
  // AddQueryCommandRows receives.
  QueryCommandHandlers h;
  if (pQuery)
    h.query = [pQuery, ui](UINT id) -> BOOL {
      ui->RememberView(MainListView());
      // The manager's own result is dropped: the command counts as handled even if the manager did
      // nothing with it.
      pQuery->OnCommand(id);
      return TRUE;
    };
  if (pDeposit)
    h.deposit = [pDeposit, ui](UINT id) -> BOOL {
      ui->RememberView(MainListView());
      pDeposit->OnCommand(id);
      return TRUE;
    };
  h.listOutput = [](UINT id) -> BOOL {
    CRookManListView* list = MainListView();
    if (!list)
      return FALSE;
    // Printing is called directly; the other output commands go to the list as ordinary command
    // messages and pass through its message map.
    if (id == ID_FILE_PRINT)
      list->PrintList();
    else
      list->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    return TRUE;
  };
  AddQueryCommandRows(bindings.Commands(), h);
}

}  // namespace

void BindDepositQuery(CMgrBindings& bindings, CDepositQuery* pDeposit, const std::shared_ptr<CQueryViewUi>& ui) {
  // Without a manager both the result operation and the commands are marked as waiting, and no
  // closure is bound that would hold the null pointer.
  if (!pDeposit) {
    bindings.MarkWaiting(MgrOp::DepositQueryShowResult, kArea);
    bindings.MarkCommandsWaiting(RookManagerId::DepositQuery, kArea);
    return;
  }
  // SetUi takes the bare pointer, so the captured `ui` in the closures below is needed even where
  // it looks redundant: it keeps the object alive for the manager.
  pDeposit->SetUi(ui.get());
  pDeposit->SetLookups(AreaLookups());
  bindings.Bind(MgrOp::DepositQueryShowResult, [pDeposit, ui](MgrCall& call) {
    ui->RememberView(call.view);
    return pDeposit->ShowResult();
  });
  bindings.BindCommands(RookManagerId::DepositQuery, [pDeposit, ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    pDeposit->OnCommand(call.command);
    return TRUE;
  });
}

void BindQueriesArea(CMgrBindings& bindings, CQueryManager* pQuery, CDepositQuery* pDeposit) {
  // Both managers draw into the list view that the last query node gave them.
  auto ui = std::make_shared<CQueryViewUi>();
  // The deposit bindings, the command rows and list printing come before the test of pQuery, so
  // they are in place even when the query manager is missing.
  BindDepositQuery(bindings, pDeposit, ui);
  AddCommandRows(bindings, pQuery, pDeposit, ui);
  InstallQtPrintDevices();
  bindings.Bind(MgrOp::ListPrintListView, [](MgrCall& call) -> BOOL {
    // A view of another class becomes null in the cast and ends as FALSE in PrintListView; `arg`
    // is the index of the last column to print.
    return PrintListView(dynamic_cast<CRookManListView*>(call.view), call.Data<const QUERYCOND>(), call.arg);
  });
  if (!pQuery) {
    bindings.MarkCommandsWaiting(RookManagerId::Query, kArea);
    return;
  }
  pQuery->SetUi(ui.get());
  pQuery->SetLookups(AreaLookups());
  // Wraps a handler so that the view is remembered before it runs. The inner closure copies `ui`
  // and `fn`, because it outlives this function; the reference to `bindings` is used only while
  // binding.
  auto bind = [&bindings, ui](MgrOp op, std::function<BOOL(MgrCall&)> fn) {
    bindings.Bind(op, [ui, fn](MgrCall& call) {
      ui->RememberView(call.view);
      return fn(call);
    });
  };
  // These two have no work beyond the wrapper: remembering the call's view is the whole effect.
  bind(MgrOp::QuerySetTreeView, [](MgrCall&) { return TRUE; });
  bind(MgrOp::QuerySetListView, [](MgrCall&) { return TRUE; });
  bind(MgrOp::QueryShowResult, [pQuery](MgrCall& c) { return pQuery->ShowResult(c.arg); });
  bind(MgrOp::QueryGetCurrentResultKind, [pQuery](MgrCall& c) -> BOOL {
    // The kind travels in `answer`; the returned TRUE only says that the call was handled, so kind
    // 0 is not mistaken for a failure.
    c.answer = pQuery->GetCurrentResultKind();
    return TRUE;
  });
  bind(MgrOp::QueryGetExportHeaderText, [pQuery](MgrCall& c) -> BOOL {
    std::string* out = c.Data<std::string>();
    if (!out)
      return FALSE;
    *out = pQuery->GetExportHeaderText(c.arg);
    return TRUE;
  });
  bindings.BindCommands(RookManagerId::Query, [pQuery, ui](MgrCall& call) -> BOOL {
    ui->RememberView(call.view);
    pQuery->OnCommand(call.command);
    return TRUE;
  });
}
