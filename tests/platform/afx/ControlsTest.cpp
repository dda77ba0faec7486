// The controls of a template: their classes, styles, limits in GBK bytes,
// contents, and the notifications they send to the dialog.
#include "AfxTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr UINT kAllDlg = 9101;

void RegisterAll() {
  // The group boxes split the four radios into two groups, 1240 to 1241 and 1242 to 1243, and the
  // radio tests rely on that split. The limits count GBK bytes, so 14 lets in seven Chinese
  // characters.
  AfxRegisterDialogTemplate(
      DlgTemplate(kAllDlg, "控件", 220, 200,
                  {
                      DlgStatic("&Name:", 1100),
                      DlgEdit(1101).Limit(14).SameRow(),
                      DlgEdit(1102, ES_PASSWORD).Limit(14),
                      DlgEdit(1103, ES_READONLY),
                      DlgEdit(1104, ES_NUMBER).Limit(6),
                      DlgEdit(1105, ES_MULTILINE).Size(0, 30),
                      DlgIcon(345, 1106),
                      DlgCombo(1110),
                      DlgCombo(1111, CBS_DROPDOWN).Limit(10),
                      DlgCombo(1112, CBS_DROPDOWNLIST | CBS_SORT),
                      DlgListBox(1120, LBS_NOSEL),
                      DlgListBox(1121),
                      DlgGroupBox("纯软件模式", {DlgRadio(1240, "纯软件帐号版"), DlgRadio(1241, "纯软件刷卡版")}),
                      DlgGroupBox("保护卡模式", {DlgRadio(1242, "保护卡帐号版"), DlgRadio(1243, "保护卡刷卡版")}),
                      DlgCheck(1130, "选项"),
                      DlgIpAddress(1140),
                      DlgDatePicker(1150),
                      DlgStatic("hidden", 1160).Hidden(),
                      DlgButton(1170, "off").Disabled(),
                      DlgDefButton(IDOK, "确定").InButtons(),
                      DlgButton(IDCANCEL, "取消").InButtons(),
                  }));
}

class AllDlg : public CDialog {
 public:
  AllDlg() : CDialog(kAllDlg) {}
  struct Note {
    int id;
    int code;
  };
  std::vector<Note> notes;

 protected:
  // A control's notification carries its window in lParam, while a menu command has zero there, so
  // only control notifications are noted. The low word of wParam is the control id and the high
  // word the notification code. The note is taken before the base class routes the command.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam)
      notes.push_back(Note{LOWORD(wParam), HIWORD(wParam)});
    return CDialog::OnCommand(wParam, lParam);
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  // The template must be registered before Create, which finds it by id. A failed ASSERT here
  // keeps the test body from running against a dialog with no window. The dialog is shown because
  // visibility and focus depend on the parent.
  void SetUp() override {
    RegisterAll();
    ASSERT_TRUE(dlg.Create(kAllDlg));
    dlg.ShowWindow(SW_SHOW);
  }
  // Pumping after the window is gone runs what its closing left queued, so that it does not spill
  // into the next test.
  void TearDown() override {
    dlg.DestroyWindow();
    AfxTestProcessEvents();
  }
  // Gives null for a control of another class as well as for a missing one, so a non-null result
  // proves both that the control exists and that its object has the class asked for.
  template <class T>
  T* Ctl(int id) {
    return dynamic_cast<T*>(dlg.GetDlgItem(id));
  }
  // Keeps the order of arrival, so a test can compare a whole sequence. It covers everything since
  // the dialog was made or since notes was last cleared.
  std::vector<int> CodesOf(int id) const {
    std::vector<int> out;
    for (const auto& n : dlg.notes) {
      if (n.id == id)
        out.push_back(n.code);
    }
    return out;
  }
  AllDlg dlg;
};

// Sends Enter to the dropped list, as picking an item with the keyboard does.
void PickFromList(CComboBox* combo, int row) {
  auto* c = static_cast<QComboBox*>(combo->GetWidget());
  combo->ShowDropDown(TRUE);
  // This moves only the highlight in the open list; the combo's own current item changes when
  // Enter picks the row.
  c->view()->setCurrentIndex(c->model()->index(row, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent hands the key over at once, and the pump after it runs what the closing list has
  // queued.
  QCoreApplication::sendEvent(c->view(), &enter);
  AfxTestProcessEvents();
}

}  // namespace

TEST_F(ControlsTest, EveryControlHasTheObjectOfItsClass) {
  EXPECT_NE(Ctl<CStatic>(1100), nullptr);
  EXPECT_NE(Ctl<CEdit>(1101), nullptr);
  EXPECT_NE(Ctl<CStatic>(1106), nullptr);
  EXPECT_NE(Ctl<CComboBox>(1110), nullptr);
  EXPECT_NE(Ctl<CListBox>(1120), nullptr);
  EXPECT_NE(Ctl<CButton>(1240), nullptr);  // inside a group box, still the dialog's
  EXPECT_NE(Ctl<CButton>(1130), nullptr);
  EXPECT_NE(Ctl<CIPAddressCtrl>(1140), nullptr);
  EXPECT_NE(Ctl<CDateTimeCtrl>(1150), nullptr);
  EXPECT_EQ(dlg.GetDlgItem(1240)->GetParent(), &dlg);
  EXPECT_EQ(Ctl<CButton>(1130)->GetButtonStyle(), BS_AUTOCHECKBOX);
  EXPECT_EQ(Ctl<CButton>(IDOK)->GetButtonStyle(), BS_DEFPUSHBUTTON);
  EXPECT_TRUE(static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetWidget())->isDefault());
  // The template text is "&Name:"; the mnemonic mark is not part of the text read back.
  EXPECT_EQ(dlg.GetDlgItemText(1100), "Name:");
  // SetUp has shown the dialog, so the false comes from the control's own Hidden() and not from a
  // hidden parent.
  EXPECT_FALSE(dlg.GetDlgItem(1160)->IsWindowVisible());
  EXPECT_FALSE(dlg.GetDlgItem(1170)->IsWindowEnabled());
  EXPECT_FALSE(static_cast<QLabel*>(dlg.GetDlgItem(1106)->GetWidget())->pixmap().isNull());
  EXPECT_NE(Ctl<CStatic>(1106)->GetIcon(), nullptr);
}

TEST_F(ControlsTest, EditStyles) {
  auto* pwd = static_cast<QLineEdit*>(dlg.GetDlgItem(1102)->GetWidget());
  EXPECT_EQ(pwd->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(static_cast<QLineEdit*>(dlg.GetDlgItem(1103)->GetWidget())->isReadOnly());
  // The letter and the dash are refused one by one while the digits around them go in, so the
  // field ends with 1234, within its limit of 6.
  AfxTestType(dlg.GetDlgItem(1104), "12a3-4");
  EXPECT_EQ(dlg.GetDlgItemText(1104), "1234");
}

TEST_F(ControlsTest, TypingStopsAtTheLimitInGbkBytes) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmn"},  // 20 ASCII, limit 14
      {"一二三四五六七八九十", "一二三四五六七"},  // 2 bytes each
      {"a一二三四五六七八", "a一二三四五六"},      // 13 bytes; the next would make 15
      {"", ""},
  };
  for (const Case& c : cases) {
    // The limit counts what the field already holds, so each case has to start from an empty one.
    dlg.SetDlgItemText(1101, "");
    AfxTestType(dlg.GetDlgItem(1101), c.typed);
    EXPECT_EQ(dlg.GetDlgItemText(1101), c.kept) << c.typed;
  }
  // Code may set a longer text, as WM_SETTEXT may.
  dlg.SetDlgItemText(1101, "abcdefghijklmnopqrst");
  EXPECT_EQ(dlg.GetDlgItemText(1101), "abcdefghijklmnopqrst");
  // A paste is cut to what fits.
  dlg.SetDlgItemText(1101, "abc");
  // An empty selection at the end makes the insert append; a selected range would be replaced and
  // its bytes freed for the paste.
  Ctl<CEdit>(1101)->SetSel(3, 3);
  // "abc" takes 3 of the 14 bytes and leaves 11. Five characters of 2 bytes fit and make 13; a
  // sixth would make 15, so the rest is dropped.
  static_cast<QLineEdit*>(dlg.GetDlgItem(1101)->GetWidget())->insert(QStringLiteral("一二三四五六七八"));
  EXPECT_EQ(dlg.GetDlgItemText(1101), "abc一二三四五");
  EXPECT_EQ(Ctl<CEdit>(1101)->GetLimitText(), 14u);
}

TEST_F(ControlsTest, EditSelectionAndMultiLineText) {
  CEdit* e = Ctl<CEdit>(1101);
  e->SetWindowText("hello");
  // An end of -1 means the end of the text; GetSel gives back the real positions, here 0 and 5.
  e->SetSel(0, -1);
  int s = -1, t = -1;
  e->GetSel(s, t);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(t, 5);
  // The end is exclusive: 1 to 3 covers "el", which ReplaceSel swaps for "EL".
  e->SetSel(1, 3);
  e->ReplaceSel("EL");
  EXPECT_EQ(e->GetWindowText(), "hELlo");
  dlg.SetDlgItemText(1105, "line1\r\nline2");
  // Line breaks must come back as CR LF, although Qt's text edits hand back a lone LF.
  EXPECT_EQ(dlg.GetDlgItemText(1105), "line1\r\nline2");
}

TEST_F(ControlsTest, ComboContentsAndSearch) {
  CComboBox* c = Ctl<CComboBox>(1110);
  EXPECT_EQ(c->AddString("机房一"), 0);
  EXPECT_EQ(c->AddString("Room B"), 1);
  // Inserting at 0 moves the others down, so "机房一" is now at 1 and "Room B" at 2. The indexes
  // below count on this.
  EXPECT_EQ(c->InsertString(0, "首项"), 0);
  EXPECT_EQ(c->GetCount(), 3);
  EXPECT_EQ(c->GetCurSel(), CB_ERR);  // adding selects nothing
  c->SetItemData(2, 0xCAFE);
  EXPECT_EQ(c->GetItemData(2), 0xCAFEu);
  EXPECT_EQ(c->GetLBText(1), "机房一");
  // FindString matches a prefix and ignores case; -1 starts the search at the first item.
  EXPECT_EQ(c->FindString(-1, "room"), 2);
  EXPECT_EQ(c->FindStringExact(-1, "ROOM B"), 2);
  // The exact search also ignores case but needs the whole string, so the prefix "Room" finds
  // nothing.
  EXPECT_EQ(c->FindStringExact(-1, "Room"), CB_ERR);
  EXPECT_EQ(c->SetCurSel(1), 1);
  EXPECT_EQ(c->GetWindowText(), "机房一");
  // The return value is the number of items left, 3 - 1 = 2. The deleted item was the selected
  // one, so the selection is gone afterwards.
  EXPECT_EQ(c->DeleteString(1), 2);
  EXPECT_EQ(c->GetCurSel(), CB_ERR);
  EXPECT_EQ(c->SetCurSel(5), CB_ERR);
  c->ResetContent();
  EXPECT_EQ(c->GetCount(), 0);
  EXPECT_TRUE(CodesOf(1110).empty());  // code changes notify nobody

  CComboBox* sorted = Ctl<CComboBox>(1112);
  // Added out of order; CBS_SORT makes AddString choose the place, so reading by index gives the
  // sorted list.
  for (const char* s : {"delta", "Alpha", "charlie", "bravo"})
    sorted->AddString(s);
  std::vector<std::string> order;
  for (int i = 0; i < sorted->GetCount(); ++i)
    order.push_back(sorted->GetLBText(i));
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
}

TEST_F(ControlsTest, EditableComboKeepsTypedTextAndSelection) {
  CComboBox* c = Ctl<CComboBox>(1111);
  c->SetWindowText("ab");
  c->AddString("abc");
  c->AddString("abd");
  EXPECT_EQ(c->GetWindowText(), "ab");  // adding items leaves the typed text
  c->SetWindowText("abc");
  // Selects from position 2 to the end, which is the "c". GetEditSel packs the start into the low
  // word and the exclusive end into the high word, giving 2 and 3.
  EXPECT_TRUE(c->SetEditSel(2, -1));
  DWORD sel = c->GetEditSel();
  EXPECT_EQ(LOWORD(sel), 2);
  EXPECT_EQ(HIWORD(sel), 3);
  // The first backspace removes the selected "c", the second removes "b", and the letters then
  // follow the "a" that is left.
  AfxTestType(c, "\b\bxyz");
  EXPECT_EQ(c->GetWindowText(), "axyz");
  std::vector<int> codes = CodesOf(1111);
  // Two backspaces and three letters make five changes. The SetWindowText calls above add none,
  // since changes from code are not notified here.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 5);
  c->ResetContent();
  EXPECT_EQ(c->GetWindowText(), "");
}

TEST_F(ControlsTest, PickingFromTheListNotifiesInOrder) {
  CComboBox* c = Ctl<CComboBox>(1110);
  c->AddString("一");
  c->AddString("二");
  PickFromList(c, 1);
  EXPECT_EQ(c->GetCurSel(), 1);
  // CBN_SELCHANGE comes last, so a handler for it runs after the list has been reported closed.
  EXPECT_EQ(CodesOf(1110), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

  // Cleared so that the second sequence is compared on its own.
  dlg.notes.clear();
  c->ShowDropDown(TRUE);
  EXPECT_TRUE(c->GetDroppedState());
  // Closing without a pick reports a cancel and no CBN_SELCHANGE.
  c->ShowDropDown(FALSE);
  AfxTestProcessEvents();
  EXPECT_FALSE(c->GetDroppedState());
  EXPECT_EQ(CodesOf(1110), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ControlsTest, ListBoxes) {
  CListBox* nosel = Ctl<CListBox>(1120);
  nosel->AddString("a");
  nosel->AddString("b");
  EXPECT_EQ(nosel->GetCount(), 2);
  EXPECT_EQ(nosel->GetText(1), "b");
  EXPECT_EQ(static_cast<QListWidget*>(nosel->GetWidget())->selectionMode(), QAbstractItemView::NoSelection);

  CListBox* l = Ctl<CListBox>(1121);
  l->AddString("x");
  l->AddString("y");
  l->SetItemData(1, 42);
  EXPECT_EQ(l->SetCurSel(1), 1);
  EXPECT_EQ(l->GetCurSel(), 1);
  EXPECT_EQ(l->GetItemData(1), 42u);
  EXPECT_EQ(l->FindStringExact(-1, "Y"), 1);
  // Checked before the widget is touched, to show that SetCurSel from code sends nothing.
  EXPECT_TRUE(CodesOf(1121).empty());
  auto* w = static_cast<QListWidget*>(l->GetWidget());
  // Row 1 was current, so this is a real change; Qt signals nothing when the row stays the same.
  // Going through the Qt widget makes it count as the user's act.
  w->setCurrentRow(0);  // as a click does
  EXPECT_EQ(CodesOf(1121), (std::vector<int>{LBN_SELCHANGE}));
  // Returns the count left, and "y" moves from index 1 to 0.
  EXPECT_EQ(l->DeleteString(0), 1);
  EXPECT_EQ(l->GetText(0), "y");
}

TEST_F(ControlsTest, RadioGroupsAreSeparateAndMayBeCleared) {
  // The range names one whole group: the third id is checked and the others between the first two
  // are cleared.
  dlg.CheckRadioButton(1240, 1241, 1240);
  dlg.CheckRadioButton(1242, 1243, 1243);
  EXPECT_EQ(dlg.GetCheckedRadioButton(1240, 1241), 1240);
  EXPECT_EQ(dlg.GetCheckedRadioButton(1242, 1243), 1243);
  AfxTestClick(&dlg, 1241);
  EXPECT_EQ(dlg.GetCheckedRadioButton(1240, 1241), 1241);
  EXPECT_EQ(dlg.GetCheckedRadioButton(1242, 1243), 1243);
  // Only the click notifies. The CheckRadioButton calls before it left no note for 1241.
  EXPECT_EQ(CodesOf(1241), (std::vector<int>{BN_CLICKED}));
  // Code may leave a group with nothing checked.
  dlg.CheckDlgButton(1241, BST_UNCHECKED);
  // Zero means that nothing in the range is checked. A Qt exclusive group does not let go of its
  // checked button on a plain uncheck, so this state has to be reached on purpose.
  EXPECT_EQ(dlg.GetCheckedRadioButton(1240, 1241), 0);
}

TEST_F(ControlsTest, CheckBoxesAndButtons) {
  CButton* b = Ctl<CButton>(1130);
  EXPECT_EQ(b->GetCheck(), BST_UNCHECKED);
  AfxTestClick(&dlg, 1130);
  EXPECT_EQ(b->GetCheck(), BST_CHECKED);
  b->SetCheck(BST_UNCHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(1130), BST_UNCHECKED);
  // The single note is from the click; SetCheck changed the state without one.
  EXPECT_EQ(CodesOf(1130), (std::vector<int>{BN_CLICKED}));
  EXPECT_FALSE(AfxTestClick(&dlg, 1170));  // disabled
}

TEST_F(ControlsTest, IpAddressFields) {
  CIPAddressCtrl* ip = Ctl<CIPAddressCtrl>(1140);
  EXPECT_TRUE(ip->IsBlank());
  // Starts at 1 so that the 0 below proves GetAddress writes its result even for a blank control.
  DWORD a = 1;
  EXPECT_EQ(ip->GetAddress(a), 0);
  EXPECT_EQ(a, 0u);
  ip->SetAddress(127, 0, 0, 1);
  EXPECT_EQ(ip->GetAddress(a), 4);
  // The first field goes into the highest byte: 127 is 0x7F, then 0, 0 and 1.
  EXPECT_EQ(a, 0x7F000001u);
  EXPECT_EQ(ip->GetWindowText(), "127.0.0.1");
  ip->ClearAddress();
  // A typed dot moves on to the next field. Three fields get a value, so the count is 3, and the
  // blank fourth reads as 0.
  AfxTestType(ip, "192.168.1");
  BYTE f0, f1, f2, f3;
  EXPECT_EQ(ip->GetAddress(f0, f1, f2, f3), 3);
  EXPECT_EQ(f0, 192);
  EXPECT_EQ(f1, 168);
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(f3, 0);
  // A field takes no value over 255.
  ip->ClearAddress();
  AfxTestType(ip, "300");
  // "3" and "30" are accepted, but the last digit would make 300 and is refused. The blank fields
  // leave only their dots.
  EXPECT_EQ(ip->GetWindowText(), "30...");
  EXPECT_FALSE(CodesOf(1140).empty());
}

TEST_F(ControlsTest, DatePicker) {
  CDateTimeCtrl* d = Ctl<CDateTimeCtrl>(1150);
  // The third value of a SYSTEMTIME is the weekday. It is given as 0 here and comes back as 3, so
  // the control works it out from the date.
  SYSTEMTIME st{2012, 7, 0, 11, 0, 0, 0, 0};
  EXPECT_TRUE(d->SetTime(&st));
  SYSTEMTIME out{};
  EXPECT_EQ(d->GetTime(&out), GDT_VALID);
  EXPECT_EQ(out.wYear, 2012);
  EXPECT_EQ(out.wMonth, 7);
  EXPECT_EQ(out.wDay, 11);
  EXPECT_EQ(out.wDayOfWeek, 3);  // a Wednesday
  // 30 February does not exist. The call must fail and leave the earlier date in place, as the
  // text below shows.
  SYSTEMTIME bad{2012, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(d->SetTime(&bad));
  EXPECT_EQ(dlg.GetDlgItemText(1150), "2012-07-11");
}

TEST_F(ControlsTest, EditNotificationsForTypingAndCode) {
  AfxTestType(dlg.GetDlgItem(1101), "ab");
  dlg.SetDlgItemText(1101, "xyz");
  std::vector<int> codes = CodesOf(1101);
  // One for each typed letter and one for the text set by code. An edit notifies for both, unlike
  // the combo, which stays silent for code.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
}

TEST_F(ControlsTest, ControlsMadeInCode) {
  // Both controls are locals, so they go away at the end of the test body, before TearDown
  // destroys the dialog.
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(0, 0, 80, 20), &dlg, 1500));
  // The lookup must give back this very object and not another wrapper for the same window.
  EXPECT_EQ(dlg.GetDlgItem(1500), &edit);
  edit.SetWindowText("secret");
  EXPECT_EQ(dlg.GetDlgItemText(1500), "secret");
  CButton button;
  ASSERT_TRUE(button.Create("按钮", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 30, 80, 50), &dlg, 1501));
  EXPECT_EQ(button.GetButtonStyle(), BS_AUTOCHECKBOX);
  // Made without WS_VISIBLE, so it stays hidden although its parent is shown.
  EXPECT_FALSE(button.IsWindowVisible());
}
