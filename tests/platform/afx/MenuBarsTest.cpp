// Menus, popup menus, accelerators, toolbars, the status bar, dialog bars, the
// file dialog, printing back ends and the serial port.
#include "AfxTestSupport.h"
#include "platform/afx/AfxImages.h"
#include "platform/afx/AfxPrint.h"
#include "platform/afx/BCMenu.h"
#include "platform/afx/CDialogBar.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CSerialPort.h"
#include "platform/afx/CStatusBar.h"
#include "platform/afx/CToolBar.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>

namespace {

enum : UINT { kMenu = 9001, kBar = 9002, kBitmap = 9003, kTemplate = 9004, kAccel = 9005 };

// Covers the ways a command can be handled: 601 and 604 have just a handler, while 602 and 603
// have an update handler too. The menu items 605 and 699 have no entry in the map.
class BarsFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  std::vector<int> dropDowns;
  bool enable602 = false;
  bool remove603 = false;
  int changes = 0;
  void Run(UINT id) { commands.push_back(id); }

 protected:
  void On601() { Run(601); }
  void On602() { Run(602); }
  void On603() { Run(603); }
  void On604() { Run(604); }
  void OnUpdate602(CCmdUI* ui) { ui->Enable(enable602); }
  void OnUpdate603(CCmdUI* ui) {
    // The same update handler also serves the toolbar button 603. The cast gives null there, so an
    // item is removed only when a menu is being updated, and then while that menu is being walked.
    auto* m = dynamic_cast<CMenuCmdUI*>(ui);
    if (remove603 && m && m->m_pMenu)
      m->m_pMenu->DeleteMenu(603, MF_BYCOMMAND);
  }
  // iItem holds the command of the button, not its index: the toolbar test expects 603 for the
  // button at index 3.
  void OnDropDown(NMHDR* hdr, LRESULT* result) {
    dropDowns.push_back(reinterpret_cast<NMTOOLBAR*>(hdr)->iItem);
    *result = TBDDRET_DEFAULT;
  }
  void OnEditChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};
// The drop-down entry matches the id of the sending bar as well. The toolbar test passes no id to
// CreateEx, so it relies on AFX_IDW_TOOLBAR being the default.
BEGIN_MESSAGE_MAP(BarsFrame, CFrameWnd)
ON_COMMAND(601, &BarsFrame::On601)
ON_COMMAND(602, &BarsFrame::On602)
ON_COMMAND(603, &BarsFrame::On603)
ON_COMMAND(604, &BarsFrame::On604)
ON_UPDATE_COMMAND_UI(602, &BarsFrame::OnUpdate602)
ON_UPDATE_COMMAND_UI(603, &BarsFrame::OnUpdate603)
ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &BarsFrame::OnDropDown)
ON_EN_CHANGE(1211, &BarsFrame::OnEditChange)
END_MESSAGE_MAP()

class MenuBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first popup has five entries because the separator counts. Item 605 lies two levels down
    // and starts greyed, which gives the search by command something deep to find and change.
    AfxRegisterMenu(
        kMenu, {MenuPopup("文件(&F)", {MenuItem(601, "一(&A)"), MenuSeparator(), MenuItem(602, "二"),
                                       MenuItem(603, "三"), MenuItem(699, "无处理")}),
                MenuPopup("帮助(&H)", {MenuItem(604, "四"), MenuPopup("更多", {MenuItem(605, "五", MF_GRAYED)})})});
    frame = new BarsFrame;
    ASSERT_TRUE(frame->Create(nullptr, "bars"));
    frame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The hooks are global and hold lambdas that refer to locals of a finished test, so they are
    // taken out before anything else runs.
    AfxSetPopupMenuHook(nullptr);
    AfxSetFileDialogHook(nullptr);
    // SetUp may have failed before the window existed, and TearDown still runs then.
    if (frame && frame->GetSafeHwnd())
      frame->DestroyWindow();
    AfxTestProcessEvents();
  }
  BarsFrame* frame = nullptr;
};

TEST_F(MenuBarsTest, MenusAreChangedByCommandInsidePopups) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(kMenu));
  EXPECT_EQ(menu.GetMenuItemCount(), 2u);
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemCount(), 5u);
  EXPECT_EQ(file->GetMenuItemID(0), 601u);
  // A separator has the id 0, while a popup, having no command of its own, gives -1.
  EXPECT_EQ(file->GetMenuItemID(1), 0u);
  EXPECT_EQ(menu.GetMenuItemID(1), static_cast<UINT>(-1));
  // By command the search reaches nested popups.
  EXPECT_EQ(menu.EnableMenuItem(605, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  // EnableMenuItem returned the state from before the call, so the new state has to be read
  // separately.
  EXPECT_EQ(menu.GetMenuState(605, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.EnableMenuItem(777, MF_BYCOMMAND | MF_GRAYED), kMenuStateNotFound);
  // Called on the whole menu, yet the item goes from the popup below it: the count there falls
  // from 5 to 4, and a second try finds nothing.
  EXPECT_TRUE(menu.DeleteMenu(602, MF_BYCOMMAND));
  EXPECT_EQ(file->GetMenuItemCount(), 4u);
  EXPECT_FALSE(menu.DeleteMenu(602, MF_BYCOMMAND));
  // By position the entries of this menu alone are counted, so 1 means the second popup with all
  // it contains.
  EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 1u);
  // A copy is a menu of its own; the template is untouched.
  CMenu copy;
  ASSERT_TRUE(copy.CreateCopyOf(*file));
  copy.DeleteMenu(601, MF_BYCOMMAND);
  EXPECT_EQ(file->GetMenuItemID(0), 601u);
  CMenu fresh;
  ASSERT_TRUE(fresh.LoadMenu(kMenu));
  EXPECT_EQ(fresh.GetSubMenu(0)->GetMenuItemCount(), 5u);
  EXPECT_EQ(CMenu::FromHandle(fresh.GetSafeHmenu()), &fresh);
  EXPECT_EQ(fresh.GetMenuString(604, MF_BYCOMMAND), "四");
}

TEST_F(MenuBarsTest, UpdateHandlersEnableDisableAndRemoveItems) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(kMenu));
  CMenu* file = menu.GetSubMenu(0);
  frame->remove603 = true;
  // The last argument asks for items without a handler to be greyed, which is what happens to 699.
  AfxUpdateMenuItems(file, frame, TRUE);
  EXPECT_EQ(file->GetMenuState(601, MF_BYCOMMAND) & MF_GRAYED, 0u);  // a handler exists
  EXPECT_NE(file->GetMenuState(602, MF_BYCOMMAND) & MF_GRAYED, 0u);  // the handler disabled it
  EXPECT_EQ(file->GetMenuState(603, MF_BYCOMMAND), kMenuStateNotFound);
  EXPECT_NE(file->GetMenuState(699, MF_BYCOMMAND) & MF_GRAYED, 0u);  // no handler at all
  // Of five entries one was removed by its own update handler. The walk must go on after that,
  // since 699 behind it was still greyed.
  EXPECT_EQ(file->GetMenuItemCount(), 4u);
  frame->enable602 = true;
  // The state is worked out anew on each update, so an item disabled before can come back.
  AfxUpdateMenuItems(file, frame, TRUE);
  EXPECT_EQ(file->GetMenuState(602, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MenuBarsTest, FrameMenuBarRunsHandlersAndPostsTheChoice) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(kMenu));
  ASSERT_TRUE(::SetMenu(frame->GetSafeHwnd(), menu.GetSafeHmenu()));
  EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), menu.GetSafeHmenu());
  EXPECT_EQ(frame->GetMainWindow()->menuBar()->actions().size(), 2);
  EXPECT_FALSE(AfxTestChooseMenuCommand(frame, 602));  // disabled by its handler
  EXPECT_TRUE(AfxTestChooseMenuCommand(frame, 601));
  // The choice was posted and not run on the spot, so the handler is reached once the queue is
  // delivered. The refused 602 left nothing in it.
  AfxDeliverPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{601}));
  menu.DeleteMenu(1, MF_BYPOSITION);
  // Brings the Qt menu bar in line with the changed menu, from two entries to one. Command 604
  // went with the removed popup and cannot be chosen any more, although its handler is still
  // there.
  ASSERT_TRUE(::DrawMenuBar(frame->GetSafeHwnd()));
  EXPECT_EQ(frame->GetMainWindow()->menuBar()->actions().size(), 1);
  EXPECT_FALSE(AfxTestChooseMenuCommand(frame, 604));
}

TEST_F(MenuBarsTest, PopupMenuPostsToItsOwnerOrReturnsTheCommand) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(kMenu));
  BCMenu bc;
  ASSERT_TRUE(bc.LoadMenu(kMenu));
  EXPECT_TRUE(bc.ModifyODMenu(nullptr, 601, 236));
  EXPECT_NE(bc.GetMenuItemIcon(601), nullptr);
  std::vector<POINT> shownAt;
  // Takes the place of the popup on the screen and returns the choice a user would make. It
  // answers 601 if 602 is greyed and 602 otherwise, so the command that arrives shows whether the
  // update handlers ran first.
  AfxSetPopupMenuHook([&](CMenu& m, int x, int y, CWnd*) -> UINT {
    shownAt.push_back(POINT{x, y});
    // A frame owner ran the update handlers before the popup came up.
    return (m.GetMenuState(602, MF_BYCOMMAND) & MF_GRAYED) ? 601 : 602;
  });
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTBUTTON, 10, 20, frame);
  EXPECT_TRUE(frame->commands.empty());  // posted, not sent
  AfxDeliverPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{601}));
  // With TPM_RETURNCMD the choice is the return value and nothing is posted, so the count of
  // commands stays at 1 after the next delivery.
  EXPECT_EQ(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 5, 5, frame), 601);
  AfxDeliverPending();
  EXPECT_EQ(frame->commands.size(), 1u);
  ASSERT_EQ(shownAt.size(), 2u);
  EXPECT_EQ(shownAt[0].x, 10);
  EXPECT_EQ(shownAt[0].y, 20);
}

TEST_F(MenuBarsTest, AcceleratorsSendEnabledCommandsOnly) {
  AfxRegisterAccelerators(kAccel, {{FVIRTKEY, VK_F5, 601}, {FVIRTKEY | FCONTROL, 'D', 602}});
  MSG msg{frame->GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_TRUE(AfxTranslateAccelerator(frame, kAccel, &msg));
  // No delivery is needed here: an accelerator sends its command at once, unlike a menu choice.
  EXPECT_EQ(frame->commands, (std::vector<UINT>{601}));
  msg.wParam = 'D';
  EXPECT_FALSE(AfxTranslateAccelerator(frame, kAccel, &msg));  // Ctrl is not down
  msg.wParam = VK_F1;
  EXPECT_FALSE(AfxTranslateAccelerator(frame, kAccel, &msg));
}

// Paints tiles side by side on grey, each a rectangle set in by 2 pixels with a hue of its own.
// With w 30 and h 24, tile 1 begins at x 30 and its colour covers x 32 to 57 and y 2 to 21. The
// grey rim is what the mask colour later makes transparent.
QImage Strip(int count, int w, int h) {
  QImage img(count * w, h, QImage::Format_RGB32);
  img.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&img);
  for (int i = 0; i < count; ++i)
    p.fillRect(i * w + 2, 2, w - 4, h - 4, QColor::fromHsv(i * 40, 200, 200));
  return img;
}

TEST_F(MenuBarsTest, ImageListsAreCutFromBitmapStripsWithTheirMaskColour) {
  AfxRegisterBitmap(kBitmap, Strip(3, 30, 24));
  CImageList il;
  ASSERT_TRUE(il.Create(kBitmap, 30, 1, RGB(0xC0, 0xC0, 0xC0)));
  // The strip is 90 pixels wide and is cut every 30, which gives the images 0 to 2; asking for
  // image 3 yields null.
  EXPECT_EQ(il.GetImageCount(), 3);
  EXPECT_EQ(il.GetIconSize(), CSize(30, 24));
  const QImage first = il.GetQIcon(0).pixmap(30, 24).toImage();
  EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);      // the mask colour
  EXPECT_EQ(qAlpha(first.pixel(10, 10)), 255);  // the picture
  EXPECT_NE(il.ExtractIcon(2), nullptr);
  EXPECT_EQ(il.ExtractIcon(3), nullptr);
  CImageList icons;
  ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
  EXPECT_EQ(icons.Add(AfxLoadIcon(IDI_ASTERISK)), 0);
  // A null icon is refused with -1 and takes up no index.
  EXPECT_EQ(icons.Add(static_cast<HICON>(nullptr)), -1);
}

TEST_F(MenuBarsTest, ToolBarButtonsFollowUpdateHandlersAndDropDowns) {
  AfxRegisterBitmap(kBitmap, Strip(3, 30, 24));
  AfxRegisterToolBar(kBar, {601, ID_SEPARATOR, 602, 603});
  // Declared before the bar, which is given their addresses, so that they are destroyed after it.
  CImageList normal, hot;
  ASSERT_TRUE(normal.Create(kBitmap, 30, 1, RGB(0xC0, 0xC0, 0xC0)));
  ASSERT_TRUE(hot.Create(kBitmap, 30, 1, RGB(0xC0, 0xC0, 0xC0)));
  CToolBar bar;
  ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
  ASSERT_TRUE(bar.LoadToolBar(kBar));
  bar.GetToolBarCtrl().SetImageList(&normal);
  bar.GetToolBarCtrl().SetHotImageList(&hot);
  bar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  const int idx = bar.CommandToIndex(603);
  // Separators count as buttons: 601 is at 0, the separator at 1, 602 at 2 and 603 at 3.
  EXPECT_EQ(idx, 3);
  bar.SetButtonStyle(idx, bar.GetButtonStyle(idx) | TBSTYLE_DROPDOWN);
  EXPECT_EQ(bar.GetItemID(1), ID_SEPARATOR);
  // Called by hand so that the test does not depend on idle time. Without it 602 would not yet
  // follow its update handler.
  bar.OnUpdateCmdUI(frame, TRUE);
  EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonEnabled(601));
  EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(602));
  EXPECT_FALSE(bar.PressButton(602));
  EXPECT_TRUE(bar.PressButton(601));
  AfxDeliverPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{601}));
  EXPECT_TRUE(bar.PressDropDown(603));
  // The drop-down notification is sent, not posted, so it is there before any delivery.
  EXPECT_EQ(frame->dropDowns, (std::vector<int>{603}));
  EXPECT_FALSE(bar.PressDropDown(601));  // not a drop-down button
  bar.GetToolBarCtrl().HideButton(601, TRUE);
  EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonHidden(601));
  // Button 601 is still enabled, but hiding it must be enough to refuse the press.
  EXPECT_FALSE(bar.PressButton(601));
  AfxShowControlBar(&bar, FALSE);
  EXPECT_FALSE(bar.IsVisible());
}

TEST_F(MenuBarsTest, StatusBarPanesTextAndIcon) {
  // Registered before SetIndicators, because a pane takes its first text from the string with its
  // own id.
  AfxRegisterStrings({{9100, "管理员"}});
  const UINT ids[] = {ID_SEPARATOR, 9100};
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(frame));
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  EXPECT_EQ(bar.GetCount(), 2);
  EXPECT_EQ(bar.GetPaneText(1), "管理员");
  EXPECT_TRUE(bar.SetPaneText(1, "admin"));
  EXPECT_EQ(bar.GetPaneText(1), "admin");
  EXPECT_FALSE(bar.SetPaneText(2, "x"));
  AfxSetMessageText(frame, "记录数:3");
  // Pane 0 is the separator pane, and a message text given to the frame is shown there.
  EXPECT_EQ(bar.GetPaneText(0), "记录数:3");
  HICON icon = AfxLoadIcon(IDI_ASTERISK);
  EXPECT_TRUE(bar.GetStatusBarCtrl().SetIcon(1, icon));
  EXPECT_EQ(bar.GetStatusBarCtrl().GetIcon(1), icon);
  EXPECT_EQ(bar.CommandToIndex(9100), 1);
}

TEST_F(MenuBarsTest, DialogBarControlsBelongToTheFrame) {
  AfxRegisterDialogTemplate(DlgTemplate(kTemplate, "", 300, 14,
                                        {DlgStatic("标题", 1045), DlgCombo(996), DlgStatic("输证件号：", 1394).Hidden(),
                                         DlgEdit(1211).Hidden().SameRow()},
                                        WS_CHILD));
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(frame, kTemplate, CBRS_TOP, AFX_IDW_DIALOGBAR));
  // The controls were created for the bar but are looked up, read and written through the frame,
  // as if they were its own children.
  ASSERT_NE(frame->GetDlgItem(1045), nullptr);
  EXPECT_EQ(frame->GetDlgItemText(1045), "标题");
  ASSERT_NE(dynamic_cast<CComboBox*>(frame->GetDlgItem(996)), nullptr);
  // Asks whether the control would show if the bar did, so the answer does not depend on the bar
  // being on the screen.
  EXPECT_FALSE(frame->GetDlgItem(1211)->GetWidget()->isVisibleTo(bar.GetWidget()));
  frame->SetDlgItemText(1211, "110105");
  EXPECT_EQ(frame->changes, 1);  // EN_CHANGE reached the frame's map
  EXPECT_TRUE(bar.DockTo(AFX_IDW_DOCKBAR_TOP, TRUE));
}

TEST_F(MenuBarsTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacing) {
  TempDir dir;
  // The hook holds this by reference, so changing the string later changes the next answer without
  // a new hook.
  std::string answer = dir.file("结果");
  AfxSetFileDialogHook([&](const CFileDialog& dlg) {
    EXPECT_EQ(dlg.GetDefaultName(), "上课考勤");
    EXPECT_EQ(dlg.GetFilter(), "CSV文件 (*.csv))|*.csv||");
    return answer;
  });
  CAfxTestSeams seams;
  CFileDialog dlg(FALSE, "csv", "上课考勤", OFN_OVERWRITEPROMPT, "CSV文件 (*.csv))|*.csv||", frame);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The chosen name has no extension, so the default one is added. No such file exists yet, hence
  // no question was asked.
  EXPECT_EQ(dlg.GetPathName(), dir.file("结果.csv"));
  EXPECT_EQ(dlg.GetFileExt(), "csv");
  EXPECT_TRUE(seams.MessageBoxes().empty());
  WriteFileBytes(dir.file("结果.csv"), "x");
  // The answer must be waiting before DoModal, since the question comes up inside it. No ends the
  // dialog as cancelled and Yes accepts the name.
  seams.AnswerMessageBox(IDNO);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  seams.AnswerMessageBox(IDYES);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(seams.MessageBoxes().size(), 2u);
  // An empty path is how the hook says that the user chose nothing; it must end in a cancel
  // without a further question, so the count stays at two.
  answer.clear();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(MenuBarsTest, RecordingPrintBackEndKeepsPagesAndTexts) {
  CRecordingPrintBackEnd out;
  ASSERT_TRUE(out.StartDoc("上机记录"));
  EXPECT_EQ(out.GetDeviceCaps(LOGPIXELSX), 300);
  EXPECT_EQ(out.GetDeviceCaps(HORZRES), 2480);
  for (int page = 0; page < 2; ++page) {
    CDC* dc = out.StartPage();
    // The DC comes from the back end and is used just until EndPage; the next page gets its own
    // from StartPage.
    ASSERT_NE(dc, nullptr);
    dc->TextOut(100, 200, page == 0 ? "第一页" : "第二页");
    dc->MoveTo(0, 0);
    dc->LineTo(100, 0);
    out.EndPage();
  }
  out.EndDoc();
  ASSERT_EQ(out.Pages().size(), 2u);
  ASSERT_FALSE(out.Pages()[1].texts.empty());
  EXPECT_EQ(out.Pages()[1].texts[0].text, "第二页");
  // MoveTo draws nothing, so each page counts the one LineTo.
  EXPECT_EQ(out.Pages()[0].lines, 1);
  EXPECT_TRUE(out.Ended());
  // The factory is global. It must be taken out at the end, or later tests would print into the
  // recorder.
  AfxSetPrintBackEndFactory([](const std::string& name) {
    auto r = std::make_unique<CRecordingPrintBackEnd>();
    r->StartDoc(name);
    return r;
  });
  auto made = AfxCreatePrintBackEnd("x");
  EXPECT_NE(dynamic_cast<CRecordingPrintBackEnd*>(made.get()), nullptr);
  AfxSetPrintBackEndFactory(nullptr);
}

TEST_F(MenuBarsTest, PdfPrintBackEndWritesAFileAndAbortRemovesIt) {
  TempDir dir;
  auto out = AfxCreatePdfPrintBackEnd(dir.file("a.pdf"));
  ASSERT_TRUE(out->StartDoc("测试"));
  CDC* dc = out->StartPage();
  ASSERT_NE(dc, nullptr);
  dc->TextOut(100, 100, "打印");
  out->EndPage();
  // A page on which nothing is drawn still counts, which makes the total 2.
  ASSERT_NE(out->StartPage(), nullptr);
  out->EndPage();
  out->EndDoc();
  EXPECT_EQ(out->GetPageCount(), 2);
  EXPECT_EQ(ReadFileBytes(dir.file("a.pdf")).substr(0, 4), "%PDF");
  auto aborted = AfxCreatePdfPrintBackEnd(dir.file("b.pdf"));
  aborted->StartDoc("x");
  aborted->StartPage();
  // Aborted while the page is still open; nothing may be left to read at that path.
  aborted->AbortDoc();
  EXPECT_TRUE(ReadFileBytes(dir.file("b.pdf")).empty());
}

TEST(SerialPortTest, CharactersArePostedToTheOwnerWithThePortNumber) {
  int master = -1, slave = -1;
  char name[256] = {};
  // The pseudo terminal plays the serial line: the test writes to the master end, and the port
  // opens the slave end by its name.
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  // The variable overrides the device path of port 7. A port without one falls back to the
  // numbered device one lower, so port 2 is ttyS1.
  setenv("ROOK_COM7", name, 1);
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop());
  CSerialPort port;
  EXPECT_EQ(CSerialPort::DeviceOf(7), name);
  EXPECT_EQ(CSerialPort::DeviceOf(2), "/dev/ttyS1");
  ASSERT_TRUE(port.InitPort(&wnd, 7, 9600, 'N', 8, 1, EV_RXCHAR | EV_RXFLAG, 512));
  ASSERT_TRUE(port.StartMonitoring());
  ASSERT_EQ(write(master, "12\r", 3), 3);
  // The characters arrive as posted messages, so the message loop has to run until all three are
  // in.
  EXPECT_TRUE(PumpUntil([&] { return CountOf(wnd.messages, WM_COMM_RXCHAR) >= 3; }));
  std::string got;
  for (const auto& m : wnd.messages) {
    if (m.message == WM_COMM_RXCHAR) {
      got.push_back(static_cast<char>(m.wParam));
      EXPECT_EQ(m.lParam, 7);
    }
  }
  // The carriage return must come through unchanged. A terminal in its default mode would turn it
  // into a line feed, so the port has to switch that off.
  EXPECT_EQ(got, "12\r");
  // Closed before the window and the two descriptors, so that the monitoring has ended before the
  // window it posts to is gone.
  port.ClosePort();
  unsetenv("ROOK_COM7");
  unsetenv("ROOK_COM8");
  CSerialPort missing;
  // A path that cannot be opened must make InitPort fail; it may not fall back to the default
  // device.
  setenv("ROOK_COM8", "/nonexistent/tty", 1);
  EXPECT_FALSE(missing.InitPort(&wnd, 8));
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  unsetenv("ROOK_COM8");
  close(master);
  close(slave);
  wnd.DestroyWindow();
  AfxTestProcessEvents();
}

}  // namespace
