/*
 * Turns a label into a link by way of an event filter. LinkWatch reports hover and left-button
 * releases, the setters and handlers change the stored state, and Apply puts colour, underline and
 * tooltip on the widget. Either side may end first: the watch is a child of the label, and the
 * destructor here cuts the watch's pointer back.
 */
#include "platform/kits/CHyperLink.h"

#include "platform/afx/AfxQt.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {
// Shared by all links; while it is empty, QDesktopServices opens the URL.
CHyperLink::UrlOpener g_opener;
}

// Hover and click of the label; it dies with the label.
class LinkWatch : public QObject {
 public:
  LinkWatch(QObject* parent, CHyperLink* link) : QObject(parent), m_link(link) {}
  // After this the watch lets events through untouched, as the label can outlive its CHyperLink.
  void Release() { m_link = nullptr; }
  bool eventFilter(QObject*, QEvent* e) override {
    if (!m_link)
      return false;
    switch (e->type()) {
      case QEvent::Enter:
        m_link->SetHover(true);
        break;
      case QEvent::Leave:
        m_link->SetHover(false);
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          m_link->Clicked();
          // The release is consumed. Nothing here uses m_link after Clicked, whose parent handler
          // may have destroyed the link.
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  CHyperLink* m_link;
};

CHyperLink::CHyperLink() = default;

CHyperLink::~CHyperLink() {
  if (m_pWatch)
    static_cast<LinkWatch*>(m_pWatch.data())->Release();
}

void CHyperLink::SetUrlOpener(UrlOpener opener) {
  g_opener = std::move(opener);
}

void CHyperLink::SetURL(const std::string& url) {
  m_strURL = url;
  Apply();
}

void CHyperLink::SetColours(COLORREF crLinkColour, COLORREF crVisitedColour, COLORREF crHoverColour) {
  m_crLinkColour = crLinkColour;
  m_crVisitedColour = crVisitedColour;
  // Leaving out the third argument makes hovering show the link colour, replacing the initial red.
  m_crHoverColour = crHoverColour == static_cast<COLORREF>(-1) ? crLinkColour : crHoverColour;
  Apply();
}

void CHyperLink::SetVisited(BOOL bVisited) {
  m_bVisited = bVisited;
  Apply();
}

void CHyperLink::SetUnderline(BOOL bUnderline) {
  m_bUnderline = bUnderline;
  Apply();
}

// Hover wins over visited, and visited over the plain link colour.
COLORREF CHyperLink::GetCurrentColour() const {
  if (m_bOverControl)
    return m_crHoverColour;
  return m_bVisited ? m_crVisitedColour : m_crLinkColour;
}

void CHyperLink::PreSubclassWindow() {
  if (QWidget* w = GetWidget()) {
    // A second filter on the same label would run Clicked twice for one release.
    if (!m_pWatch) {
      m_pWatch = new LinkWatch(w, this);
      w->installEventFilter(m_pWatch);
    }
    w->setCursor(Qt::PointingHandCursor);
    w->setAttribute(Qt::WA_Hover);
  }
  Apply();
}

void CHyperLink::Apply() {
  QWidget* w = GetWidget();
  if (!w)
    return;
  // Palette and font are changed as copies of the widget's own, so their other settings survive.
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, AfxColor(GetCurrentColour()));
  w->setPalette(p);
  QFont f = w->font();
  f.setUnderline(m_bUnderline != FALSE);
  w->setFont(f);
  if (!m_strURL.empty())
    w->setToolTip(AfxQ(m_strURL));
  w->update();
}

void CHyperLink::SetHover(bool hover) {
  m_bOverControl = hover;
  Apply();
}

void CHyperLink::Clicked() {
  // The handle is kept so that IsWindow can tell, after the opener has run, whether the window
  // still exists.
  HWND self = GetSafeHwnd();
  // The link counts as visited before the opener runs, and the opener's result is not used, so a
  // failed opening changes nothing here.
  m_bVisited = TRUE;
  Apply();
  if (!m_strURL.empty()) {
    if (g_opener)
      g_opener(m_strURL);
    else
      QDesktopServices::openUrl(QUrl(AfxQ(m_strURL)));
  }
  // The parent's handler may close the dialog; nothing of this object after it.
  CWnd* parent = GetParent();
  if (parent && IsWindow(self))
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), STN_CLICKED),
                        reinterpret_cast<LPARAM>(self));
}
