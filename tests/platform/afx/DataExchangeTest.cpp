// Data exchange: every DDX kind both ways, and the checks that stop
// UpdateData(TRUE) with their message and the focus on the field.
#include "AfxTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr UINT kDdxDlg = 9201;

class DdxDlg : public CDialog {
 public:
  DdxDlg() : CDialog(kDdxDlg) {}
  std::string text;
  int number = 0;
  UINT unsignedNumber = 0;
  double real = 0;
  int check = 0;
  // A zero-based offset within the group, with -1 for nothing checked; the combo and list indexes
  // use -1 in the same way.
  int radio = -1;
  int comboIndex = -1;
  std::string comboText;
  int listIndex = -1;
  DWORD ip = 0;
  // The third value is the weekday, so this is 1 January 2020. It has to be a real date because a
  // test that sets none still sends it to the picker.
  SYSTEMTIME date{2020, 1, 3, 1, 0, 0, 0, 0};
  CEdit memberEdit;
  int minNumber = -1000;
  int maxNumber = 1000;
  int maxChars = 8;

 protected:
  // One list serves both directions, with pDX telling which way the values go. A check that fails
  // ends the whole exchange, so the fields listed after it are not read.
  void DoDataExchange(CDataExchange* pDX) override {
    // Binds the member to the window of 1201, so that memberEdit can be used as that control.
    DDX_Control(pDX, 1201, memberEdit);
    DDX_Text(pDX, 1201, text);
    // Each DDV line directly follows the DDX line of its field: it checks the value just read and
    // puts the focus on that same field when it fails.
    DDV_MaxChars(pDX, text, maxChars);
    DDX_Text(pDX, 1202, number);
    DDV_MinMaxInt(pDX, number, minNumber, maxNumber);
    DDX_Text(pDX, 1203, unsignedNumber);
    DDX_Text(pDX, 1204, real);
    DDX_Check(pDX, 1205, check);
    // Names only the first button of the group; the value counts from there, so 2 stands for 1208.
    DDX_Radio(pDX, 1206, radio);
    DDX_CBIndex(pDX, 1209, comboIndex);
    DDX_CBString(pDX, 1210, comboText);
    DDX_LBIndex(pDX, 1211, listIndex);
    DDX_IPAddress(pDX, 1212, ip);
    DDX_DateTimeCtrl(pDX, 1213, date);
  }
};

class DataExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterDialogTemplate(
        DlgTemplate(kDdxDlg, "数据", 200, 200,
                    {DlgEdit(1201), DlgEdit(1202), DlgEdit(1203), DlgEdit(1204), DlgCheck(1205, "选中"),
                     DlgRadio(1206, "甲"), DlgRadio(1207, "乙"), DlgRadio(1208, "丙"), DlgCombo(1209),
                     DlgCombo(1210, CBS_DROPDOWN), DlgListBox(1211), DlgIpAddress(1212), DlgDatePicker(1213)}));
    ASSERT_TRUE(dlg.Create(kDdxDlg));
    dlg.ShowWindow(SW_SHOW);
    // The items give the index fields something to select: index 1 is "一" and index 2 is "二".
    for (const char* s : {"零", "一", "二"}) {
      static_cast<CComboBox*>(dlg.GetDlgItem(1209))->AddString(s);
      static_cast<CComboBox*>(dlg.GetDlgItem(1210))->AddString(s);
      static_cast<CListBox*>(dlg.GetDlgItem(1211))->AddString(s);
    }
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxTestProcessEvents();
  }
  // Declared before dlg and so destroyed after it, which keeps the seams in place for the dialog's
  // whole life.
  CAfxTestSeams seams;
  DdxDlg dlg;
};

}  // namespace

TEST_F(DataExchangeTest, RoundTripOfEveryKind) {
  dlg.text = "文本";
  dlg.number = -42;
  // Above 2147483647, so a conversion through a signed int would not bring it back.
  dlg.unsignedNumber = 4000000000u;
  dlg.real = 12.5;
  dlg.check = 1;
  dlg.radio = 2;
  dlg.comboIndex = 1;
  // Not among the items of 1210, so it can only be held as text in the edit part.
  dlg.comboText = "自由";
  dlg.listIndex = 2;
  dlg.ip = 0x7F000001;
  dlg.date = SYSTEMTIME{2012, 7, 3, 11, 0, 0, 0, 0};
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(dlg.memberEdit.GetSafeHwnd(), dlg.GetDlgItem(1201)->GetSafeHwnd());
  EXPECT_EQ(dlg.GetDlgItem(1201), &dlg.memberEdit);
  EXPECT_EQ(dlg.GetDlgItemText(1202), "-42");
  EXPECT_EQ(dlg.GetDlgItemText(1203), "4000000000");
  EXPECT_EQ(dlg.GetCheckedRadioButton(1206, 1208), 1208);
  EXPECT_EQ(dlg.GetDlgItemText(1210), "自由");
  EXPECT_EQ(dlg.GetDlgItemText(1212), "127.0.0.1");
  // DDV_MaxChars on the way in makes the edit stop at the same limit.
  EXPECT_EQ(dlg.memberEdit.GetLimitText(), 8u);

  DdxDlg back;
  ASSERT_TRUE(back.Create(kDdxDlg));
  // Every member is reset first, so the values checked below can only have come out of the
  // controls.
  dlg.text.clear();
  dlg.number = 0;
  dlg.unsignedNumber = 0;
  dlg.real = 0;
  dlg.check = 0;
  dlg.radio = -1;
  dlg.comboIndex = -1;
  dlg.comboText.clear();
  dlg.listIndex = -1;
  dlg.ip = 0;
  dlg.date = SYSTEMTIME{};
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.text, "文本");
  EXPECT_EQ(dlg.number, -42);
  EXPECT_EQ(dlg.unsignedNumber, 4000000000u);
  EXPECT_DOUBLE_EQ(dlg.real, 12.5);
  EXPECT_EQ(dlg.check, 1);
  EXPECT_EQ(dlg.radio, 2);
  EXPECT_EQ(dlg.comboIndex, 1);
  EXPECT_EQ(dlg.comboText, "自由");
  EXPECT_EQ(dlg.listIndex, 2);
  EXPECT_EQ(dlg.ip, 0x7F000001u);
  EXPECT_EQ(dlg.date.wYear, 2012);
  EXPECT_EQ(dlg.date.wDay, 11);
  EXPECT_TRUE(seams.MessageBoxes().empty());
  back.DestroyWindow();
}

TEST_F(DataExchangeTest, ComboStringSelectsAMatchingItem) {
  dlg.comboText = "二";
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  // The text equals the third item, so that item is selected, not merely shown as text.
  EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(1210))->GetCurSel(), 2);
}

TEST_F(DataExchangeTest, FailedChecksStopWithTheirMessage) {
  // The numbers sit just past an edge: 1001 and -1001 for the range, 4294967296 for one more than
  // a 32-bit UINT holds. Five Chinese characters make 10 GBK bytes against a limit of 8. Text that
  // is no number, or too big for the type, gets the parse message and not the range message.
  struct Case {
    int field;
    const char* text;
    const char* message;
  } cases[] = {
      {1202, "", "请输入一个整数。"},
      {1202, "12x", "请输入一个整数。"},
      {1202, "99999999999", "请输入一个整数。"},
      {1202, "1001", "请输入 -1000 到 1000 之间的整数。"},
      {1202, "-1001", "请输入 -1000 到 1000 之间的整数。"},
      {1203, "-1", "请输入一个整数。"},
      {1203, "4294967296", "请输入一个整数。"},
      {1204, "1.5e", "请输入一个数字。"},
      {1201, "一二三四五", "最多只能输入 8 个字符。"},
  };
  for (const Case& c : cases) {
    // Every checked field is made valid first, so the one failure comes from the field the case
    // then spoils.
    dlg.SetDlgItemText(1201, "ok");
    dlg.SetDlgItemText(1202, "5");
    dlg.SetDlgItemText(1203, "5");
    dlg.SetDlgItemText(1204, "5");
    dlg.SetDlgItemText(c.field, c.text);
    const size_t before = seams.MessageBoxes().size();
    dlg.number = 77;
    EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.field << " " << c.text;
    ASSERT_EQ(seams.MessageBoxes().size(), before + 1) << c.text;
    EXPECT_EQ(seams.LastMessageBoxText(), c.message) << c.text;
    // Asks the window for its focus widget, which is right even when the window is not the active
    // one; hasFocus() would then be false.
    EXPECT_EQ(dlg.GetDlgItem(c.field)->GetWidget()->window()->focusWidget(), dlg.GetDlgItem(c.field)->GetWidget())
        << c.text;
  }
  // Values in range pass, the bounds included.
  dlg.SetDlgItemText(1201, "一二三四");
  // The name above is exactly 8 bytes and passes. Spaces around a number are ignored, so " 7 "
  // reads as 7.
  for (const char* ok : {"-1000", "1000", " 7 "}) {
    dlg.SetDlgItemText(1202, ok);
    EXPECT_TRUE(dlg.UpdateData(TRUE)) << ok;
  }
  EXPECT_EQ(dlg.number, 7);
}
