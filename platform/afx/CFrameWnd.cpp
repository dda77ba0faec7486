/*
 * Builds a frame window on a QMainWindow, fills its client area with a view and ties both to a
 * document. LoadFrame leads to Create, whose WM_CREATE reaches OnCreate, OnCreateClient and
 * CreateView, with the CCreateContext travelling in lpCreateParams. InitialUpdateFrame runs after
 * that, since it searches the finished widgets for views. The active view and the document pointer
 * then steer command routing, until PostNcDestroy reports to the template and deletes the frame.
 */
#include "platform/afx/CFrameWnd.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"

#include <QMainWindow>
#include <QWidget>

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

QMainWindow* CFrameWnd::GetMainWindow() const {
  return static_cast<QMainWindow*>(GetWidget());
}

// An override may edit the structure, as Create takes style, size, position and title from it
// afterwards, or return FALSE to stop before a widget exists.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR, DWORD dwExStyle, CCreateContext* pContext) {
  if (GetSafeHwnd() || !AfxIsGuiThread())
    return FALSE;
  CREATESTRUCT cs{pContext,
                  AfxGetInstanceHandle(),
                  nullptr,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                  rect.bottom - rect.top,
                  rect.right - rect.left,
                  rect.top,
                  rect.left,
                  static_cast<LONG>(dwStyle),
                  lpszWindowName,
                  lpszClassName,
                  dwExStyle};
  if (!PreCreateWindow(cs))
    return FALSE;
  QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
  auto* w = new QMainWindow(parent ? parent->window() : nullptr);
  AttachNewWidget(w, static_cast<int>(AfxKind::Frame), static_cast<int>(m_nIDResource), nullptr,
                  static_cast<DWORD>(cs.style));
  // Width and height fall back separately: cx 0 with cy 400 gives 800 x 400. The position below is
  // applied just when a width was given and x or y is not 0; otherwise placement is left to the
  // window system.
  w->resize(cs.cx > 0 ? cs.cx : 800, cs.cy > 0 ? cs.cy : 600);
  if (cs.cx > 0 && (cs.x != 0 || cs.y != 0))
    w->move(cs.x, cs.y);
  w->setWindowTitle(QString::fromUtf8(cs.lpszName ? cs.lpszName : AfxGetAppName().c_str()));
  if (m_nIDResource && AfxIsRegisteredIcon(m_nIDResource))
    w->setWindowIcon(AfxIconOf(AfxLoadIcon(m_nIDResource)));
  // The widget is attached by now, so handlers of WM_CREATE can already add children to it. On -1
  // the window is destroyed, which ends in PostNcDestroy deleting this object, so no member may be
  // touched after DestroyWindow.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Set before Create, which uses it for the widget's id and for the icon.
  m_nIDResource = nIDResource;
  std::string title = AfxLoadString(nIDResource);
  // "Editor\nDoc" gives "Editor"; without a line break find returns npos and the whole string
  // stays.
  title = title.substr(0, title.find('\n'));
  if (title.empty())
    title = AfxGetAppName();
  return Create(nullptr, title.c_str(), dwDefaultStyle, RECT{0, 0, 0, 0}, pParentWnd, nullptr, 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* context = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
  // Turns the BOOL into WM_CREATE's convention: -1 makes Create fail.
  return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass)
    return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass)
    return nullptr;
  // The runtime class may make an object that is not a window; the cast then gives null and the
  // object is deleted here, as nobody else holds it.
  CObject* o = pContext->m_pNewViewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(o);
  if (!wnd) {
    delete o;
    return nullptr;
  }
  if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, nID, pContext)) {
    // A window that failed to create is not yet anybody's: free it here.
    if (!wnd->GetSafeHwnd())
      delete wnd;
    return nullptr;
  }
  SetClientWindow(wnd);
  return wnd;
}

// QMainWindow takes ownership of its central widget, and setting another one discards the one
// before.
void CFrameWnd::SetClientWindow(CWnd* pWnd) {
  QMainWindow* w = GetMainWindow();
  if (w && pWnd && pWnd->GetWidget())
    w->setCentralWidget(pWnd->GetWidget());
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  if (QWidget* w = GetWidget()) {
    w->raise();
    w->activateWindow();
  }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (!m_pDocument)
    m_pDocument = pDoc;
  // The views of this frame, in pane order.
  std::vector<CView*> views;
  if (QWidget* w = GetWidget()) {
    // The search is recursive, so views inside a splitter's panes are found too. They are gathered
    // first and updated later, because OnInitialUpdate may itself add or remove child widgets.
    for (QWidget* child : w->findChildren<QWidget*>()) {
      if (auto* v = dynamic_cast<CView*>(
              CWnd::FromHandle(AfxWindow::FromWidget(child) ? AfxWindow::FromWidget(child)->hwnd : nullptr)))
        views.push_back(v);
    }
  }
  if (!m_pViewActive && !views.empty()) {
    CView* first = views.front();
    for (CView* v : views) {
      if (v->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
        first = v;
        break;
      }
    }
    // Chosen before the OnInitialUpdate calls, so that a view can already ask the frame for its
    // active view. FALSE means no OnActivateView is sent for this first choice.
    SetActiveView(first, FALSE);
  }
  for (CView* v : views)
    v->OnInitialUpdate();
  if (bMakeVisible)
    ActivateFrame(-1);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew)
    return;
  // Stored before the notifications, so GetActiveView already returns the new view inside both
  // handlers; the old view hears of the change first.
  m_pViewActive = pViewNew;
  if (bNotify) {
    if (old)
      old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew)
      pViewNew->OnActivateView(TRUE, pViewNew, old);
  }
}

CDocument* CFrameWnd::GetActiveDocument() const {
  if (m_pViewActive && m_pViewActive->GetDocument())
    return m_pViewActive->GetDocument();
  return m_pDocument;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CView* v = m_pViewActive; v && v->GetSafeHwnd() && v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  // Without an active view the document still gets its commands.
  if ((!m_pViewActive || !m_pViewActive->GetDocument()) && m_pDocument &&
      m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CWinApp* app = AfxGetApp())
    return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  return FALSE;
}

void CFrameWnd::OnClose() {
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
  // OnFrameDestroyed gets this frame's pointer, so it must run before the delete. The delete comes
  // last and requires a frame made with new.
  CDocument* doc = m_pDocument;
  CDocTemplate* tmpl = m_pTemplate;
  m_pViewActive = nullptr;
  if (doc && tmpl)
    tmpl->OnFrameDestroyed(this, doc);
  delete this;
}
