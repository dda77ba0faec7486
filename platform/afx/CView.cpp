#include "platform/afx/CView.h"

#include "platform/afx/AfxWindow.h"
#include "platform/afx/CDC.h"
#include "platform/afx/CDocument.h"
#include "platform/afx/CFrameWnd.h"

#include <QWidget>

CView::CView() = default;

CView::~CView() {
  if (m_pDocument)
    m_pDocument->RemoveView(this);
}

QWidget* CView::CreateViewWidget(QWidget* parent) {
  return new QWidget(parent);
}

BOOL CView::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                   CCreateContext* pContext) {
  if (GetSafeHwnd() || !pParentWnd || !pParentWnd->GetWidget())
    return FALSE;
  QWidget* w = CreateViewWidget(pParentWnd->GetWidget());
  if (!w)
    return FALSE;
  m_bDrawsWithOnDraw = w->metaObject() == &QWidget::staticMetaObject;
  AttachNewWidget(w, static_cast<int>(AfxKind::View), static_cast<int>(nID), pParentWnd, dwStyle);
  w->setFocusPolicy(Qt::StrongFocus);
  if (rect.right > rect.left)
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (lpszWindowName)
    w->setWindowTitle(QString::fromUtf8(lpszWindowName));
  CREATESTRUCT cs{pContext,
                  nullptr,
                  nullptr,
                  pParentWnd->GetSafeHwnd(),
                  rect.bottom - rect.top,
                  rect.right - rect.left,
                  rect.top,
                  rect.left,
                  static_cast<LONG>(dwStyle),
                  lpszWindowName,
                  nullptr,
                  0};
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  w->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* context = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
  if (context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnInitialUpdate() {
  OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  Invalidate();
}

void CView::OnDraw(CDC*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnPaint() {
  if (!m_bDrawsWithOnDraw) {
    Default();
    return;
  }
  CPaintDC dc(this);
  OnDraw(&dc);
}

void CView::OnSetFocus(CWnd* pOldWnd) {
  if (CFrameWnd* f = GetParentFrame())
    f->SetActiveView(this);
  CWnd::OnSetFocus(pOldWnd);
}

void CView::PostNcDestroy() {
  delete this;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}
