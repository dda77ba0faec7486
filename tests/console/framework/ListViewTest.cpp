// The list view with a recording host: layouts, folder lists, the fills by
// node kind, the selected rows, delete and double-click dispatch, sorting with
// the shared toggle, the CSV exports, keys, custom drawing, printing, the
// remembered selection, the list popups, and the list helpers (CKelListCtrl,
// CListSort, the icon cache, pictures).
#include "COMMON/records/RoomRecords.h"
#include "console/framework/IconList.h"
#include "console/framework/KelChar.h"
#include "console/framework/KelListCtrl.h"
#include "console/framework/ListSort.h"
#include "console/framework/Picture.h"
#include "console/res/FrameResources.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CPainterDC.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/framework/FakeCommandRows.h"
#include "tests/console/support/FrameTestSupport.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTreeView>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Fixture for the list tests: it logs on, builds tree nodes and list rows, and reads back exported
// files. Rows go in through the same calls a fill uses, so a test can check the list without a
// real manager answering.
class List : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    LogOn();
    // Logging on may itself reach the recording host, so the log is emptied afterwards and a test
    // counts just its own calls.
    host.calls.clear();
    // The sort direction sits behind a returned reference and outlives a test. Without this reset,
    // a test that clicked a header an odd number of times would turn the order in the next one.
    ListSortAscending() = TRUE;
  }
  void TearDown() override {
    // The hooks are lambdas that capture test locals or the fixture, so the hook is dropped before
    // these go away.
    AfxSetFileDialogHook(nullptr);
    FrameFixture::TearDown();
  }
  // Makes a node of that image current in the tree (under the root) and selects it.
  HTREEITEM Node(const std::string& text, int image, DWORD_PTR data = 0) {
    CTreeCtrl& t = tree->GetTreeCtrl();
    HTREEITEM h = tree->InsertNode(text, image, t.GetRootItem());
    t.SetItemData(h, data);
    // Selecting comes last because it is what makes the list choose its layout and fill. The item
    // data must already be on the node by then. Callers check the list right after this returns,
    // with no message pumping.
    t.SelectItem(h);
    return h;
  }
  // Sets the layout, which empties the list, then writes the rows. SetCellText creates the row and
  // returns its index, and the other cells and the item data use that index. Row r gets item data
  // 100 + r, so the third row has 102; several tests identify rows by these values after sorting
  // or refilling.
  void Rows(int layout, int count, const std::vector<std::vector<std::string>>& rows, int image = -1) {
    list->SetLayout(layout, count);
    for (size_t r = 0; r < rows.size(); ++r) {
      const int row = list->SetCellText(static_cast<int>(r), 0, rows[r][0], image);
      for (size_t c = 1; c < rows[r].size(); ++c)
        list->SetCellString(row, static_cast<int>(c), rows[r][c]);
      list->GetListCtrl().SetItemData(row, 100 + r);
    }
  }
  void Select(std::initializer_list<int> rows) {
    CListCtrl& l = list->GetListCtrl();
    // Index -1 addresses every item, so this clears the old selection before the wanted rows are
    // set.
    l.SetItemState(-1, 0, LVIS_SELECTED);
    for (int r : rows)
      l.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Runs an export with the file dialog answered by a fixed path and returns the bytes written.
  // The old file is deleted first, so an export that writes nothing can't pass on earlier content.
  std::string Saved(const std::function<void()>& save) {
    const std::string path = m_dir.file("out.csv");
    AfxSetFileDialogHook([path](const CFileDialog&) { return path; });
    DeleteFileA(path.c_str());
    save();
    return ReadFileBytes(path);
  }
};

// The second argument limits how many columns go in. Layout 84 with 11 gives eleven columns, of
// which the last two have empty captions and the last has width 0.
TEST_F(List, SetLayoutInsertsTheFirstColumnsOnly) {
  list->SetLayout(84, 11);
  EXPECT_EQ(Captions().size(), 11u);
  EXPECT_EQ(Captions()[8], "班级");
  EXPECT_EQ(Captions()[9], "");
  EXPECT_EQ(Captions()[10], "");
  EXPECT_EQ(list->GetListCtrl().GetColumnWidth(10), 0);
  list->SetLayout(37, 4);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"登录名", "真实姓名", "学院", "说明"}));
  EXPECT_EQ(list->GetLayout(), 37);
  Rows(5, 13, {{"PC01", "1"}, {"PC02", "2"}});
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 2);
  // Switching layouts removes every row and column first.
  list->SetLayout(75, 11);
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
  EXPECT_EQ(Captions().size(), 11u);
  EXPECT_EQ(Captions()[0], "编号");
  LVCOLUMN c{};
  // The mask selects which fields GetColumn fills in, so just the format is read here. The first
  // column of layout 75 is expected to be right-aligned.
  c.mask = LVCF_FMT;
  list->GetListCtrl().GetColumn(0, &c);
  EXPECT_EQ(c.fmt, LVCFMT_RIGHT);
}

TEST_F(List, FolderListsFollowRightsAndModes) {
  // Each pair is a right's group and its bit. The query folder shows four rows with these two
  // rights and mode word 2.
  host.rights = {{1028, 1}, {1028, 6}};
  host.modeWord = 2;
  Node("查询统计", 13);
  EXPECT_EQ(list->GetLayout(), 6);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"上机记录查询", "机器统计", "上网日志", "一卡通对帐"}));
  EXPECT_EQ(ListColumn(1)[2], "查询上网日志情况");
  host.rights = {{261, 1}, {261, 4}, {261, 7}};
  host.optionWord = 0;
  Node("教学管理", 56);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"预约管理", "上课考勤"}));
  // The rights stay as they were and just the option word changes from 0 to 8, so the extra middle
  // row depends on that word. A new node is inserted so that the selection really changes and the
  // list fills again.
  host.optionWord = 8;
  Node("教学管理二", 56);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"预约管理", "作业管理", "上课考勤"}));
  // The status bar's message pane is the managers' (SetStatusText); a folder
  // list leaves it as it was.
  list->SetStatusText("已刷新");
  Node("查询统计二", 13);
  // The host now holds group 261 rights alone, so the rows that needed group 1028 are gone and one
  // row is left.
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"上网日志"}));
  EXPECT_EQ(frame->GetStatusBar().GetPaneText(0), "已刷新");
  // The machines' folder: its rows by rights, the users' messages always.
  host.rights = {{1027, 0}};
  Node("上机管理", 34);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"机器管理", "用户消息"}));
  // The rules folder gets its layout and stays empty.
  Node("规则管理", 75);
  EXPECT_EQ(list->GetLayout(), 77);
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
}

TEST_F(List, LoggedOutAnyUpdateShowsTheEmptyRootList) {
  Node("上网监控二", 79);
  host.loggedIn = FALSE;
  // A null sender excludes no view, so both the tree and the list get the update. The current node
  // must fall back to kind 0 although a node of image 79 was selected.
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 0);
  EXPECT_EQ(list->GetLayout(), 0);
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
}

TEST_F(List, EachKindPicksItsLayoutAndFill) {
  // One row per node image: the expected layout, its column count, and the manager call with its
  // argument. Some kinds share a call and differ by argument: images 85 and 107 both use layout 88
  // and SiteShowSites, with 1 and 2.
  const struct {
    int image;
    int layout;
    size_t columns;
    MgrOp op;
    int arg;
  } cases[] = {
      {1, 4, 9, MgrOp::MachineShowRooms, 0},
      {2, 5, 13, MgrOp::MachineShowRoomMachines, 2},
      {91, 93, 10, MgrOp::MachineShowRoomMachines, 508},
      {7, 3, 14, MgrOp::UserFillUserList, 0},
      {18, 23, 4, MgrOp::AdminFillListView, 0},
      {22, 20, 11, MgrOp::CardUserFillListView, 0},
      {32, 26, 5, MgrOp::CardTermFillListView, 0},
      {85, 88, 12, MgrOp::SiteShowSites, 1},
      {107, 88, 12, MgrOp::SiteShowSites, 2},
      {81, 91, 7, MgrOp::CtrlLibShowUrlLibraries, 1},
      {87, 89, 7, MgrOp::NewsShowColumns, 0},
      {76, 78, 3, MgrOp::KindShowRoomKinds, 0},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    Node("节点" + std::to_string(c.image), c.image);
    EXPECT_EQ(list->GetLayout(), c.layout) << c.image;
    EXPECT_EQ(Captions().size(), c.columns) << c.image;
    const auto fills = host.CallsOf(c.op);
    // Exactly one fill is required, so a selection that filled the list twice would fail here. The
    // assert also guards the index 0 used below.
    ASSERT_EQ(fills.size(), 1u) << c.image;
    EXPECT_EQ(fills[0].arg, c.arg) << c.image;
    EXPECT_EQ(fills[0].view, list);
  }
  // Kinds that fill with their own layout leave the layout alone.
  list->SetLayout(4, 9);
  host.calls.clear();
  Node("考勤", 43);
  // Layout 4 was set by hand before the selection, so finding it still there shows that this kind
  // did not set one itself.
  EXPECT_EQ(list->GetLayout(), 4);
  EXPECT_EQ(host.CallsOf(MgrOp::MachineShowAttendance).at(0).arg, 132);
  // A site's PCs: the sites, then the query manager gets the view.
  host.calls.clear();
  Node("站点", 106);
  EXPECT_EQ(list->GetLayout(), 100);
  const std::vector<MgrOp> ops = host.Ops();
  EXPECT_NE(std::find(ops.begin(), ops.end(), MgrOp::SiteShowSitePcs), ops.end());
  // Order matters here: the query manager must get the view as the last call, after the site PCs
  // were filled.
  EXPECT_EQ(ops.back(), MgrOp::QuerySetListView);
}

TEST_F(List, SelectedItemsInThreeModes) {
  Node("机房", 2);
  Rows(5, 13, {{"PC01", "机一"}, {"PC02", "机二"}, {"PC03", "机三"}});
  // The rows are given as 2, 0 but come back in list order, so items[0] is row 0 with item data
  // 100.
  Select({2, 0});
  // The argument picks what goes into Text: 0 gives the first cell, 1 joins the first two cells
  // with a colon, and 2 leaves it empty for these rows. The result is a reference to a collection
  // that the next call refills, so entries should not be kept across calls.
  auto& items = list->GetSelectedItems(0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ItemData, 100u);
  EXPECT_STREQ(items[0].Text, "PC01");
  EXPECT_EQ(GbkFieldToUtf8(list->GetSelectedItems(1)[1].Text), "PC03:机三");
  EXPECT_EQ(GbkFieldToUtf8(list->GetSelectedItems(1)[0].Text), "PC01:机一");
  EXPECT_EQ(GbkFieldToUtf8(list->GetSelectedItems(2)[0].Text), "");
  EXPECT_EQ(list->GetSelectedItems(0).size(), 2u);  // emptied before each collection
  list->ClearSelectedItems();
  EXPECT_EQ(list->SelectAll(), 3);
  EXPECT_EQ(list->GetSelectedItems(0).size(), 3u);
}

TEST_F(List, DeleteGoesToTheManagerOfTheKindByOrigin) {
  AddFakeCommandRows(host);
  host.managers = {RookManagerId::User, RookManagerId::Machine};
  host.rights = {{259, 3}};
  // The same kind deletes different things by origin: image 2 sends 32854 for a list row and 32802
  // for the tree node. Command 0 marks a pair for which nothing may be sent.
  const struct {
    int image;
    int origin;
    MgrOp op;
    UINT command;
  } cases[] = {{2, NODE_ORIGIN_LIST, MgrOp::Command, 32854},       {2, NODE_ORIGIN_TREE, MgrOp::Command, 32802},
               {6, NODE_ORIGIN_TREE, MgrOp::UserOperation, 32973}, {6, NODE_ORIGIN_LIST, MgrOp::Command, 0},
               {7, NODE_ORIGIN_LIST, MgrOp::UserOperation, 32903}, {7, NODE_ORIGIN_TREE, MgrOp::UserOperation, 32939},
               {18, NODE_ORIGIN_LIST, MgrOp::Command, 33022},      {18, NODE_ORIGIN_TREE, MgrOp::Command, 0},
               {9, NODE_ORIGIN_LIST, MgrOp::Command, 34003},       {20, NODE_ORIGIN_LIST, MgrOp::Command, 34204},
               {24, NODE_ORIGIN_LIST, MgrOp::Command, 35603},      {11, NODE_ORIGIN_LIST, MgrOp::Command, 35703},
               {32, NODE_ORIGIN_LIST, MgrOp::Command, 35803},      {1, NODE_ORIGIN_LIST, MgrOp::Command, 0}};
  for (const auto& c : cases) {
    Node("删" + std::to_string(c.image), c.image);
    // The origin is written after Node, because selecting the node is what makes it the current
    // one. The calls are cleared after that, so the fill is not counted.
    doc->GetCurrentNode()->Origin = c.origin;
    host.calls.clear();
    list->DeleteSelected();
    const auto calls = host.CallsOf(c.op);
    if (c.command == 0) {
      // Both kinds of call are checked, since looking at c.op alone would miss a delete that went
      // out by the other route.
      EXPECT_TRUE(host.CallsOf(MgrOp::Command).empty() && host.CallsOf(MgrOp::UserOperation).empty()) << c.image;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.image << " " << c.origin;
    EXPECT_EQ(calls[0].command, c.command) << c.image;
  }
  // The user commands keep their rights check: without bit 3 nothing is deleted.
  host.rights.clear();
  Node("删用户", 7);
  doc->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  host.calls.clear();
  list->DeleteSelected();
  EXPECT_TRUE(host.CallsOf(MgrOp::UserOperation).empty());
  // The refusal must also be told to the user, not just skipped.
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
}

TEST_F(List, DoubleClickOnARoomRowOpensTheRoomNode) {
  CTreeCtrl& t = tree->GetTreeCtrl();
  // The rooms manager: room nodes under the machines node, room rows in the list.
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::MachineAddTreeNodes) {
      HTREEITEM caret = t.GetSelectedItem();
      // The children are removed first, so being asked again for the same node does not double the
      // rooms.
      tree->DeleteChildren(caret);
      for (int i = 1; i <= 2; ++i)
        tree->SetNodeData(tree->InsertNode("机房" + std::to_string(i), c.arg, caret), static_cast<DWORD_PTR>(i));
      return TRUE;
    }
    if (c.op == MgrOp::MachineShowRooms) {
      auto* view = static_cast<CRookManListView*>(c.view);
      for (int i = 1; i <= 2; ++i) {
        const int row = view->SetCellText(i - 1, 0, "机房" + std::to_string(i), 2);
        // The row's item data is the same number as the tree node's, 1 or 2, which lets a row be
        // matched to its node.
        view->GetListCtrl().SetItemData(row, static_cast<DWORD_PTR>(i));
      }
      return TRUE;
    }
    return FALSE;
  };
  HTREEITEM machines = Node("机器管理", 1);
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"机房1", "机房2"}));
  // Row 1 is the second room, with item data 2. The double-click must therefore make the child
  // node with data 2 the caret, and that selection in turn sets layout 5 and fills the machines
  // once.
  Select({1});
  list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 40));
  HTREEITEM caret = t.GetSelectedItem();
  EXPECT_EQ(t.GetParentItem(caret), machines);
  EXPECT_EQ(t.GetItemText(caret), "机房2");
  EXPECT_EQ(doc->GetCurrentNode()->NodeKind, 2);
  EXPECT_EQ(doc->GetCurrentNode()->ItemData, 2u);
  EXPECT_EQ(list->GetLayout(), 5);
  EXPECT_EQ(host.CallsOf(MgrOp::MachineShowRoomMachines).size(), 1u);
}

TEST_F(List, ColumnClicksShareOneToggleAndNumericColumnsSortByKeys) {
  Node("机器管理", 1);
  // As text, "3" would sort after both "12.49" and "12.5", so finding it first shows that the
  // column was compared by number.
  Rows(4, 9, {{"乙", "12.5"}, {"甲", "12.49"}, {"丙", "3"}});
  auto* header = static_cast<QTreeView*>(list->GetWidget())->header();
  Q_EMIT header->sectionClicked(1);  // numeric, ascending
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"3", "12.49", "12.5"}));
  // Every row has its own item data again, in the new order.
  EXPECT_EQ(list->GetListCtrl().GetItemData(0), 102u);
  // The first click left the shared toggle at descending, and it applies although this is another
  // column. This click turns it back to ascending, as checked below. In code page 936 these
  // characters lie in the order 丙, 丁, 甲, 乙.
  Q_EMIT header->sectionClicked(0);  // text, and the toggle says descending (code page 936 order)
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"乙", "甲", "丙"}));
  EXPECT_EQ(ListSortAscending(), TRUE);
  // The list's header is a plain one: no column is drawn with a sort arrow.
  CHeaderCtrl* plain = list->GetListCtrl().GetHeaderCtrl();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<CHeaderCtrlEx*>(plain), nullptr);
  for (int i = 0; i < plain->GetItemCount(); ++i) {
    HDITEM item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(plain->GetItem(i, &item));
    EXPECT_EQ(item.fmt & HDF_OWNERDRAW, 0) << i;
  }
  list->GetListCtrl().SetItemText(0, 0, "丁");
  // The direction used is that of the last sort and not the toggle, which already says ascending.
  // With 乙 changed to 丁, descending order gives 甲, 丁, 丙.
  list->Resort();  // the last sort again: descending by text
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"甲", "丁", "丙"}));
}

TEST_F(List, AttendanceExportQuotesCellsAndIsCodePage936) {
  // The text above the captions comes from the manager, which writes it into the string the call
  // carries.
  host.onCall = [](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::MachineGetAttendanceHeader) {
      *c.Data<std::string>() = "课程：计算机\n";
      return TRUE;
    }
    return FALSE;
  };
  // Layout 32 has nine columns and each row fills three, so six empty fields follow and every line
  // still has nine. A cell is quoted when it holds a comma or a quote, and inner quotes are
  // doubled: say "hi" becomes "say ""hi""".
  Rows(32, 9, {{"001", "张三", "8:00"}, {"002", "李,四", "say \"hi\""}});
  const std::string bytes = Saved([&] { list->SendMessage(WM_COMMAND, ID_SAVE_ATTENDANCE, 0); });
  const std::string want =
      "课程：计算机\n学号,姓名,开始时间,结束时间,登录时间,考勤,机房,课程,考勤者\n"
      "001,张三,8:00,,,,,,\n"
      "002,\"李,四\",\"say \"\"hi\"\"\",,,,,,\n";
  EXPECT_EQ(bytes, Utf8ToGbk(want));
}

TEST_F(List, ResultsExportLeavesColumnZeroOut) {
  // The export prints the begin time as a local date, so the zone is fixed. In UTC the same value
  // would still be the evening of 2023-12-31.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  host.onCall = [](MgrCall& c) -> BOOL {
    // The argument is the query's kind, so the extra line appears just if 12 really travels from
    // m_queryCond to the call.
    if (c.op == MgrOp::QueryGetExportHeaderText) {
      *c.Data<std::string>() = c.arg == 12 ? "机房：全部\n" : "";
      return TRUE;
    }
    return FALSE;
  };
  Rows(8, 4, {{"k1", "1", "user1", "10.00"}, {"k2", "2", "user2", "20.00"}});
  list->m_queryCond.kind = 12;
  CopyToGbkField(list->m_queryCond.title, "上机记录");
  list->m_queryCond.begin = 1704038400;  // 2024-01-01 00:00 +08:00
  // An end time of 0 means no end: the expected text has a line for the start and none for the
  // end.
  list->m_queryCond.end = 0;
  std::string defaultName;
  const std::string path = m_dir.file("r.csv");
  AfxSetFileDialogHook([&](const CFileDialog& d) {
    defaultName = d.GetDefaultName();
    return path;
  });
  list->SendMessage(WM_COMMAND, ID_SAVE_RESULTS, 0);
  EXPECT_EQ(defaultName, "上机记录");
  // The order is title, dates, the manager's text, captions and rows. Column 0 is missing from
  // both the captions and the rows, so "k1" and "k2" do not appear.
  EXPECT_EQ(ReadFileBytes(path), Utf8ToGbk("上机记录\n开始时间： 2024/01/01\n机房：全部\n编号,用户名,合计\n"
                                           "1,user1,10.00\n2,user2,20.00\n"));
}

TEST_F(List, AFileThatCannotBeOpenedIsReported) {
  // The folder does not exist, so opening the file for writing fails whatever the list holds.
  AfxSetFileDialogHook([this](const CFileDialog&) { return m_dir.file("no/such/dir/x.csv"); });
  list->SendMessage(WM_COMMAND, ID_SAVE_ATTENDANCE, 0);
  EXPECT_EQ(seams->LastMessageBoxText(), "保存文件出错!");
  EXPECT_EQ(seams->MessageBoxes().back().type & MB_ICONMASK, MB_ICONERROR);
  // An empty path from the hook stands for a cancelled dialog. The message box count is taken
  // first, so the error reported above is not counted again.
  AfxSetFileDialogHook([](const CFileDialog&) { return std::string(); });
  const size_t boxes = seams->MessageBoxes().size();
  list->SendMessage(WM_COMMAND, ID_SAVE_ATTENDANCE, 0);  // cancelled: nothing written, nothing said
  EXPECT_EQ(seams->MessageBoxes().size(), boxes);
}

TEST_F(List, KeysDeleteSelectAllPropertiesAndRefresh) {
  AddFakeCommandRows(host);
  host.managers = {RookManagerId::Machine};
  // Reload and properties are set up per node kind. The properties entry takes two calls, and with
  // the origin set to the list the second one, for the machine, is the one that must run.
  host.nodeKinds.SetReload(2, MgrOp::MachineReloadRoomMachines);
  host.nodeKinds.SetProperties(2, NodeProperties::Call(MgrOp::MachineShowRoomProperties),
                               NodeProperties::Call(MgrOp::MachineShowMachineProperties));
  Node("机房", 2);
  Rows(5, 13, {{"PC01"}, {"PC02"}, {"PC03"}});
  Select({1});
  doc->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  list->SetFocus();
  host.calls.clear();
  AfxTestKey(list, VK_DELETE);
  ASSERT_EQ(host.CallsOf(MgrOp::Command).size(), 1u);
  EXPECT_EQ(host.CallsOf(MgrOp::Command)[0].command, 32854u);
  AfxTestKey(list, 'A', true);
  EXPECT_EQ(list->GetListCtrl().GetSelectedCount(), 3u);
  AfxTestKey(list, VK_RETURN);
  // Return and F5 are checked after pumping, as their commands may still be waiting in the queue
  // when the key call returns.
  Pump();
  EXPECT_EQ(host.CallsOf(MgrOp::MachineShowMachineProperties).size(), 1u);
  AfxTestKey(list, VK_F5);
  Pump();
  EXPECT_EQ(host.CallsOf(MgrOp::MachineReloadRoomMachines).size(), 1u);
}

TEST_F(List, CustomDrawingIsTheManagersOfTheKind) {
  host.onCall = [](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::MachineCustomDrawRooms) {
      // The call carries the notification header, which is the first member of the custom draw
      // structure, so the pointer can be cast to the whole.
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(c.Data<NMHDR>());
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
        *c.result = CDRF_NOTIFYITEMDRAW;
      else
        cd->clrText = RGB(255, 0, 0);
      return TRUE;
    }
    return FALSE;
  };
  Node("机器管理", 1);
  Rows(4, 9, {{"机房1"}, {"机房2"}});
  Pump();
  host.calls.clear();
  // Grabbing the widget paints it at once. The calls were cleared after pumping, so earlier paints
  // do not count. One prepaint and two rows make at least three calls.
  list->GetWidget()->grab();
  const auto draws = host.CallsOf(MgrOp::MachineCustomDrawRooms);
  ASSERT_GE(draws.size(), 3u);  // the paint, then each row
  EXPECT_NE(draws[0].result, nullptr);
  // Other kinds draw by default and nobody is asked.
  Node("安全机制二", 18);
  host.calls.clear();
  list->GetWidget()->grab();
  EXPECT_TRUE(host.CallsOf(MgrOp::MachineCustomDrawRooms).empty());
}

TEST_F(List, PrintHandsTheRowsToTheListPrinter) {
  Rows(8, 4, {{"k", "1", "u", "2"}});
  list->PrintList();
  const auto prints = host.CallsOf(MgrOp::ListPrintListView);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].arg, 3);
  EXPECT_EQ(prints[0].arg2, 1);
  // Compares addresses: the printer gets the list's own query condition and not a copy of it.
  EXPECT_EQ(prints[0].Data<const QUERYCOND>(), &list->m_queryCond);
  EXPECT_EQ(prints[0].view, list);
}

TEST_F(List, RememberedSelectionComesBackAfterARefill) {
  Node("机房", 2);
  Rows(5, 13, {{"PC01"}, {"PC02"}, {"PC03"}});
  EXPECT_FALSE(list->RememberSelection(-1));
  EXPECT_TRUE(list->RememberSelection(1));  // item data 101
  list->SetLayout(5, 13);
  for (int i = 0; i < 3; ++i) {
    const int row = list->SetCellText(i, 0, "X" + std::to_string(i));
    // The refill gives the rows 103, 102 and 101. The remembered value 101 is now on row 2, so the
    // selection follows the item data and not the old row index 1.
    list->GetListCtrl().SetItemData(row, static_cast<DWORD_PTR>(103 - i));
  }
  EXPECT_TRUE(list->RestoreSelection(TRUE));
  EXPECT_EQ(list->GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 2);
  // Only the user, machine and card-desk lists remember; elsewhere nothing comes back.
  list->SetLayout(4, 9);
  list->SetCellText(0, 0, "x");
  // Remembering succeeds under layout 4 as well; it is the restoring that is refused there.
  EXPECT_TRUE(list->RememberSelection(0));
  EXPECT_FALSE(list->RestoreSelection(TRUE));
  EXPECT_EQ(list->FindRowByText("Y"), -1);
  list->SelectRow(99);  // clamped to the last row
  EXPECT_EQ(list->GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_FALSE(list->IsValidRow(1));
  EXPECT_TRUE(list->IsValidRow(0));
}

TEST_F(List, FindingRows) {
  Rows(4, 9, {{"Room"}, {"room"}, {"机房"}});
  // FindRowByText ignores case and returns the first match, row 0. FindRowByName wants the exact
  // spelling, so it passes over "Room" to row 1 and finds nothing for "ROOM".
  EXPECT_EQ(list->FindRowByText("ROOM"), 0);
  EXPECT_EQ(list->FindRowByName("room"), 1);
  EXPECT_EQ(list->FindRowByName("ROOM"), -1);
  EXPECT_EQ(list->FindRowByItemData(102), 2);
  EXPECT_EQ(list->FindRowByItemData(7), -1);
}

TEST_F(List, RoomDoorPopupEnablesRemoteOpeningByTheRoom) {
  AddFakeCommandRows(host);
  WRENPCROOM room{};
  bool known = true;
  // The handler captures room and known by reference, so each case below changes its answer
  // without a new handler.
  host.onCall = [&](MgrCall& c) -> BOOL {
    if (c.op == MgrOp::MachineFindRoomById && known) {
      *c.Data<WRENPCROOM>() = room;
      return TRUE;
    }
    return FALSE;
  };
  Node("机器管理", 1);
  Rows(4, 9, {{"机房1"}, {"机房2"}});
  Select({0});
  const struct {
    BYTE door;
    BYTE state;
    bool known;
    bool enabled;
  } cases[] = {{1, 0, true, true}, {2, 0, true, true}, {0, 0, true, false}, {1, 1, true, false}, {1, 0, false, false}};
  for (const auto& c : cases) {
    // The two values are written straight into the record at bytes 68 and 40, so this test depends
    // on the layout of WRENPCROOM.
    reinterpret_cast<BYTE*>(&room)[68] = c.door;
    reinterpret_cast<BYTE*>(&room)[40] = c.state;
    known = c.known;
    CMenu shown;
    // PrepareListMenu changes the menu it gets, so every case starts from a new copy of the popup
    // and no state carries over.
    shown.CreateCopyOf(*doc->GetContextMenu()->GetSubMenu(66));
    list->PrepareListMenu(&shown, 66);
    EXPECT_EQ((shown.GetMenuState(32889, MF_BYCOMMAND) & MF_GRAYED) == 0, c.enabled) << int(c.door) << int(c.state);
  }
  // The context menu of a selected row shows that popup.
  list->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->GetSafeHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], (std::vector<UINT>{32889}));
  // Opening the popup also makes the clicked row the current node: its name is the row's text and
  // its origin is the list.
  EXPECT_EQ(GbkFieldToUtf8(doc->GetCurrentNode()->Name), "机房1");
  EXPECT_EQ(doc->GetCurrentNode()->Origin, NODE_ORIGIN_LIST);
}

TEST_F(List, ARowsPopupGreysWhatTheRightOrTheSelectionDoesNotAllow) {
  host.loggedIn = TRUE;
  std::vector<CommandContext> seen;
  // Adds a command to popup 2 that needs bit 4 of the given group. The enabled rule is optional; a
  // null one leaves the decision to the right.
  auto row = [&](UINT id, int group, std::function<bool(const CommandContext&)> enabled) {
    CommandRow r;
    r.id = id;
    r.text = "c" + std::to_string(id);
    r.popups = {2};
    r.right = CommandRight{group, 4, -1, nullptr};
    r.enabled = std::move(enabled);
    r.handler = [](UINT, const CommandContext&) { return TRUE; };
    host.commands.Add(r);
  };
  row(32851, 1027, nullptr);  // granted, no selection rule
  row(32852, 1028, nullptr);  // its right refused
  row(32853, 1027, [&](const CommandContext& ctx) {
    // Keeps the context given to the rule, so the test can check afterwards which popup, node and
    // selection it saw.
    seen.push_back(ctx);
    return ctx.selectedRows == 1;
  });
  host.rights = {{1027, 4}};
  Node("机房", 2);
  Rows(5, 13, {{"PC01"}, {"PC02"}});
  doc->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  // Tells whether an item of the last popup was greyed. It expects exactly one recorded popup, so
  // both records must be cleared before the menu is opened again. It also checks that the item is
  // there at all, since a missing one would otherwise read as enabled.
  auto greyed = [&](UINT id) {
    EXPECT_EQ(popups.size(), 1u);
    const std::vector<UINT>& ids = popups.back();
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    return popupStates.back().count(id) > 0;
  };
  Select({0});
  list->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->GetSafeHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
  EXPECT_FALSE(greyed(32851));
  EXPECT_TRUE(greyed(32852));
  EXPECT_FALSE(greyed(32853));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().popup, 2);
  EXPECT_TRUE(seen.back().fromList);
  EXPECT_EQ(seen.back().node, doc->GetCurrentNode());
  // Two rows selected: the rule that wants one greys its item.
  popups.clear();
  popupStates.clear();
  Select({0, 1});
  list->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->GetSafeHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
  EXPECT_TRUE(greyed(32853));
  EXPECT_EQ(seen.back().selectedRows, 2);
}

// The toolbar's 删除 and 属性 follow the rows of the commands they stand for.
TEST_F(List, ToolbarDeleteAndPropertiesFollowTheirCommandsRows) {
  AddFakeCommandRows(host);
  CommandRow properties;
  properties.id = 32851;
  properties.popups = {2};
  properties.right = CommandRight{1027, 4, -1, nullptr};
  properties.handler = [](UINT, const CommandContext&) { return TRUE; };
  host.commands.Add(properties);
  host.loggedIn = TRUE;
  Node("机房", 2);
  Rows(5, 13, {{"PC01"}});
  Select({0});
  doc->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  auto enabled = [&](UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    // Asks the frame for the item's state the way the toolbar does; TRUE disables an item that no
    // handler takes.
    ui.DoUpdate(frame, TRUE);
    return ui.m_bEnabled != FALSE;
  };
  host.rights = {};
  EXPECT_TRUE(enabled(ID_EDIT_DELETE));  // 32854 asks no right in the fake table
  EXPECT_FALSE(enabled(ID_PROPERTIES));  // 32851 asks (1027, 4)
  host.rights = {{1027, 4}};
  EXPECT_TRUE(enabled(ID_PROPERTIES));
  // A user row: 32903 asks (259, 3).
  Node("班级", 7);
  Rows(2, 4, {{"s01"}});
  Select({0});
  doc->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  // The host still holds just (1027, 4), which does not cover the user row's delete. The same
  // button was enabled for the machine row, so its state follows the current node's kind.
  EXPECT_FALSE(enabled(ID_EDIT_DELETE));
  host.rights.insert({259, 3});
  EXPECT_TRUE(enabled(ID_EDIT_DELETE));
  // Both rights are still held here, so being logged out must win over them.
  host.loggedIn = FALSE;
  EXPECT_FALSE(enabled(ID_EDIT_DELETE));
  EXPECT_FALSE(enabled(ID_PROPERTIES));
}

TEST_F(List, UserRowPopupByModeAndOptionWords) {
  AddFakeCommandRows(host);
  // The bits add up to 0x262. Together with option word 0x40 they grey one group of items and take
  // another out of the popup.
  host.modeWord = 0x40 | 0x20 | 0x200 | 2;
  host.optionWord = 0x40;
  CMenu shown;
  shown.CreateCopyOf(*doc->GetContextMenu()->GetSubMenu(6));
  list->PrepareListMenu(&shown, 6);
  for (UINT id : {32903u, 32909u, 32918u, 32921u, 32907u, 32912u})
    EXPECT_NE(shown.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
  for (UINT id : {32910u, 32994u, 33007u})
    EXPECT_EQ(shown.GetMenuState(id, MF_BYCOMMAND), kMenuStateNotFound) << id;
}

TEST_F(List, KelListCtrlHeaderAndChecks) {
  AfxRegisterDialogTemplate(
      DlgTemplate(9401, "软件", 200, 120, {DlgCustom(1300, 60), DlgDefButton(IDOK, "确定").InButtons()}));
  class Dlg : public CDialog {
   public:
    Dlg() : CDialog(9401) {}
    CKelListCtrl m_list;
    BOOL OnInitDialog() override {
      // The list must exist before the base class runs, because that performs the data exchange,
      // and DDX_Control attaches m_list to control 1300.
      CListCtrl::CreateInPlace(this, 1300);
      CDialog::OnInitDialog();
      return TRUE;
    }

   protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1300, m_list); }
  };
  bool ran = false;
  // Runs while DoModal is active, and the click on OK ends the dialog. A failed assert leaves just
  // this lambda, so the flag set near its end shows that the checks were all reached.
  seams->DriveModal(9401, [&](CDialog& d) {
    CKelListCtrl& l = static_cast<Dlg&>(d).m_list;
    ASSERT_NE(l.m_HeaderCtrl.GetSafeHwnd(), nullptr);
    l.InsertColumn(0, "名称", LVCFMT_LEFT, 80);
    l.InsertColumn(1, "版本", LVCFMT_LEFT, 80);
    for (int i = 0; i < 3; ++i)
      l.InsertItem(i, ("软件" + std::to_string(i)).c_str());
    l.SetAllChecks(TRUE);  // no check boxes: nothing
    EXPECT_FALSE(l.GetCheck(0));
    l.SetExtendedStyle(LVS_EX_CHECKBOXES);
    l.SetAllChecks(TRUE);
    EXPECT_TRUE(l.GetCheck(2));
    // SetSortImage returns the column that was marked before: -1 at first, then 1 once column 0
    // takes over.
    EXPECT_EQ(l.m_HeaderCtrl.SetSortImage(1, FALSE), -1);
    EXPECT_EQ(l.m_HeaderCtrl.SetSortImage(0, TRUE), 1);
    HDITEM item{};
    item.mask = HDI_FORMAT;
    l.m_HeaderCtrl.GetItem(1, &item);
    EXPECT_NE(item.fmt & HDF_OWNERDRAW, 0);  // the previous column keeps its owner-draw bit
    ran = true;
    AfxTestClick(&d, IDOK);
  });
  Dlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(ran);
  CHeaderCtrlEx lonely;
  // A header without a window has no columns to mark and answers -1.
  EXPECT_EQ(lonely.SetSortImage(0, TRUE), -1);
}

TEST_F(List, ListSortOfAnEmptyListAndTextWithoutCase) {
  list->SetLayout(4, 9);
  {
    CListSort sorter(&list->GetListCtrl(), 0, FALSE);
    EXPECT_TRUE(sorter.Sort(TRUE));
  }
  EXPECT_EQ(list->GetListCtrl().GetItemCount(), 0);
  Rows(4, 9, {{"b"}, {"A"}, {"a"}, {"B"}});
  {
    // The block ends the sorter's life before the item data are read. Every row must then carry
    // its own value from 100 to 103 again.
    CListSort sorter(&list->GetListCtrl(), 0, FALSE);
    sorter.Sort(TRUE);
  }
  const auto names = ListColumn(0);
  // "A" and "a" compare as equal, so their order among themselves is left open and the names are
  // compared without case.
  EXPECT_EQ(GbkCompareNoCase(names[0], "a"), 0);
  EXPECT_EQ(GbkCompareNoCase(names[1], "a"), 0);
  EXPECT_EQ(GbkCompareNoCase(names[3], "b"), 0);
  for (int i = 0; i < 4; ++i)
    EXPECT_GE(list->GetListCtrl().GetItemData(i), 100u);
}

TEST_F(List, IconCacheWritesOnceUnderTheProgramFolder) {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(Qt::red);
  QByteArray ico;
  QBuffer buf(&ico);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(img.save(&buf, "ICO"));
  CIconList icons;
  ASSERT_TRUE(icons.Create(24, 24, ILC_COLORDDB | ILC_MASK, 309, 309));
  EXPECT_EQ(icons.GetFolder(), m_dir.path() + "Icon");
  EXPECT_TRUE(PathIsDirectory(icons.GetFolder()));
  const int first = icons.AddIcon(0x1A2B, reinterpret_cast<const BYTE*>(ico.constData()), ico.size());
  EXPECT_EQ(first, 0);
  // The file name is the id in hexadecimal, here 1A2B.
  const std::string file = icons.GetFolder() + "/1A2B.ico";
  EXPECT_EQ(ReadFileBytes(file), std::string(ico.constData(), ico.size()));
  // The same id again: the same index, the file as it was.
  const BYTE other[] = {1, 2, 3};
  // These three bytes are no icon. Getting index 0 back shows that a known id is answered without
  // looking at the new data.
  EXPECT_EQ(icons.AddIcon(0x1A2B, other, sizeof(other)), first);
  EXPECT_EQ(ReadFileBytes(file).size(), static_cast<size_t>(ico.size()));
  EXPECT_EQ(icons.GetImageCount(), 1);
  // A new id is appended after the first, even though its bytes are the same.
  EXPECT_EQ(icons.AddIcon(7, reinterpret_cast<const BYTE*>(ico.constData()), ico.size()), 1);
}

TEST(KelChar, LongPathsThatShareTheirBeginningAreTwoKeys) {
  // 300 characters are more than MAX_PATH, and the two paths differ just after that point. A key
  // cut to a fixed length would merge them. The third assignment hits the first key again, leaving
  // two entries and the value 3.
  const std::string folder(300, 'a');
  std::map<CKelChar, int> keys;
  keys[CKelChar(folder + "/1.ico")] = 1;
  keys[CKelChar(folder + "/2.ico")] = 2;
  keys[CKelChar(folder + "/1.ico")] = 3;
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys.at(CKelChar(folder + "/1.ico")), 3);
  EXPECT_TRUE(CKelChar().IsEmpty());
  EXPECT_EQ(CKelChar("x").GetText(), "x");
}

TEST_F(List, PicturesLoadFromFileAndMemory) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(QString::fromStdString(m_dir.file("p.png"))));
  CPicture pic;
  // Nothing is loaded yet, so Draw must return FALSE before it uses the null device context.
  EXPECT_FALSE(pic.Draw(nullptr, 0, 0, 10, 10));
  ASSERT_TRUE(pic.Load(m_dir.file("p.png")));
  EXPECT_EQ(pic.Width(), 40);
  QImage target(20, 20, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  CPainterDC dc(&painter);
  EXPECT_TRUE(pic.Draw(&dc, 0, 0, 20, 20));
  painter.end();
  // The 40 by 20 picture is scaled into a 20 by 20 square on a white ground, so a blue centre
  // shows that it was really drawn.
  EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::blue));
  WriteFileBytes(m_dir.file("empty.png"), "");
  EXPECT_FALSE(pic.Load(m_dir.file("empty.png")));
  // A failed load also drops the picture loaded before; the object does not keep showing the old
  // one.
  EXPECT_FALSE(pic.IsLoaded());
  EXPECT_FALSE(pic.Load(m_dir.file("missing.png")));
  CKelPic kel;
  const std::string bytes = ReadFileBytes(m_dir.file("p.png"));
  EXPECT_TRUE(kel.LoadFromMemory(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
  // Two bytes are no image. As with the file case, the failure leaves the object empty although
  // the load before it succeeded.
  EXPECT_FALSE(kel.LoadFromMemory(reinterpret_cast<const BYTE*>("xx"), 2));
  EXPECT_FALSE(kel.IsLoaded());
}

}  // namespace
