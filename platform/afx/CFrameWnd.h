#pragma once
// CFrameWnd: a main window (a QMainWindow). LoadFrame (what a document template
// calls) runs PreCreateWindow, makes the window, then WM_CREATE: OnCreate, whose
// base calls OnCreateClient to fill the client area (by default with one view of
// the context's class; a splitter replaces it). Bars, menus and the status bar
// are added to the window by the frame's own OnCreate.
//
// Commands (WM_COMMAND with lParam 0) route: the active view, its document, the
// frame's own map, the application. The frame and its views delete themselves
// when destroyed; the main frame's destruction ends the application's loop.

#include "platform/afx/CWnd.h"

class QMainWindow;
class CView;
class CDocument;
class CDocTemplate;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // rect with zero width uses the default size; pContext reaches OnCreateClient.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = RECT{0, 0, 0, 0}, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // The title is the first part of string resource nIDResource (else the
  // application's name); the icon is icon nIDResource.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                         CCreateContext* pContext = nullptr);
  // Shows the frame (nCmdShow -1: normally) and brings it to the front.
  virtual void ActivateFrame(int nCmdShow = -1);
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  CDocument* GetActiveDocument() const;
  // A view of the context's class as the client area (or in a pane).
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // Makes a window the client area (splitters and views call it).
  void SetClientWindow(CWnd* pWnd);
  QMainWindow* GetMainWindow() const;
  UINT GetResourceID() const { return m_nIDResource; }
  void RecalcLayout(BOOL bNotify = TRUE) { (void)bNotify; }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void PostNcDestroy() override;

 private:
  friend class CDocTemplate;
  CView* m_pViewActive = nullptr;
  CDocument* m_pDocument = nullptr;
  CDocTemplate* m_pTemplate = nullptr;
  UINT m_nIDResource = 0;
};
