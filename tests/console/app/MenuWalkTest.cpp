// A walk through the assembled console's menus, logged on to the simulator's
// demo school: the main menu, the popup of every node kind (from its tree node
// and from its list rows), the find drop-down and the main toolbar, against the
// command rows the areas bound. It fails, naming the id,
//   - for a row (a command an area handles) that is on no menu some node kind shows,
//   - for a menu item that reaches no row (or, for the frame's own items, no handler),
//   - for a menu item that answers "…尚未提供。" when chosen (every message box
//     is answered with Cancel or No and every modal dialog is cancelled).
#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"
#include "console/core/Admin.h"
#include "console/core/CommandRules.h"
#include "console/core/NodeKinds.h"
#include "console/framework/CommandMenus.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/Files.h"
#include "tests/console/support/AppTestSupport.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Ids that the command tables give no menu text: they are reached another way.
const std::map<UINT, const char*> kNoMenuText = {
    {32863, "moving machines to another room: the move dialog of the machine list, no menu text"},
    {32874, "a machine command (14) without menu text, sent by the machine manager itself"},
    {32875, "a machine command (15) without menu text, sent by the machine manager itself"},
};

// Ids with a menu text that stand on no menu, each for its reason.
const std::map<UINT, const char*> kNotOnAMenu = {
    {32826, "允许升级: the request that allows a client's own upgrade is not settled, so there is nothing to send"},
    {32827, "禁止升级: as 32826"},
    {35020, "上机考勤明细: the same roll call as 35024, which the attendance popups offer"},
    {35413, "自动打印管理: the same entry as 35412 (same text, right and action), which the system menu offers"},
};

// Frame items that the design gives a menu entry and a right but no operation.
const std::map<UINT, const char*> kNoOperation = {
    {ID_BACKUP_DATABASE, "备份数据库: the entry and its right (0, 0) are given, no request or operation behind it"},
};

bool NotAvailable(const std::string& text) {
  return text.find("尚未提供") != std::string::npos;
}

class MenuWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirectory(m_dir.path());
    RegisterAppResources();
    CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
    m_print = std::make_unique<ScopedPdf>(m_dir.file("print.pdf"));
    m_app = std::make_unique<CRookManagerApp>();
    // Every question is answered with its cancel, every file dialog cancelled.
    m_seams.SetMessageBoxAnswerer([](const AfxMessageBoxCall& call) {
      const UINT buttons = call.type & 0xF;
      return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? (buttons == MB_YESNO ? IDNO : IDCANCEL)
             : buttons == MB_OK                               ? IDOK
                                                              : IDCANCEL;
    });
    AfxSetFileDialogHook([](const CFileDialog&) { return std::string(); });
  }
  void TearDown() override {
    AfxSetFileDialogHook(nullptr);
    if (frame && m_app && m_app->IsLoggedOn())
      frame->SendMessage(WM_COMMAND, ID_LOGOUT, 0);
    EndTestApp(m_app, true);
    m_print.reset();
  }

  void LogOn(const char* name) {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    WriteFileBytes(m_dir.file("RookManager.ini"),
                   "[SERVER]\nIP=127.0.0.1\nPORT=" + std::to_string(m_sim.port()) + "\n");
    ASSERT_TRUE(m_app->InitInstance());
    frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    const std::string who = name;
    m_seams.DriveModal(IDD_SYS_LOGON, [who](CDialog& dlg) {
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_NAME), who);
      AfxTestType(dlg.GetDlgItem(IDC_LOGON_PASSWORD), "rook");
      AfxTestClick(&dlg, IDOK);
    });
    AfxTestFireTimer(frame, kTimerFirstLogon);
    AfxTestProcessEvents();
    ASSERT_TRUE(m_app->IsLoggedOn());
    tree = frame->GetTreeView();
    list = frame->GetListView();
    doc = list->GetDocument();
    table = GetFrameHost()->GetCommandTable();
    ASSERT_NE(table, nullptr);
  }

  // Chooses a command as a click on its item does (the item's owner receives
  // it) and returns the texts of the message boxes it raised.
  std::vector<std::string> Choose(CWnd* owner, UINT id) {
    const size_t before = m_seams.MessageBoxes().size();
    owner->SendMessage(WM_COMMAND, id, 0);
    AfxTestProcessEvents();
    std::vector<std::string> texts;
    for (size_t i = before; i < m_seams.MessageBoxes().size(); ++i)
      texts.push_back(m_seams.MessageBoxes()[i].text);
    return texts;
  }

  // An item of a menu reaches a row; the frame's own items a handler.
  void ExpectReached(const std::string& where, UINT id, const std::string& text) {
    if (table->Find(id) || kNoOperation.count(id))
      return;
    BOOL ignored = FALSE;
    if (FindCommandOwner(id, nullptr, &ignored)) {
      ADD_FAILURE() << where << ": " << id << " \"" << text << "\" reaches no row";
      return;
    }
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info))
        << where << ": " << id << " \"" << text << "\" reaches no handler";
  }

  void ExpectAvailable(const std::string& where, UINT id, const std::string& text,
                       const std::vector<std::string>& told) {
    for (const std::string& t : told)
      EXPECT_FALSE(NotAvailable(t)) << where << ": " << id << " \"" << text << "\" answers " << t;
  }

  // Each item of the main menu (and of the find drop-down) reaches its row or
  // handler; each enabled row item, chosen, is available.
  void WalkMainMenu() {
    BCMenu& bar = frame->GetFrameMenu();
    for (UINT i = 0; i < bar.GetMenuItemCount(); ++i) {
      CMenu* popup = bar.GetSubMenu(static_cast<int>(i));
      ASSERT_NE(popup, nullptr);
      const std::string where = bar.GetMenuString(i, MF_BYPOSITION);
      AfxUpdateMenuItems(popup, frame, TRUE);
      for (UINT k = 0; k < popup->GetMenuItemCount(); ++k) {
        const UINT id = popup->GetMenuItemID(static_cast<int>(k));
        if (id == 0 || id == static_cast<UINT>(-1))
          continue;
        const std::string text = popup->GetMenuString(k, MF_BYPOSITION);
        ExpectReached(where, id, text);
        const bool enabled = !(popup->GetMenuState(k, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
        if (enabled && table->Find(id))
          ExpectAvailable(where, id, text, Choose(frame, id));
      }
    }
  }

  TempDir m_dir;
  SimServerProcess m_sim{{"--demo"}};
  struct ScopedPdf {
    explicit ScopedPdf(const std::string& path) { setenv("ROOK_PRINT_PDF", path.c_str(), 1); }
    ~ScopedPdf() { unsetenv("ROOK_PRINT_PDF"); }
  };
  std::unique_ptr<ScopedPdf> m_print;
  std::unique_ptr<CRookManagerApp> m_app;
  CAfxTestSeams m_seams;
  CMainFrame* frame = nullptr;
  CRookManTreeView* tree = nullptr;
  CRookManListView* list = nullptr;
  CRookManagerDoc* doc = nullptr;
  const CCommandTable* table = nullptr;
};

TEST_F(MenuWalk, EveryRowIsOnAMenuThatSomeNodeKindShows) {
  LogOn("admin");
  std::set<int> shown;
  for (const ShownPopup& p : ShownPopups())
    shown.insert(p.popup);
  std::set<std::string> bar(MainMenuPopups().begin(), MainMenuPopups().end());
  std::set<UINT> find;
  CMenu findMenu;
  ASSERT_TRUE(findMenu.LoadMenu(IDR_FIND_MENU));
  for (UINT i = 0; i < findMenu.GetSubMenu(0)->GetMenuItemCount(); ++i)
    find.insert(findMenu.GetSubMenu(0)->GetMenuItemID(static_cast<int>(i)));
  for (const CommandRow& r : table->Rows()) {
    if (kNoMenuText.count(r.id))
      continue;
    bool placed = find.count(r.id) > 0;
    for (int p : r.popups)
      placed = placed || shown.count(p) > 0;
    for (const MainMenuPlace& m : r.mainMenu)
      placed = placed || bar.count(m.popup) > 0;
    EXPECT_TRUE(placed) << "row " << r.id << " \"" << r.text << "\" of " << r.area
                        << " is on no menu that some node kind shows";
    EXPECT_FALSE(r.text.empty()) << "row " << r.id << " of " << r.area << " has no menu text";
  }
}

// The command ids that the console's command tables give a menu text (id, tab,
// text; tests/data/console/menu_commands.tsv): each is a row some area adds.
TEST_F(MenuWalk, EveryCommandWithAMenuTextHasARow) {
  LogOn("admin");
  std::string data = ReadFileBytes(TestDataPath("console/menu_commands.tsv"));
  if (data.empty())
    data = ReadFileBytes(ROOK_MENU_COMMANDS);
  ASSERT_FALSE(data.empty());
  size_t start = 0;
  int listed = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos)
      end = data.size();
    const std::string line = data.substr(start, end - start);
    start = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos)
      continue;
    const UINT id = static_cast<UINT>(std::stoul(line.substr(0, tab)));
    ++listed;
    if (kNotOnAMenu.count(id)) {
      EXPECT_EQ(table->Find(id), nullptr) << id << " has a row after all: " << kNotOnAMenu.at(id);
      continue;
    }
    EXPECT_NE(table->Find(id), nullptr) << id << " \"" << line.substr(tab + 1) << "\" has no row";
  }
  EXPECT_GT(listed, 200);
}

TEST_F(MenuWalk, TheCentresMainMenuFindMenuAndToolbar) {
  LogOn("admin");
  WalkMainMenu();
  CMenu findMenu;
  ASSERT_TRUE(findMenu.LoadMenu(IDR_FIND_MENU));
  CMenu* popup = findMenu.GetSubMenu(0);
  for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(static_cast<int>(i));
    ExpectReached("查找", id, popup->GetMenuString(i, MF_BYPOSITION));
  }
  CToolBar& bar = frame->GetMainToolBar();
  for (int i = 0; i < bar.GetToolBarCtrl().GetButtonCount(); ++i) {
    const UINT id = bar.GetItemID(i);
    if (id != 0 && id != ID_SEPARATOR)
      ExpectReached("工具栏", id, std::to_string(i));
  }
}

TEST_F(MenuWalk, TheReadingRoomsMainMenuAndThePopupOfEveryNodeKind) {
  LogOn("reader");
  // The reading room's administrator has his rooms at logon.
  CTreeCtrl& t = tree->GetTreeCtrl();
  std::set<std::string> top;
  for (HTREEITEM c = t.GetChildItem(t.GetRootItem()); c; c = t.GetNextSiblingItem(c))
    top.insert(t.GetItemText(c));
  EXPECT_TRUE(top.count("上机管理")) << "no 上机管理 for the reading room's administrator";
  WalkMainMenu();
  const TREENODEREC kept = *doc->GetCurrentNode();
  for (const ShownPopup& p : ShownPopups()) {
    TREENODEREC rec = kept;
    rec.NodeKind = p.kind;
    rec.Image = p.image;
    rec.Origin = p.fromList ? NODE_ORIGIN_LIST : NODE_ORIGIN_TREE;
    doc->SetCurrentNode(&rec);
    list->GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED);
    CMenu shownMenu;
    const BOOL built = p.fromList ? list->BuildListMenu(p.popup, &shownMenu) : tree->BuildNodeMenu(p.popup, &shownMenu);
    ASSERT_TRUE(built) << p.popup;
    const std::string where = "popup " + std::to_string(p.popup) + " " + ContextPopupName(p.popup) + " (kind " +
                              std::to_string(p.kind) + (p.fromList ? ", list row)" : ", tree node)");
    CWnd* owner = p.fromList ? static_cast<CWnd*>(list) : static_cast<CWnd*>(tree);
    for (UINT k = 0; k < shownMenu.GetMenuItemCount(); ++k) {
      const UINT id = shownMenu.GetMenuItemID(static_cast<int>(k));
      if (id == 0 || id == static_cast<UINT>(-1))
        continue;
      const std::string text = shownMenu.GetMenuString(k, MF_BYPOSITION);
      ExpectReached(where, id, text);
      if (shownMenu.GetMenuState(k, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
        continue;
      doc->SetCurrentNode(&rec);
      doc->NotePopupShown(p.popup, p.fromList ? TRUE : FALSE);
      ExpectAvailable(where, id, text, Choose(owner, id));
    }
  }
  doc->SetCurrentNode(&kept);
}

}  // namespace
