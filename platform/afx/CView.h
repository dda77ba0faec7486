#pragma once
// CView: a pane of a frame that shows its document. The frame (or a splitter)
// makes it from its run-time class with the create context, which joins it to
// the document. It draws in OnDraw; a view that is a Qt control (tree, list)
// returns that control from CreateViewWidget and leaves painting to it.
// Commands reach the view first, then its document.

#include "platform/afx/CWnd.h"

class CDC;
class CDocument;

class CView : public CWnd {
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              CCreateContext* pContext = nullptr) override;

  // After the frame is complete; the base calls OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The document changed (UpdateAllViews); the base repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // The view's widget; the base makes a plain one that OnDraw paints.
  virtual QWidget* CreateViewWidget(QWidget* parent);
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  // Views are made with new by their frame and delete themselves.
  void PostNcDestroy() override;

  CDocument* m_pDocument = nullptr;

 private:
  friend class CDocument;
  bool m_bDrawsWithOnDraw = true;
};
