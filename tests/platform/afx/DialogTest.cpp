// Dialogs from templates: layout and size, modal runs driven by the test
// seams (OnInitDialog, OnOK with failed checks, cancel paths), modeless
// dialogs, message boxes and key translation.
#include "AfxTestSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPersonDlg = 9001;
constexpr UINT kNestedDlg = 9002;
constexpr UINT kInfoDlg = 9003;

void RegisterTemplates() {
  AfxRegisterDialogTemplate(DlgTemplate(kPersonDlg, "人员", 198, 142,
                                        {
                                            DlgStatic("姓名："),
                                            DlgEdit(1001).Limit(31).SameRow(),
                                            DlgStatic("年龄："),
                                            DlgEdit(1002, ES_NUMBER).SameRow(),
                                            DlgLine(),
                                            DlgButton(1003, "更多...").InButtonsLeft(),
                                            DlgDefButton(IDOK, "确定").InButtons(),
                                            DlgButton(IDCANCEL, "取消").InButtons(),
                                        }));
  AfxRegisterDialogTemplate(DlgTemplate(kNestedDlg, "更多", 0, 0, {DlgDefButton(IDOK, "确定").InButtons()}));
  // No caption, like the wait window.
  AfxRegisterDialogTemplate(
      DlgTemplate(kInfoDlg, "", 196, 42, {DlgStatic("处理中...", 1009).Size(0, 16), DlgCustom(1008, 8)}, WS_POPUP));
}

class PersonDlg : public CDialog {
 public:
  explicit PersonDlg(CWnd* parent = nullptr) : CDialog(kPersonDlg, parent) {}
  std::string m_name;
  int m_age = 0;
  int initCalls = 0;
  int nestedResult = 0;
  std::vector<UINT> keys;
  bool ctrlShiftF12 = false;

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, m_name);
    // While filling the fields this also sets the edit's limit to 15 bytes. That limit holds for
    // typing only: text set by code may be longer, and is caught here on the way out.
    DDV_MaxChars(pDX, m_name, 15);
    DDX_Text(pDX, 1002, m_age);
    DDV_MinMaxInt(pDX, m_age, 1, 120);
  }
  // Sees a key before the focused control does. It is noted first, so even a swallowed key appears
  // in keys, and returning TRUE keeps it from going further.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) {
      keys.push_back(static_cast<UINT>(pMsg->wParam));
      // GetKeyState is negative while the key is held down, as the top bit of its result marks
      // that state.
      if (pMsg->wParam == static_cast<WPARAM>(VK_F12) && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0) {
        ctrlShiftF12 = true;
        return TRUE;
      }
    }
    return CDialog::PreTranslateMessage(pMsg);
  }
  // DoModal returns only after the nested dialog has closed, so the click that leads here does not
  // return before then and nestedResult is already set.
  void OnMore() {
    CDialog nested(kNestedDlg, this);
    nestedResult = static_cast<int>(nested.DoModal());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PersonDlg, CDialog)
ON_BN_CLICKED(1003, &PersonDlg::OnMore)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTemplates(); }
  void TearDown() override { AfxTestProcessEvents(); }
};

}  // namespace

TEST_F(DialogTest, ModalRunFillsMembersThroughDataExchange) {
  CAfxTestSeams seams;
  PersonDlg dlg;
  dlg.m_name = "张三";
  dlg.m_age = 30;
  std::string shownName;
  // The driver has to be queued before DoModal, which blocks until the dialog ends. It runs inside
  // that call once OnInitDialog has filled the fields, so initCalls is 1 and the old name can be
  // read.
  seams.DriveModal(kPersonDlg, [&](CDialog& d) {
    EXPECT_EQ(dlg.initCalls, 1);
    shownName = d.GetDlgItemText(1001);
    d.SetDlgItemText(1001, "李四");
    d.SetDlgItemText(1002, "41");
    // The click on OK reads the fields into the members and then ends the dialog.
    EXPECT_TRUE(AfxTestClick(&d, IDOK));
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shownName, "张三");
  EXPECT_EQ(dlg.m_name, "李四");
  EXPECT_EQ(dlg.m_age, 41);
  // The window is gone once DoModal returns, while the object and its members live on for the
  // checks.
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(DialogTest, FailedCheckKeepsTheDialogOpenWithTheFocusOnTheField) {
  CAfxTestSeams seams;
  PersonDlg dlg;
  seams.DriveModal(kPersonDlg, [&](CDialog& d) {
    d.SetDlgItemText(1001, "王五");
    d.SetDlgItemText(1002, "130");
    // The message box is answered by the seams, so the click returns here and the script goes on
    // with the dialog still open.
    AfxTestClick(&d, IDOK);
    // Still open; the range text was shown; the age field has the focus.
    EXPECT_TRUE(d.GetSafeHwnd() != nullptr);
    EXPECT_EQ(seams.LastMessageBoxText(), "请输入 1 到 120 之间的整数。");
    CWnd* age = d.GetDlgItem(1002);
    // Either form will do: hasFocus() needs an active window, which a test run may not have, while
    // focusWidget() does not.
    EXPECT_TRUE(age->GetWidget()->hasFocus() || age->GetWidget()->window()->focusWidget() == age->GetWidget());
    d.SetDlgItemText(1002, "");
    AfxTestClick(&d, IDOK);
    EXPECT_EQ(seams.LastMessageBoxText(), "请输入一个整数。");
    d.SetDlgItemText(1001, "一二三四五六七八");  // 16 GBK bytes
    // The age is put right as well, because the last click must find both fields valid.
    d.SetDlgItemText(1002, "20");
    AfxTestClick(&d, IDOK);
    EXPECT_EQ(seams.LastMessageBoxText(), "最多只能输入 15 个字符。");
    // Seven characters are 14 bytes, within 15, so this click closes the dialog.
    d.SetDlgItemText(1001, "一二三四五六七");
    AfxTestClick(&d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, "一二三四五六七");
  // One message for each failed click and none for the last.
  EXPECT_EQ(seams.MessageBoxes().size(), 3u);
  EXPECT_EQ(seams.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(DialogTest, CancelEscapeAndCloseBoxAllCancel) {
  struct Case {
    const char* name;
    std::function<void(CDialog&)> act;
  } cases[] = {
      {"button", [](CDialog& d) { AfxTestClick(&d, IDCANCEL); }},
      {"escape", [](CDialog& d) { AfxTestKey(d.GetDlgItem(1001), VK_ESCAPE); }},
      {"close box",
       [](CDialog& d) {
         QCloseEvent e;
         // Sent straight to the window's widget, in the way Qt reports a click on the close box.
         QCoreApplication::sendEvent(d.GetWidget(), &e);
       }},
  };
  for (const Case& c : cases) {
    // Fresh seams and a fresh dialog for each case, so that no problem or leftover text carries
    // over.
    CAfxTestSeams seams;
    PersonDlg dlg;
    dlg.m_name = "unchanged";
    seams.DriveModal(kPersonDlg, [&](CDialog& d) {
      d.SetDlgItemText(1001, "changed");
      c.act(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
    // Cancelling does not read the fields, so the edit made in the dialog never reaches the
    // member.
    EXPECT_EQ(dlg.m_name, "unchanged") << c.name;
    EXPECT_TRUE(seams.Problems().empty()) << c.name;
  }
}

TEST_F(DialogTest, NestedModalDialogsTakeTheNextDriver) {
  CAfxTestSeams seams;
  PersonDlg dlg;
  seams.DriveModal(kPersonDlg, [&](CDialog& d) {
    // This click comes back only after the second driver has closed the nested dialog, so the
    // result can be checked on the next line.
    AfxTestClick(&d, 1003);  // opens the nested dialog
    EXPECT_EQ(dlg.nestedResult, IDOK);
    AfxTestClick(&d, IDCANCEL);
  });
  // Also queued before DoModal, since the nested dialog opens while the first driver is still
  // running. Drivers are taken in the order in which the dialogs open.
  seams.DriveModal(kNestedDlg, [](CDialog& d) { AfxTestClick(&d, IDOK); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(seams.ModalDialogs(), (std::vector<UINT>{kPersonDlg, kNestedDlg}));
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(DialogTest, UnscriptedDialogsNeverWaitForAPerson) {
  {
    CAfxTestSeams seams;
    PersonDlg dlg;
    // With no driver the dialog is cancelled before OnInitDialog, and one problem is noted.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.initCalls, 0);
    ASSERT_EQ(seams.Problems().size(), 1u);
  }
  {
    CAfxTestSeams seams;
    PersonDlg dlg;
    // A driver that returns without closing its dialog gets it cancelled, with a problem that says
    // so.
    seams.DriveModal(kPersonDlg, [](CDialog&) {});  // leaves it open
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(seams.Problems().size(), 1u);
    EXPECT_NE(seams.Problems()[0].find("left open"), std::string::npos);
  }
  {
    CAfxTestSeams seams;
    PersonDlg dlg;
    // The driver is for another template, so it does not serve this dialog: the run cancels and
    // notes a problem.
    seams.DriveModal(kNestedDlg, [](CDialog& d) { AfxTestClick(&d, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(seams.Problems().size(), 1u);
  }
}

TEST_F(DialogTest, UnknownTemplateFails) {
  CDialog dlg(12345);
  // The id was never registered, so no window can be made; -1 tells this apart from a cancel.
  EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(DialogTest, ModelessDialogWithoutCaption) {
  CDialog info(kInfoDlg);
  ASSERT_TRUE(info.Create(kInfoDlg));
  QWidget* w = info.GetWidget();
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  // Create does not show the dialog, as the template has no WS_VISIBLE; ShowWindow must follow.
  EXPECT_FALSE(info.IsWindowVisible());
  info.ShowWindow(SW_SHOW);
  EXPECT_TRUE(info.IsWindowVisible());
  EXPECT_EQ(info.GetDlgItemText(1009), "处理中...");
  ASSERT_NE(info.GetDlgItem(1008), nullptr);
  // The template size (dialog units) is the least size.
  CRect r(0, 0, 196, 42);
  // Turns dialog units into pixels in place, so r can be compared with the client area.
  info.MapDialogRect(&r);
  CRect client;
  info.GetClientRect(&client);
  EXPECT_GE(client.Width(), r.Width());
  EXPECT_GE(client.Height(), r.Height());
  // Kept from before the destroy, because afterwards the object no longer gives the handle to
  // test.
  HWND h = info.GetSafeHwnd();
  info.DestroyWindow();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(DialogTest, LayoutPutsLabelsLeftOfFieldsAndButtonsBelow) {
  PersonDlg dlg;
  ASSERT_TRUE(dlg.Create(kPersonDlg));
  dlg.ShowWindow(SW_SHOW);
  // The layout is settled only once the pending events have run; positions read earlier could be
  // stale.
  AfxTestProcessEvents();
  // geometry() is relative to the parent widget, so these comparisons make sense only for widgets
  // with the same parent.
  auto geometry = [&](int id) { return dlg.GetDlgItem(id)->GetWidget()->geometry(); };
  QRect name = geometry(1001), age = geometry(1002), ok = geometry(IDOK), cancel = geometry(IDCANCEL),
        more = geometry(1003);
  EXPECT_LT(name.bottom(), age.top());
  EXPECT_EQ(name.left(), age.left());
  EXPECT_GT(ok.top(), age.bottom());
  EXPECT_LT(ok.right(), cancel.left());
  EXPECT_LT(more.right(), ok.left());
  EXPECT_FALSE(name.intersects(age));
  dlg.DestroyWindow();
}

TEST_F(DialogTest, CtrlShiftF12ReachesPreTranslateMessage) {
  PersonDlg dlg;
  ASSERT_TRUE(dlg.Create(kPersonDlg));
  dlg.ShowWindow(SW_SHOW);
  dlg.GetWidget()->activateWindow();
  CWnd* name = dlg.GetDlgItem(1001);
  name->SetFocus();
  // Focus may arrive later than the call that asks for it, and the keys below need it in place.
  ASSERT_TRUE(PumpUntil([&] { return CWnd::GetFocus() == name; }));
  AfxTestKey(name, VK_F12);
  EXPECT_FALSE(dlg.ctrlShiftF12);
  // The two flags hold down Ctrl and Shift for this key.
  AfxTestKey(name, VK_F12, true, true);
  EXPECT_TRUE(dlg.ctrlShiftF12);
  AfxTestKey(name, 'A');
  // 'A' is a virtual key code; without Shift it types a small letter.
  EXPECT_EQ(name->GetWindowText(), "a");
  // Both F12 presses are listed, the swallowed one too, while Ctrl and Shift themselves are not.
  EXPECT_EQ(dlg.keys, (std::vector<UINT>{VK_F12, VK_F12, 'A'}));
  dlg.DestroyWindow();
}

TEST(MessageBox, AnswersComeFromTheScript) {
  CAfxTestSeams seams;
  seams.AnswerMessageBox(IDYES);
  EXPECT_EQ(AfxMessageBox("删除？", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(AfxMessageBox("好的"), IDOK);  // OK-only boxes need no answer
  // The one scripted answer is used up. A question left without an answer gets the declining
  // button, No here and Cancel below, and each adds a problem, which makes the two counted at the
  // end.
  EXPECT_EQ(AfxMessageBox("再删？", MB_YESNO), IDNO);
  EXPECT_EQ(AfxMessageBox("取消？", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(seams.MessageBoxes().size(), 4u);
  EXPECT_EQ(seams.MessageBoxes()[0].text, "删除？");
  EXPECT_EQ(seams.MessageBoxes()[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(seams.Problems().size(), 2u);
}

TEST(MessageBox, StringResourcesAndCaptions) {
  CAfxTestSeams seams;
  AfxRegisterStrings({{40230, "用户名或口令不正确"}});
  AfxMessageBox(40230, MB_ICONINFORMATION);
  EXPECT_EQ(seams.LastMessageBoxText(), "用户名或口令不正确");
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  w.MessageBox("文本", "标题");
  EXPECT_EQ(seams.MessageBoxes().back().caption, "标题");
  // An id that was never registered gives an empty string, not a failure.
  EXPECT_EQ(AfxLoadString(99999), "");
}
