/*
 * Puts a recording host behind the real main window, so tests can run the frame without the
 * application or a server. Tests set the host's answer fields first; the frame's calls then read
 * those answers and append to the host's record vectors, which the tests inspect afterwards. The
 * fixture installs the host before the template builds the window and removes it after window and
 * application have gone, so calls made while either starts or ends still reach it. The remaining
 * helpers drive the frame through timers and events, or flatten trees, lists and menus into plain
 * values.
 */
#include "tests/console/support/FrameTestSupport.h"

#include "COMMON/codec/KelRecords.h"
#include "console/res/FrameResources.h"
#include "platform/win/Files.h"

#include <cstring>

// The size argument is ignored, so a long value comes back uncut. A null default reads as an empty
// string.
std::string FakeHost::ReadIniString(const char* section, const char* key, const char* defaultText, int) {
  auto it = ini.find(std::string(section) + "/" + key);
  return it != ini.end() ? it->second : std::string(defaultText ? defaultText : "");
}

int FakeHost::ReadIniInt(const char* section, const char* key, int defaultValue) {
  auto it = ini.find(std::string(section) + "/" + key);
  // An entry that exists but holds no number gives 0, not the default.
  return it != ini.end() ? std::atoi(it->second.c_str()) : defaultValue;
}

BOOL FakeHost::GetSystemConfig(BYTE* buffer96) {
  std::memset(buffer96, 0, 96);
  // Everything but byte 8 is zero, and the caller's buffer must hold 96 bytes.
  buffer96[8] = configByte8;
  return TRUE;
}

BOOL FakeHost::RunLogonDialog(const std::string& server, const std::string& latestUser) {
  events.push_back("logon:" + server + "," + latestUser);
  // A refused logon leaves loggedIn as it was.
  if (logonAnswer)
    loggedIn = TRUE;
  return logonAnswer;
}

BOOL FakeHost::LoadAfterLogon() {
  events.push_back("load");
  return loadAnswer;
}

void FakeHost::Logout() {
  events.push_back("logout");
  loggedIn = FALSE;
}

BOOL FakeHost::Reconnect() {
  events.push_back("reconnect");
  // Each attempt uses up one answer. With {FALSE, TRUE} queued, the first call fails, the second
  // succeeds and a third fails again.
  if (reconnectAnswers.empty())
    return FALSE;
  const BOOL r = reconnectAnswers.front();
  reconnectAnswers.pop_front();
  return r;
}

BOOL FakeHost::RouteNotification(NETNOTIFY* n) {
  // The payload is copied by its length, so zero bytes inside it are kept.
  routed.push_back(Routed{n->socket, n->code, n->requestId, n->replyWanted,
                          n->data ? std::string(reinterpret_cast<char*>(n->data), n->length) : std::string()});
  return TRUE;
}

BOOL FakeHost::CheckRight(int, int group, int right) {
  rightsAsked.emplace_back(group, right);
  return allRights || rights.count({group, right}) ? TRUE : FALSE;
}

BOOL FakeHost::CallManager(MgrCall& call) {
  // The site record is filled before onCall runs, so a test's hook can still change it. Values
  // left unset (-1 or empty) do not touch the caller's fields.
  if (call.op == MgrOp::SiteGetSite && siteKnown && call.Data<KELSTATION>()) {
    auto* site = call.Data<KELSTATION>();
    if (!siteName.empty())
      (*site)[1].SetTextUtf8(siteName);
    if (siteLevel >= 0)
      (*site)[3].SetValue(siteLevel);
    if (siteKind >= 0)
      (*site)[5].SetValue(siteKind);
  }
  BOOL taken = FALSE;
  if (onCall)
    taken = onCall(call);
  // Recorded after the hook, so the stored call carries what the hook changed in it.
  calls.push_back(call);
  return taken;
}

BOOL FakeHost::RunModeDialog(BYTE* config96, CWnd*) {
  if (!config96)
    return FALSE;
  std::int32_t mode = 0;
  std::memcpy(&mode, config96 + 8, sizeof(mode));
  modeDialogs.push_back(mode);
  if (modeChoice == 0)
    return FALSE;
  std::memcpy(config96 + 8, &modeChoice, sizeof(modeChoice));
  return TRUE;
}

std::vector<MgrOp> FakeHost::Ops() const {
  std::vector<MgrOp> ops;
  for (const MgrCall& c : calls) {
    // These two operations are left out of the sequence; CallsOf still finds them.
    if (c.op != MgrOp::SiteGetSite && c.op != MgrOp::UserSetListView)
      ops.push_back(c.op);
  }
  return ops;
}

std::vector<MgrCall> FakeHost::CallsOf(MgrOp op) const {
  std::vector<MgrCall> out;
  for (const MgrCall& c : calls) {
    if (c.op == op)
      out.push_back(c);
  }
  return out;
}

void FrameFixture::SetUp() {
  SetProgramDirectory(m_dir.path());
  SetFrameHost(&host);
  seams = std::make_unique<CAfxTestSeams>();
  m_app = std::make_unique<CWinApp>("RookManager");
  tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRookManagerDoc), RUNTIME_CLASS(CMainFrame),
                                RUNTIME_CLASS(CRookManTreeView));
  m_app->AddDocTemplate(tmpl);
  CCommandLineInfo info;
  ASSERT_TRUE(m_app->ProcessShellCommand(info));
  frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  doc = dynamic_cast<CRookManagerDoc*>(tmpl->GetDocument());
  tree = frame->GetTreeView();
  list = frame->GetListView();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(list, nullptr);
  // The hook answers in place of a user. Its three vectors grow together, so the same index in
  // each describes the same popup.
  AfxSetPopupMenuHook([this](CMenu& menu, int, int, CWnd*) -> UINT {
    popups.push_back(MenuIds(menu));
    popupFirstTexts.push_back(menu.GetMenuItemCount() > 0 ? menu.GetMenuString(0, MF_BYPOSITION) : "");
    std::set<UINT> greyed;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      if (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED)
        greyed.insert(menu.GetMenuItemID(static_cast<int>(i)));
    }
    popupStates.push_back(greyed);
    return popupAnswer;
  });
  AfxTestProcessEvents();
}

void FrameFixture::TearDown() {
  // The hook captures this fixture, so it must go before the fixture does.
  AfxSetPopupMenuHook(nullptr);
  // Not as the main window: its end would post the program's quit, which would
  // end the next test's modal loops at once.
  m_app->m_pMainWnd = nullptr;
  if (frame && frame->GetSafeHwnd())
    frame->DestroyWindow();
  AfxTestProcessEvents();
  m_app.reset();
  // Checked after the application's end, so problems raised by closing down count too. front() is
  // evaluated only when the list is not empty.
  EXPECT_TRUE(seams->Problems().empty()) << seams->Problems().front();
  seams.reset();
  SetFrameHost(nullptr);
  SetProgramDirectory("");
}

void FrameFixture::LogOn() {
  AfxTestFireTimer(frame, kTimerFirstLogon);
  Pump();
}

void FrameFixture::Pump() {
  AfxTestProcessEvents();
  AfxDeliverPending();
}

// Depth first: a node is compared before its children, and those before its next sibling. Gives
// nullptr when nothing matches.
HTREEITEM FrameFixture::Find(const std::string& text) const {
  CTreeCtrl& t = tree->GetTreeCtrl();
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM h) -> HTREEITEM {
    for (; h; h = t.GetNextSiblingItem(h)) {
      if (t.GetItemText(h) == text)
        return h;
      if (HTREEITEM r = walk(t.GetChildItem(h)))
        return r;
    }
    return nullptr;
  };
  return walk(t.GetRootItem());
}

std::vector<std::string> FrameFixture::ListColumn(int column) const {
  std::vector<std::string> out;
  CListCtrl& l = list->GetListCtrl();
  for (int i = 0; i < l.GetItemCount(); ++i)
    out.push_back(l.GetItemText(i, column));
  return out;
}

std::vector<std::string> FrameFixture::Captions() const {
  std::vector<std::string> out;
  CListCtrl& l = list->GetListCtrl();
  CHeaderCtrl* h = l.GetHeaderCtrl();
  for (int i = 0; h && i < h->GetItemCount(); ++i) {
    char caption[256] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    col.pszText = caption;
    col.cchTextMax = 255;
    l.GetColumn(i, &col);
    out.push_back(caption);
  }
  return out;
}

std::vector<UINT> MenuIds(CMenu& menu) {
  std::vector<UINT> ids;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    // An item that opens a submenu has no id of its own and reports -1.
    if (id != 0 && id != static_cast<UINT>(-1))
      ids.push_back(id);
  }
  return ids;
}
