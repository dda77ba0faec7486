// The frame/document/view shell: a single-document template makes the frame
// with a two-pane splitter, commands route view -> document -> frame ->
// application, and the application's start and end run in their order.
#include "AfxTestSupport.h"

#include <QApplication>

#include <QSplitter>
#include <QTimer>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Global because the destructors that write to it run without access to the test. Null turns
// logging off, and it must be null again before the vector it points to goes away.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log)
    g_log->push_back(s);
}

class TestDoc : public CDocument {
 public:
  ~TestDoc() override { Log("doc deleted"); }

 protected:
  void OnDocCommand() { Log("doc 501"); }
  void OnShared() { Log("doc 505"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(501, &TestDoc::OnDocCommand)
ON_COMMAND(505, &TestDoc::OnShared)
END_MESSAGE_MAP()

class LeftView : public CView {
 public:
  ~LeftView() override { Log("left deleted"); }
  int updates = 0;
  void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }

 protected:
  void OnViewCommand() { Log("left 500"); }
  void OnShared() { Log("left 505"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LeftView, CView)
ON_COMMAND(500, &LeftView::OnViewCommand)
ON_COMMAND(505, &LeftView::OnShared)
END_MESSAGE_MAP()

class RightView : public CView {
 public:
  ~RightView() override { Log("right deleted"); }
  int updates = 0;
  void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }

 protected:
  // There is no entry for 505 here, so with this view active that command falls through to the
  // document.
  void OnViewCommand() { Log("right 500"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RightView, CView)
ON_COMMAND(500, &RightView::OnViewCommand)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
 public:
  ~TestFrame() override { Log("frame deleted"); }
  CSplitterWnd m_wndSplitter;

 protected:
  // Sets the first size of the frame; the client area is later checked to be exactly this.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.cx = 800;
    cs.cy = 540;
    return CFrameWnd::PreCreateWindow(cs);
  }
  // The splitter must exist before its panes can be made. pContext is passed on to both views,
  // which end up on the same document. A FALSE from any step makes the creation of the frame fail.
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
    if (!m_wndSplitter.CreateStatic(this, 1, 2))
      return FALSE;
    return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(LeftView), CSize(210, 0), pContext) &&
           m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(RightView), CSize(0, 0), pContext);
  }
  void OnFrameCommand() { Log("frame 502"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(502, &TestFrame::OnFrameCommand)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("测试程序") {}
  BOOL initResult = TRUE;
  bool makeFrame = false;

  BOOL InitInstance() override {
    Log("init");
    if (makeFrame) {
      // The application takes over the template and deletes it, so it is made with new and not
      // freed here.
      AddDocTemplate(
          new CSingleDocTemplate(128, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(LeftView)));
      // Without arguments the command line asks for a new document, and ProcessShellCommand then
      // makes the frame and sets m_pMainWnd, which is read below.
      CCommandLineInfo info;
      ParseCommandLine(info);
      if (!ProcessShellCommand(info))
        return FALSE;
      // The user closes the main window once the loop runs.
      HWND main = m_pMainWnd->GetSafeHwnd();
      // Fires only when the event loop runs, after InitInstance has returned. It captures the
      // handle and not the frame, whose object deletes itself on closing.
      QTimer::singleShot(0, [main] { PostMessage(main, WM_CLOSE, 0, 0); });
    }
    return initResult;
  }
  // The value returned becomes the exit code of AfxWinMain, and this runs even when InitInstance
  // has failed.
  int ExitInstance() override {
    Log("exit");
    return 7;
  }

 protected:
  void OnAppCommand() { Log("app 503"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(503, &TestApp::OnAppCommand)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    app.AddDocTemplate(
        tmpl = new CSingleDocTemplate(128, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(LeftView)));
    CCommandLineInfo info;
    // Makes the document, frame and views in one go. The pointers taken below are borrowed: these
    // objects are freed with the frame and not by the fixture.
    ASSERT_TRUE(app.ProcessShellCommand(info));
    frame = dynamic_cast<TestFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    left = dynamic_cast<LeftView*>(frame->m_wndSplitter.GetPane(0, 0));
    right = dynamic_cast<RightView*>(frame->m_wndSplitter.GetPane(0, 1));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    AfxTestProcessEvents();
  }
  void TearDown() override {
    // The frame deletes itself when its window is destroyed, so a test that does this must set
    // frame to null, or this check would read a freed object.
    if (frame && frame->GetSafeHwnd())
      frame->DestroyWindow();
    AfxTestProcessEvents();
    g_log = nullptr;
  }
  // The log is cleared first, so it holds only what this command caused. A zero lParam makes it a
  // menu command, and SendMessage returns after the handler has run, so the log can be read at
  // once.
  void Command(UINT id) {
    log.clear();
    frame->SendMessage(WM_COMMAND, id, 0);
  }
  std::vector<std::string> log;
  TestApp app;
  CSingleDocTemplate* tmpl = nullptr;
  TestFrame* frame = nullptr;
  LeftView* left = nullptr;
  RightView* right = nullptr;
};

}  // namespace

TEST_F(FrameTest, TemplateMakesFrameDocumentAndSplitViews) {
  EXPECT_TRUE(frame->IsWindowVisible());
  CRect r;
  frame->GetClientRect(&r);
  EXPECT_EQ(r.Width(), 800);
  EXPECT_EQ(r.Height(), 540);
  // No title was set by hand; it is the name given to the application.
  EXPECT_EQ(frame->GetWindowText(), "测试程序");
  CDocument* doc = tmpl->GetDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(left->GetDocument(), doc);
  EXPECT_EQ(right->GetDocument(), doc);
  EXPECT_EQ(doc->GetViews().size(), 2u);
  EXPECT_EQ(frame->GetActiveView(), left);
  EXPECT_EQ(left->GetParentFrame(), frame);
  // Both views had their initial update.
  EXPECT_EQ(left->updates, 1);
  EXPECT_EQ(right->updates, 1);
  int cx = 0, cxMin = 0;
  frame->m_wndSplitter.GetColumnInfo(0, cx, cxMin);
  EXPECT_EQ(cx, 210);
  EXPECT_EQ(left->GetWidget()->width(), 210);
  // The first pane keeps its width when the frame grows.
  frame->MoveWindow(0, 0, 1000, 540);
  AfxTestProcessEvents();
  // The 200 extra pixels all go to the second pane.
  EXPECT_EQ(left->GetWidget()->width(), 210);
}

TEST_F(FrameTest, UpdateAllViewsSkipsTheSender) {
  CDocument* doc = tmpl->GetDocument();
  // Both views start at 1 from their initial update. The sender stays at 1 and the other goes to
  // 2; the call with a null sender then raises both.
  doc->UpdateAllViews(left);
  EXPECT_EQ(left->updates, 1);
  EXPECT_EQ(right->updates, 2);
  doc->UpdateAllViews(nullptr, 3);
  EXPECT_EQ(left->updates, 2);
  EXPECT_EQ(right->updates, 3);
  POSITION pos = doc->GetFirstViewPosition();
  std::vector<CView*> views;
  // GetNextView moves pos on and makes it null after the last view, which ends the loop.
  while (pos)
    views.push_back(doc->GetNextView(pos));
  EXPECT_EQ(views, (std::vector<CView*>{left, right}));
}

TEST_F(FrameTest, CommandsRouteViewDocumentFrameApplication) {
  struct Case {
    UINT id;
    // 505 has a handler in the left view and in the document. Exactly one log entry shows that the
    // first handler on the route ends it.
    const char* handledBy;
  } cases[] = {{500, "left 500"}, {505, "left 505"}, {501, "doc 501"}, {502, "frame 502"}, {503, "app 503"}};
  for (const Case& c : cases) {
    Command(c.id);
    EXPECT_EQ(log, (std::vector<std::string>{c.handledBy})) << c.id;
  }
  Command(999);
  EXPECT_TRUE(log.empty());
  // The focused view becomes the active one and gets the commands first.
  right->SetFocus();
  // The active view changes when the focus arrives, so the commands below must wait for it.
  ASSERT_TRUE(PumpUntil([&] { return frame->GetActiveView() == right; }));
  Command(500);
  EXPECT_EQ(log, (std::vector<std::string>{"right 500"}));
  Command(505);
  EXPECT_EQ(log, (std::vector<std::string>{"doc 505"}));
}

TEST_F(FrameTest, DestroyingTheFrameFreesViewsDocumentAndFrame) {
  log.clear();
  frame->DestroyWindow();
  // The object has been deleted with its window; null keeps TearDown from touching it.
  frame = nullptr;
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(tmpl->GetDocument(), nullptr);
  // The views go first (in either order), then the document, then the frame.
  ASSERT_EQ(log.size(), 4u);
  // Only the two view entries are sorted, as their order is free; the places of the document and
  // the frame are still checked.
  std::sort(log.begin(), log.begin() + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"left deleted", "right deleted", "doc deleted", "frame deleted"}));
}

TEST(WinApp, StartRunAndExitInOrder) {
  std::vector<std::string> log;
  g_log = &log;
  {
    // The inner block destroys the application before the log is checked, so anything its
    // destructor logged would show up in the count.
    TestApp app;
    app.makeFrame = true;
    char arg0[] = "/opt/rook/RookManager";
    char* argv[] = {arg0, nullptr};
    // Runs from start to end: the timer set in InitInstance closes the main window, which ends the
    // loop, and the result is ExitInstance's 7.
    EXPECT_EQ(AfxWinMain(1, argv), 7);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
  ASSERT_EQ(log.size(), 6u);
  // Entry 0 is "init"; entries 1 and 2 are the views, which may go in either order.
  std::sort(log.begin() + 1, log.begin() + 3);
  EXPECT_EQ(
      log, (std::vector<std::string>{"init", "left deleted", "right deleted", "doc deleted", "frame deleted", "exit"}));
  // Pumps while the log is still attached and alive, and only then detaches it.
  AfxTestProcessEvents();
  g_log = nullptr;
}

TEST(WinApp, FailedInitInstanceSkipsTheLoop) {
  std::vector<std::string> log;
  g_log = &log;
  {
    TestApp app;
    app.initResult = FALSE;
    char arg0[] = "RookManager";
    char* argv[] = {arg0, nullptr};
    // The result is 7 and not an error code, because ExitInstance still runs and supplies it.
    EXPECT_EQ(AfxWinMain(1, argv), 7);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"init", "exit"}));
  g_log = nullptr;
  EXPECT_TRUE(AfxIsGuiThread());  // the test's GUI thread stays set up
}

TEST(WinApp, AppNameDefaultsToTheProgramFile) {
  char arg0[] = "/x/y/WrenCard";
  char* argv[] = {arg0, nullptr};
  // No main window: InitInstance's TRUE would run the loop forever; fail it instead.
  struct Failing : CWinApp {
    BOOL InitInstance() override { return FALSE; }
  } failing;
  // No ExitInstance of its own here, so the base class supplies the 0.
  EXPECT_EQ(AfxWinMain(1, argv), 0);
  // No name was passed to the constructor, so it is taken from argv[0] without the directories.
  EXPECT_EQ(failing.m_strAppName, "WrenCard");
  EXPECT_EQ(AfxGetApp(), &failing);
}
