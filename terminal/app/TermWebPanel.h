#pragma once
// The web panel of UIMODE 1 and 2: a page that follows links and new windows only
// within the hosts of its configured page (NavigationAllowed). Built over Qt
// WebEngine with ROOK_TERMINAL_WEB; without it the panel is a null panel and the
// idle screen shows in its place.

#include <QString>
#include <QWidget>

#include <memory>

class TermWebPanel {
 public:
  virtual ~TermWebPanel() = default;
  virtual void Navigate(const QString& url) = 0;
  virtual void SetGeometry(const QRect& r) = 0;
  virtual void SetShown(bool shown) = 0;
  virtual bool IsNull() const = 0;
  // The address the panel shows (tests).
  virtual QString Address() const = 0;
};

std::unique_ptr<TermWebPanel> CreateTermWebPanel(QWidget* parent, const QString& home);
