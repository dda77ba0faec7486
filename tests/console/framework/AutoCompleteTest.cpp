// The auto-complete combo box, typed into as a user would.
#include "console/framework/KelComboBox.h"
#include "platform/afx/AfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 49001;
constexpr int kCombo = 2001;

class Host : public CDialog {
 public:
  Host() : CDialog(kTemplate) {}
  CKelComboBox m_combo;
  std::vector<UINT> codes;  // notifications that reached the dialog itself

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kCombo, m_combo); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kCombo)
      codes.push_back(HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class AutoCompleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterDialogTemplate(
        DlgTemplate(kTemplate, "combo", 120, 60, {DlgCombo(kCombo, CBS_DROPDOWN), DlgButton(IDOK, "OK").InButtons()}));
    ASSERT_TRUE(m_host.Create(kTemplate));
    m_host.ShowWindow(SW_SHOW);
    CKelComboBox& c = m_host.m_combo;
    const std::pair<const char*, DWORD_PTR> items[] = {{"abc", 11}, {"Abd", 12}, {"xab", 13}};
    for (const auto& [text, data] : items)
      c.SetItemData(c.AddString(text), data);
    AfxTestProcessEvents();
  }
  void TearDown() override {
    m_host.DestroyWindow();
    AfxTestProcessEvents();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> out;
    for (int i = 0; i < m_host.m_combo.GetCount(); ++i)
      out.push_back(m_host.m_combo.GetLBText(i));
    return out;
  }
  std::pair<int, int> EditSel() {
    const DWORD sel = m_host.m_combo.GetEditSel();
    return {LOWORD(sel), HIWORD(sel)};
  }
  void Type(const std::string& keys) {
    AfxTestType(&m_host.m_combo, keys);
    AfxTestProcessEvents();
  }
  Host m_host;
};

}  // namespace

TEST_F(AutoCompleteTest, FirstAddStringBindsTheCompleter) {
  CKelComboBox& c = m_host.m_combo;
  EXPECT_TRUE(c.IsCompleterAttached());
  EXPECT_EQ(c.GetCompleter().GetKind(), CAutoComplete::KindCombo);
  EXPECT_EQ(c.GetCompleter().GetMirror(), (std::vector<std::string>{"abc", "Abd", "xab"}));
  c.InsertString(1, "mid");
  c.DeleteString(0);
  EXPECT_EQ(c.GetCompleter().GetMirror(), (std::vector<std::string>{"mid", "Abd", "xab"}));
  std::string text;
  c.GetCompleter().ResetMirrorIterator();
  std::vector<std::string> walked;
  while (c.GetCompleter().GetNextMirrorItem(text))
    walked.push_back(text);
  EXPECT_EQ(walked, c.GetCompleter().GetMirror());
  EXPECT_EQ(text, "");
  c.ResetContent();
  EXPECT_TRUE(c.GetCompleter().GetMirror().empty());
  EXPECT_EQ(c.GetCount(), 0);
}

TEST_F(AutoCompleteTest, TypingCompletesFromTheItemsThatBeginWithTheText) {
  Type("ab");
  // Only abc begins with "ab" (Abd differs in case, xab has it inside).
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(m_host.m_combo.GetWindowText(), "abc");
  EXPECT_EQ(EditSel(), std::make_pair(2, 3));
  EXPECT_TRUE(m_host.m_combo.GetDroppedState());
  EXPECT_EQ(m_host.m_combo.GetItemData(0), 11u);
  // The parent still sees every notification.
  EXPECT_FALSE(m_host.codes.empty());
}

TEST_F(AutoCompleteTest, DeletingKeepsTheTypedTextWithItsMatches) {
  Type("ab");
  ASSERT_EQ(m_host.m_combo.GetWindowText(), "abc");
  // Backspace takes the completed tail: the typed text stays, uncompleted.
  Type("\b");
  EXPECT_EQ(m_host.m_combo.GetWindowText(), "ab");
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc"}));
  Type("\b");
  EXPECT_EQ(m_host.m_combo.GetWindowText(), "a");
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc"}));
  // An empty text shows every item.
  Type("\b");
  EXPECT_EQ(m_host.m_combo.GetWindowText(), "");
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc", "Abd", "xab"}));
}

TEST_F(AutoCompleteTest, NoMatchShowsFiveEmptyRows) {
  Type("q");
  EXPECT_EQ(m_host.m_combo.GetWindowText(), "q");
  ASSERT_EQ(m_host.m_combo.GetCount(), CAutoComplete::kEmptyRows);
  for (int i = 0; i < CAutoComplete::kEmptyRows; ++i) {
    EXPECT_EQ(m_host.m_combo.GetLBText(i), "");
    EXPECT_EQ(m_host.m_combo.GetItemData(i), static_cast<DWORD_PTR>(-1));
  }
  EXPECT_TRUE(m_host.m_combo.GetDroppedState());
  EXPECT_EQ(EditSel(), std::make_pair(1, 1));
}

TEST_F(AutoCompleteTest, ClosingRestoresTheItemsAndReselectsTheLastAccepted) {
  CKelComboBox& c = m_host.m_combo;
  c.SetCurSel(2);  // xab, data 13, is the selection when the items are taken
  c.SetEditSel(0, -1);
  Type("A");
  ASSERT_EQ(Items(), (std::vector<std::string>{"Abd"}));
  ASSERT_EQ(c.GetWindowText(), "Abd");
  // Closing without a pick: every item back, the last accepted one (xab) selected.
  c.ShowDropDown(FALSE);
  AfxTestProcessEvents();
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc", "Abd", "xab"}));
  EXPECT_EQ(c.GetCurSel(), 2);
  EXPECT_EQ(c.GetWindowText(), "xab");
  EXPECT_EQ(c.GetItemData(1), 12u);
  EXPECT_EQ(c.GetCompleter().GetLastSelectedData(), 13u);

  // Accepting an item makes it the one closing reselects.
  c.SetCurSel(1);
  m_host.SendMessage(WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(c.GetSafeHwnd()));
  EXPECT_EQ(c.GetCompleter().GetLastSelectedData(), 12u);
  Type("\bx");
  m_host.SendMessage(WM_COMMAND, MAKEWPARAM(kCombo, CBN_CLOSEUP), reinterpret_cast<LPARAM>(c.GetSafeHwnd()));
  EXPECT_EQ(c.GetCurSel(), 1);
  EXPECT_EQ(c.GetWindowText(), "Abd");
}

TEST_F(AutoCompleteTest, TheItemsAreTakenOnce) {
  CKelComboBox& c = m_host.m_combo;
  Type("a");
  // The program refills the combo afterwards; closing puts the first items back.
  c.ResetContent();
  c.AddString("new");
  m_host.SendMessage(WM_COMMAND, MAKEWPARAM(kCombo, CBN_CLOSEUP), reinterpret_cast<LPARAM>(c.GetSafeHwnd()));
  EXPECT_EQ(Items(), (std::vector<std::string>{"abc", "Abd", "xab"}));
  EXPECT_EQ(c.GetCompleter().GetMirror(), (std::vector<std::string>{"new"}));
}

TEST(AutoCompletePrefix, ByteExactAndShortening) {
  CAutoComplete ac;
  struct Case {
    const char* typed;
    const char* item;
    bool match;
  } cases[] = {{"ab", "abc", true},      {"ab", "Abc", false}, {"", "x", true},      {"abc", "ab", false},
               {"机房", "机房一", true}, {"机", "机房", true}, {"房", "机房", false}};
  for (const Case& c : cases)
    EXPECT_EQ(ac.MatchesPrefix(c.typed, c.item) != FALSE, c.match) << c.typed << " " << c.item;
  EXPECT_TRUE(ac.IsShortening(""));
  EXPECT_FALSE(ac.IsShortening("a"));
}
