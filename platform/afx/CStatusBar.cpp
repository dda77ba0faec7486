/*
 * Shows a row of text panes, each with an optional icon, in a QStatusBar installed on the frame's
 * main window. Create must succeed before SetIndicators, which builds the widgets of all panes and
 * replaces any earlier set. The other calls address a pane by its position in that id array and
 * reject an index out of range. CStatusBarCtrl has no state of its own and works on the same pane
 * list through its pointer to the bar.
 */
#include "platform/afx/CStatusBar.h"

#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/AfxWindow.h"
#include "platform/afx/CFrameWnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <vector>

// Qt parents own the widgets, so they can disappear before this object does. The QPointers then
// turn null, which is why each use tests them first.
struct CStatusBar::Impl {
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    HICON icon = nullptr;
    QPointer<QWidget> box;
    QPointer<QLabel> iconLabel;
    QPointer<QLabel> text;
  };
  std::vector<Pane> panes;
};

CStatusBar::CStatusBar() : m_p(std::make_unique<Impl>()), m_ctrl(this) {}
CStatusBar::~CStatusBar() = default;

// Needs a CFrameWnd parent that has a main window, and must run on the GUI thread. A second call
// on a live bar returns FALSE.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
  if (!mw || GetSafeHwnd() || !AfxIsGuiThread())
    return FALSE;
  auto* bar = new QStatusBar(mw);
  bar->setSizeGripEnabled(true);
  AttachNewWidget(bar, static_cast<int>(AfxKind::Window), static_cast<int>(nID), pParentWnd, dwStyle);
  m_hWndOwner = pParentWnd->GetSafeHwnd();
  m_dwBarStyle = dwStyle;
  // The main window takes ownership of the bar from here on.
  mw->setStatusBar(bar);
  bar->setVisible((dwStyle & WS_VISIBLE) != 0);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  auto* bar = qobject_cast<QStatusBar*>(GetWidget());
  if (!bar || nIDCount < 0)
    return FALSE;
  for (Impl::Pane& p : m_p->panes) {
    if (p.box) {
      // removeWidget only takes the box out of the bar and hides it, so the delete is needed as
      // well; it also destroys the labels inside.
      bar->removeWidget(p.box);
      delete p.box;
    }
  }
  m_p->panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    Impl::Pane p;
    // A null array makes every pane a separator, that is, a stretching pane without initial text.
    p.id = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
    p.style = p.id == ID_SEPARATOR ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL;
    auto* box = new QWidget(bar);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(3);
    auto* icon = new QLabel(box);
    icon->setFixedSize(16, 16);
    // A hidden label takes no room in the layout, so the text starts at the left until SetIcon
    // shows the icon.
    icon->hide();
    auto* text = new QLabel(box);
    // Text that looks like markup is shown literally.
    text->setTextFormat(Qt::PlainText);
    if (p.id != ID_SEPARATOR)
      text->setText(AfxQ(AfxLoadString(p.id)));
    row->addWidget(icon);
    row->addWidget(text, 1);
    p.box = box;
    p.iconLabel = icon;
    p.text = text;
    // QStatusBar keeps permanent widgets to the right of normal ones. For the ids 0, A, B the
    // message pane fills the left and A and B stand at the right, while the indexes stay 0, 1, 2.
    if (p.style & SBPS_STRETCH)
      bar->addWidget(box, 1);
    else
      bar->addPermanentWidget(box);
    m_p->panes.push_back(p);
  }
  return TRUE;
}

int CStatusBar::GetCount() const {
  return static_cast<int>(m_p->panes.size());
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->panes.size())
    return FALSE;
  Impl::Pane& p = m_p->panes[static_cast<size_t>(nIndex)];
  if (!p.text)
    return FALSE;
  p.text->setText(AfxQ(lpszNewText ? lpszNewText : ""));
  return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->panes.size())
    return std::string();
  const Impl::Pane& p = m_p->panes[static_cast<size_t>(nIndex)];
  return p.text ? AfxS(p.text->text()) : std::string();
}

// Records the values and, for a pane that doesn't stretch, applies a positive width as a minimum,
// so longer text can still widen it. The pane's place in the bar was settled by SetIndicators and
// is not changed by a new style.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->panes.size())
    return;
  Impl::Pane& p = m_p->panes[static_cast<size_t>(nIndex)];
  p.id = nID;
  p.style = nStyle;
  p.width = cxWidth;
  if (p.box && cxWidth > 0 && !(nStyle & SBPS_STRETCH))
    p.box->setMinimumWidth(cxWidth);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  nID = 0;
  nStyle = 0;
  cxWidth = 0;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_p->panes.size())
    return;
  const Impl::Pane& p = m_p->panes[static_cast<size_t>(nIndex)];
  nID = p.id;
  nStyle = p.style;
  // Reports the width on screen while the box exists, which may differ from the one passed to
  // SetPaneInfo.
  cxWidth = p.box ? p.box->width() : p.width;
}

// Returns the first match or -1. Looking for ID_SEPARATOR finds the first message pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_p->panes.size(); ++i) {
    if (m_p->panes[i].id == nIDFind)
      return static_cast<int>(i);
  }
  return -1;
}

BOOL CStatusBarCtrl::SetIcon(int nPane, HICON hIcon) {
  auto& panes = m_bar->m_p->panes;
  if (nPane < 0 || static_cast<size_t>(nPane) >= panes.size())
    return FALSE;
  auto& p = panes[static_cast<size_t>(nPane)];
  // The handle is kept for GetIcon even if the label is gone. It is not destroyed here when
  // replaced.
  p.icon = hIcon;
  if (p.iconLabel) {
    p.iconLabel->setPixmap(hIcon ? AfxIconOf(hIcon).pixmap(16, 16) : QPixmap());
    p.iconLabel->setVisible(hIcon != nullptr);
  }
  return TRUE;
}

HICON CStatusBarCtrl::GetIcon(int nPane) const {
  auto& panes = m_bar->m_p->panes;
  if (nPane < 0 || static_cast<size_t>(nPane) >= panes.size())
    return nullptr;
  return panes[static_cast<size_t>(nPane)].icon;
}
