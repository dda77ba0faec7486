/*
 * A bar is a QToolBar placed in the QMainWindow of its frame, with the frame remembered by handle
 * in m_hWndOwner. DockTo finds the frame again through that handle, so it fails until
 * CreateBarWindow has succeeded.
 */
#include "platform/afx/CControlBar.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CStatusBar.h"

#include <QMainWindow>
#include <QToolBar>

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

CFrameWnd* CControlBar::GetDockingFrame() const {
  return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_hWndOwner));
}

BOOL CControlBar::CreateBarWindow(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
  // Checked before anything is allocated; Qt widgets may be created only on the GUI thread.
  if (!mw || GetSafeHwnd() || !AfxIsGuiThread())
    return FALSE;
  auto* bar = new QToolBar(mw);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setObjectName(QStringLiteral("afx_bar_%1").arg(nID));
  AttachNewWidget(bar, static_cast<int>(AfxKind::Window), static_cast<int>(nID), pParentWnd, dwStyle);
  m_hWndOwner = pParentWnd->GetSafeHwnd();
  m_dwBarStyle = dwStyle;
  // The first flag found wins, in the order bottom, left, right: CBRS_ALIGN_ANY contains all of
  // them and gives the bottom, while no flag gives the top.
  Qt::ToolBarArea area = Qt::TopToolBarArea;
  if (dwStyle & CBRS_ALIGN_BOTTOM)
    area = Qt::BottomToolBarArea;
  else if (dwStyle & CBRS_ALIGN_LEFT)
    area = Qt::LeftToolBarArea;
  else if (dwStyle & CBRS_ALIGN_RIGHT)
    area = Qt::RightToolBarArea;
  mw->addToolBar(area, bar);
  bar->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

BOOL CControlBar::DockTo(UINT nDockBarID, BOOL bNewRow) {
  CFrameWnd* frame = GetDockingFrame();
  QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
  auto* bar = qobject_cast<QToolBar*>(GetWidget());
  if (!mw || !bar)
    return FALSE;
  Qt::ToolBarArea area = Qt::TopToolBarArea;
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_BOTTOM:
      area = Qt::BottomToolBarArea;
      break;
    case AFX_IDW_DOCKBAR_LEFT:
      area = Qt::LeftToolBarArea;
      break;
    case AFX_IDW_DOCKBAR_RIGHT:
      area = Qt::RightToolBarArea;
      break;
    default:
      break;
  }
  // removeToolBar hides the bar, so its state is read first and restored after. isHidden reports
  // an explicit hide, so a bar whose frame is not shown yet still counts as shown.
  const bool visible = !bar->isHidden();
  mw->removeToolBar(bar);
  // The break must precede addToolBar, since it is the bar added after it that starts the new row.
  if (bNewRow)
    mw->addToolBarBreak(area);
  mw->addToolBar(area, bar);
  bar->setVisible(visible);
  return TRUE;
}

void AfxShowControlBar(CControlBar* pBar, BOOL bShow) {
  if (pBar && pBar->GetWidget())
    pBar->GetWidget()->setVisible(bShow != FALSE);
}

void AfxSetMessageText(CWnd* pFrame, const std::string& text) {
  if (!pFrame)
    return;
  // Does nothing when the frame has no status bar under this id.
  if (auto* bar = dynamic_cast<CStatusBar*>(pFrame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR))))
    bar->SetPaneText(0, text.c_str());
}
