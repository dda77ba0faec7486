/*
 * Puts one interface over two kinds of web panel and picks between them at build time. With
 * ROOK_TERMINAL_WEB the panel is a browser view whose page puts top-level navigation to
 * NavigationAllowed; without it the panel only remembers the address it was given and reports
 * IsNull.
 */
#include "terminal/app/TermWebPanel.h"

#include "terminal/core/NavPolicy.h"

#ifdef ROOK_TERMINAL_WEB
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

class NullWebPanel : public TermWebPanel {
 public:
  void Navigate(const QString& url) override { m_url = url; }
  void SetGeometry(const QRect&) override {}
  void SetShown(bool) override {}
  bool IsNull() const override { return true; }
  QString Address() const override { return m_url; }

 private:
  QString m_url;
};

#ifdef ROOK_TERMINAL_WEB
class KioskPage : public QWebEnginePage {
 public:
  KioskPage(const QString& home, QObject* parent) : QWebEnginePage(parent), m_home(home.toStdString()) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    // Frames inside a page load without a check; a change of the top-level address must pass the
    // policy against m_home, the address the panel was created with.
    return !isMainFrame || NavigationAllowed(m_home, url.toString().toStdString());
  }
  // A link that would open a new window opens in the panel itself, under the
  // same policy.
  QWebEnginePage* createWindow(WebWindowType) override { return this; }

 private:
  std::string m_home;
};

class EngineWebPanel : public TermWebPanel {
 public:
  EngineWebPanel(QWidget* parent, const QString& home) : m_view(new QWebEngineView(parent)) {
    // The page is a child of the view and the view a child of parent, so Qt deletes both with the
    // parent window, not with this object.
    m_view->setPage(new KioskPage(home, m_view));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->hide();
  }
  void Navigate(const QString& url) override { m_view->setUrl(QUrl(url)); }
  void SetGeometry(const QRect& r) override { m_view->setGeometry(r); }
  void SetShown(bool shown) override { m_view->setVisible(shown); }
  bool IsNull() const override { return false; }
  QString Address() const override { return m_view->url().toString(); }

 private:
  QWebEngineView* m_view;
};
#endif

}  // namespace

std::unique_ptr<TermWebPanel> CreateTermWebPanel(QWidget* parent, const QString& home) {
#ifdef ROOK_TERMINAL_WEB
  return std::make_unique<EngineWebPanel>(parent, home);
#else
  (void)parent;
  (void)home;
  return std::make_unique<NullWebPanel>();
#endif
}
