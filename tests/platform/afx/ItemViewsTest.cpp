// Tree and report-list controls and the views that are such controls:
// items, handles, selection, notifications (reflected first), hit tests,
// sorting, check boxes, custom drawing and the owner-drawn header.
#include "AfxTestSupport.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxListWidget.h"
#include "platform/afx/CHeaderCtrl.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CPainterDC.h"
#include "platform/afx/CTreeCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// Stands as the shared document of both views. The fixture passes it through the create context,
// and no test reads anything from it.
class TreeDoc : public CDocument {};

// Keeps what its handlers receive in vectors, so a test can compare the number and order of
// notifications after the fact. The map entries are reflected ones: what the tree control reports
// comes back to the view itself instead of going to the frame.
class TestTreeView : public CTreeView {
 public:
  std::vector<HTREEITEM> selections;
  std::vector<std::string> events;
  // Handed back by OnRclick. Zero lets WM_CONTEXTMENU follow the click, nonzero claims the click
  // as dealt with.
  LRESULT rclickResult = 0;

 protected:
  void OnSelchanged(NMHDR* hdr, LRESULT* result) {
    selections.push_back(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem);
    *result = 0;
  }
  void OnRclick(NMHDR*, LRESULT* result) {
    events.push_back("rclick");
    *result = rclickResult;
  }
  // Writes to the same vector as OnRclick, so the vector also shows which of the two messages came
  // first.
  void OnContextMenu(CWnd*, CPoint) override { events.push_back("context"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestTreeView, CTreeView)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &TestTreeView::OnSelchanged)
ON_NOTIFY_REFLECT(NM_RCLICK, &TestTreeView::OnRclick)
END_MESSAGE_MAP()

class TestListView : public CListView {
 public:
  std::vector<int> columnClicks;
  // The second number is dwItemSpec, which names a row in the item stages and not in
  // CDDS_PREPAINT, so tests match stage and row as a pair.
  std::vector<std::pair<DWORD, int>> draws;  // stage, row
  // The fields are copied out because the notification structure belongs to the sender and need
  // not outlive the handler.
  struct Change {
    int item;
    UINT oldState, newState;
    LPARAM data;
  };
  std::vector<Change> changes;
  bool colourRow1 = false;

 protected:
  void OnColumnclick(NMHDR* hdr, LRESULT*) { columnClicks.push_back(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem); }
  void OnItemchanged(NMHDR* hdr, LRESULT*) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Runs for each LVN_ITEMCHANGED in whichever test raises it, so a change reported with other
    // flags fails that test even if it never looks at the changes.
    EXPECT_EQ(nm->uChanged, static_cast<UINT>(LVIF_STATE));
    changes.push_back({nm->iItem, nm->uOldState, nm->uNewState, nm->lParam});
  }
  // Each answer decides whether the next finer stage is asked. NOTIFYITEMDRAW after the prepaint
  // brings one call per row, and NOTIFYSUBITEMDRAW after a row brings one call per cell. A cell
  // call carries CDDS_ITEMPREPAINT with CDDS_SUBITEM added, so it equals neither tested stage and
  // ends in the last branch. Answering with the default earlier would cut off the calls that the
  // drawing test counts.
  void OnCustomDraw(NMHDR* hdr, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    draws.emplace_back(cd->nmcd.dwDrawStage, static_cast<int>(cd->nmcd.dwItemSpec));
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
      *result = CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      if (colourRow1 && cd->nmcd.dwItemSpec == 1)
        cd->clrText = RGB(255, 0, 0);
      *result = CDRF_NOTIFYSUBITEMDRAW;
    } else {
      *result = CDRF_DODEFAULT;
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestListView, CListView)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &TestListView::OnColumnclick)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &TestListView::OnItemchanged)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &TestListView::OnCustomDraw)
END_MESSAGE_MAP()

class ArrowHeader : public CHeaderCtrl {
 public:
  // Tested for being above zero and not for an exact number, since how often a header section is
  // painted is up to Qt.
  int draws = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    EXPECT_EQ(dis->CtlType, ODT_HEADER);
    // The handle in the draw structure must lead back to a painter-backed DC that can already
    // measure text; a blank with a positive width shows that a font is in place.
    CPainterDC* dc = CPainterDC::FromHandle(dis->hDC);
    ASSERT_NE(dc, nullptr);
    EXPECT_GT(dc->GetTextExtent(" ").cx, 0);
  }
};

// Gives each test a new visible frame, with the tree in the left 200 pixels and the list in the
// 400 to its right. Frame and views are plain pointers that the fixture never deletes; it ends
// them by destroying the frame window.
class ItemViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    doc = std::make_unique<TreeDoc>();
    // Must be filled before the two Create calls, which both receive its address.
    CCreateContext ctx;
    ctx.m_pCurrentDoc = doc.get();
    tree = new TestTreeView;
    ASSERT_TRUE(tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), frame, 1, &ctx));
    list = new TestListView;
    ASSERT_TRUE(list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 600, 300), frame, 2, &ctx));
    frame->ShowWindow(SW_SHOW);
    // The three icons added below get the indexes 0, 1 and 2, which are the image numbers the tree
    // items use.
    ASSERT_TRUE(images.Create(24, 24, ILC_COLOR24 | ILC_MASK, 4, 4));
    for (UINT id : {IDI_ASTERISK, IDI_HAND, IDI_QUESTION})
      images.Add(AfxLoadIcon(id));
  }
  void TearDown() override {
    // The order matters: the windows go first, then the events still queued are run, and the
    // document is freed last, so that no late event meets a view whose document is gone.
    frame->DestroyWindow();
    AfxTestProcessEvents();
    doc.reset();
  }
  CListCtrl& L() { return list->GetListCtrl(); }
  CTreeCtrl& T() { return tree->GetTreeCtrl(); }
  // Rebuilds the list with two columns and the given rows. The number of a row is stored twice, as
  // the text of column 1 and as item data: {"甲", 3} gives the cells "甲" and "3" and the data 3.
  // Sorting by data therefore agrees with what the cells show.
  void Fill(const std::vector<std::pair<std::string, int>>& rows) {
    L().DeleteAllItems();
    // Removing column 0 moves the others down, so the loop needs no index. It does nothing when
    // the list has no columns yet.
    while (L().GetHeaderCtrl()->GetItemCount() > 0)
      L().DeleteColumn(0);
    L().InsertColumn(0, "名称", LVCFMT_LEFT, 120);
    L().InsertColumn(1, "数量", LVCFMT_RIGHT, 60);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = L().InsertItem(static_cast<int>(i), rows[i].first.c_str(), 0);
      L().SetItemText(r, 1, std::to_string(rows[i].second).c_str());
      L().SetItemData(r, static_cast<DWORD_PTR>(rows[i].second));
    }
  }
  CFrameWnd* frame = nullptr;
  std::unique_ptr<TreeDoc> doc;
  TestTreeView* tree = nullptr;
  TestListView* list = nullptr;
  CImageList images;
};

TEST_F(ItemViewsTest, TreeItemsHandlesAndOrder) {
  CTreeCtrl& t = T();
  EXPECT_EQ(t.GetParentFrame(), frame);
  EXPECT_EQ(t.GetSafeHwnd(), tree->GetSafeHwnd());
  t.SetImageList(&images, TVSIL_NORMAL);
  // The item "b" goes in before "A", so finding "A" at the root shows that TVI_SORT placed it and
  // not the order of insertion.
  HTREEITEM b = t.InsertItem("b", 1, 1, TVI_ROOT, TVI_SORT);
  HTREEITEM a = t.InsertItem("A", 0, 0, TVI_ROOT, TVI_SORT);
  EXPECT_EQ(t.GetRootItem(), a);  // sorted without case
  EXPECT_EQ(t.GetNextSiblingItem(a), b);
  HTREEITEM c1 = t.InsertItem("子一", 2, 2, a);
  HTREEITEM c2 = t.InsertItem("子二", 2, 2, a);
  // Created last but put before its siblings by TVI_FIRST, which gives the order c0, c1, c2. The
  // calls without a position append.
  HTREEITEM c0 = t.InsertItem("子零", 2, 2, a, TVI_FIRST);
  EXPECT_EQ(t.GetChildItem(a), c0);
  EXPECT_EQ(t.GetNextSiblingItem(c0), c1);
  EXPECT_EQ(t.GetNextSiblingItem(c1), c2);
  EXPECT_EQ(t.GetParentItem(c2), a);
  EXPECT_TRUE(t.ItemHasChildren(a));
  EXPECT_TRUE(t.SetItemData(c1, 4711));
  EXPECT_EQ(t.GetItemData(c1), 4711u);
  // Both start at -1, so a call that succeeds without writing them cannot pass for image 2.
  int img = -1, sel = -1;
  EXPECT_TRUE(t.GetItemImage(c1, img, sel));
  EXPECT_EQ(img, 2);
  EXPECT_EQ(t.GetItemText(c2), "子二");
  EXPECT_EQ(t.GetCount(), 5u);
  // Takes the three children along, so of five items one is left. The handle c1 used below thus
  // died with its parent and was never deleted by itself.
  EXPECT_TRUE(t.DeleteItem(a));
  // Handles of deleted items are refused, never followed.
  EXPECT_FALSE(t.IsValidItem(c1));
  EXPECT_FALSE(t.GetItemImage(c1, img, sel));
  EXPECT_EQ(t.GetItemData(c1), 0u);
  EXPECT_FALSE(t.SelectItem(c1));
  // A dead parent makes the insertion fail; the item must not land at the root instead, which the
  // count of 1 confirms.
  EXPECT_EQ(t.InsertItem("x", 0, 0, c1), nullptr);
  EXPECT_EQ(t.GetCount(), 1u);
}

TEST_F(ItemViewsTest, TreeSelectionIsReflectedToTheView) {
  CTreeCtrl& t = T();
  HTREEITEM root = t.InsertItem("根", 0, 0);
  HTREEITEM kid = t.InsertItem("子", 1, 1, root);
  // The parent is still closed here. Selecting the child has to open it, and that must add no
  // second notification to the one for the child.
  EXPECT_TRUE(t.SelectItem(kid));
  EXPECT_EQ(tree->selections, (std::vector<HTREEITEM>{kid}));
  EXPECT_EQ(t.GetSelectedItem(), kid);
  EXPECT_NE(t.GetItemState(root, TVIS_EXPANDED), 0u);  // opened to show the caret
  t.SelectItem(root);
  EXPECT_EQ(tree->selections.size(), 2u);
  // Deleting every item tells nobody about the lost caret.
  t.DeleteAllItems();
  EXPECT_EQ(tree->selections.size(), 2u);
  EXPECT_EQ(t.GetSelectedItem(), nullptr);
}

TEST_F(ItemViewsTest, TreeHitTestAndRightClick) {
  CTreeCtrl& t = T();
  HTREEITEM root = t.InsertItem("根", 0, 0);
  HTREEITEM kid = t.InsertItem("子", 1, 1, root);
  // The child has no place on the screen until its parent is open, and the events must run so that
  // the layout is done before the rectangle is asked for.
  t.Expand(root, TVE_EXPAND);
  AfxTestProcessEvents();
  CRect r;
  // TRUE asks for the rectangle of the text alone, so its centre is certain to lie on the label.
  ASSERT_TRUE(t.GetItemRect(kid, &r, TRUE));
  UINT flags = 0;
  EXPECT_EQ(t.HitTest(r.CenterPoint(), &flags), kid);
  EXPECT_EQ(flags, TVHT_ONITEM);
  // The control is 300 pixels high and shows two rows, so a point at y 290 lies below the last of
  // them.
  EXPECT_EQ(t.HitTest(CPoint(5, 290), &flags), nullptr);
  EXPECT_EQ(flags, TVHT_NOWHERE);
  // A right click: NM_RCLICK, then WM_CONTEXTMENU unless the handler said it did the work.
  auto* view = static_cast<QAbstractItemView*>(tree->GetWidget());
  // The item rectangle counts from the corner of the control, while an event sent to the viewport
  // counts from the viewport's own corner, so the offset between them is taken off. A centre of
  // (40, 30) with the viewport at (1, 1) becomes (39, 29).
  const QPoint at =
      r.CenterPoint().x > 0 ? QPoint(r.CenterPoint().x, r.CenterPoint().y) - view->viewport()->pos() : QPoint(1, 1);
  QContextMenuEvent e1(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &e1);
  EXPECT_EQ(tree->events, (std::vector<std::string>{"rclick", "context"}));
  tree->rclickResult = 1;
  QContextMenuEvent e2(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &e2);
  // Two entries came from the first click and one "rclick" from the second. A fourth would mean
  // that the context menu message followed although the handler had claimed the click.
  EXPECT_EQ(tree->events.size(), 3u);
  EXPECT_TRUE(tree->selections.empty());  // a right click moves no selection by itself
}

TEST_F(ItemViewsTest, ListRowsColumnsAndSelectionInAscendingOrder) {
  Fill({{"甲", 3}, {"乙", 1}, {"丙", 2}});
  CListCtrl& l = L();
  EXPECT_EQ(l.GetItemCount(), 3);
  EXPECT_EQ(l.GetItemText(1, 0), "乙");
  EXPECT_EQ(l.GetItemText(1, 1), "1");
  // A column that does not exist reads as empty text, whereas writing to row 3 of a list with rows
  // 0 to 2 fails and adds no row.
  EXPECT_EQ(l.GetItemText(1, 7), "");
  EXPECT_FALSE(l.SetItemText(3, 0, "x"));
  // A row far past the end is appended.
  EXPECT_EQ(l.InsertItem(99, "丁"), 3);
  EXPECT_EQ(l.InsertItem(0, "首"), 0);
  EXPECT_EQ(l.GetItemText(1, 0), "甲");
  // Takes out the row just put in front. The rows are now 甲, 乙, 丙, 丁, which is where the count of
  // 4 further down comes from.
  l.DeleteItem(0);
  // Row 2 is selected before row 0 on purpose: the walk below must still give 0 and then 2,
  // following the position of the rows and not the order of selection.
  l.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  l.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(l.GetSelectedCount(), 2u);
  std::vector<int> order;
  // GetNextSelectedItem returns the row at pos and moves pos on; after the last selected row pos
  // becomes null and ends the loop. With nothing selected the loop would not start.
  for (POSITION pos = l.GetFirstSelectedItemPosition(); pos;)
    order.push_back(l.GetNextSelectedItem(pos));
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  // The search begins after the given row, so -1 is needed for row 0 itself to be found.
  EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 0);
  EXPECT_NE(l.GetItemState(0, LVIS_FOCUSED), 0u);
  // Row -1 stands for all rows. The third argument says which bits may change, so the later call
  // with state 0 clears the selection and leaves the focus bit alone.
  l.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(l.GetSelectedCount(), 4u);
  l.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(l.GetSelectedCount(), 0u);
  LVCOLUMN col{};
  char caption[256];
  // The mask names the fields to be filled. The text is copied into the caller's buffer, so the
  // pointer and its size must be set before the call.
  col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  col.pszText = caption;
  col.cchTextMax = sizeof(caption);
  ASSERT_TRUE(l.GetColumn(1, &col));
  EXPECT_STREQ(caption, "数量");
  EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
  EXPECT_EQ(col.cx, 60);
  EXPECT_EQ(l.GetHeaderCtrl()->GetItemCount(), 2);
  l.DeleteAllItems();
  EXPECT_EQ(l.GetItemCount(), 0);
  EXPECT_EQ(l.GetSelectedCount(), 0u);
}

// Gets the item data of two rows, not their indexes or texts. It compares instead of subtracting,
// because the difference of two LPARAM values may not fit the int result.
int CompareData(LPARAM a, LPARAM b, LPARAM) {
  return a < b ? -1 : a > b ? 1 : 0;
}

TEST_F(ItemViewsTest, SortingMovesSelectionWithItsRows) {
  Fill({{"甲", 3}, {"乙", 1}, {"丙", 2}});
  CListCtrl& l = L();
  // The data are 3, 1, 2, so sorting gives 乙, 丙, 甲 and this row moves from 0 to 2. Selection and
  // focus must be found at 2 afterwards.
  l.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);  // 甲
  ASSERT_TRUE(l.SortItems(&CompareData, 0));
  EXPECT_EQ(l.GetItemText(0, 0), "乙");
  EXPECT_EQ(l.GetItemText(2, 0), "甲");
  EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 2);
}

// A selection moved by key is told as item changes, the row that lost the
// selection first, so that the owner follows the keyboard as it follows a click.
TEST_F(ItemViewsTest, KeyboardSelectionIsToldAsItemChanges) {
  Fill({{"甲", 3}, {"乙", 1}, {"丙", 2}});
  CListCtrl& l = L();
  l.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  AfxTestProcessEvents();
  // Selecting row 0 above was itself told as a change, so the record is emptied before the key is
  // sent.
  list->changes.clear();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(list->GetWidget(), &down);
  EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 1);
  ASSERT_EQ(list->changes.size(), 2u);
  EXPECT_EQ(list->changes[0].item, 0);
  // One bit is picked out because the same report may also carry the focus that row 0 loses.
  EXPECT_EQ(list->changes[0].oldState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(list->changes[0].newState & LVIS_SELECTED, 0u);
  EXPECT_EQ(list->changes[1].item, 1);
  // Compared as a whole: row 1 gains selection and focus in a single change, not in two.
  EXPECT_EQ(list->changes[1].newState, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(list->changes[1].data, 1);
  // A key that moves nothing tells nothing.
  list->changes.clear();
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(list->GetWidget(), &shift);
  EXPECT_TRUE(list->changes.empty());
}

TEST_F(ItemViewsTest, HitTestClickAndColumnClickNotifications) {
  Fill({{"甲", 3}, {"乙", 1}});
  CListCtrl& l = L();
  AfxTestProcessEvents();
  CRect r;
  ASSERT_TRUE(l.GetItemRect(1, &r, LVIR_BOUNDS));
  UINT flags = 0;
  EXPECT_EQ(l.HitTest(CPoint(r.left + 5, r.CenterPoint().y), &flags), 1);
  EXPECT_NE(flags & LVHT_ONITEM, 0u);
  EXPECT_EQ(l.HitTest(CPoint(5, 290)), -1);
  auto* view = static_cast<QAbstractItemView*>(list->GetWidget());
  auto* header = static_cast<QTreeView*>(list->GetWidget())->header();
  // Emitting the signal directly leaves the mouse out and tests the step from the Qt header to
  // LVN_COLUMNCLICK, with the column in iSubItem.
  Q_EMIT header->sectionClicked(1);
  EXPECT_EQ(list->columnClicks, (std::vector<int>{1}));
  (void)view;
}

TEST_F(ItemViewsTest, CheckBoxesAndCustomDrawing) {
  Fill({{"甲", 3}, {"乙", 1}, {"丙", 2}});
  CListCtrl& l = L();
  EXPECT_FALSE(l.GetCheck(0));
  l.SetExtendedStyle(l.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // Turning the boxes on must not check any row by itself.
  EXPECT_FALSE(l.GetCheck(0));
  EXPECT_TRUE(l.SetCheck(1, TRUE));
  EXPECT_TRUE(l.GetCheck(1));
  EXPECT_FALSE(l.GetCheck(2));
  list->colourRow1 = true;
  // Paints already due are run first and their records dropped, so that the counts below come from
  // the grab alone, which paints before it returns.
  AfxTestProcessEvents();
  list->draws.clear();
  QPixmap shot = list->GetWidget()->grab();
  ASSERT_FALSE(list->draws.empty());
  EXPECT_EQ(list->draws.front().first, CDDS_PREPAINT);
  // Each painted row is asked once, then each of its cells.
  const auto rowAsks = std::count(list->draws.begin(), list->draws.end(), std::make_pair(CDDS_ITEMPREPAINT, 1));
  const auto cellAsks =
      std::count(list->draws.begin(), list->draws.end(), std::make_pair(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1));
  EXPECT_EQ(rowAsks, 1);
  EXPECT_EQ(cellAsks, 2);
}

TEST_F(ItemViewsTest, HeaderIsASubclassableWindowWithOwnerDrawnItems) {
  Fill({{"甲", 3}});
  CWnd* h = L().GetDlgItem(0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h, L().GetHeaderCtrl());
  ArrowHeader arrow;
  // From here on the list must find the new object when asked for its header, because the same
  // window now belongs to it.
  ASSERT_TRUE(arrow.SubclassWindow(h->GetSafeHwnd()));
  EXPECT_EQ(L().GetHeaderCtrl(), &arrow);
  HDITEM item{};
  item.mask = HDI_FORMAT;
  // The format is read first and written back with one bit added, so that the column keeps its
  // alignment.
  ASSERT_TRUE(arrow.GetItem(0, &item));
  item.fmt |= HDF_OWNERDRAW;
  ASSERT_TRUE(arrow.SetItem(0, &item));
  static_cast<QTreeView*>(list->GetWidget())->header()->grab();
  EXPECT_GT(arrow.draws, 0);
  CRect r;
  EXPECT_TRUE(arrow.GetItemRect(0, &r));
  EXPECT_EQ(r.Width(), 120);
  // The header window lives until TearDown while this object ends with the test, so the two must
  // be parted here.
  arrow.UnsubclassWindow();
}

TEST_F(ItemViewsTest, ListControlTakesThePlaceOfADialogPlaceholder) {
  AfxRegisterDialogTemplate(
      DlgTemplate(9301, "列表", 200, 120, {DlgCustom(1276, 60), DlgDefButton(IDOK, "确定").InButtons()}));
  CAfxTestSeams seams;
  // An ASSERT inside the callback leaves just the callback, and the callback might not run at all.
  // The flag shows that it got as far as the click on OK.
  bool checked = false;
  // Has to be set up before DoModal, which does not return until the callback has closed the
  // dialog.
  seams.DriveModal(9301, [&](CDialog& dlg) {
    ASSERT_TRUE(CListCtrl::CreateInPlace(&dlg, 1276));
    auto* l = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(1276));
    ASSERT_NE(l, nullptr);
    l->InsertColumn(0, "密码", LVCFMT_LEFT, 80);
    EXPECT_EQ(l->InsertItem(0, "abc"), 0);
    EXPECT_EQ(l->GetItemText(0, 0), "abc");
    checked = true;
    AfxTestClick(&dlg, IDOK);
  });
  CDialog dlg(9301);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(seams.Problems().empty());
}

}  // namespace

TEST_F(ItemViewsTest, ChangedRowsRepaintThoseRowsOnlyOncePerFrame) {
  std::vector<std::pair<std::string, int>> rows;
  for (int i = 0; i < 100; ++i)
    rows.emplace_back("行" + std::to_string(i), i);
  Fill(rows);
  AfxTestProcessEvents();
  QAbstractItemModel* model = static_cast<QTreeView*>(list->GetWidget())->model();
  std::vector<std::pair<int, int>> told;  // rows of each repaint
  // Gathers over all the repaints: one range that does not run from column 0 to the last column
  // turns it false for good.
  bool allColumns = true;
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& tl, const QModelIndex& br) {
    told.emplace_back(tl.row(), br.row());
    allColumns = allColumns && tl.column() == 0 && br.column() == model->columnCount() - 1;
  });
  struct Case {
    const char* name;
    std::vector<int> changed;
    std::vector<std::pair<int, int>> repainted;
  };
  // Marked rows are told in ascending order, neighbours joined and repeats dropped: 7, 8, 7, 9, 8
  // becomes the one range 7 to 9. Rows 3 and 97 stay two ranges, so the 93 rows between them are
  // not repainted.
  const Case cases[] = {
      {"one row", {5}, {{5, 5}}},
      {"two far apart", {3, 97}, {{3, 3}, {97, 97}}},
      {"three far apart", {0, 50, 99}, {{0, 0}, {50, 50}, {99, 99}}},
      {"out of order", {99, 0, 50}, {{0, 0}, {50, 50}, {99, 99}}},
      {"neighbours and repeats", {7, 8, 7, 9, 8}, {{7, 9}}},
  };
  // Keeps rising across the cases so that each text is new; writing a text that is already there
  // would mark no row.
  int serial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told.clear();
    for (int r : c.changed)
      ASSERT_TRUE(L().SetItemText(r, 1, ("新" + std::to_string(++serial)).c_str()));
    EXPECT_TRUE(told.empty());  // nothing before the frame
    AfxFlushFrame();
    EXPECT_EQ(told, c.repainted);
    AfxFlushFrame();
    EXPECT_EQ(told, c.repainted);  // told once
  }
  EXPECT_TRUE(allColumns);

  // The same text again changes nothing.
  told.clear();
  L().SetItemText(5, 1, L().GetItemText(5, 1).c_str());
  AfxFlushFrame();
  EXPECT_TRUE(told.empty());

  // A thousand changes of two rows reach the view in one frame tick of the run loop.
  told.clear();
  // Odd numbers go to row 40 and even ones to row 60, so the last texts are 999 and 998.
  for (int i = 0; i < 1000; ++i)
    L().SetItemText(i % 2 ? 40 : 60, 1, std::to_string(i).c_str());
  ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{40, 40}, {60, 60}}));
  EXPECT_EQ(L().GetItemText(40, 1), "999");
  EXPECT_EQ(L().GetItemText(60, 1), "998");

  // After a costly paint the repaint of changed rows waits a few frames (a
  // forced flush does not wait).
  auto* widget = static_cast<AfxListWidget*>(list->GetWidget());
  told.clear();
  // Pretends that a paint of ten seconds has just ended, which makes the wait testable without a
  // slow paint.
  widget->lastPaintEnd = std::chrono::steady_clock::now();
  widget->lastPaintCost = std::chrono::seconds(10);
  L().SetItemText(20, 1, "慢");
  AfxRunFrameTick();
  EXPECT_TRUE(told.empty());
  AfxRunFrameTick();
  EXPECT_TRUE(told.empty());
  AfxFlushFrame();
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{20, 20}}));
  // With the cost back at zero the next change must go out with the first tick.
  widget->lastPaintCost = {};
  told.clear();
  L().SetItemText(21, 1, "快");
  AfxRunFrameTick();
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{21, 21}}));

  // Rows removed before the frame: the marked rows are told first, as they were.
  told.clear();
  L().SetItemText(98, 1, "末");
  // Deleting row 10 moves row 98 to 97, so the mark has to be told before the rows shift and under
  // its old number. The later flush must not tell it again.
  L().DeleteItem(10);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{98, 98}}));
  AfxFlushFrame();
  EXPECT_EQ(told.size(), 1u);
}
