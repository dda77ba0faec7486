// The kits: chained window hooks (CSubclassWnd), the icon button with its
// colours (CButtonST) and the link static (CHyperLink).
#include "platform/afx/Afx.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CPainterDC.h"
#include "platform/kits/CButtonST.h"
#include "platform/kits/CHyperLink.h"
#include "platform/kits/CSpListCtrl.h"
#include "platform/kits/CSubclassWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// This id must be the same in the registered template, in the KitDlg constructor and in the Create
// call, since the dialog is built by looking it up.
constexpr UINT kKitDlg = 9301;

// Runs from SetUp, so the same id is registered again for each test. The control ids given here
// are the ones that KitDlg's data exchange, its message map and the tests address.
void RegisterKitDialog() {
  AfxRegisterDialogTemplate(
      DlgTemplate(kKitDlg, "kits", 150, 80,
                  {DlgCombo(1192, CBS_DROPDOWN), DlgButton(1092, "服务器"), DlgStatic("1.注意事项", 1245),
                   DlgStatic("2.模式说明", 1244), DlgDefButton(IDOK, "确定").InButtons()}));
}

// Watches the dialog's messages, as the console's completer hooks the parent
// of its combo box.
class ParentWatch : public CSubclassWnd {
 public:
  // The log is borrowed, not owned, so it must outlive the hook. Several watches may share one
  // log; the name put before each entry tells them apart and makes their order visible.
  ParentWatch(std::vector<std::string>* log, std::string name, bool swallow = false)
      : m_log(log), m_name(std::move(name)), m_swallow(swallow) {}
  bool destroyedSeen = false;

 protected:
  // Records before it chains, so the order of the log entries is the order in which the hooks are
  // reached. For WM_COMMAND the low word of wParam is the control id and the high word the
  // notification code.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == 1192)
      m_log->push_back(m_name + " " + std::to_string(HIWORD(wParam)));
    // Swallowing covers WM_COMMAND from any control, not just 1192. Returning without the base
    // call ends the chain here, so neither an older hook nor the dialog sees the message.
    if (m_swallow && message == WM_COMMAND)
      return 0;
    return CSubclassWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_swallow;
};

class KitDlg : public CDialog {
 public:
  KitDlg() : CDialog(kKitDlg) {}
  std::vector<std::string>* log = nullptr;
  CButtonST m_btnServer;
  CHyperLink m_linkNotes;
  CHyperLink m_linkModes;
  int notesClicked = 0;

 protected:
  // The members are bound to their controls only when the exchange runs, so tests that use the
  // button or the links call UpdateData(FALSE) first.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, 1092, m_btnServer);
    DDX_Control(pDX, 1245, m_linkNotes);
    DDX_Control(pDX, 1244, m_linkModes);
  }
  // Writes the same "name code" form as ParentWatch, so hooks and dialog can be compared in one
  // vector. Without a log the notification is ignored.
  void OnEditChange() {
    if (log)
      log->push_back("dialog " + std::to_string(CBN_EDITCHANGE));
  }
  void OnNotes() { ++notesClicked; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(KitDlg, CDialog)
ON_CBN_EDITCHANGE(1192, &KitDlg::OnEditChange)
ON_STN_CLICKED(1245, &KitDlg::OnNotes)
END_MESSAGE_MAP()

class KitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterKitDialog();
    dlg.log = &log;
    ASSERT_TRUE(dlg.Create(kKitDlg));
    dlg.ShowWindow(SW_SHOW);
  }
  // A test may have destroyed the dialog already, hence the handle check. The URL opener is static
  // and may hold a lambda that refers to a finished test's locals, so it must be cleared before
  // the next test runs.
  void TearDown() override {
    if (dlg.GetSafeHwnd())
      dlg.DestroyWindow();
    AfxTestProcessEvents();
    CHyperLink::SetUrlOpener(nullptr);
  }
  std::vector<std::string> log;
  // Declared after the log it points to, so it is destroyed first and its pointer stays valid for
  // as long as it lives.
  KitDlg dlg;
};

}  // namespace

// One typed character sends CBN_EDITUPDATE and then CBN_EDITCHANGE, and the hook installed last is
// reached first. That makes five entries: second and first for the update, then second, first and
// dialog for the change. The dialog's map has no entry for the update.
TEST_F(KitsTest, HooksOnTheParentSeeNotificationsFirstAndChain) {
  ParentWatch first(&log, "first");
  ParentWatch second(&log, "second");
  ASSERT_TRUE(first.HookWindow(&dlg));
  ASSERT_TRUE(second.HookWindow(dlg.GetSafeHwnd()));
  EXPECT_TRUE(second.IsHooked());
  AfxTestType(dlg.GetDlgItem(1192), "a");
  const std::string code = std::to_string(CBN_EDITCHANGE);
  EXPECT_EQ(log, (std::vector<std::string>{"second " + std::to_string(CBN_EDITUPDATE),
                                           "first " + std::to_string(CBN_EDITUPDATE), "second " + code, "first " + code,
                                           "dialog " + code}));
  log.clear();
  // Hooking a null window takes the hook out of the chain; the older hook must go on working
  // without it.
  second.HookWindow(static_cast<HWND>(nullptr));
  EXPECT_FALSE(second.IsHooked());
  AfxTestType(dlg.GetDlgItem(1192), "b");
  EXPECT_EQ(log.back(), "dialog " + code);
  // Exactly one entry shows that the remaining hook is still linked and is not reached twice for
  // one notification.
  EXPECT_EQ(std::count(log.begin(), log.end(), "first " + code), 1);
}

TEST_F(KitsTest, SwallowingHookKeepsTheMessageFromTheDialog) {
  ParentWatch gate(&log, "gate", true);
  gate.HookWindow(&dlg);
  AfxTestType(dlg.GetDlgItem(1192), "a");
  // rfind with position 0 can match only at the start of the text, so this is a prefix test. An
  // entry beginning with "dialog" would mean that the message got through.
  for (const std::string& l : log)
    EXPECT_EQ(l.rfind("gate", 0), 0u) << l;
}

TEST_F(KitsTest, HookEndsWithItsWindowAndWithItself) {
  {
    // Leaves scope while the dialog is still alive, so its destructor has to unlink it from a
    // living window.
    ParentWatch scoped(&log, "scoped");
    scoped.HookWindow(&dlg);
  }
  AfxTestType(dlg.GetDlgItem(1192), "a");  // the destroyed hook is gone
  ParentWatch w(&log, "w");
  w.HookWindow(&dlg);
  dlg.DestroyWindow();
  // Here the window goes first: destroying it must clear the handle in the hook object, which
  // lives on.
  EXPECT_FALSE(w.IsHooked());
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_FALSE(w.HookWindow(reinterpret_cast<HWND>(0x1234)));
}

TEST_F(KitsTest, HookSurvivesTheControlBeingSubclassed) {
  // The completer hooks the combo's window; a later DDX_Control must not lose it.
  ParentWatch onCombo(&log, "combo");
  CWnd* combo = dlg.GetDlgItem(1192);
  onCombo.HookWindow(combo);
  CComboBox member;
  member.SubclassWindow(combo->GetSafeHwnd());
  member.SetWindowText("x");
  EXPECT_TRUE(onCombo.IsHooked());
  // Gives the window back before the local member is destroyed, because the dialog and its combo
  // box live on until TearDown.
  member.UnsubclassWindow();
}

TEST_F(KitsTest, ButtonWithIconAndTextColour) {
  CButtonST before;  // settings made before the button takes over apply later
  before.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(255, 255, 255));
  before.SetIcon(IDI_INFORMATION);
  ASSERT_TRUE(before.SubclassDlgItem(IDOK, &dlg));
  auto* ok = static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetWidget());
  EXPECT_FALSE(ok->icon().isNull());
  EXPECT_NE(ok->styleSheet().indexOf(QStringLiteral("color: #ffffff")), -1);

  ASSERT_TRUE(dlg.UpdateData(FALSE));
  // The opposite order to the button above: this one is already attached, so the settings must
  // reach the existing widget at once.
  dlg.m_btnServer.SetIcon(343);
  dlg.m_btnServer.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(255, 0, 0));
  auto* server = static_cast<QPushButton*>(dlg.m_btnServer.GetWidget());
  EXPECT_FALSE(server->icon().isNull());
  // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is 0x0000FF, while the style sheet
  // writes red first, as #ff0000. Swapped channels would show up here as blue.
  EXPECT_NE(server->styleSheet().indexOf(QStringLiteral(":hover { color: #ff0000")), -1);
  COLORREF c = 0;
  EXPECT_TRUE(dlg.m_btnServer.GetColor(CButtonST::BTNST_COLOR_FG_IN, &c));
  EXPECT_EQ(c, RGB(255, 0, 0));
  // It is still the dialog's button 1092.
  EXPECT_EQ(dlg.GetDlgItem(1092), &dlg.m_btnServer);
  before.UnsubclassWindow();
}

TEST_F(KitsTest, HyperLinkColoursHoverAndClick) {
  std::vector<std::string> opened;
  // The lambda keeps a reference to a local vector; TearDown removes the opener before another
  // test could call it.
  CHyperLink::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  CHyperLink& link = dlg.m_linkNotes;
  // These are COLORREF values with blue in the high byte: 0x800000 is dark blue and 0xFF0000 full
  // blue. The third is the hover colour, so entering and leaving must switch between the two.
  link.SetColours(0x800000, 0x800000, 0xFF0000);
  auto* label = static_cast<QLabel*>(link.GetWidget());
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(link.GetCurrentColour(), 0x800000u);
  EXPECT_EQ(AfxColorRef(label->palette().color(QPalette::WindowText)), 0x800000u);

  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(label, &enter);
  EXPECT_EQ(link.GetCurrentColour(), 0xFF0000u);
  EXPECT_EQ(AfxColorRef(label->palette().color(QPalette::WindowText)), 0xFF0000u);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(label, &leave);
  EXPECT_EQ(link.GetCurrentColour(), 0x800000u);

  // A link without a URL only tells its dialog.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // A release alone counts as the click. It reaches OnNotes through the dialog's map entry for
  // 1245, and the link is marked visited although it has no URL.
  QCoreApplication::sendEvent(label, &release);
  EXPECT_EQ(dlg.notesClicked, 1);
  EXPECT_TRUE(link.GetVisited());
  EXPECT_TRUE(opened.empty());

  dlg.m_linkModes.SetURL("https://example.invalid/modes");
  // The second link has no map entry, so opening its URL must leave the counter at 1.
  QCoreApplication::sendEvent(dlg.m_linkModes.GetWidget(), &release);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/modes"}));
  EXPECT_EQ(dlg.notesClicked, 1);
}

namespace {

// The cell-selection list in a dialog: rows of the stored height, a press that
// picks one cell, and the drawing of the picked cell and of a cell without value.
class SpGridDlg : public CDialog, public ISpListOwner {
 public:
  SpGridDlg() : CDialog(9302) {}
  // Only row 0, column 1 reports 0, which stands for a cell without value and is drawn red.
  int GetSpCellValue(int row, int col) override { return row == 0 && col == 1 ? 0 : 1; }
  CSpListCtrl grid;
};

// QRect's bottom() and right() are the last pixels inside the rectangle, hence the <= in both
// loops. The area must lie within the image.
bool HasPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& wanted) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (wanted(image.pixelColor(x, y)))
        return true;
  return false;
}

// Thresholds instead of an exact match let slightly blended edge pixels of red text count, while a
// pale mix such as (255, 128, 128) does not.
bool Red(QColor c) {
  return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

}  // namespace

TEST(SpListCtrlTest, PressPicksACellThatIsDrawnHighlightedAndEmptyCellsRed) {
  AfxRegisterDialogTemplate(
      DlgTemplate(9302, "周课表", 300, 200, {DlgCustom(1300, 150), DlgDefButton(IDOK, "确定").InButtons()}));
  SpGridDlg dlg;
  ASSERT_TRUE(dlg.Create(9302));
  dlg.ShowWindow(SW_SHOW);
  // The list must exist under id 1300 before the grid member can take it over by that id.
  ASSERT_TRUE(CListCtrl::CreateInPlace(&dlg, 1300, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL));
  ASSERT_TRUE(dlg.grid.SubclassDlgItem(1300, &dlg));
  CSpListCtrl& g = dlg.grid;
  for (int c = 0; c < 3; ++c)
    g.InsertColumn(c, ("星期" + std::to_string(c + 1)).c_str(), LVCFMT_CENTER, 90);
  for (int r = 0; r < 2; ++r) {
    g.InsertItem(r, "第一节");
    g.SetItemText(r, 1, "空闲");
    g.SetItemText(r, 2, "数学");
  }
  g.SetRowHeight(50);
  g.ApplyFont();
  AfxTestProcessEvents();
  CRect row0, row1;
  ASSERT_TRUE(g.GetItemRect(0, &row0, LVIR_BOUNDS));
  ASSERT_TRUE(g.GetItemRect(1, &row1, LVIR_BOUNDS));
  EXPECT_EQ(row0.Height(), 50);
  EXPECT_EQ(row1.top - row0.top, 50);

  // A left press in row 1, column 2.
  auto* view = qobject_cast<QAbstractItemView*>(g.GetWidget());
  ASSERT_NE(view, nullptr);
  // visualRect answers in viewport coordinates, so the press is sent to the viewport and not to
  // the view itself.
  const QPoint at = view->visualRect(view->model()->index(1, 2)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  EXPECT_TRUE(g.IsActive());
  ASSERT_TRUE(g.IsCellSelected());
  // SpCell holds the column first: a press in row 1, column 2 gives {2, 1}.
  EXPECT_EQ(g.GetSelectedCell(), (SpCell{2, 1}));
  EXPECT_EQ(g.GetContextCell(), (SpCell{0, 0}));

  const QImage image = view->viewport()->grab().toImage();
  const QColor highlight = AfxColor(GetSysColor(COLOR_HIGHLIGHT));
  // Shrunk by 3 pixels on each side so that the corner sampled is clear of the frame and of the
  // centred text, leaving just the fill.
  const QRect picked = view->visualRect(view->model()->index(1, 2)).adjusted(3, 3, -3, -3);
  EXPECT_EQ(image.pixelColor(picked.topLeft()), highlight) << "the picked cell is filled";
  // Same column and same text as the picked cell, so the pick is what makes the difference.
  const QRect other = view->visualRect(view->model()->index(0, 2)).adjusted(3, 3, -3, -3);
  EXPECT_NE(image.pixelColor(other.topLeft()), highlight);
  EXPECT_TRUE(HasPixel(image, view->visualRect(view->model()->index(0, 1)), Red)) << "a cell without value is red";
  EXPECT_FALSE(HasPixel(image, other, Red));
  dlg.DestroyWindow();
  AfxTestProcessEvents();
}
