// The confirmation, mode and about dialogs and the help pages.
#include "console/app/AboutDlg.h"
#include "console/app/HelpPages.h"
#include "console/app/HtmlHelpDlg.h"
#include "console/app/ModeSetDlg.h"
#include "console/framework/ConfirmDlg.h"
#include "console/res/FrameResources.h"
#include "platform/kits/CHyperLink.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/support/AppTestSupport.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The dialog gets its entries as untyped pointers, so the layout counts: the 32-byte name has to
// follow the 4-byte id, which is where the name is read from.
struct NamedRecord {
  std::int32_t id;
  char name[32];
};

// Reads a list box from top to bottom, keeping its order. A control that isn't there gives an
// empty vector, the same as an empty list.
std::vector<std::string> ListTexts(CDialog& dlg, int id) {
  std::vector<std::string> out;
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(id));
  for (int i = 0; list && i < list->GetCount(); ++i)
    out.push_back(list->GetText(i));
  return out;
}

using DialogsTest = ConsoleAppTest;

}  // namespace

TEST_F(DialogsTest, ConfirmListsTheEntriesInOrder) {
  // Neither the ids (7, 9, 3) nor the names are in sorted order, so a list box that sorted its
  // rows would fail the comparison below.
  NamedRecord a{7, {}}, b{9, {}}, c{3, {}};
  CopyToGbkField(a.name, "一号机房");
  CopyToGbkField(b.name, "zeta");
  CopyToGbkField(c.name, "alpha");
  std::vector<const void*> entries{&a, &b, &c};
  CAfxTestSeams seams;
  // The handler has to be set before DoModal, which returns only once the dialog is closed; the
  // click inside the handler is what closes it.
  seams.DriveModal(IDD_CONFIRM, [&](CDialog& dlg) {
    EXPECT_EQ(ListTexts(dlg, 1072), (std::vector<std::string>{"一号机房", "zeta", "alpha"}));
    EXPECT_EQ(dlg.GetDlgItemText(1162), "您将删除下列管理员对象，按【确认】后将不能恢复，若不想删除请按【取消】");
    AfxTestClick(&dlg, IDOK);
  });
  CConfirmDlg dlg(&entries);
  dlg.m_strPrompt = "您将删除下列管理员对象，按【确认】后将不能恢复，若不想删除请按【取消】";
  EXPECT_EQ(dlg.DoModal(), IDOK);

  // An empty list still confirms; "取消" does not.
  std::vector<const void*> none;
  seams.DriveModal(IDD_CONFIRM, [&](CDialog& d) {
    EXPECT_TRUE(ListTexts(d, 1072).empty());
    AfxTestClick(&d, IDOK);
  });
  CConfirmDlg empty(&none);
  EXPECT_EQ(empty.DoModal(), IDOK);
  seams.DriveModal(IDD_CONFIRM, [&](CDialog& d) { AfxTestClick(&d, IDCANCEL); });
  CConfirmDlg cancel(&entries);
  EXPECT_EQ(cancel.DoModal(), IDCANCEL);
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(DialogsTest, ConfirmReadsANameNoFurtherThanItsField) {
  NamedRecord r{1, {}};
  // All 32 bytes are filled, so a read that looked for a terminator would run past the end of the
  // record. The length passed in is the only limit.
  std::memset(r.name, 'n', sizeof(r.name));  // no terminator in the field
  EXPECT_EQ(CConfirmDlg::EntryName(&r, sizeof(r.name)), std::string(32, 'n'));
  EXPECT_EQ(CConfirmDlg::EntryName(nullptr, 32), "");
}

TEST_F(DialogsTest, ModeDialogShowsAndStoresTheMode) {
  struct Case {
    // One mode checks a button in each of two groups: 1 gives 1240 and 1242, 2 gives 1241 and
    // 1243, and 0 leaves all four clear.
    std::int32_t mode;
    std::vector<int> checked;
  } shown[] = {{1, {1240, 1242}}, {2, {1241, 1243}}, {0, {}}};
  CAfxTestSeams seams;
  for (const Case& c : shown) {
    std::uint8_t config[96] = {};
    CModeSetDlg::SetModeWord(config, c.mode);
    seams.DriveModal(IDD_MODE_SET, [&](CDialog& dlg) {
      std::vector<int> got;
      for (int id = 1240; id <= 1243; ++id)
        if (dlg.IsDlgButtonChecked(id))
          got.push_back(id);
      EXPECT_EQ(got, c.checked) << c.mode;
      AfxTestClick(&dlg, IDOK);
    });
    CModeSetDlg dlg(config);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK with nothing checked stores 1.
    EXPECT_EQ(CModeSetDlg::GetModeWord(config), c.mode == 0 ? 1 : c.mode);
    // Both bytes were zero at the start, so a change here would mean that setting or storing the
    // mode had written outside its own word.
    EXPECT_EQ(config[0], 0);
    EXPECT_EQ(config[12], 0);
  }
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(DialogsTest, ModeDialogStoresTheVersionLastClicked) {
  // Each click chooses a version; both groups follow it, so the stored mode is
  // the one the administrator picked, in either group.
  struct Case {
    // The start mode is set before the dialog opens, then one button is clicked and OK pressed.
    // From 1, a click on 1243 must store 2; the starts at 0 show that a click also works when
    // nothing was checked.
    std::int32_t start;
    int click;
    std::int32_t stored;
  } cases[] = {{1, 1241, 2}, {1, 1243, 2}, {2, 1240, 1}, {2, 1242, 1}, {0, 1241, 2}, {0, 1242, 1}};
  CAfxTestSeams seams;
  for (const Case& c : cases) {
    std::uint8_t config[96] = {};
    CModeSetDlg::SetModeWord(config, c.start);
    seams.DriveModal(IDD_MODE_SET, [&](CDialog& dlg) {
      AfxTestClick(&dlg, c.click);
      // The partner button lies two ids away in the other group: 1241 gives 1243, and 1242 gives
      // 1240.
      const int mirror = c.click < 1242 ? c.click + 2 : c.click - 2;
      EXPECT_TRUE(dlg.IsDlgButtonChecked(c.click));
      EXPECT_TRUE(dlg.IsDlgButtonChecked(mirror));
      AfxTestClick(&dlg, IDOK);
    });
    CModeSetDlg dlg(config);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(CModeSetDlg::GetModeWord(config), c.stored) << c.start << " " << c.click;
  }
  // Cancel leaves the record alone.
  std::uint8_t config[96] = {};
  CModeSetDlg::SetModeWord(config, 1);
  seams.DriveModal(IDD_MODE_SET, [&](CDialog& dlg) {
    // With OK this click would store 2, so a mode still at 1 afterwards shows that Cancel dropped
    // the choice.
    AfxTestClick(&dlg, 1243);
    AfxTestClick(&dlg, IDCANCEL);
  });
  CModeSetDlg dlg(config);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(CModeSetDlg::GetModeWord(config), 1);
}

TEST_F(DialogsTest, ModeDialogLinksOpenTheirHelpPages) {
  std::uint8_t config[96] = {};
  CAfxTestSeams seams;
  std::vector<std::string> titles;
  seams.DriveModal(IDD_MODE_SET, [&](CDialog& dlg) {
    // The cast gives null unless the window object behind control 1245 really is a CHyperLink, so
    // this also checks that the dialog attached its link class to the static control.
    auto* notes = dynamic_cast<CHyperLink*>(CWnd::FromHandle(dlg.GetDlgItem(1245)->GetSafeHwnd()));
    ASSERT_NE(notes, nullptr);
    // A COLORREF holds blue in its high byte (0x00BBGGRR), so these are dark blue and bright blue,
    // not reds.
    EXPECT_EQ(notes->GetLinkColour(), COLORREF(0x800000));
    EXPECT_EQ(notes->GetHoverColour(), COLORREF(0xFF0000));
    // Both page handlers are queued before the first click, because each click opens a modal page
    // that needs a handler waiting. They are used in order, so the titles follow the clicks: 1245
    // first, then 1244.
    seams.DriveModal(IDD_HTML_HELP, [&](CDialog& page) {
      titles.push_back(static_cast<CHtmlHelpDlg&>(page).GetPageTitle());
      AfxTestClick(&page, IDCANCEL);
    });
    seams.DriveModal(IDD_HTML_HELP, [&](CDialog& page) {
      titles.push_back(static_cast<CHtmlHelpDlg&>(page).GetPageTitle());
      AfxTestClick(&page, IDCANCEL);
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1245, STN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(1245)->GetSafeHwnd()));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1244, STN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(1244)->GetSafeHwnd()));
    AfxTestClick(&dlg, IDCANCEL);
  });
  CModeSetDlg dlg(config);
  dlg.DoModal();
  EXPECT_EQ(titles, (std::vector<std::string>{"设置系统模式注意事项", "系统模式说明"}));
  EXPECT_TRUE(seams.Problems().empty()) << seams.Problems().front();
}

TEST_F(DialogsTest, AboutBoxTogglesTheVersionsWithCtrlShiftF12) {
  CAfxTestSeams seams;
  seams.DriveModal(IDD_ABOUTBOX, [&](CDialog& dlg) {
    auto& about = static_cast<CAboutDlg&>(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(1154), "6.0");
    EXPECT_EQ(dlg.GetDlgItemText(1158), "");
    AfxTestKey(&dlg, VK_F12);  // F12 alone does nothing
    EXPECT_FALSE(about.IsShowingFullVersions());
    // The two flags hold Ctrl and Shift down; the same key without them was ignored just above.
    AfxTestKey(&dlg, VK_F12, true, true);
    EXPECT_TRUE(about.IsShowingFullVersions());
    EXPECT_EQ(dlg.GetDlgItemText(1154), "6.0.20120711");
    EXPECT_EQ(dlg.GetDlgItemText(1158), "0.0.0");  // no server has answered
    AfxTestKey(&dlg, VK_F12, true, true);
    EXPECT_EQ(dlg.GetDlgItemText(1154), "6.0");
    EXPECT_EQ(dlg.GetDlgItemText(1158), "");
    AfxTestClick(&dlg, IDOK);
  });
  // Command 57664 opens it.
  m_app->OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(seams.ModalDialogs(), (std::vector<UINT>{IDD_ABOUTBOX}));
  EXPECT_TRUE(seams.Problems().empty());
}

TEST_F(DialogsTest, HelpPagesAreWrittenToAPrivateFolder) {
  CAfxTestSeams seams;
  std::vector<std::string> files;
  std::vector<std::string> texts;
  auto record = [&](CDialog& page) {
    auto& html = static_cast<CHtmlHelpDlg&>(page);
    files.push_back(html.GetFile());
    // The text must be read while its page is open. The second and third pages share a file, so
    // reading it after all three would give the third page's text twice.
    texts.push_back(ReadFileBytes(html.GetFile()));
    AfxTestClick(&page, IDCANCEL);
  };
  for (int i = 0; i < 3; ++i)
    seams.DriveModal(IDD_HTML_HELP, record);
  m_app->ShowMachineSeriesHelp();
  m_app->ShowSystemOptionsHelp();
  m_app->ShowCardOptionsHelp();
  // Stops the test here if a page did not open, since the checks below index all three entries.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_TRUE(seams.Problems().empty());

  // The string is a copy, so the path can still be tested after the folder is removed. It ends in
  // a separator, as the file names are appended directly.
  const std::string folder = GetHelpFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(files[0], folder + "PCFormat.htm");
  // Two pages share one name; each opening rewrites it.
  EXPECT_EQ(files[1], folder + "UserFormat.htm");
  EXPECT_EQ(files[2], files[1]);
  EXPECT_NE(texts[1].find("系统选项说明"), std::string::npos);
  EXPECT_NE(texts[2].find("刷卡选项说明"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(files[2]), texts[2]);
  // head, title, middle, body, tail
  EXPECT_EQ(texts[0], AfxLoadString(IDS_HELP_HEAD) + "机器系列格式说明" + AfxLoadString(IDS_HELP_MIDDLE) +
                          AfxLoadString(IDS_HELP_MACHINE_SERIES) + AfxLoadString(IDS_HELP_TAIL));
  EXPECT_NE(texts[0].find("1:1-10;2:11-30"), std::string::npos);

  // The folder is the console's own: a fresh name, for its user only.
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode; 0700 leaves read, write and search to the
  // owner and nothing to group or others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_NE(folder.find("rookhelp-"), std::string::npos);
  RemoveHelpFolder();
  EXPECT_FALSE(PathIsDirectory(folder));
}

// The texts fill the markers from left to right in one pass, and inserted text is not scanned
// again. Replacing the first marker repeatedly would turn "%s%s" with "100%s" and "x" into
// "100x%s" instead of "100%sx".
TEST(HelpPages, FormatReplacesOnlyItsFourTexts) {
  EXPECT_EQ(FormatHelpPage("%s标题%s%s%s", "<h>", "<m>", "<b>", "<t>"), "<h>标题<m><b><t>");
  // A '%' inside a text stays as it is; a fifth "%s" has nothing to take.
  EXPECT_EQ(FormatHelpPage("%s%s", "100%s", "x", "", ""), "100%sx");
  EXPECT_EQ(FormatHelpPage("%s%s%s%s%s", "a", "b", "c", "d"), "abcd%s");
}
